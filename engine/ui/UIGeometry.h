#pragma once
// Plain 2D geometry of the interface: rectangles in canvas units (origin at the
// bottom-left, y up, as touches are reported) and the affine map from an
// element's own layout space to its canvas (translation, rotation about z,
// scale), which panel tweens and spinning wheels change through the element's
// Transform.

#include "engine/math/Math.h"

namespace engine {

struct UIRect {
    float x = 0.0f, y = 0.0f;  // bottom-left corner
    float width = 0.0f, height = 0.0f;
    Vector2 min() const { return {x, y}; }
    Vector2 max() const { return {x + width, y + height}; }
    Vector2 center() const { return {x + 0.5f * width, y + 0.5f * height}; }
    bool Contains(Vector2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
    bool operator==(const UIRect&) const = default;
};

// p' = linear * p + offset.
struct UIAffine {
    glm::mat2 linear{1.0f};
    Vector2 offset{0.0f};
    Vector2 Apply(Vector2 p) const { return linear * p + offset; }
    UIAffine operator*(const UIAffine& inner) const {
        return {linear * inner.linear, linear * inner.offset + offset};
    }
    UIAffine Inverse() const {
        const glm::mat2 inv = glm::inverse(linear);
        return {inv, -(inv * offset)};
    }
};

}  // namespace engine
