#pragma once
// What turns a gathered frame into pixels. The render module calls Render once
// per engine frame from the main thread; the frame is valid for that call only
// (copy what must be kept). NullRenderBackend is the headless one.

namespace engine {

struct RenderFrame;

class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    virtual void Render(const RenderFrame& frame) = 0;
};

}  // namespace engine
