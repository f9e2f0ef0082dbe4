#include "engine/render/gl/GlWarmUp.h"

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Primitives.h"

namespace engine {

GlWarmUpFrame BuildWarmUpFrame() {
    GlWarmUpFrame w;
    RenderFrame& f = w.frame;
    // Clip space itself: whatever lands on screen is cleared by the next frame.
    f.view.clearMode = ClearMode::Skybox;
    f.environment.fog = false;
    // The sun casts, so the shadow pass and the shadowed variants are drawn too.
    LightDraw sun;
    sun.shadows = LightShadows::Soft;
    f.lights.push_back(sun);
    // Flat-shaded and smooth meshes may light differently, so both kinds are drawn.
    const std::shared_ptr<Mesh> shapes[] = {Primitives::Cube(), Primitives::Sphere()};
    const Matrix4 small = glm::scale(Matrix4(1.0f), Vector3(0.25f));
    for (ShaderKind kind : {ShaderKind::Lit, ShaderKind::Unlit})
        for (bool textured : {false, true})
            for (bool transparent : {false, true}) {
                auto m = std::make_shared<Material>("WarmUp", kind);
                // Any pattern: they all share one size and sampling, which is what the driver compiles for.
                if (textured) m->SetMainTexture("Checker");
                m->SetTransparent(transparent);
                w.materials.push_back(m);
                for (const std::shared_ptr<Mesh>& shape : shapes)
                    for (bool receives : {true, false}) {
                        MeshDraw draw;
                        draw.mesh = shape;
                        draw.material = m;
                        draw.localToWorld = small;
                        draw.receiveShadows = receives;
                        f.meshes.push_back(std::move(draw));
                    }
            }
    // Vertex colours are a variant of their own (the sky's clouds shade with them): lit, smooth,
    // receiving no shadow.
    {
        auto tinted = std::make_shared<Mesh>("WarmUp tinted");
        tinted->SetVertices(std::vector<Vector3>{{0, 0, 0}, {0, 1, 0}, {1, 0, 0}});
        tinted->SetNormals(std::vector<Vector3>(3, Vector3(0, 0, -1)));
        tinted->SetColors(std::vector<Color>(3, Color::white));
        tinted->SetTriangles(std::vector<uint32_t>{0, 1, 2});
        auto m = std::make_shared<Material>("WarmUp", ShaderKind::Lit);
        w.materials.push_back(m);
        MeshDraw draw;
        draw.mesh = tinted;
        draw.material = m;
        draw.localToWorld = small;
        draw.receiveShadows = false;
        f.meshes.push_back(std::move(draw));
    }
    TextDraw label;
    label.text = "0";
    label.version = 1;
    label.localToWorld = small;  // an id naming no object: no label of the game shares its cache entry
    f.texts.push_back(std::move(label));
    // Blended and glowing (added) particles blend differently, which the driver compiles apart.
    for (float emission : {0.0f, 1.0f}) {
        auto spark = std::make_shared<Material>("WarmUp", ShaderKind::Particle);
        spark->SetEmission(emission);
        w.materials.push_back(spark);
        const auto first = static_cast<uint32_t>(f.particles.size());
        ParticleBillboard billboard;
        billboard.size = 0.1f;
        f.particles.push_back(billboard);
        ParticleBatch batch;
        batch.material = std::move(spark);
        batch.first = first;
        batch.count = 1;
        f.particleBatches.push_back(std::move(batch));
    }
    return w;
}

}  // namespace engine
