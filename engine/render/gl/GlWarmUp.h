#pragma once
// Internal to the GL backend: the frame it renders once, before the game's
// first frames, so that nothing is compiled in the middle of play. Linking a
// program is only half of a shader's cost: a software rasterizer such as
// llvmpipe compiles its machine code on the first draw with each program and
// pipeline state (blend, depth writes, texture kind), and the font atlas of
// 3D labels is baked on the first label. This frame draws each of them once in
// the states the real passes use, through the real Render path: the shadow
// pass, lit and unlit
// surfaces, flat and smooth, opaque and transparent, plain and textured, the
// sky, a label and particles blended and glowing. The frame is never shown: the next frame clears it.

#include <memory>
#include <vector>

#include "engine/render/RenderFrame.h"

namespace engine {

class Material;

struct GlWarmUpFrame {
    RenderFrame frame;
    std::vector<std::shared_ptr<Material>> materials;  // kept alive while it renders
};

// Lit and unlit surfaces under one shadow-casting directional light, receiving
// shadows and not, without fog: the backend draws it once so and once with the
// linear distance fog the game's themes use.
GlWarmUpFrame BuildWarmUpFrame();

}  // namespace engine
