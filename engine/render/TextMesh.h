#pragma once
// A 3D text label (a numbered bonus block, a floating score). The backend lays
// the text out in the object's XY plane facing -Z: characterSize world units
// per em at fontSize 0 (the font's own size), positioned by `anchor` around the
// object's origin, lines aligned by `alignment`. The label draws itself (no
// MeshRenderer needed) while its object is active and it is enabled; its
// object's layer is culled like a renderer's.

#include <cstdint>
#include <string>

#include "engine/object/Component.h"
#include "engine/render/Color.h"
#include "engine/render/RenderWorld.h"

namespace engine {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};
enum class TextAlignment { Left, Center, Right };

class TextMesh final : public Component {
public:
    TextMesh() = default;
    explicit TextMesh(std::string text) : text_(std::move(text)) {}

    const std::string& text() const { return text_; }
    void SetText(std::string text);
    // Bumped by every text change, so the backend lays out again only then.
    uint64_t version() const { return version_; }

    float characterSize = 1.0f;
    int fontSize = 0;  // 0: the font's own size
    float lineSpacing = 1.0f;
    TextAnchor anchor = TextAnchor::UpperLeft;
    TextAlignment alignment = TextAlignment::Left;
    Color color = Color::white;
    std::string font;  // asset name; empty for the backend's default font

    void OnEnable() override;
    void OnDisable() override;

private:
    std::string text_;
    uint64_t version_ = 1;
    RenderSlot slot_;
};

}  // namespace engine
