#include <gtest/gtest.h>

#include <ostream>

#include "engine/render/Primitives.h"
#include "engine/render/TextMesh.h"
#include "tests/window/render/GlScene.h"

using namespace engine;
using testsupport::GlScene;

namespace {

// The graphics settings the scene may be shown in: straight into the window, or through the scene's
// own framebuffer (half resolution, smoothed), which the warm-up makes and draws ahead too.
struct Setting {
    const char* name;
    bool half;
    bool smooth;
};
void PrintTo(const Setting& s, std::ostream* os) {
    *os << s.name;
}

class GlWarmUp : public GlScene, public ::testing::WithParamInterface<Setting> {};

// What a first gameplay frame holds: lit and unlit, textured and see-through surfaces over the sky,
// and a label. After the warm-up its first frame bakes no font and makes no pattern, and it is the
// very picture the scene gives once settled: the warm-up leaves nothing of itself behind.
TEST_P(GlWarmUp, TheFirstFrameAfterItMakesNothingAndLooksSettled) {
    if (GetParam().half) window->SetResolution(kSize / 2, kSize / 2, true);
    window->SetAntiAliasing(GetParam().smooth);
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

INSTANTIATE_TEST_SUITE_P(Settings, GlWarmUp,
                         ::testing::Values(Setting{"Full", false, false}, Setting{"Smoothed", false, true},
                                           Setting{"HalfResolution", true, false},
                                           Setting{"HalfResolutionSmoothed", true, true}),
                         [](const ::testing::TestParamInfo<Setting>& info) { return info.param.name; });

}  // namespace
