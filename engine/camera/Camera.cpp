/*
 * Finds the main camera and converts points between world, viewport and screen space. The
 * conversions meet in viewport space: the screen versions only scale by the pixel size and hand
 * over to the viewport versions. Those share HalfTangents, which combines the clamped field of
 * view with the aspect, so points and rays agree with projectionMatrix. Apart from the cached main
 * camera nothing is stored between calls, so changes to the pose, lens or display show in the next
 * call.
 */
#include "engine/camera/Camera.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/object/FindObjects.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/services/DisplaySettings.h"

namespace engine {
namespace {

Ref<Camera> cachedMain;

// Checked on the cached camera at each main() call as well as in the search, so a cached camera
// that stops qualifying is dropped.
bool QualifiesAsMain(const Camera& c) {
    return c.enabled() && c.gameObject().activeInHierarchy() && !c.IsDestroying() &&
           c.CompareTag(Camera::kMainCameraTag);
}

// fieldOfView is a public field, so it is limited where it is used. At 0 the tangent would be 0
// and WorldToViewportPoint would divide by it; near 180 the tangent grows without bound.
float SafeFieldOfView(float fov) {
    return Mathf::Clamp(fov, 0.01f, 179.0f);
}

}  // namespace

Camera* Camera::main() {
    if (Camera* c = cachedMain.get(); c && QualifiesAsMain(*c)) return c;
    cachedMain.reset();
    if (!Engine::HasCurrent()) return nullptr;
    ForEachComponentOfType<Camera>(false, [](Camera& c) {
        if (!QualifiesAsMain(c)) return true;
        cachedMain = &c;
        // Returning false ends the search at the first match; true moves on to the next camera.
        return false;
    });
    return cachedMain.get();
}

float Camera::DisplayAspect() {
    if (!Engine::HasCurrent()) return 1.0f;
    const DisplaySettings* display = Engine::Current().Service<DisplaySettings>();
    if (!display || display->width() <= 0 || display->height() <= 0) return 1.0f;
    return static_cast<float>(display->width()) / static_cast<float>(display->height());
}

float Camera::aspect() const {
    return aspectOverride_ > 0.0f ? aspectOverride_ : DisplayAspect();
}

void Camera::SetAspect(float aspect) {
    // Written as a negated comparison so that NaN is caught along with negatives. Zero passes
    // without a warning, since a stored 0 means no override.
    if (!(aspect >= 0.0f) || !std::isfinite(aspect)) {
        Log::Warning("Camera '{}': aspect {} is not a ratio; using the display's.", name(), aspect);
        aspect = 0.0f;
    }
    aspectOverride_ = aspect;
}

int Camera::pixelWidth() const {
    const DisplaySettings* display =
        Engine::HasCurrent() ? Engine::Current().Service<DisplaySettings>() : nullptr;
    return display ? display->width() : 0;
}

int Camera::pixelHeight() const {
    const DisplaySettings* display =
        Engine::HasCurrent() ? Engine::Current().Service<DisplaySettings>() : nullptr;
    return display ? display->height() : 0;
}

// With a 60 degree field of view and an aspect of 2, y is tan 30° = 0.577 and x is 1.155.
Vector2 Camera::HalfTangents() const {
    float tanV = std::tan(SafeFieldOfView(fieldOfView) * 0.5f * Mathf::Deg2Rad);
    return {tanV * aspect(), tanV};
}

Matrix4 Camera::projectionMatrix() const {
    return glm::perspectiveLH_NO(SafeFieldOfView(fieldOfView) * Mathf::Deg2Rad, aspect(), nearClipPlane,
                                 farClipPlane);
}

Matrix4 Camera::cameraToWorldMatrix() const {
    const Transform& t = transform();
    return glm::translate(Matrix4(1.0f), t.position()) * glm::mat4_cast(t.rotation());
}

Matrix4 Camera::worldToCameraMatrix() const {
    const Transform& t = transform();
    // Undoes cameraToWorldMatrix in reverse order: first the move back to the origin, then the
    // inverse rotation.
    return glm::mat4_cast(Quat::Inverse(t.rotation())) * glm::translate(Matrix4(1.0f), -t.position());
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& p) const {
    int w = pixelWidth(), h = pixelHeight();
    // With no display size to divide by, the point falls back to the centre of the view and keeps
    // its depth.
    if (w <= 0 || h <= 0) return {0.5f, 0.5f, p.z};
    return {p.x / static_cast<float>(w), p.y / static_cast<float>(h), p.z};
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& p) const {
    return {p.x * static_cast<float>(pixelWidth()), p.y * static_cast<float>(pixelHeight()), p.z};
}

// Viewport 0..1 is stretched to -1..1, so x = 0.75 becomes 0.5 of the half width. The z of the
// given point is not used.
Ray Camera::ViewportPointToRay(const Vector3& viewportPos) const {
    Vector2 tan = HalfTangents();
    // The point on the camera-space plane z = 1 that the viewport point looks through.
    Vector3 onUnitPlane{(viewportPos.x * 2.0f - 1.0f) * tan.x, (viewportPos.y * 2.0f - 1.0f) * tan.y, 1.0f};
    const Transform& t = transform();
    Quaternion rotation = t.rotation();
    return Ray(t.position() + rotation * (onUnitPlane * nearClipPlane), rotation * onUnitPlane);
}

Ray Camera::ScreenPointToRay(const Vector3& screenPos) const {
    return ViewportPointToRay(ScreenToViewportPoint(screenPos));
}

Vector3 Camera::WorldToViewportPoint(const Vector3& worldPos) const {
    const Transform& t = transform();
    Vector3 local = Quat::Inverse(t.rotation()) * (worldPos - t.position());
    Vector2 tan = HalfTangents();
    // On the camera plane itself every direction is at infinity; keep the numbers finite.
    float depth = std::abs(local.z) > 1e-6f ? local.z : 1e-6f;
    // The guarded depth is only for the division; the returned z is the real one. With tan.x = 1,
    // a point 1 right and 2 ahead lands at 0.5 + 0.5 * 1 / 2 = 0.75. Behind the camera z is
    // negative and x and y come out mirrored about the centre, so check z before placing anything
    // on screen.
    return {0.5f + 0.5f * local.x / (depth * tan.x), 0.5f + 0.5f * local.y / (depth * tan.y), local.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& worldPos) const {
    return ViewportToScreenPoint(WorldToViewportPoint(worldPos));
}

// Reverses WorldToViewportPoint: x = 0.75 at depth 2 with tan.x = 1 gives 0.5 * 1 * 2 = 1 to the
// right. At depth 0 any finite viewport point gives the camera's own position.
Vector3 Camera::ViewportToWorldPoint(const Vector3& viewportPos) const {
    Vector2 tan = HalfTangents();
    Vector3 local{(viewportPos.x * 2.0f - 1.0f) * tan.x * viewportPos.z,
                  (viewportPos.y * 2.0f - 1.0f) * tan.y * viewportPos.z, viewportPos.z};
    const Transform& t = transform();
    return t.position() + t.rotation() * local;
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screenPos) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screenPos));
}

}  // namespace engine
