#include <gtest/gtest.h>

#include "engine/render/Primitives.h"
#include "engine/render/TextMesh.h"
#include "tests/window/render/GlScene.h"

using namespace engine;
using testsupport::GlScene;

namespace {

class GlWarmUp : public GlScene {};

// What a first gameplay frame holds: lit and unlit, textured and see-through surfaces over the sky,
// and a label. After the warm-up its first frame bakes no font and makes no pattern, and it is the
// very picture the scene gives once settled: the warm-up leaves nothing of itself behind.
TEST_F(GlWarmUp, TheFirstFrameAfterItMakesNothingAndLooksSettled) {
    clearMode = ClearMode::Skybox;
    auto checker = std::make_shared<Material>("Checker", ShaderKind::Lit);
    checker->SetMainTexture("Checker");
    Shape(Primitives::Cube(), checker, {-0.8f, 0, 3});
    auto glass = Flat(Color(0.2f, 0.9f, 0.3f, 0.5f), ShaderKind::Lit);
    glass->SetTransparent(true);
    Shape(Primitives::Sphere(), glass, {0.8f, 0, 3});
    Shape(Primitives::Quad(), Flat(Color(0.9f, 0.2f, 0.2f)), {0, -1, 4}, {3, 1, 1});
    TextMesh& label = GameObject::Create("Label").AddComponent<TextMesh>("42");
    label.transform().SetPosition({0, 1, 3});

    backend->WarmUp();
    const WindowImage first = Frame();
    EXPECT_EQ(backend->stats().textureUploads, 0);
    EXPECT_GT(backend->stats().drawCalls, 3);
    const WindowImage settled = Frame();
    EXPECT_EQ(first.rgba, settled.rgba);
    EXPECT_EQ(world->Errors(), 0);
}

}  // namespace
