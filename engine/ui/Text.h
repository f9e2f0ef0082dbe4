#pragma once
// A text in the interface: UTF-8, laid out in its rect with a font of the
// FontLibrary ("Display", "Body" or any registered name), a size in canvas
// units (the em), alignment in the rect, word wrapping, and optionally shrunk
// to fit (bestFit, never below minSize). Glyphs are signed-distance fields, so
// the text stays crisp at any scale and takes an outline and a drop shadow
// for free. Layout is redone only when something it reads changes: the text,
// the font, the size, the rect's size, the alignment, wrapping or fitting.

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/math/Math.h"
#include "engine/render/Color.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Text final : public Graphic {
public:
    Text() { raycastTarget = false; }
    explicit Text(std::string text) : text_(std::move(text)) { raycastTarget = false; }

    const std::string& text() const { return text_; }
    void SetText(std::string_view text);
    // Writes a number without allocating (counters change every frame).
    void SetNumber(int64_t value);
    uint64_t version() const { return version_; }

    std::string font = "Body";
    float fontSize = 48.0f;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool wrap = true;
    bool bestFit = false;
    float minSize = 16.0f;
    float lineSpacing = 1.0f;
    float outlineWidth = 0.0f;  // canvas units
    Color outlineColor = Color::black;
    Vector2 shadowOffset{0.0f, 0.0f};  // canvas units; zero draws no shadow
    Color shadowColor{0.0f, 0.0f, 0.0f, 0.5f};

    // The laid-out size of the text in canvas units, as of the last layout
    // (texts are laid out when they are drawn: a headless game keeps the last one).
    Vector2 preferredSize() const { return preferredSize_; }

    // The size the last layout used (below fontSize when bestFit shrank it).
    float laidOutSize() const { return laidOutSize_; }

private:
    friend class UIModule;
    friend class UITextLayout;
    void Changed() { ++version_; }

    std::string text_;
    uint64_t version_ = 1;
    Vector2 preferredSize_{0.0f};
    // Layout cache, owned by the UI module's text layout: the inputs of the
    // last layout and the block of the module's glyph pool it wrote.
    struct LayoutInputs {
        uint64_t version = 0;
        const void* font = nullptr;
        float width = -1.0f, height = -1.0f;
        float fontSize = 0.0f, minSize = 0.0f, lineSpacing = 0.0f;
        TextAnchor alignment = TextAnchor::MiddleCenter;
        bool wrap = false, bestFit = false;
        bool operator==(const LayoutInputs&) const = default;
    };
    LayoutInputs laidOut_;
    float laidOutSize_ = 0.0f;
    int glyphFirst_ = 0;
    int glyphCount_ = 0;
    int glyphCapacity_ = 0;
};

}  // namespace engine
