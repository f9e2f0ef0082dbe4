#pragma once
// What the GL backend did in its last Render: read by tests (a steady scene
// uploads nothing) and by the render benchmark.

#include <cstdint>

namespace engine {

struct RenderStats {
    int drawCalls = 0;
    int64_t triangles = 0;
    int meshUploads = 0;     // meshes sent to the GPU (new or edited)
    int textureUploads = 0;  // textures made (procedural library, font atlas)
};

}  // namespace engine
