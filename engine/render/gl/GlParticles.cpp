/*
 * Turns each particle into two camera-facing triangles on the CPU, streams them all into one
 * buffer and then issues a draw per usable batch. Init has to succeed before Draw, since it builds
 * the program, looks up the uniforms and records the vertex layout. Batches count in particles, so
 * Draw multiplies their ranges by six to get vertices.
 */
#include "engine/render/gl/GlParticles.h"

#include <glm/gtc/type_ptr.hpp>

#include "engine/render/Material.h"
#include "engine/render/RenderFrame.h"
#include "engine/render/gl/GlShaderSources.h"
#include "engine/render/gl/RenderStats.h"

namespace engine {

GlParticles::~GlParticles() {
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (buffer_) glDeleteBuffers(1, &buffer_);
}

bool GlParticles::Init(std::string_view header) {
    // On failure no GL names have been made here yet, and the destructor passes over zeros.
    if (!program_.Build("particle", header, {}, glsl::kParticleVertex, glsl::kParticleFragment)) return false;
    viewProj_ = program_.Uniform("uViewProj");
    color_ = program_.Uniform("uColor");
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &buffer_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    constexpr GLsizei stride = kVertexFloats * sizeof(float);
    const auto at = [](int floats) { return reinterpret_cast<const void*>(floats * sizeof(float)); };
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, at(0));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, at(3));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, at(5));
    glBindVertexArray(0);
    return true;
}

void GlParticles::Draw(const RenderFrame& frame, const Matrix4& viewProjection, RenderStats& stats) {
    if (frame.particles.empty() || frame.particleBatches.empty()) return;
    // The camera's right and up in world space are the view matrix's first two rows.
    const Matrix4& view = frame.view.view;
    // Matrices are indexed column first, so a row is picked out of three columns. Normalising
    // drops any scale in the view, leaving the particle's size to set how large the quad is.
    const Vector3 right = glm::normalize(Vector3(view[0][0], view[1][0], view[2][0]));
    const Vector3 up = glm::normalize(Vector3(view[0][1], view[1][1], view[2][1]));
    static constexpr float kCorners[kVerticesPerQuad][2] = {{-1, -1}, {1, -1}, {1, 1},
                                                            {-1, -1}, {1, 1},  {-1, 1}};

    vertices_.resize(frame.particles.size() * kVerticesPerQuad * kVertexFloats);
    float* out = vertices_.data();
    for (const ParticleBillboard& b : frame.particles) {
        // The corners run from -1 to 1, so half the size is the right factor: a size of 2 gives a
        // quad reaching 1 either way from the position.
        const float half = 0.5f * b.size;
        for (const auto& c : kCorners) {
            const Vector3 p = b.position + (right * c[0] + up * c[1]) * half;
            const float v[kVertexFloats] = {p.x,       p.y,       p.z,       c[0],     c[1],
                                            b.color.r, b.color.g, b.color.b, b.color.a};
            for (float f : v) *out++ = f;
        }
    }
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    const auto bytes = static_cast<GLsizeiptr>(vertices_.size() * sizeof(float));
    // Growing by half again spares a new allocation whenever the count creeps up. 100 particles
    // need 5400 floats and get 8100, which is room for 150.
    if (vertices_.size() > capacity_) {
        capacity_ = vertices_.size() + vertices_.size() / 2;
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_ * sizeof(float)), nullptr,
                     GL_STREAM_DRAW);
    }
    // Replaces just the part this frame uses; what lies beyond it in the buffer is old data that
    // the draws below do not reach.
    glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, vertices_.data());

    glUseProgram(program_.id());
    glUniformMatrix4fv(viewProj_, 1, GL_FALSE, glm::value_ptr(viewProjection));
    glBindVertexArray(vao_);
    glEnable(GL_BLEND);
    // With depth writes off, a particle's transparent corners cannot hide what is drawn behind it
    // later, while the depth test still hides particles behind solid meshes.
    glDepthMask(GL_FALSE);
    for (const ParticleBatch& batch : frame.particleBatches) {
        // A batch that runs past the particle list is dropped whole, because the buffer has no
        // vertices of this frame for its tail.
        if (batch.count == 0 || batch.first + batch.count > frame.particles.size()) continue;
        const Material* m = batch.material.get();
        const bool glow = m && m->shader() == ShaderKind::Particle && m->emission() > 0.0f;
        if (glow)
            glBlendFunc(GL_SRC_ALPHA, GL_ONE);
        else
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        const Color c = m ? m->color() : Color::white;
        glUniform4f(color_, c.r, c.g, c.b, c.a);
        // A batch with first 10 and count 5 draws 30 vertices starting at vertex 60.
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(batch.first * kVerticesPerQuad),
                     static_cast<GLsizei>(batch.count * kVerticesPerQuad));
        ++stats.drawCalls;
        stats.triangles += 2 * static_cast<int64_t>(batch.count);
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

}  // namespace engine
