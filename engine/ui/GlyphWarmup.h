#pragma once
// Renders ahead the glyphs an interface will draw, so that no frame of play
// stops to rasterise one: a glyph is a distance field worked out from its
// curves on first use, and a screen that first shows a few icons and a new
// label pays for them all in that one frame (an icon costs about a
// millisecond). Meant for a moment the player does not see, such as behind a
// loading panel.

#include <cstdint>
#include <span>
#include <string_view>

namespace engine {

class Engine;

// Glyphs of one font that no element shows yet but one will: icons of panels
// that are built only when first shown.
struct GlyphSet {
    std::string_view font;
    std::span<const uint32_t> codepoints;
};

// For every Text and icon Image of every loaded scene, active or not, the
// glyphs of its current string or icon; for each font a Text names, the
// printable ASCII range as well, since texts change as the game runs (counters,
// levels, prices); and the glyphs of `more`. Glyphs already rendered cost a
// lookup. Nothing at all when the UI module leaves geometry out for want of a
// renderer (a headless game): no glyph is ever drawn there. Returns how many
// glyphs it rendered.
int PrepareGlyphs(Engine& engine, std::span<const GlyphSet> more = {});

}  // namespace engine
