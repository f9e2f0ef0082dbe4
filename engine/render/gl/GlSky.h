#pragma once
// Internal to the GL backend: the sky behind everything, a vertical gradient
// from the sky material's colour straight up to a lighter horizon (and a
// slightly darker band below it), following the camera's view direction.
// Drawn after the opaque meshes at the far plane, so only uncovered pixels pay.

#include "engine/render/gl/Gl.h"

#include <string_view>

#include "engine/math/Math.h"
#include "engine/render/Color.h"
#include "engine/render/gl/GlProgram.h"

namespace engine {

struct RenderStats;

class GlSky {
public:
    // Without a sky material the sky is this neutral blue.
    static constexpr Color kDefaultZenith{0.36f, 0.58f, 0.88f, 1.0f};

    GlSky() = default;
    ~GlSky();
    GlSky(const GlSky&) = delete;
    GlSky& operator=(const GlSky&) = delete;

    bool Init(std::string_view header);
    // Expects depth testing on; leaves the depth buffer as it was.
    void Draw(const Matrix4& viewProjection, const Color& zenith, RenderStats& stats);

private:
    GlProgram program_;
    GLuint vao_ = 0;
    GLint invViewProj_ = -1, zenith_ = -1, horizon_ = -1, ground_ = -1;
};

}  // namespace engine
