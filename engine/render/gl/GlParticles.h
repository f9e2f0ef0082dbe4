#pragma once
// Internal to the GL backend: the frame's particles as camera-facing quads
// with a soft round sprite, colour x material colour. A batch whose material
// is a Particle shader with emission glows (additive); others alpha-blend.
// All billboards go up in one streamed buffer that only ever grows.

#include "engine/render/gl/Gl.h"

#include <memory>
#include <string_view>
#include <vector>

#include "engine/math/Math.h"
#include "engine/render/gl/GlProgram.h"

namespace engine {

struct RenderFrame;
struct RenderStats;

class GlParticles {
public:
    GlParticles() = default;
    ~GlParticles();
    GlParticles(const GlParticles&) = delete;
    GlParticles& operator=(const GlParticles&) = delete;

    bool Init(std::string_view header);
    // Expects depth testing on and culling off; leaves blending off and depth writes on.
    void Draw(const RenderFrame& frame, const Matrix4& viewProjection, RenderStats& stats);

private:
    static constexpr int kVertexFloats = 9;  // position, corner, colour
    static constexpr int kVerticesPerQuad = 6;

    GlProgram program_;
    GLint viewProj_ = -1, color_ = -1;
    GLuint vao_ = 0, buffer_ = 0;
    size_t capacity_ = 0;  // floats the buffer holds
    std::vector<float> vertices_;
};

}  // namespace engine
