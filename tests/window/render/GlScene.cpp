#include "tests/window/render/GlScene.h"

#include <SDL2/SDL.h>

#include <cstdlib>

#include "engine/render/MeshFilter.h"

using namespace engine;

namespace testsupport {
namespace {

// Mesa does not free everything when its GL driver is unloaded, which would
// fail the sanitizer build on every window closed. Holding SDL video and the
// GL library for the whole run keeps the driver loaded while windows come and go.
void KeepGlDriverLoaded() {
    static const bool held = [] {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        return SDL_InitSubSystem(SDL_INIT_VIDEO) == 0 && SDL_GL_LoadLibrary(nullptr) == 0;
    }();
    (void)held;
}

}  // namespace

void GlScene::SetUp() {
    KeepGlDriverLoaded();
    WindowOptions options;
    options.title = "render test";
    options.width = kSize;
    options.height = kSize;
    options.resizable = false;
    options.hidden = true;
    options.offscreen = true;
    options.vsync = false;
    window = SdlWindow::Open(options);
    if (!window) GTEST_SKIP() << "no offscreen OpenGL 3.3 context on this machine";
    ASSERT_EQ(window->width(), kSize);
    world = std::make_unique<TestWorld>();
    world->engine().Provide<DisplaySettings>(window.get());
    auto gl = GlRenderBackend::Create(*window);
    ASSERT_TRUE(gl);
    backend = gl.get();
    module = static_cast<RenderModule*>(
        &world->engine().AddModule(std::make_unique<RenderModule>(world->engine(), std::move(gl))));
    camera = &GameObject::Create("Camera").AddComponent<Camera>();
}

void GlScene::TearDown() {
    // The backend's GL objects go before the context does.
    world.reset();
    window.reset();
}

MeshRenderer& GlScene::Shape(const std::shared_ptr<Mesh>& mesh, const std::shared_ptr<Material>& material,
                             const Vector3& position, const Vector3& scale) {
    GameObject& go = GameObject::Create(mesh->name());
    go.transform().SetPosition(position);
    go.transform().SetLocalScale(scale);
    go.AddComponent<MeshFilter>(mesh);
    return go.AddComponent<MeshRenderer>(material);
}

std::shared_ptr<Material> GlScene::Flat(const Color& color, ShaderKind shader) {
    auto m = std::make_shared<Material>("Flat", shader);
    m->SetColor(color);
    return m;
}

WindowImage GlScene::Frame() {
    RenderView view;
    view.view = camera->worldToCameraMatrix();
    view.projection = camera->projectionMatrix();
    view.position = camera->transform().position();
    view.fov = camera->fieldOfView;
    view.clearMode = clearMode;
    view.backgroundColor = background;
    module->SetView(view);
    world->Frames(1);
    return window->ReadPixels();
}

Pixel GlScene::At(const WindowImage& image, int x, int y) {
    const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(image.width) + static_cast<size_t>(x)) * 4;
    return {image.rgba[i], image.rgba[i + 1], image.rgba[i + 2]};
}

}  // namespace testsupport
