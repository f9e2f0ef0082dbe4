/*
 * Runs the render step: waiting pictures are painted, the frame is rebuilt from the RenderWorld
 * lists, and the backend draws it. The view and interface list come from the setters and stay in
 * force until set again. Gather writes into one frame kept between calls, so what an earlier frame
 * left there has to be cleared or overwritten.
 */
#include "engine/render/RenderModule.h"

#include "engine/core/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Pictures.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/TextMesh.h"

namespace engine {

// Fetching the world here creates it if no component has yet. The fallback keeps backend_
// non-null, which OnRender and backend() rely on.
RenderModule::RenderModule(Engine& engine, std::unique_ptr<RenderBackend> backend)
    : engine_(engine),
      world_(RenderWorld::Of(engine)),
      backend_(backend ? std::move(backend) : std::make_unique<NullRenderBackend>()) {}

// The service is only looked up, not created, so an engine that never asked for a picture does no
// picture work.
void RenderModule::OnRender() {
    // Pictures first: their scratch models are gone before the frame is gathered.
    if (PicturePainter* painter = backend_->pictures())
        if (Pictures* pictures = engine_.Service<Pictures>(); pictures && pictures->pending() > 0)
            pictures->PaintPending(*painter);
    Gather();
    backend_->Render(frame_);
}

void RenderModule::Gather() {
    RenderFrame& f = frame_;
    f.frameCount = engine_.clock().frameCount;
    f.view = view_;
    f.ui = ui_;
    f.environment = world_.settings;
    // Clearing keeps the capacity for reuse. The texts are left alone here and trimmed at the end
    // instead.
    f.meshes.clear();
    f.lights.clear();
    f.particles.clear();
    f.particleBatches.clear();
    f.culled = 0;
    const LayerMask mask = view_.cullingMask;

    for (int i = 0; i < world_.renderers.size(); ++i) {
        MeshRenderer& r = world_.renderers[i];
        GameObject& go = r.gameObject();
        if (go.IsDestroying()) continue;  // gone at the end of this frame
        // Tested before the mesh, so a renderer on a hidden layer counts as culled even if it has
        // nothing to draw.
        if (!(mask & Layers::Mask(go.layer()))) {
            ++f.culled;
            continue;
        }
        const MeshFilter* filter = go.GetComponent<MeshFilter>();
        if (!filter || !filter->sharedMesh()) continue;
        const std::shared_ptr<Mesh>& mesh = filter->sharedMesh();
        const auto& materials = r.sharedMaterials();
        const Matrix4& world = r.transform().localToWorldMatrix();
        // Submeshes beyond the material list get a null material: with three submeshes and one
        // material, the last two use the backend's fallback. Surplus materials are ignored.
        for (int s = 0; s < mesh->subMeshCount(); ++s) {
            MeshDraw& d = f.meshes.emplace_back();
            d.mesh = mesh;
            d.submesh = s;
            d.material =
                static_cast<size_t>(s) < materials.size() ? materials[static_cast<size_t>(s)] : nullptr;
            d.localToWorld = world;
            d.layer = go.layer();
            // Any mode other than On counts as casting no shadow.
            d.castShadows = r.shadowCastingMode == ShadowCastingMode::On;
            d.receiveShadows = r.receiveShadows;
            d.renderer = r.id();
        }
    }

    // Lights skip the layer mask, so one on a hidden layer still lights the scene and is not
    // counted as culled.
    for (int i = 0; i < world_.lights.size(); ++i) {
        const Light& l = world_.lights[i];
        if (l.IsDestroying()) continue;
        LightDraw& d = f.lights.emplace_back();
        d.type = l.type;
        d.position = l.transform().position();
        d.direction = l.transform().forward();
        d.color = l.color;
        d.intensity = l.intensity;
        d.range = l.range;
        d.shadows = l.shadows;
        d.shadowStrength = l.shadowStrength;
    }

    for (int i = 0; i < world_.particleSystems.size(); ++i) {
        const ParticleSystem& ps = world_.particleSystems[i];
        // Empty systems leave before the mask test and do not count as culled.
        if (ps.particleCount() == 0 || ps.IsDestroying()) continue;
        const int layer = ps.gameObject().layer();
        if (!(mask & Layers::Mask(layer))) {
            ++f.culled;
            continue;
        }
        ParticleBatch& batch = f.particleBatches.emplace_back();
        batch.material = ps.material;
        // Taken before this system's billboards are appended: systems of 5 and 3 particles get the
        // ranges [0, 5) and [5, 8).
        batch.first = static_cast<uint32_t>(f.particles.size());
        batch.count = static_cast<uint32_t>(ps.particleCount());
        batch.layer = layer;
        batch.system = ps.id();
        // Local particles follow their object, so their positions go through its matrix, with w =
        // 1 to include the translation. Their size is passed on unscaled.
        const bool local = ps.main.simulationSpace == ParticleSimulationSpace::Local;
        const Matrix4& toWorld = ps.transform().localToWorldMatrix();
        for (const Particle& p : ps.particles()) {
            ParticleBillboard& b = f.particles.emplace_back();
            b.position = local ? Vector3(toWorld * Vector4(p.position, 1.0f)) : p.position;
            b.size = p.size;
            b.color = p.color;
        }
    }

    // Labels are filled in place, so their strings keep their storage between frames.
    size_t texts = 0;
    for (int i = 0; i < world_.texts.size(); ++i) {
        const TextMesh& t = world_.texts[i];
        if (t.IsDestroying()) continue;
        const int layer = t.gameObject().layer();
        if (!(mask & Layers::Mask(layer))) {
            ++f.culled;
            continue;
        }
        if (texts == f.texts.size()) f.texts.emplace_back();
        // A reused entry still holds some label's values from the last frame, so each field of
        // TextDraw must be assigned here, including any added later.
        TextDraw& d = f.texts[texts++];
        d.text = t.text();
        d.version = t.version();
        d.localToWorld = t.transform().localToWorldMatrix();
        d.color = t.color;
        d.characterSize = t.characterSize;
        d.fontSize = t.fontSize;
        d.lineSpacing = t.lineSpacing;
        d.anchor = t.anchor;
        d.alignment = t.alignment;
        d.font = t.font;
        d.layer = layer;
        d.label = t.id();
    }
    // Drops leftovers when fewer labels are visible: after 5 last frame and 3 now, the last two
    // go.
    f.texts.resize(texts);
}

}  // namespace engine
