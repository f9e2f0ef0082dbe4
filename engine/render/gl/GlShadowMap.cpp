/*
 * Draws the depth of a frame's shadow casters as the sun sees them and provides the matrix that
 * finds a world position in the result. Init builds the program, depth texture and framebuffer,
 * and needs a current GL context. Render calls Fit first, which sets lightViewProj_, shadowMatrix_
 * and worldTexel_ from the camera and the sun, and then draws with them. The values from
 * shadowMatrix() and normalOffset() therefore belong to the latest Render, so read them after it.
 */
#include "engine/render/gl/GlShadowMap.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/render/DrawOrder.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderFrame.h"
#include "engine/render/gl/GlMeshCache.h"
#include "engine/render/gl/GlShaderSources.h"
#include "engine/render/gl/RenderStats.h"

namespace engine {
namespace {

// Takes clip-space coordinates, where z is -1 on the near plane and 1 on the far one. Dividing by
// w undoes the perspective.
Vector3 Unproject(const Matrix4& inverseViewProj, float x, float y, float z) {
    const Vector4 p = inverseViewProj * Vector4(x, y, z, 1.0f);
    return Vector3(p) / p.w;
}

}  // namespace

// Needs the GL context still current. Names left at zero by an Init that stopped early are
// skipped.
GlShadowMap::~GlShadowMap() {
    if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
    if (texture_) glDeleteTextures(1, &texture_);
}

bool GlShadowMap::Init(std::string_view header) {
    if (!program_.Build("shadow", header, {}, glsl::kShadowVertex, glsl::kShadowFragment)) return false;
    model_ = program_.Uniform("uModel");
    viewProj_ = program_.Uniform("uViewProj");
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kSize, kSize, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT,
                 nullptr);
    // Linear filtering of a compared depth texture blends four comparisons in one fetch.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Sampling now returns the outcome of a comparison instead of a depth: 1 where the reference
    // is no farther than the stored caster, which means lit.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glBindTexture(GL_TEXTURE_2D, 0);
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture_, 0);
    const GLenum none = GL_NONE;
    // There is no colour attachment, so drawing and reading colour are both switched off.
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return complete;
}

void GlShadowMap::Fit(const RenderFrame& frame, const Vector3& toLight) {
    // The slice of the view from the near plane to kDistance ahead.
    const Matrix4 inverse = glm::inverse(frame.view.projection * frame.view.view);
    const Vector3 eye = frame.view.position;
    const Vector3 forward = glm::normalize(Unproject(inverse, 0, 0, 1) - Unproject(inverse, 0, 0, -1));
    Vector3 corners[8];
    int n = 0;
    for (float x : {-1.0f, 1.0f})
        for (float y : {-1.0f, 1.0f}) {
            const Vector3 nearPoint = Unproject(inverse, x, y, -1), farPoint = Unproject(inverse, x, y, 1);
            const Vector3 ray = farPoint - nearPoint;
            // The lower bound keeps the division below from dividing by zero.
            const float along = std::max(glm::dot(ray, forward), 1e-4f);
            // The fraction of the edge at which the depth ahead of the eye reaches kDistance. With
            // near 0.5 and far 100.5 it is (45 - 0.5) / 100 = 0.445; a far plane nearer than 45
            // clamps to 1 and keeps the far corner.
            const float t = std::clamp((kDistance - glm::dot(nearPoint - eye, forward)) / along, 0.0f, 1.0f);
            corners[n++] = nearPoint;
            corners[n++] = nearPoint + ray * t;
        }
    Vector3 centre(0.0f);
    for (const Vector3& c : corners) centre += c / 8.0f;
    float radius = 0.0f;
    // A sphere around the corners, unlike a box, keeps its size when the camera turns.
    for (const Vector3& c : corners) radius = std::max(radius, glm::length(c - centre));
    // Whole units, so the map's scale holds while the view stays the same shape.
    radius = std::ceil(radius);

    // The sun's rotation alone (mirrored in x so faces keep the winding the camera sees them with);
    // the box then moves in whole texels within it.
    const Vector3 up = std::abs(toLight.y) > 0.99f ? Vector3(0, 0, 1) : Vector3(0, 1, 0);
    // Looks from the origin, so camera movement shows up purely in the box below. The z axis
    // replaces y as up under a nearly vertical sun, because lookAt cannot build its axes from
    // parallel vectors.
    const Matrix4 lightView =
        glm::scale(Matrix4(1.0f), Vector3(-1, 1, 1)) * glm::lookAt(Vector3(0.0f), -toLight, up);
    // A radius of 32 gives 64 / 1024 = 0.0625 units a texel.
    worldTexel_ = 2.0f * radius / static_cast<float>(kSize);
    const Vector3 c = Vector3(lightView * Vector4(centre, 1.0f));
    // With that texel, 1.30 is 20.8 texels, floored to 20, so x becomes 1.25.
    const float x = std::floor(c.x / worldTexel_) * worldTexel_, y = std::floor(c.y / worldTexel_) * worldTexel_;
    const float depth = -c.z;
    // The near plane is pulled back towards the sun by kCasterReach and may be negative, which an
    // orthographic box allows. Depth 10 and radius 32 give -62 to 42.
    const Matrix4 projection =
        glm::ortho(x - radius, x + radius, y - radius, y + radius, depth - radius - kCasterReach, depth + radius);
    lightViewProj_ = projection * lightView;
    // The scale applies first: -1 to 1 becomes -0.5 to 0.5, then 0 to 1.
    const Matrix4 toUnit = glm::translate(Matrix4(1.0f), Vector3(0.5f)) * glm::scale(Matrix4(1.0f), Vector3(0.5f));
    shadowMatrix_ = toUnit * lightViewProj_;
}

void GlShadowMap::Render(const RenderFrame& frame, const Vector3& toLight, GlMeshCache& meshes,
                         RenderStats& stats) {
    Fit(frame, toLight);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glViewport(0, 0, kSize, kSize);
    glDisable(GL_SCISSOR_TEST);  // the interface pass of the last frame may have left it on
    glDisable(GL_BLEND);
    // Clearing depth obeys the depth mask, so writes must be on before the clear.
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // Both faces: open shapes (a flat fin, a quad) cast too. The offset keeps lit faces off their own depth.
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 3.0f);
    glUseProgram(program_.id());
    glUniformMatrix4fv(viewProj_, 1, GL_FALSE, glm::value_ptr(lightViewProj_));
    // Culls against the sun's box, not the camera's view, so casters off screen can still throw
    // shadows into it.
    const Frustum frustum = Frustum::FromViewProjection(lightViewProj_);
    GLuint boundVao = 0;
    for (const MeshDraw& d : frame.meshes) {
        if (!d.castShadows || !d.mesh) continue;
        if (d.material && (d.material->transparent() || d.material->shader() == ShaderKind::Sky)) continue;
        const Bounds world = TransformBounds(d.mesh->bounds(), d.localToWorld);
        const Vector3 size = world.size();
        // Height does not count: a tower 2 wide and 20 tall casts, a slab 9 wide does not.
        if (std::max(size.x, size.z) > kMaxCasterSize || !frustum.Overlaps(world)) continue;
        const GlMesh& gm = meshes.Get(d.mesh, stats);
        if (d.submesh < 0 || static_cast<size_t>(d.submesh) >= gm.submeshes.size()) continue;
        const GlMesh::Range range = gm.submeshes[static_cast<size_t>(d.submesh)];
        if (range.count == 0) continue;
        glUniformMatrix4fv(model_, 1, GL_FALSE, glm::value_ptr(d.localToWorld));
        if (gm.vao != boundVao) {
            boundVao = gm.vao;
            glBindVertexArray(boundVao);
        }
        // The offset is in bytes: first index 36 becomes 144.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(range.count), GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(static_cast<uintptr_t>(range.first) * sizeof(uint32_t)));
        ++stats.shadowDrawCalls;
    }
    // Face culling stays off and the small viewport stays set, so the next pass must set its own.
    glDisable(GL_POLYGON_OFFSET_FILL);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void GlShadowMap::Bind() const {
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glActiveTexture(GL_TEXTURE0);
}

}  // namespace engine
