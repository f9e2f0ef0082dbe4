/*
 * Checks what the render module collects from the scene and hands to the backend each frame. The
 * fixture installs a null backend that keeps the last frame, so a test builds objects, runs a
 * frame and then looks at the lists of meshes, lights, particles and texts. The cases cover what
 * is left out, which settings travel with a draw, and whether steady frames reuse their memory.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

#include "engine/object/GameObject.h"
#include "engine/object/Layers.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderModule.h"
#include "engine/render/TextMesh.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {

constexpr int kCloudLayer = 9;

class RenderGather : public ::testing::Test {
protected:
    RenderGather() {
        auto backend = std::make_unique<NullRenderBackend>();
        // The raw pointer is taken before the unique_ptr is moved away. The module owns the
        // backend from then on, and the fixture only looks at it.
        null = backend.get();
        module = static_cast<RenderModule*>(
            &world.engine().AddModule(std::make_unique<RenderModule>(world.engine(), std::move(backend))));
    }

    // Makes a cube that is ready to draw. The blocks share the road material, so the tests can
    // compare material pointers.
    MeshRenderer& Block(const char* name, Transform* parent = nullptr) {
        GameObject& go = GameObject::Create(name, parent);
        go.AddComponent<MeshFilter>(Primitives::Cube());
        return go.AddComponent<MeshRenderer>(road);
    }
    const RenderFrame& frame() const { return null->lastFrame(); }
    // Looks the renderer up by id, so it needs a living renderer; the "destroyed" case below has
    // to search with a saved id.
    bool Drawn(const MeshRenderer& r) const {
        return std::any_of(frame().meshes.begin(), frame().meshes.end(),
                           [&](const MeshDraw& d) { return d.renderer == r.id(); });
    }

    testsupport::TestWorld world;
    NullRenderBackend* null = nullptr;
    RenderModule* module = nullptr;
    std::shared_ptr<Material> road = std::make_shared<Material>("Road");
};

TEST_F(RenderGather, DrawsOnlyActiveEnabledRenderersOnCameraLayers) {
    RenderView camera;
    // Every layer except the cloud layer, so moving a block to that layer is enough to hide it.
    camera.cullingMask = Layers::Everything & ~Layers::Mask(kCloudLayer);
    module->SetView(camera);
    struct Case {
        const char* name;
        std::function<void(MeshRenderer&)> change;
        bool drawn;
    };
    const Case cases[] = {
        {"as made", [](MeshRenderer&) {}, true},
        {"object inactive", [](MeshRenderer& r) { r.gameObject().SetActive(false); }, false},
        {"parent inactive", [](MeshRenderer& r) { r.transform().parent()->gameObject().SetActive(false); },
         false},
        {"renderer disabled", [](MeshRenderer& r) { r.SetEnabled(false); }, false},
        {"disabled and enabled again",
         [](MeshRenderer& r) {
             r.SetEnabled(false);
             r.SetEnabled(true);
         },
         true},
        {"on a layer the camera culls", [](MeshRenderer& r) { r.gameObject().SetLayer(kCloudLayer); }, false},
        {"without a mesh", [](MeshRenderer& r) { r.GetComponent<MeshFilter>()->SetSharedMesh(nullptr); },
         false},
        {"destroyed", [](MeshRenderer& r) { Destroy(r.gameObject()); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each block gets a parent so that the "parent inactive" case has one to switch off.
        GameObject& parent = GameObject::Create("Tile");
        MeshRenderer& other = Block("Other");
        MeshRenderer& r = Block("Block", &parent.transform());
        // Saved before the change, because in the "destroyed" case the renderer must not be
        // touched afterwards.
        const ObjectId id = r.id();
        c.change(r);
        world.Frames(1);
        const bool drawn = std::any_of(frame().meshes.begin(), frame().meshes.end(),
                                       [&](const MeshDraw& d) { return d.renderer == id; });
        EXPECT_EQ(drawn, c.drawn);
        EXPECT_TRUE(Drawn(other));  // the list stays whole when a neighbour leaves it
        // Destroying the parent takes the block with it. The extra frame lets the removal finish,
        // so the next case starts with an empty scene.
        Destroy(parent);
        Destroy(other.gameObject());
        world.Frames(1);
    }
    EXPECT_EQ(world.Errors(), 0);
}

TEST_F(RenderGather, PassesShadowFlagsMaterialsAndPlacement) {
    MeshRenderer& cloud = Block("Cloud");
    cloud.shadowCastingMode = ShadowCastingMode::Off;
    cloud.receiveShadows = false;
    cloud.transform().SetPosition({1, 2, 3});
    cloud.gameObject().SetLayer(kCloudLayer);
    MeshRenderer& plain = Block("Plain");
    // Two submeshes, one material: the second is left to the backend's fallback.
    auto mesh = std::make_shared<Mesh>(*Primitives::Quad());
    // The mesh is a copy of the shared quad, so the second submesh does not change the quad for
    // others.
    mesh->SetSubMeshCount(2);
    mesh->SetTriangles({0, 2, 1}, 1);
    plain.GetComponent<MeshFilter>()->SetSharedMesh(mesh);
    world.Frames(1);

    // One draw for the cloud's cube and one for each of the plain block's two submeshes.
    ASSERT_EQ(frame().meshes.size(), 3u);
    for (const MeshDraw& d : frame().meshes) {
        if (d.renderer == cloud.id()) {
            EXPECT_FALSE(d.castShadows);
            EXPECT_FALSE(d.receiveShadows);
            EXPECT_EQ(d.layer, kCloudLayer);
            // glm stores matrices by column, so column 3 holds the translation.
            EXPECT_EQ(Vector3(d.localToWorld[3]), Vector3(1, 2, 3));
            EXPECT_EQ(d.mesh, Primitives::Cube());
            EXPECT_EQ(d.material, road);
        } else {
            EXPECT_TRUE(d.castShadows);
            EXPECT_TRUE(d.receiveShadows);
            EXPECT_EQ(d.mesh, mesh);
            // The renderer has one material slot, so submesh 1 arrives with a null material.
            EXPECT_EQ(d.material, d.submesh == 0 ? road : nullptr);
        }
    }
}

TEST_F(RenderGather, HandsOverLightsParticlesLabelsAndSettings) {
    GameObject& sun = GameObject::Create("Sun");
    // A light shines along its forward axis, and 90 degrees of pitch turns +Z to point down.
    sun.transform().SetEulerAngles({90, 0, 0});  // straight down
    Light& light = sun.AddComponent<Light>();
    light.intensity = 1.5f;
    light.shadows = LightShadows::Soft;

    GameObject& fx = GameObject::Create("Sparks");
    fx.transform().SetPosition({0, 0, 10});
    ParticleSystem& sparks = fx.AddComponent<ParticleSystem>();
    sparks.main.playOnAwake = false;
    // With no shape and no speed the five particles stay at the emitter, so their world position
    // is known exactly after a frame.
    sparks.shape.enabled = false;
    sparks.main.startSpeed = 0.0f;
    // Emit works on a system that is not playing, which gives exactly five particles and no steady
    // stream.
    sparks.Emit(5);

    TextMesh& label = GameObject::Create("Bonus").AddComponent<TextMesh>("12");
    RenderSettings::Current().fog = true;
    world.Frames(1);

    ASSERT_EQ(frame().lights.size(), 1u);
    EXPECT_TRUE(Vec3::Approximately(frame().lights[0].direction, Vec3::down));
    EXPECT_EQ(frame().lights[0].intensity, 1.5f);
    EXPECT_EQ(frame().lights[0].shadows, LightShadows::Soft);

    // One emitter makes one batch, whose count tells how many entries of the shared particle list
    // are its own.
    ASSERT_EQ(frame().particleBatches.size(), 1u);
    EXPECT_EQ(frame().particleBatches[0].count, 5u);
    ASSERT_EQ(frame().particles.size(), 5u);
    // Local particles sit at the emitter's origin; the frame has them in the world.
    EXPECT_TRUE(Vec3::Approximately(frame().particles[0].position, {0, 0, 10}));

    ASSERT_EQ(frame().texts.size(), 1u);
    EXPECT_EQ(frame().texts[0].text, "12");
    EXPECT_EQ(frame().texts[0].label, label.id());
    EXPECT_TRUE(frame().environment.fog);

    light.SetEnabled(false);
    // An emitter without particles adds no batch at all, not an empty one.
    sparks.Clear();
    world.Frames(1);
    EXPECT_TRUE(frame().lights.empty());
    EXPECT_TRUE(frame().particleBatches.empty());
    // Two frames were run, and the backend was given each of them once.
    EXPECT_EQ(null->frameCount(), 2);
}

TEST_F(RenderGather, SteadyFramesReuseTheirLists) {
    for (int i = 0; i < 8; ++i) Block("Block");
    // At 33 characters the text is too long for the usual small-string buffer, so it lives on the
    // heap and a changed data pointer would reveal a new allocation. The replacement below is also
    // 33 characters long.
    TextMesh& label = GameObject::Create("Bonus").AddComponent<TextMesh>("a label longer than small strings");
    // Lets the lists reach their full size before the pointers are taken.
    world.Frames(2);
    const MeshDraw* meshes = module->frame().meshes.data();
    const char* text = module->frame().texts[0].text.data();
    // The backend keeps a copy of its own, so its storage is checked apart from the module's.
    const MeshDraw* copied = null->lastFrame().meshes.data();
    label.SetText("a second label just as long as it");
    world.Frames(3);
    EXPECT_EQ(module->frame().meshes.data(), meshes);
    EXPECT_EQ(module->frame().texts[0].text.data(), text);
    EXPECT_EQ(null->lastFrame().meshes.data(), copied);
    // Confirms that the new text did arrive; unchanged pointers alone would also fit a label that
    // was not updated.
    EXPECT_EQ(null->lastFrame().texts[0].text, "a second label just as long as it");
}

}  // namespace
