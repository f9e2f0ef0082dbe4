#pragma once
// The OpenGL renderer: draws each RenderFrame into the current GL 3.3 core (or
// ES 3.0) context's default framebuffer, sized as the display says. Lit and
// unlit meshes (up to 4 directional and 4 point lights), the sky gradient,
// transparent meshes back to front, 3D text, particles and fog, and then the
// frame's interface (RenderFrame::ui, with pictures of templates from
// Pictures.h) over all of it. The first directional light, when it asks for
// shadows, casts them from a shadow map (GlShadowMap.h) onto the lit draws that
// receive them; lit materials may ask for a rim light (Material::rim).
// GPU copies of meshes, materials, textures and labels are cached,
// so a steady scene uploads and allocates nothing per frame.
//   auto backend = engine::GlRenderBackend::Create(*window);  // context current
//   engine.AddModule(std::make_unique<engine::RenderModule>(engine, std::move(backend)));
// Destroy it while its context is still alive (before the window).

#include <memory>

#include "engine/render/RenderBackend.h"
#include "engine/render/gl/RenderStats.h"

namespace engine {

class DisplaySettings;

class GlRenderBackend final : public RenderBackend {
public:
    // Null, logged, when the shaders do not build in the current context.
    static std::unique_ptr<GlRenderBackend> Create(const DisplaySettings& display);
    ~GlRenderBackend() override;

    void Render(const RenderFrame& frame) override;
    // Draws the interface's pictures into a sheet of its own, before the frame.
    PicturePainter* pictures() override;
    // Draws one never-shown frame with every pass and prebuilt shader variant, so
    // the driver compiles their code now instead of in the first frame that
    // needs it (GlWarmUp.h). Once, between frames: after a Swap, before the next
    // Render, say while a loading screen shows.
    void WarmUp();
    // What the last Render did.
    const RenderStats& stats() const;

    struct Impl;

private:
    explicit GlRenderBackend(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
