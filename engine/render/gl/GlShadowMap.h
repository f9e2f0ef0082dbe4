#pragma once
// Internal to the GL backend: the sun's shadow map. One depth texture of the
// shadow casters as the first directional light sees them, over the part of
// the view within kDistance of the camera, read by the lit shaders' SHADOWS
// variants on texture unit 1. Only draws that ask to cast and are smaller than
// kMaxCasterSize across cast. The square it covers is sized by the view alone
// and moves in whole texels, so edges stay still while the camera glides.

#include "engine/render/gl/Gl.h"

#include <string_view>
#include <vector>

#include "engine/math/Math.h"
#include "engine/render/gl/GlProgram.h"

namespace engine {

struct RenderFrame;
struct RenderStats;
class GlMeshCache;

class GlShadowMap {
public:
    static constexpr int kSize = 1024;        // texels a side
    static constexpr float kDistance = 45.0f;  // world units ahead of the camera that get shadows
    // How far behind the view (towards the sun) casters still throw shadows into it.
    static constexpr float kCasterReach = 40.0f;
    // A draw wider or deeper than this (world units) is ground the shadows fall on, a road block or
    // the sea, not a caster: on a software rasterizer its depth would cost more than all the rest.
    static constexpr float kMaxCasterSize = 8.0f;

    GlShadowMap() = default;
    ~GlShadowMap();
    GlShadowMap(const GlShadowMap&) = delete;
    GlShadowMap& operator=(const GlShadowMap&) = delete;

    bool Init(std::string_view header);
    // Fits the map to the view and draws the frame's casters into it; leaves the
    // framebuffer unbound and the viewport to the caller. `toLight` points at the sun.
    void Render(const RenderFrame& frame, const Vector3& toLight, GlMeshCache& meshes, RenderStats& stats);
    // Binds the map on texture unit 1 and returns to unit 0.
    void Bind() const;

    // World to the map's [0, 1] cube (x, y texel position, z depth).
    const Matrix4& shadowMatrix() const { return shadowMatrix_; }
    float texelSize() const { return 1.0f / static_cast<float>(kSize); }
    // World size of one texel: how far receivers push their lookups along their normals.
    float normalOffset() const { return worldTexel_ * 1.5f; }

private:
    void Fit(const RenderFrame& frame, const Vector3& toLight);

    GlProgram program_;
    GLuint texture_ = 0, framebuffer_ = 0;
    GLint model_ = -1, viewProj_ = -1;
    Matrix4 lightViewProj_{1.0f}, shadowMatrix_{1.0f};
    float worldTexel_ = 0.0f;
};

}  // namespace engine
