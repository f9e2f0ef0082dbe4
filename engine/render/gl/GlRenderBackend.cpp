/*
 * Draws a frame in a fixed order: shadow map, clear, opaque meshes, sky, transparent meshes, text,
 * particles, then the interface. Render gathers the lights, Sort resolves the visible meshes
 * through the caches into two ordered lists, and DrawMeshes issues each list with few state
 * changes. A picture takes the same path into an offscreen target and is then stored in the sheet.
 * The frame counter ties the parts together: it tells whether a program already holds this frame's
 * uniforms and when the caches are swept.
 */
#include "engine/render/gl/GlRenderBackend.h"

#include "engine/render/gl/Gl.h"

#include <algorithm>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <vector>

#include "engine/log/Log.h"
#include "engine/render/DrawOrder.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Pictures.h"
#include "engine/render/RenderFrame.h"
#include "engine/render/gl/GlErrorLog.h"
#include "engine/render/gl/GlMaterialCache.h"
#include "engine/render/gl/GlMeshCache.h"
#include "engine/render/gl/GlParticles.h"
#include "engine/render/gl/GlPictures.h"
#include "engine/render/gl/GlProgram.h"
#include "engine/render/gl/GlShaderSources.h"
#include "engine/render/gl/GlShadowMap.h"
#include "engine/render/gl/GlSceneTarget.h"
#include "engine/render/gl/GlSky.h"
#include "engine/render/gl/GlSurfacePrograms.h"
#include "engine/render/gl/GlText.h"
#include "engine/render/gl/GlTextures.h"
#include "engine/render/gl/GlUi.h"
#include "engine/render/gl/GlWarmUp.h"
#include "engine/services/DisplaySettings.h"

namespace engine {
namespace {

// Caches are checked for objects that have gone this often (frames).
constexpr int64_t kSweepInterval = 300;
// The rim's falloff: high enough that only the outline of a shape lights up.
constexpr float kRimTightness = 3.0f;

// The frame's lights as the lit shader takes them; lights past the shader's
// limits are left out.
struct LightSet {
    int dirCount = 0;
    // Unit vectors pointing from the scene towards the light.
    Vector3 dirToLight[glsl::kMaxDirectionalLights]{};
    Vector3 dirColor[glsl::kMaxDirectionalLights]{};
    int pointCount = 0;
    // Position in xyz, range in w.
    Vector4 pointPosRange[glsl::kMaxPointLights]{};
    Vector3 pointColor[glsl::kMaxPointLights]{};
    // The first directional light casts the frame's shadows when it asks to.
    bool shadows = false;
    float shadowStrength = 1.0f;
};

Vector3 Rgb(const Color& c) {
    return {c.r, c.g, c.b};
}

// 0 means no fog. Sort puts the number into the variant key, so a fog mode picks a program rather
// than a branch on a uniform.
int FogModeOf(const RenderSettings& env) {
    if (!env.fog) return 0;
    switch (env.fogMode) {
        case FogMode::Linear:
            return 1;
        case FogMode::Exponential:
            return 2;
        case FogMode::ExponentialSquared:
            return 3;
    }
    return 0;
}

}  // namespace

// Holds all state of the backend. It lives on the heap and is not moved, since the painter inside
// refers back to it.
struct GlRenderBackend::Impl {
    struct Item {
        float depth;  // along the camera's forward
        // Position in the frame's mesh list, which leads back to the draw after sorting.
        uint32_t index;
        uint32_t variant;            // packed GlSurfaceKey
        const GlMaterial* material;  // stable: sweeps happen before sorting
    };

    explicit Impl(const DisplaySettings& d) : display(d) {}

    bool Init();
    void WarmUp();
    // Into the display, or into `target` (`targetSize` pixels square) for a picture.
    void Render(const RenderFrame& frame, GLuint target = 0, int targetSize = 0);
    bool PaintPicture(const RenderFrame& frame, int cell);
    void GatherLights(const RenderFrame& frame);
    void Sort(const RenderFrame& frame);
    void SetFrameUniforms(GlSurfaceProgram& p, const RenderFrame& frame);
    void DrawMeshes(const RenderFrame& frame, const std::vector<Item>& items);

    // A reference, so the settings must outlive the backend; sizes are read again in each Render,
    // and a change shows in the next frame.
    const DisplaySettings& display;
    GlSurfacePrograms surfaces;
    GlSky sky;
    GlSceneTarget sceneTarget;
    GlShadowMap shadowMap;
    GlText text;
    GlParticles particles;
    GlUi ui;
    GlPictures pictures;
    // Lets code that knows just the PicturePainter interface draw pictures with this backend;
    // Finished gives back the drawing target but keeps the sheet.
    struct Painter final : PicturePainter {
        explicit Painter(Impl& owner) : impl(owner) {}
        bool Paint(const RenderFrame& frame, int cell) override { return impl.PaintPicture(frame, cell); }
        void Finished() override { impl.pictures.ReleaseTarget(); }
        Impl& impl;
    } painter{*this};
    GlTextures textures;
    GlMeshCache meshes;
    GlMaterialCache materials;
    GlErrorLog errors;
    RenderStats stats;
    // Used for draws that come without a material. Being a member, it stays alive, so sweeps leave
    // its cache entry in place.
    std::shared_ptr<Material> fallback = std::make_shared<Material>("Fallback", ShaderKind::Lit);
    std::vector<Item> opaque, transparent;
    std::vector<DrawItem> opaqueOrder, transparentOrder;
    // Filled by Sort; stays null for draws without a mesh or out of view.
    std::vector<const GlMaterial*> drawMaterials;  // by the frame's mesh draw
    LightSet lights;
    Matrix4 viewProj{1.0f};
    int64_t frames = 0;
};

// Stops at the first part that fails, and Create then discards the whole object, so no half-built
// backend is handed out.
bool GlRenderBackend::Impl::Init() {
    const std::string header = GlProgram::Header(!gl::IsDesktopContext());
    if (!surfaces.Init(header) || !sky.Init(header) || !sceneTarget.Init(header) || !shadowMap.Init(header) || !text.Init(header) ||
        !particles.Init(header) || !ui.Init(header))
        return false;
    glUseProgram(0);
    textures.White(stats);
    opaque.reserve(1024);
    transparent.reserve(256);
    opaqueOrder.reserve(1024);
    transparentOrder.reserve(256);
    drawMaterials.reserve(1024);
    errors.Check("setup");
    return true;
}

// Fills the light arrays in the frame's order, with intensity already multiplied into the colour.
// A light beyond its kind's limit matches neither branch and is passed over.
void GlRenderBackend::Impl::GatherLights(const RenderFrame& frame) {
    lights = {};
    for (const LightDraw& l : frame.lights) {
        const Vector3 color = Rgb(l.color) * l.intensity;
        if (l.type == LightType::Directional && lights.dirCount < glsl::kMaxDirectionalLights) {
            const float length = glm::length(l.direction);
            // A zero direction cannot be normalised; such a light takes no slot, so the next one
            // can still be first.
            if (length <= 0.0f) continue;
            // The direction is the way the light travels, so it is turned round: (0, -2, 0)
            // becomes (0, 1, 0).
            lights.dirToLight[lights.dirCount] = -l.direction / length;
            // The count is still 0 for the first light accepted, which ties the shadows to slot 0,
            // the direction Render gives the shadow map. A later directional light that asks for
            // shadows gets none.
            if (lights.dirCount == 0 && l.shadows != LightShadows::None) {
                lights.shadows = true;
                lights.shadowStrength = std::clamp(l.shadowStrength, 0.0f, 1.0f);
            }
            lights.dirColor[lights.dirCount++] = color;
        } else if (l.type == LightType::Point && lights.pointCount < glsl::kMaxPointLights) {
            // The floor keeps a zero or negative range from reaching the shader.
            lights.pointPosRange[lights.pointCount] = Vector4(l.position, std::max(l.range, 1e-4f));
            lights.pointColor[lights.pointCount++] = color;
        }
    }
}

// The program must already be in use, because glUniform calls write to the current one. Uniform
// values stay with their program, so once per frame is enough; p.frame records that it was done.
void GlRenderBackend::Impl::SetFrameUniforms(GlSurfaceProgram& p, const RenderFrame& frame) {
    p.frame = frames;
    const RenderSettings& env = frame.environment;
    glUniformMatrix4fv(p.viewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
    glUniform3fv(p.cameraPos, 1, glm::value_ptr(frame.view.position));
    glUniform3f(p.fogParams, env.fogStartDistance, env.fogEndDistance, env.fogDensity);
    glUniform3fv(p.fogColor, 1, glm::value_ptr(Rgb(env.fogColor)));
    // Unlit programs need nothing beyond the camera and the fog.
    if (!p.lit) return;
    // A location of -1 means this variant has no shadow matrix, so the shadow values are skipped.
    if (p.shadowMatrix >= 0) {
        glUniformMatrix4fv(p.shadowMatrix, 1, GL_FALSE, glm::value_ptr(shadowMap.shadowMatrix()));
        glUniform1f(p.shadowOffset, shadowMap.normalOffset());
        glUniform3f(p.shadowParams, lights.shadowStrength, shadowMap.texelSize(), 0.0f);
    }
    // Derived from the sky, the ambient colour already carries the intensity.
    const Color ambient =
        env.ambientMode == AmbientMode::Flat ? env.ambientLight * env.ambientIntensity : env.ambientLight;
    glUniform3fv(p.ambient, 1, glm::value_ptr(Rgb(ambient)));
    // Whole arrays go up whatever the counts are; GatherLights cleared the unused slots, so
    // nothing from an earlier frame lingers in them.
    glUniform3fv(p.dirToLight, glsl::kMaxDirectionalLights, glm::value_ptr(lights.dirToLight[0]));
    glUniform3fv(p.dirColor, glsl::kMaxDirectionalLights, glm::value_ptr(lights.dirColor[0]));
    glUniform4fv(p.pointPosRange, glsl::kMaxPointLights, glm::value_ptr(lights.pointPosRange[0]));
    glUniform3fv(p.pointColor, glsl::kMaxPointLights, glm::value_ptr(lights.pointColor[0]));
}

// Decides for each visible mesh which program, material and list it belongs to, and leaves both
// lists in drawing order. It reads viewProj and the light counts, so Render sets those first.
void GlRenderBackend::Impl::Sort(const RenderFrame& frame) {
    opaque.clear();
    transparent.clear();
    opaqueOrder.clear();
    transparentOrder.clear();
    drawMaterials.assign(frame.meshes.size(), nullptr);
    const Frustum frustum = Frustum::FromViewProjection(viewProj);
    GlSurfaceKey key;
    const int frameFog = FogModeOf(frame.environment);
    // The light counts hold for the whole frame and are set once; the fields below are written
    // anew for each mesh, so the key can be reused.
    key.dirLights = lights.dirCount;
    key.pointLights = lights.pointCount;
    for (size_t i = 0; i < frame.meshes.size(); ++i) {
        const MeshDraw& d = frame.meshes[i];
        if (!d.mesh) continue;
        const Bounds world = TransformBounds(d.mesh->bounds(), d.localToWorld);
        // Tested before the cache lookups, so this loop uploads nothing for a mesh out of view.
        if (!frustum.Overlaps(world)) {
            ++stats.culledDraws;
            continue;
        }
        const std::shared_ptr<Material>& material = d.material ? d.material : fallback;
        const GlMaterial& gm = materials.Get(material, textures, stats);
        key.vertexLight = meshes.Get(d.mesh, stats).flatShaded;
        key.lit = material->shader() == ShaderKind::Lit;
        key.fogMode = material->fogged() ? frameFog : 0;
        key.shadows = lights.shadows && d.receiveShadows;
        key.textured = gm.textured;
        key.faceNormals = d.mesh->normals().empty();
        key.vertexColors = !d.mesh->colors().empty();
        // The address stays good while more materials are added, because unordered_map does not
        // move its elements when it grows.
        drawMaterials[i] = &gm;
        const DrawDepth depth = DepthOf(frame.view.view, world);
        // Transparent draws sort by the depth of their centre, opaque ones by centre plus reach: a
        // centre of 10 with a reach of 3 sorts at 10 or at 13.
        const bool blended = material->transparent();
        (blended ? transparentOrder : opaqueOrder)
            .push_back({.depth = blended ? depth.centre : depth.centre + depth.reach,
                        .index = static_cast<uint32_t>(i),
                        .program = key.Packed(),
                        .material = gm.serial});
    }
    // The rules are DrawOrder's: opaque near to far, transparent far to near.
    SortOpaque(opaqueOrder);
    SortTransparent(transparentOrder);
    // The sort worked on serials to be repeatable; here the index fetches the material pointer the
    // drawing needs.
    for (const DrawItem& o : opaqueOrder) opaque.push_back({o.depth, o.index, o.program, drawMaterials[o.index]});
    for (const DrawItem& t : transparentOrder)
        transparent.push_back({t.depth, t.index, t.program, drawMaterials[t.index]});
}

// Compares each draw with the one before and sets only what differs, so it gains from a list that
// keeps like draws together. The remembered state starts empty on each call, because other passes
// change GL bindings in between.
void GlRenderBackend::Impl::DrawMeshes(const RenderFrame& frame, const std::vector<Item>& items) {
    GlSurfaceProgram* p = nullptr;
    uint32_t variant = UINT32_MAX;
    GLuint boundTexture = 0, boundVao = 0;
    // The material whose uniforms the program holds: the next draw of it sets only its matrices.
    const Material* setMaterial = nullptr;
    uint64_t setVersion = 0;
    glActiveTexture(GL_TEXTURE0);
    for (const Item& item : items) {
        const MeshDraw& d = frame.meshes[item.index];
        const GlMesh& gm = meshes.Get(d.mesh, stats);
        // A submesh number the mesh does not have, or an empty submesh, is skipped before any GL
        // state is touched.
        if (d.submesh < 0 || static_cast<size_t>(d.submesh) >= gm.submeshes.size()) continue;
        const GlMesh::Range range = gm.submeshes[static_cast<size_t>(d.submesh)];
        if (range.count == 0) continue;
        if (item.variant != variant) {
            variant = item.variant;
            p = surfaces.Get(variant);
            // Material uniforms live in the program, so after a switch they must be set again even
            // for the same material.
            setMaterial = nullptr;
            if (p) {
                glUseProgram(p->program.id());
                // A program first used for the opaque list is not filled again when the
                // transparent list returns to it.
                if (p->frame != frames) SetFrameUniforms(*p, frame);
            }
        }
        if (!p) continue;  // its variant did not build (logged)

        const Material& m = d.material ? *d.material : *fallback;
        glUniformMatrix4fv(p->model, 1, GL_FALSE, glm::value_ptr(d.localToWorld));
        if (p->lit) {
            // Normals need the inverse transpose to stay perpendicular under uneven scale: where
            // positions are scaled by (2, 1, 1), normals are scaled by (0.5, 1, 1).
            const glm::mat3 normalMatrix = glm::inverseTranspose(glm::mat3(d.localToWorld));
            glUniformMatrix3fv(p->normalMatrix, 1, GL_FALSE, glm::value_ptr(normalMatrix));
        }
        // The version is compared along with the address, so different values under the same
        // material are noticed.
        if (&m != setMaterial || m.version() != setVersion) {
            setMaterial = &m;
            setVersion = m.version();
            const Color& c = m.color();
            glUniform4f(p->color, c.r, c.g, c.b, c.a);
            // The texture transform is set just for textured draws: scale in xy, offset in zw.
            if (item.material->textured) {
                const Vector2 scale = m.mainTextureScale(), offset = m.mainTextureOffset();
                glUniform4f(p->uvTransform, scale.x, scale.y, offset.x, offset.y);
            }
            if (p->lit) {
                glUniform1f(p->emission, m.emission());
                glUniform2f(p->rim, m.rim(), kRimTightness);
            }
        }
        if (item.material->texture != boundTexture) {
            boundTexture = item.material->texture;
            glBindTexture(GL_TEXTURE_2D, boundTexture);
        }
        if (gm.vao != boundVao) {
            boundVao = gm.vao;
            glBindVertexArray(boundVao);
        }
        // With an index buffer bound, the last argument is a byte offset: a range starting at
        // index 36 begins at byte 144.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(range.count), GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(static_cast<uintptr_t>(range.first) * sizeof(uint32_t)));
        ++stats.drawCalls;
        stats.triangles += range.count / 3;
    }
}

void GlRenderBackend::Impl::Render(const RenderFrame& frame, GLuint target, int targetSize) {
    // The counters cover one call, so painting a picture replaces those of the frame before it.
    stats = {};
    ++frames;
    // This has to stay ahead of Sort, whose lists point into the material cache; erasing entries
    // after it could leave those pointers dangling. Pictures and warm-up frames advance the count
    // too.
    if (frames % kSweepInterval == 0) {
        meshes.Sweep();
        materials.Sweep();
        text.Sweep(frames);
    }
    // The view is applied first, then the projection. Culling, meshes, sky, text and particles all
    // use this one matrix.
    viewProj = frame.view.projection * frame.view.view;

    GatherLights(frame);
    // Runs before the target and viewport are set below, so the scene does not depend on what the
    // shadow pass leaves bound.
    if (lights.shadows) {
        shadowMap.Render(frame, lights.dirToLight[0], meshes, stats);
        shadowMap.Bind();
        errors.Check("shadow map");
    }

    // The window's scene goes through the scene target when it is drawn smaller or smoothed.
    const bool toWindow = target == 0;
    // std::clamp needs its upper bound to be no less than the lower, so the inner max covers a
    // window of width 0, which gives a scene width of 1.
    const int sceneWidth = toWindow ? std::clamp(display.sceneWidth(), 1, std::max(display.width(), 1)) : targetSize;
    const int sceneHeight = toWindow ? std::clamp(display.sceneHeight(), 1, std::max(display.height(), 1)) : targetSize;
    // Bind is reached only when the settings call for a scene target. If it returns false, the
    // scene is drawn straight into the window at full size.
    const bool throughTarget =
        toWindow &&
        GlSceneTarget::Needed(sceneWidth, sceneHeight, display.width(), display.height(), display.antiAliasing()) &&
        sceneTarget.Bind(sceneWidth, sceneHeight, stats);
    if (!throughTarget) {
        glBindFramebuffer(GL_FRAMEBUFFER, target);
        glViewport(0, 0, toWindow ? display.width() : targetSize, toWindow ? display.height() : targetSize);
    }
    stats.sceneWidth = throughTarget || !toWindow ? sceneWidth : display.width();
    stats.sceneHeight = throughTarget || !toWindow ? sceneHeight : display.height();
    // Scissor, colour mask and depth mask all limit glClear, so they are reset before it and not
    // just before drawing.
    glDisable(GL_BLEND);
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    const bool skybox = frame.view.clearMode == ClearMode::Skybox;
    const Color& clear = frame.view.backgroundColor;
    glClearColor(clear.r, clear.g, clear.b, targetSize > 0 ? clear.a : 1.0f);  // a picture keeps its clear
    glClearDepthf(1.0f);
    // The sky covers every pixel the meshes leave.
    glClear(skybox ? GL_DEPTH_BUFFER_BIT : GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    Sort(frame);

    // Left-handed world, clockwise front faces.
    glEnable(GL_DEPTH_TEST);
    // Lets a fragment at the cleared depth of exactly 1.0 pass, which GL_LESS would reject.
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);
    DrawMeshes(frame, opaque);
    errors.Check("opaque");

    glDisable(GL_CULL_FACE);
    // Drawn after the opaque meshes, with depth testing still on, and before the transparent ones,
    // which need the sky behind them to blend with.
    if (skybox) {
        const Material* skyMaterial = frame.environment.skybox.get();
        sky.Draw(viewProj, skyMaterial ? skyMaterial->color() : GlSky::kDefaultZenith, stats);
        errors.Check("sky");
    }

    if (!transparent.empty()) {
        glEnable(GL_CULL_FACE);
        glEnable(GL_BLEND);
        // Alpha has factors of its own so that it adds up as coverage: 0.5 over a clear 0 gives
        // 0.5, where the colour factors would give 0.25. Over a clear background the colour comes
        // out multiplied by alpha, the form in which the picture sheet is read.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        // Transparent surfaces are tested against depth but do not write it, so one cannot block
        // another where they cross.
        glDepthMask(GL_FALSE);
        DrawMeshes(frame, transparent);
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
        glDisable(GL_CULL_FACE);
        errors.Check("transparent");
    }

    // Text and particles follow with culling off and depth testing on, the state the passes above
    // leave whether or not anything was transparent.
    text.Draw(frame.texts, viewProj, frames, stats);
    errors.Check("text");
    particles.Draw(frame, viewProj, stats);
    errors.Check("particles");
    // Presenting comes before the interface, which is therefore drawn at the window's full
    // resolution even when the scene is smaller.
    if (throughTarget) {
        sceneTarget.Present(display.width(), display.height(), display.antiAliasing(), stats);
        errors.Check("scene present");
    }
    if (frame.ui) {
        ui.Draw(*frame.ui, display.width(), display.height(), stats);
        errors.Check("ui");
    }
    // With no vertex array bound, later index buffer binds cannot change the last one drawn.
    glBindVertexArray(0);
}

// Runs a complete Render and so overwrites the stats, lights, matrix and draw lists; it must be
// called between frames, not from inside one. False means the cell was not painted.
bool GlRenderBackend::Impl::PaintPicture(const RenderFrame& frame, int cell) {
    const GLuint target = pictures.Target();
    if (!target) return false;
    Render(frame, target, GlPictures::targetSize());
    pictures.Store(cell);
    // The sheet does not exist before the first Target call, so the interface is given its name
    // here, after painting.
    ui.SetPictureSheet(pictures.sheet());
    errors.Check("picture");
    return true;
}

// Renders a prepared frame without and with fog, so that the programs it needs are built now and
// do not stall the first real frame.
void GlRenderBackend::Impl::WarmUp() {
    {
        // The inner scope matters: the frame, and the materials it holds, must be destroyed before
        // the material sweep at the end can find their entries expired.
        GlWarmUpFrame warm = BuildWarmUpFrame();
        Render(warm.frame);
        // Fogged variants are programs of their own.
        warm.frame.environment.fog = true;
        warm.frame.environment.fogMode = FogMode::Linear;
        Render(warm.frame);
        errors.Check("warm-up");
    }
    // Both ways of showing the scene, whichever the settings pick now, so switching them later
    // compiles nothing; the target stays only when the settings use it.
    const int width = display.sceneWidth(), height = display.sceneHeight();
    const bool used = GlSceneTarget::Needed(width, height, display.width(), display.height(), display.antiAliasing());
    sceneTarget.WarmUp(used ? width : 0, used ? height : 0, stats);
    errors.Check("scene target warm-up");
    // Its materials are gone: their cache entries go now rather than at the next sweep.
    materials.Sweep();
}

// Needs a current GL context, as Init compiles shaders straight away. Returns null on failure, so
// the caller must check before use.
std::unique_ptr<GlRenderBackend> GlRenderBackend::Create(const DisplaySettings& display) {
    auto impl = std::make_unique<Impl>(display);
    if (!impl->Init()) {
        Log::Error("Renderer: the GL backend could not be set up; see the shader errors above.");
        return nullptr;
    }
    // Only the pointer to Impl changes hands, so the painter's reference to it remains valid.
    return std::unique_ptr<GlRenderBackend>(new GlRenderBackend(std::move(impl)));
}

GlRenderBackend::GlRenderBackend(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

// Defined here because unique_ptr can delete Impl only where its full type is known. The members
// free GL objects, so the context must still be current.
GlRenderBackend::~GlRenderBackend() = default;

void GlRenderBackend::Render(const RenderFrame& frame) {
    impl_->Render(frame);
}

// Points into Impl, so it is valid for as long as the backend lives and is not the caller's to
// delete.
PicturePainter* GlRenderBackend::pictures() {
    return &impl_->painter;
}

void GlRenderBackend::WarmUp() {
    impl_->WarmUp();
}

// Refers to the live counters, which the next Render or painted picture resets; copy them to keep
// them.
const RenderStats& GlRenderBackend::stats() const {
    return impl_->stats;
}

}  // namespace engine
