#pragma once
// The order a frame's mesh draws go in, and which are left out, worked out on
// the CPU so a backend only has to follow it (and tests can check it without a
// GPU). On a software rasterizer the frame's cost is its shaded pixels, so:
//  - a draw whose bounds lie wholly outside the view's frustum is dropped;
//  - opaque draws go near to far, so the depth test rejects the pixels they
//    hide before they are shaded; a draw counts as deep as its farthest point,
//    which puts big surfaces under and behind everything (the sea, the ground)
//    after whatever stands on them. Draws at about the same depth (one band,
//    each band about 19 % deeper than the last) go one program and one
//    material at a time, so state changes stay few without giving up the order;
//  - transparent draws go far to near by their centre, whatever their program,
//    so each blends over what is behind it.
// Draws at equal keys keep the frame's order, so a frame always draws alike.

#include <cstdint>
#include <span>

#include "engine/math/Math.h"
#include "engine/render/Bounds.h"

namespace engine {

// The six planes of a view-projection, pointing inwards.
struct Frustum {
    Vector4 planes[6];

    static Frustum FromViewProjection(const Matrix4& viewProjection);
    // False only when the box lies wholly outside one of the planes.
    bool Overlaps(const Bounds& worldBounds) const;
};

// The axis-aligned box around `local` once moved by `localToWorld`.
Bounds TransformBounds(const Bounds& local, const Matrix4& localToWorld);

struct DrawItem {
    float depth = 0.0f;     // along the view's forward: farthest point (opaque) or centre (transparent)
    uint32_t index = 0;     // the draw's place in the frame
    uint32_t program = 0;   // the backend's; equal values share a shader program
    uint64_t material = 0;  // the backend's stable id; equal values share material state
    int band = 0;           // set by SortOpaque
};

// Along the view's forward (`view` is world to camera), the depth of the box's
// centre and how far the box reaches either side of it.
struct DrawDepth {
    float centre = 0.0f;
    float reach = 0.0f;
};
DrawDepth DepthOf(const Matrix4& view, const Bounds& worldBounds);

void SortOpaque(std::span<DrawItem> items);
void SortTransparent(std::span<DrawItem> items);

}  // namespace engine
