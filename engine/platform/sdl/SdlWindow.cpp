#include "engine/platform/sdl/SdlWindow.h"

#include "engine/render/gl/Gl.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/log/Log.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace engine {
namespace {

struct ContextRequest {
    int profile;
    int major;
    int minor;
    const char* name;
};

// Desktop GL first; phones and some EGL stacks only offer ES.
constexpr ContextRequest kContexts[] = {
    {SDL_GL_CONTEXT_PROFILE_CORE, 3, 3, "OpenGL 3.3 core"},
    {SDL_GL_CONTEXT_PROFILE_ES, 3, 0, "OpenGL ES 3.0"},
};

void SetContextAttributes(const ContextRequest& request, int samples) {
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, request.profile);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, request.major);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, request.minor);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 1 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples > 1 ? samples : 0);
}

}  // namespace

std::unique_ptr<SdlWindow> SdlWindow::Open(const WindowOptions& options, WindowOpenFailure* failure) {
    WindowOpenFailure ignored;
    WindowOpenFailure& why = failure ? *failure : ignored;
    why = WindowOpenFailure::None;
    if (options.offscreen && !SDL_WasInit(SDL_INIT_VIDEO)) {
        // Must be in place before the video subsystem picks its driver.
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    } else if (!SDL_WasInit(SDL_INIT_VIDEO) && !SDL_GetHint(SDL_HINT_VIDEODRIVER)) {
        // Only the displays the environment names: otherwise SDL goes on to wayland (which prints its
        // own complaint) and the offscreen driver when $DISPLAY does not answer.
        std::string drivers;
        if (std::getenv("WAYLAND_DISPLAY")) drivers = "wayland";
        if (std::getenv("DISPLAY")) drivers += drivers.empty() ? "x11" : ",x11";
        if (!drivers.empty()) SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        // Without a driver to fall back to, this is the caller's news to tell (it plays headless).
        if (options.offscreen)
            Log::Error("Window: no offscreen video device ({}).", SDL_GetError());
        else
            Log::Info("Window: no video device ({}).", SDL_GetError());
        why = WindowOpenFailure::NoDisplay;
        return nullptr;
    }
    // When x11 cannot reach $DISPLAY, SDL quietly tries its next drivers, offscreen among them:
    // the window would exist, invisible, and the game would run unseen.
    const char* driver = SDL_GetCurrentVideoDriver();
    const bool showsNothing =
        driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
    if (showsNothing && !options.offscreen) {
        Log::Info("Window: no display answered; SDL fell back to its {} driver.", driver);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        why = WindowOpenFailure::NoDisplay;
        return nullptr;
    }
    std::unique_ptr<SdlWindow> w(new SdlWindow());
    w->offscreen_ = options.offscreen;
    w->windowedWidth_ = options.width > 0 ? options.width : 720;
    w->windowedHeight_ = options.height > 0 ? options.height : 1280;
    w->fullScreen_ = options.fullScreen;

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (options.hidden) flags |= SDL_WINDOW_HIDDEN;
    if (options.fullScreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;

    std::string failures;
    // With the samples asked for first, then, should no context offer them, without.
    const int wanted = options.multisamples > 1 ? options.multisamples : 0;
    for (int samples : {wanted, 0}) {
        if (w->window_) break;
        if (samples == 0 && wanted > 0)
            Log::Warning("Window: no context with {} samples per pixel; edges will be jagged.", wanted);
        for (const ContextRequest& request : kContexts) {
            SetContextAttributes(request, samples);
            SDL_Window* window =
                SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                 w->windowedWidth_, w->windowedHeight_, flags);
            if (!window) {
                failures += fmt::format(" {}: {};", request.name, SDL_GetError());
                continue;
            }
            SDL_GLContext context = SDL_GL_CreateContext(window);
            if (!context) {
                failures += fmt::format(" {}: {};", request.name, SDL_GetError());
                SDL_DestroyWindow(window);
                continue;
            }
            const bool gles = !gl::IsDesktopContext();
            const int version = gl::ContextVersion();
            if (version < (gles ? 30 : 33)) {
                failures += fmt::format(" {}: got version {}.{};", request.name, version / 10, version % 10);
                SDL_GL_DeleteContext(context);
                SDL_DestroyWindow(window);
                continue;
            }
            w->window_ = window;
            w->context_ = context;
            w->gles_ = gles;
            w->samples_ = samples;
            break;
        }
        if (samples == 0) break;  // asked for none: one round is all
    }
    if (!w->window_) {
        Log::Error("Window: no OpenGL 3.3 or ES 3.0 context:{}", failures);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        why = WindowOpenFailure::NoContext;
        return nullptr;
    }
    // Fails harmlessly where the driver has no say over syncing (offscreen).
    SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);
    w->OnResized();
    Log::Info("Window: {} ({}), {}x{} pixels, {} samples each.", reinterpret_cast<const char*>(glGetString(GL_VERSION)),
              reinterpret_cast<const char*>(glGetString(GL_RENDERER)), w->drawableWidth_, w->drawableHeight_,
              std::max(w->samples_, 1));
    return w;
}

SdlWindow::~SdlWindow() {
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

int SdlWindow::nativeWidth() const {
    SDL_DisplayMode mode;
    if (offscreen_ || SDL_GetDesktopDisplayMode(SDL_GetWindowDisplayIndex(window_), &mode) != 0)
        return drawableWidth_;
    return mode.w;
}

int SdlWindow::nativeHeight() const {
    SDL_DisplayMode mode;
    if (offscreen_ || SDL_GetDesktopDisplayMode(SDL_GetWindowDisplayIndex(window_), &mode) != 0)
        return drawableHeight_;
    return mode.h;
}

void SdlWindow::SetResolution(int width, int height, bool fullScreen) {
    if (width > 0 && height > 0) {
        windowedWidth_ = width;
        windowedHeight_ = height;
        askedWidth_ = width;
        askedHeight_ = height;
    } else {
        Log::Warning("Window: resolution {}x{} is not a size; keeping {}x{}.", width, height, windowedWidth_,
                     windowedHeight_);
    }
    if (fullScreen != fullScreen_ && offscreen_) {
        // No desktop to fill: SDL would take its made-up 1024 x 768 mode while the
        // surface keeps the size it was made with, and the picture would be cut.
        fullScreen_ = fullScreen;
    } else if (fullScreen != fullScreen_) {
        if (SDL_SetWindowFullscreen(window_, fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
            Log::Warning("Window: cannot switch full screen ({}).", SDL_GetError());
        } else {
            fullScreen_ = fullScreen;
        }
    }
    if (!fullScreen_) SDL_SetWindowSize(window_, windowedWidth_, windowedHeight_);
    OnResized();
}

void SdlWindow::ToggleFullScreen() {
    SetResolution(windowedWidth_, windowedHeight_, !fullScreen_);
}

void SdlWindow::OnResized() {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    if (w <= 0 || h <= 0) SDL_GetWindowSize(window_, &w, &h);
    drawableWidth_ = w;
    drawableHeight_ = h;
    // A window that cannot take the size asked for draws its scene at that size, scaled up.
    const bool keepsItsSize = fullScreen_ || offscreen_;
    sceneWidth_ = keepsItsSize && askedWidth_ > 0 ? std::min(askedWidth_, w) : w;
    sceneHeight_ = keepsItsSize && askedHeight_ > 0 ? std::min(askedHeight_, h) : h;
}

bool SdlWindow::HandleEvent(const SDL_Event& event) {
    if (event.type != SDL_WINDOWEVENT || event.window.windowID != windowId()) return false;
    if (event.window.event != SDL_WINDOWEVENT_SIZE_CHANGED && event.window.event != SDL_WINDOWEVENT_RESIZED)
        return false;
    OnResized();
    return true;
}

uint32_t SdlWindow::windowId() const {
    return SDL_GetWindowID(window_);
}

void SdlWindow::Swap() {
    SDL_GL_SwapWindow(window_);
}

void SdlWindow::ShowColor(const Color& color) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, drawableWidth_, drawableHeight_);
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClearColor(color.r, color.g, color.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    Swap();
}

void SdlWindow::Finish() {
    glFinish();
}

WindowImage SdlWindow::ReadPixels() const {
    WindowImage image;
    image.width = drawableWidth_;
    image.height = drawableHeight_;
    const size_t row = static_cast<size_t>(image.width) * 4;
    image.rgba.resize(row * static_cast<size_t>(image.height));
    if (image.rgba.empty()) return image;
    // The default framebuffer's read buffer is the one drawing went to.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
    // GL rows run bottom-up.
    std::vector<uint8_t> swap(row);
    for (int y = 0; y < image.height / 2; ++y) {
        uint8_t* top = image.rgba.data() + static_cast<size_t>(y) * row;
        uint8_t* bottom = image.rgba.data() + static_cast<size_t>(image.height - 1 - y) * row;
        std::memcpy(swap.data(), top, row);
        std::memcpy(top, bottom, row);
        std::memcpy(bottom, swap.data(), row);
    }
    // What blending left in the alpha channel is not part of the picture.
    for (size_t i = 3; i < image.rgba.size(); i += 4) image.rgba[i] = 255;
    return image;
}

bool SdlWindow::SavePng(const std::filesystem::path& path) const {
    const WindowImage image = ReadPixels();
    if (image.rgba.empty()) {
        Log::Error("Window: nothing to save to '{}'.", path.string());
        return false;
    }
    if (!stbi_write_png(path.string().c_str(), image.width, image.height, 4, image.rgba.data(),
                        image.width * 4)) {
        Log::Error("Window: cannot write '{}'.", path.string());
        return false;
    }
    return true;
}

}  // namespace engine
