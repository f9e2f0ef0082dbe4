#pragma once
// Once per frame (the engine's render step, after the camera step) gathers what
// is visible into a RenderFrame and hands it to the backend: the enabled
// renderers with a mesh, particle systems with live particles and labels whose
// object's layer is in the view's culling mask, every enabled light, and the
// render settings; objects being destroyed are left out. Whoever owns the
// camera supplies the view with SetView during its camera step. Gathering
// reuses the frame's lists, so a steady scene costs no allocation.
//   engine.AddModule(std::make_unique<RenderModule>(engine));  // headless

#include <memory>

#include "engine/core/EngineModule.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderFrame.h"
#include "engine/render/RenderView.h"

namespace engine {

class Engine;
class RenderWorld;

class RenderModule final : public EngineModule {
public:
    // A null backend means a NullRenderBackend.
    explicit RenderModule(Engine& engine, std::unique_ptr<RenderBackend> backend = nullptr);

    void SetView(const RenderView& view) { view_ = view; }
    const RenderView& view() const { return view_; }
    // The interface list to draw over the scene (the UI module's, set each
    // camera step); it must outlive the frame's render. Null draws no interface.
    void SetUI(const UIDrawList* ui) { ui_ = ui; }
    RenderBackend& backend() const { return *backend_; }
    // The frame handed to the backend last.
    const RenderFrame& frame() const { return frame_; }

    void OnRender() override;

private:
    void Gather();

    Engine& engine_;
    RenderWorld& world_;
    std::unique_ptr<RenderBackend> backend_;
    RenderView view_;
    const UIDrawList* ui_ = nullptr;
    RenderFrame frame_;
};

}  // namespace engine
