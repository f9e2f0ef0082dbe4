#pragma once
// What turns a gathered frame into pixels. The render module calls Render once
// per engine frame from the main thread; the frame is valid for that call only
// (copy what must be kept). NullRenderBackend is the headless one.

namespace engine {

struct RenderFrame;
class PicturePainter;

class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    virtual void Render(const RenderFrame& frame) = 0;
    // What draws the interface's pictures of templates (Pictures.h); null when
    // this backend draws none (headless).
    virtual PicturePainter* pictures() { return nullptr; }
};

}  // namespace engine
