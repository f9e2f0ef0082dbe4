#include "engine/render/NullRenderBackend.h"

namespace engine {

void NullRenderBackend::Render(const RenderFrame& frame) {
    ++frames_;
    meshDraws_ += static_cast<int64_t>(frame.meshes.size());
    last_ = frame;  // assignment reuses the copy's storage
}

}  // namespace engine
