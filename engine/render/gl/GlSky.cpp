/*
 * Draws the sky gradient as a single triangle, from the zenith colour and two colours derived from
 * it. Init must succeed before Draw, which passes the inverse view-projection so that screen
 * positions can be turned back into view directions.
 */
#include "engine/render/gl/GlSky.h"

#include <glm/gtc/type_ptr.hpp>

#include "engine/render/RenderSettings.h"
#include "engine/render/gl/GlShaderSources.h"
#include "engine/render/gl/RenderStats.h"

namespace engine {

GlSky::~GlSky() {
    if (vao_) glDeleteVertexArrays(1, &vao_);
}

bool GlSky::Init(std::string_view header) {
    if (!program_.Build("sky", header, {}, glsl::kSkyVertex, glsl::kSkyFragment)) return false;
    invViewProj_ = program_.Uniform("uInvViewProj");
    zenith_ = program_.Uniform("uZenith");
    horizon_ = program_.Uniform("uHorizon");
    ground_ = program_.Uniform("uGround");
    // Core profiles draw nothing without a vertex array, even an empty one.
    glGenVertexArrays(1, &vao_);
    return true;
}

void GlSky::Draw(const Matrix4& viewProjection, const Color& zenith, RenderStats& stats) {
    const Vector3 top(zenith.r, zenith.g, zenith.b);
    const Color h = RenderSettings::SkyHorizon(zenith);
    const Vector3 horizon(h.r, h.g, h.b);
    // A horizon channel of 0.5 gives 0.41 here.
    const Vector3 ground = horizon * 0.82f;
    const Matrix4 inverse = glm::inverse(viewProjection);
    glUseProgram(program_.id());
    glUniformMatrix4fv(invViewProj_, 1, GL_FALSE, glm::value_ptr(inverse));
    glUniform3fv(zenith_, 1, glm::value_ptr(top));
    glUniform3fv(horizon_, 1, glm::value_ptr(horizon));
    glUniform3fv(ground_, 1, glm::value_ptr(ground));
    glDepthMask(GL_FALSE);
    // Depth at the far plane equals a buffer cleared to 1, so a strict less-than test would reject
    // the sky.
    glDepthFunc(GL_LEQUAL);
    glBindVertexArray(vao_);
    // No attribute arrays are enabled, so the corners come from the vertex index.
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDepthMask(GL_TRUE);
    ++stats.drawCalls;
    ++stats.triangles;
}

}  // namespace engine
