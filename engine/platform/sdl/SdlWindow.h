#pragma once
// The game's window: an SDL2 window with an OpenGL 3.3 core context (OpenGL ES
// 3.0 where desktop GL is not offered), which is also the engine's display
// (native size, drawable size, full screen, target frame rate). Offscreen
// windows render through EGL with no display at all, for tests and benchmarks.
// The window owns SDL's video subsystem for as long as it lives, so other SDL
// users (audio) can start and stop their own subsystems independently.
//   auto window = engine::SdlWindow::Open({.title = "Ovorun"});
//   if (!window) return 1;  // no display that answers, or no GL 3.3 context (logged)
// Main thread only; the context is current on the thread that opened it.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Color.h"
#include "engine/services/DisplaySettings.h"

struct SDL_Window;
union SDL_Event;

namespace engine {

struct WindowOptions {
    std::string title = "Ovorun";
    int width = 720;  // window size in screen units (portrait by default)
    int height = 1280;
    bool resizable = true;
    bool fullScreen = false;  // the desktop's resolution, no mode switch
    bool hidden = false;
    bool offscreen = false;  // no display needed: SDL's offscreen driver
    bool vsync = true;       // ignored where the driver cannot sync
    // Samples per pixel of the window's framebuffer, smoothing every edge; where the
    // driver offers none, the window opens without (logged). 0 or 1: none. Off by
    // default: on llvmpipe 4 samples more than double a 720 x 1280 frame's cost.
    int multisamples = 0;
};

// Why Open gave no window.
enum class WindowOpenFailure {
    None,
    // No display answered: SDL had no video driver to start, or fell back to one that shows
    // nothing (offscreen, dummy) without being asked to. Not logged as an error: the caller decides.
    NoDisplay,
    NoContext,  // a display, but no OpenGL 3.3 or ES 3.0 context (logged)
};

// RGBA8 pixels, rows from the top of the picture down.
struct WindowImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
};

class SdlWindow final : public DisplaySettings {
public:
    // Null when there is no display that answers or no context; `failure`, when given, says which.
    static std::unique_ptr<SdlWindow> Open(const WindowOptions& options = {},
                                           WindowOpenFailure* failure = nullptr);
    ~SdlWindow() override;
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // DisplaySettings: width/height are the drawable size in pixels.
    int nativeWidth() const override;
    int nativeHeight() const override;
    int width() const override { return drawableWidth_; }
    int height() const override { return drawableHeight_; }
    bool fullScreen() const override { return fullScreen_; }
    int targetFrameRate() const override { return targetFrameRate_; }
    // Windowed, the window takes the size; full screen or offscreen, the surface keeps its own
    // and the scene is drawn at the size asked for (at most the surface's) and scaled up.
    void SetResolution(int width, int height, bool fullScreen) override;
    int sceneWidth() const override { return sceneWidth_; }
    int sceneHeight() const override { return sceneHeight_; }
    // Stored for the app's frame pacing; -1 means as fast as the display allows.
    void SetTargetFrameRate(int framesPerSecond) override { targetFrameRate_ = framesPerSecond; }

    // Shows the frame just rendered; the back buffer is undefined afterwards.
    void Swap();
    // Fills the window with one colour and shows it: a first frame that needs no
    // shader (a software rasterizer clears the whole window without one), for
    // before the renderer is up.
    void ShowColor(const Color& color);
    // Waits until every GL command so far has been carried out (benchmarks).
    void Finish();
    void ToggleFullScreen();
    // Re-reads the drawable size; call when SDL reports the window resized.
    void OnResized();
    // Handles this window's resize events; true when the event was one of them.
    bool HandleEvent(const SDL_Event& event);

    // The frame rendered since the last Swap (call before Swap).
    WindowImage ReadPixels() const;
    // Writes that frame as a PNG; false, logged, when it cannot.
    bool SavePng(const std::filesystem::path& path) const;

    SDL_Window* sdlWindow() const { return window_; }
    uint32_t windowId() const;
    bool isGles() const { return gles_; }
    // Samples per pixel the framebuffer got (0: a plain one).
    int samples() const { return samples_; }

private:
    SdlWindow() = default;

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;  // SDL_GLContext
    bool offscreen_ = false;
    bool gles_ = false;
    int samples_ = 0;
    bool fullScreen_ = false;
    int windowedWidth_ = 0;
    int windowedHeight_ = 0;
    int drawableWidth_ = 0;
    int drawableHeight_ = 0;
    int sceneWidth_ = 0;
    int sceneHeight_ = 0;
    // The resolution SetResolution last asked for (0: none, the surface's own).
    int askedWidth_ = 0;
    int askedHeight_ = 0;
    int targetFrameRate_ = -1;
};

}  // namespace engine
