#pragma once
// The display the game runs on: its native size, the render resolution and the
// target frame rate. The window backend implements it for real; headless runs
// use HeadlessDisplay, which keeps what it was asked for.

namespace engine {

class DisplaySettings {
public:
    virtual ~DisplaySettings() = default;
    // Size of the display itself; unchanged by SetResolution.
    virtual int nativeWidth() const = 0;
    virtual int nativeHeight() const = 0;
    // Current render resolution.
    virtual int width() const = 0;
    virtual int height() const = 0;
    virtual bool fullScreen() const = 0;
    virtual int targetFrameRate() const = 0;
    virtual void SetResolution(int width, int height, bool fullScreen) = 0;
    virtual void SetTargetFrameRate(int framesPerSecond) = 0;
    // The size the 3D scene is drawn at before it is scaled up to width() x height(): smaller
    // than them where SetResolution asked for less than the surface can be made (a full-screen
    // or offscreen window keeps its size). The interface is always drawn at width() x height().
    virtual int sceneWidth() const { return width(); }
    virtual int sceneHeight() const { return height(); }
    // Edge smoothing of the 3D scene (a post pass over it); off unless asked for.
    bool antiAliasing() const { return antiAliasing_; }
    void SetAntiAliasing(bool smooth) { antiAliasing_ = smooth; }

private:
    bool antiAliasing_ = false;
};

class HeadlessDisplay final : public DisplaySettings {
public:
    HeadlessDisplay(int nativeWidth = 720, int nativeHeight = 1280)
        : nativeWidth_(nativeWidth), nativeHeight_(nativeHeight), width_(nativeWidth), height_(nativeHeight) {}
    int nativeWidth() const override { return nativeWidth_; }
    int nativeHeight() const override { return nativeHeight_; }
    int width() const override { return width_; }
    int height() const override { return height_; }
    bool fullScreen() const override { return fullScreen_; }
    int targetFrameRate() const override { return targetFrameRate_; }
    void SetResolution(int width, int height, bool fullScreen) override {
        width_ = width;
        height_ = height;
        fullScreen_ = fullScreen;
    }
    void SetTargetFrameRate(int fps) override { targetFrameRate_ = fps; }

private:
    int nativeWidth_, nativeHeight_, width_, height_;
    bool fullScreen_ = false;
    int targetFrameRate_ = -1;
};

}  // namespace engine
