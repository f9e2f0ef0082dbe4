#pragma once
// What the GL backend did in its last Render: read by tests (a steady scene
// uploads nothing) and by the render benchmark.

#include <cstdint>

namespace engine {

// drawCalls and triangles count the 3D scene; the interface has its own counts.
struct RenderStats {
    int drawCalls = 0;
    int culledDraws = 0;  // mesh draws left out for lying wholly outside the view
    int shadowDrawCalls = 0;  // casters drawn into the sun's shadow map
    int64_t triangles = 0;
    int meshUploads = 0;     // meshes sent to the GPU (new or edited)
    int textureUploads = 0;  // textures made or refilled (procedural library, font atlases)
    int uiDrawCalls = 0;     // one per drawn batch of the frame's UIDrawList
    int uiVertices = 0;      // of the UIDrawList, sent to the GPU every frame
    // The size the 3D scene was drawn at (below the window's in the half-resolution setting).
    int sceneWidth = 0;
    int sceneHeight = 0;
};

}  // namespace engine
