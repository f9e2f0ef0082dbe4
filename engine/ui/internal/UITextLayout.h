#pragma once
// Lays Text elements out into glyph quads and keeps them: each Text owns a
// block of one shared pool, rewritten only when its text, font, size, rect or
// style changes, so a steady interface re-lays nothing and allocates nothing.
// A counter that changes every frame rewrites its few quads in place.

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "engine/math/Math.h"
#include "engine/object/Object.h"
#include "engine/ui/UIGeometry.h"

namespace engine {

class Font;
class Text;
struct GlyphInfo;

// One glyph's quad in the text's rect space: canvas units from the rect's
// bottom-left corner, y up; uv y grows downward (atlas rows).
struct UIGlyphQuad {
    Vector2 min{0.0f}, max{0.0f};
    Vector2 uvMin{0.0f}, uvMax{0.0f};
};

class UITextLayout {
public:
    // Room made ahead for the texts of a few screens, so that a text growing mid-run (a counter
    // gaining a digit, a popup's label) allocates nothing.
    UITextLayout();

    // The next codepoint of UTF-8 text at `i`, advancing `i`; malformed bytes
    // (stray continuation bytes, overlong forms, surrogates, truncated
    // sequences, values past U+10FFFF) answer U+FFFD and skip one byte.
    static uint32_t DecodeUtf8(std::string_view text, size_t& i);

    // The text's quads for `rect`, laid out again only when something changed.
    // A null font lays out nothing.
    std::span<const UIGlyphQuad> Layout(Text& text, Font* font, const UIRect& rect);

    int poolSize() const { return static_cast<int>(pool_.size()); }
    // Texts laid out so far (a cached answer counts nothing).
    int64_t layouts() const { return layouts_; }

private:
    struct Placed {
        uint32_t codepoint;
        float x;  // em, from the line's start
        const GlyphInfo* glyph;
    };
    struct Line {
        int first = 0;
        int count = 0;       // trailing spaces left out
        float width = 0.0f;  // em
    };
    struct Block {
        ObjectId owner;
        int first = 0;
        int capacity = 0;
    };

    // Breaks the text into lines no wider than `maxWidth` em (when wrapping).
    void BreakLines(const Text& text, Font& font, float maxWidth);
    bool Fits(const Text& text, Font& font, float size, const UIRect& rect);
    int Reserve(Text& text, int count);
    void Write(Text& text, Font& font, float size, const UIRect& rect);

    std::vector<Placed> placed_;
    std::vector<Line> lines_;
    std::vector<UIGlyphQuad> pool_;
    std::vector<Block> blocks_;
    int64_t layouts_ = 0;
};

}  // namespace engine
