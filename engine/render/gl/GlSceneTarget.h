#pragma once
// Internal to the GL backend: the framebuffer the 3D scene is drawn into when
// it cannot go straight into the window's: when it is drawn smaller than the
// window (the half-resolution setting, DisplaySettings::sceneWidth) or smoothed
// (DisplaySettings::antiAliasing). Present then covers the window with it in
// one full-screen pass, scaled up with bilinear filtering and, when smoothing,
// through an FXAA-style filter that blends across the edges it finds (four
// extra taps where the contrast is low, eight where it is an edge). The
// interface is drawn afterwards at the window's own size, so it stays sharp.
// Four-sample MSAA would smooth better but costs llvmpipe 10 ms and more per
// 720 x 1280 frame; this pass costs a fraction of that (bench/window_game.cpp).

#include "engine/render/gl/Gl.h"

#include <string_view>

#include "engine/render/gl/GlProgram.h"

namespace engine {

struct RenderStats;

class GlSceneTarget {
public:
    GlSceneTarget() = default;
    ~GlSceneTarget();
    GlSceneTarget(const GlSceneTarget&) = delete;
    GlSceneTarget& operator=(const GlSceneTarget&) = delete;

    bool Init(std::string_view header);
    // Whether a scene of `width` x `height` shown in a window of `windowWidth` x `windowHeight`
    // goes through the target.
    static bool Needed(int width, int height, int windowWidth, int windowHeight, bool smooth);
    // Binds the target, made (or remade) at `width` x `height`, with its viewport. False, logged
    // once, when the driver cannot make it: the scene then goes straight to the window.
    bool Bind(int width, int height, RenderStats& stats);
    // Covers the window's framebuffer (bound here) of `windowWidth` x `windowHeight` with the
    // target; leaves depth testing and blending off.
    void Present(int windowWidth, int windowHeight, bool smooth, RenderStats& stats);
    // Draws both passes once, into a corner of the window's framebuffer, so the driver compiles
    // them now; keeps the target only at `keepWidth` x `keepHeight` (0: frees it).
    void WarmUp(int keepWidth, int keepHeight, RenderStats& stats);

    int width() const { return width_; }
    int height() const { return height_; }

private:
    void Release();

    GlProgram copy_, smooth_;
    GLint copyScene_ = -1, smoothScene_ = -1, smoothTexel_ = -1;
    GLuint vao_ = 0, framebuffer_ = 0, color_ = 0, depth_ = 0;
    int width_ = 0, height_ = 0;
    bool failed_ = false;
};

}  // namespace engine
