#pragma once
// The headless backend: draws nothing, keeps a copy of the last frame and
// counts what it was given, for tests and headless runs.

#include <cstdint>

#include "engine/render/RenderBackend.h"
#include "engine/render/RenderFrame.h"

namespace engine {

class NullRenderBackend final : public RenderBackend {
public:
    void Render(const RenderFrame& frame) override;

    int frameCount() const { return frames_; }
    // Mesh draws over all frames.
    int64_t meshDrawCount() const { return meshDraws_; }
    const RenderFrame& lastFrame() const { return last_; }

private:
    int frames_ = 0;
    int64_t meshDraws_ = 0;
    RenderFrame last_;
};

}  // namespace engine
