#pragma once
// A small offscreen window with the GL backend behind a real engine, for the
// renderer's tests: a camera at the origin looking along +Z, helpers to place
// shapes and to render one frame and read its pixels. Tests skip when the
// machine cannot give an offscreen GL 3.3 context.

#include <gtest/gtest.h>

#include <memory>

#include "engine/camera/Camera.h"
#include "engine/object/GameObject.h"
#include "engine/platform/sdl/SdlWindow.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderModule.h"
#include "engine/render/gl/GlRenderBackend.h"
#include "tests/support/TestWorld.h"

namespace testsupport {

struct Pixel {
    int r = 0, g = 0, b = 0;
    int Brightness() const { return r + g + b; }
};

// Fixture base: SetUp opens the window (or skips the test) and the engine.
class GlScene : public ::testing::Test {
public:
    static constexpr int kSize = 96;

    static Pixel At(const engine::WindowImage& image, int x, int y);  // x, y from the top-left
    static Pixel Centre(const engine::WindowImage& image) { return At(image, kSize / 2, kSize / 2); }

protected:
    void SetUp() override;
    void TearDown() override;

    // A renderer of `mesh` with `material`, at `position`.
    engine::MeshRenderer& Shape(const std::shared_ptr<engine::Mesh>& mesh,
                                const std::shared_ptr<engine::Material>& material,
                                const engine::Vector3& position = {0, 0, 3},
                                const engine::Vector3& scale = {1, 1, 1});
    static std::shared_ptr<engine::Material> Flat(const engine::Color& color,
                                                  engine::ShaderKind shader = engine::ShaderKind::Unlit);

    // Runs one engine frame seen from the camera and reads what it drew.
    engine::WindowImage Frame();

    std::unique_ptr<engine::SdlWindow> window;
    std::unique_ptr<TestWorld> world;
    engine::RenderModule* module = nullptr;
    engine::GlRenderBackend* backend = nullptr;
    engine::Camera* camera = nullptr;
    engine::ClearMode clearMode = engine::ClearMode::SolidColor;
    engine::Color background = engine::Color::black;
};

}  // namespace testsupport
