#pragma once
// The real camera the renderer draws from: a perspective lens on its object's
// world pose. The camera system (CameraBrain) drives its pose and field of view;
// game code uses it for rays from touches and for placing things on screen.
//
// Spaces. Camera space is left-handed like the world: x right, y up, +z forward
// (no flip, unlike right-handed view matrices). Screen points are pixels of the
// render resolution (DisplaySettings width / height) from the bottom-left
// corner, y up; viewport points are the same in [0, 1]. The z of a screen or
// viewport point is the distance in front of the camera along its forward.
//
// For the renderer: clip = projectionMatrix() * worldToCameraMatrix() * world.
// The projection is perspective, left-handed, with OpenGL's clip depth
// (near → -1, far → +1) and w = camera-space z. As the whole chain is
// left-handed, nothing is mirrored, and faces that turn clockwise on screen are
// the front faces of meshes authored in this world's convention: the GL backend
// sets glFrontFace(GL_CW) (or flips its culling) to match.

#include "engine/math/Math.h"
#include "engine/math/Ray.h"
#include "engine/object/Component.h"

namespace engine {

class Camera final : public Component {
public:
    // The tag that marks the game's main camera.
    static constexpr const char* kMainCameraTag = "MainCamera";

    float fieldOfView = 60.0f;  // vertical, degrees, (0, 180)
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;

    // The first enabled camera on an active object tagged "MainCamera", or null.
    // Cached: the search runs again only once the cached camera is gone,
    // disabled, deactivated or retagged.
    static Camera* main();

    // Width over height of the render resolution, unless set explicitly.
    float aspect() const;
    void SetAspect(float aspect);  // <= 0 goes back to the display's
    void ResetAspect() { aspectOverride_ = 0.0f; }
    int pixelWidth() const;
    int pixelHeight() const;

    Matrix4 projectionMatrix() const;
    Matrix4 worldToCameraMatrix() const;  // inverse of the unscaled world pose
    Matrix4 cameraToWorldMatrix() const;

    // Rays start on the near plane and point away from the camera through the point.
    Ray ScreenPointToRay(const Vector3& screenPos) const;
    Ray ViewportPointToRay(const Vector3& viewportPos) const;
    Vector3 WorldToScreenPoint(const Vector3& worldPos) const;
    Vector3 WorldToViewportPoint(const Vector3& worldPos) const;
    Vector3 ScreenToWorldPoint(const Vector3& screenPos) const;
    Vector3 ViewportToWorldPoint(const Vector3& viewportPos) const;
    Vector3 ScreenToViewportPoint(const Vector3& screenPos) const;
    Vector3 ViewportToScreenPoint(const Vector3& viewportPos) const;

    // The display's width over height (1 when there is no display to ask).
    static float DisplayAspect();

private:
    // Tangents of the half angles of the view: x horizontal, y vertical.
    Vector2 HalfTangents() const;

    float aspectOverride_ = 0.0f;
};

}  // namespace engine
