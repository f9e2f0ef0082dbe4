// Text layout in em units: lines are broken greedily at the last space that
// keeps the line inside the rect (a word longer than the line is broken
// between letters), explicit newlines always break, trailing spaces do not
// count for alignment. bestFit searches the largest size between minSize and
// fontSize whose block fits the rect. Quads are written once per change into
// the text's block of the shared pool; blocks of freed texts are reused.

#include "engine/ui/internal/UITextLayout.h"

#include <algorithm>
#include <bit>
#include <limits>

#include "engine/ui/Font.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

constexpr uint32_t kReplacement = 0xFFFD;
constexpr float kFitTolerance = 0.01f;  // canvas units: a block that fits exactly must not wrap
// Each step halves the search range, so 12 steps narrow it 4096 times.
constexpr int kFitSteps = 12;
constexpr int kMinBlock = 16;

// Reads the enum as a 3 by 3 grid, row by row from the top: value 5 is column 2, row 1, giving {1,
// 0.5}. In the result x grows rightward and y upward.
Vector2 AlignmentOf(TextAnchor a) {
    const int i = static_cast<int>(a);
    return {0.5f * static_cast<float>(i % 3), 1.0f - 0.5f * static_cast<float>(i / 3)};
}

// The glyph to draw for a codepoint: the font's, else its replacement
// character, else '?'. `codepoint` becomes the one drawn.
const GlyphInfo& Resolve(Font& font, uint32_t& codepoint) {
    const GlyphInfo& g = font.Glyph(codepoint);
    if (g.present) return g;
    for (uint32_t substitute : {kReplacement, uint32_t('?')}) {
        const GlyphInfo& s = font.Glyph(substitute);
        if (s.present) {
            codepoint = substitute;
            return s;
        }
    }
    // Neither substitute exists, so the absent glyph's own entry is returned and `codepoint` stays
    // as it was.
    return g;
}

}  // namespace

// Needs `i` inside the text. The lead byte gives the length and top bits, then each further byte
// adds six bits: E2 82 AC starts at 2, becomes 130, then 8364, which is U+20AC.
uint32_t UITextLayout::DecodeUtf8(std::string_view s, size_t& i) {
    const auto byte = [&](size_t k) { return static_cast<uint8_t>(s[k]); };
    const uint8_t lead = byte(i);
    if (lead < 0x80) {
        ++i;
        return lead;
    }
    int extra = 0;
    uint32_t cp = 0, min = 0;
    if ((lead & 0xE0) == 0xC0) {
        extra = 1, cp = lead & 0x1Fu, min = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2, cp = lead & 0x0Fu, min = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3, cp = lead & 0x07u, min = 0x10000;
    } else {
        ++i;  // a continuation byte or 0xF8..0xFF where a character should start
        return kReplacement;
    }
    // `i + extra` is the index of the last byte the sequence needs.
    if (i + static_cast<size_t>(extra) >= s.size()) {
        ++i;  // truncated at the end of the text
        return kReplacement;
    }
    for (int k = 1; k <= extra; ++k) {
        const uint8_t b = byte(i + static_cast<size_t>(k));
        if ((b & 0xC0) != 0x80) {
            // Only the lead byte is consumed, so the byte that broke the sequence is decoded on
            // its own next: C3 41 gives U+FFFD, then 'A'.
            ++i;
            return kReplacement;
        }
        cp = (cp << 6) | (b & 0x3Fu);
    }
    // `min` catches overlong forms: C0 80 decodes to 0, below the 0x80 a two-byte sequence must
    // reach.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++i;
        return kReplacement;
    }
    i += static_cast<size_t>(extra) + 1;
    return cp;
}

// Rebuilds `placed_` and `lines_` from scratch. Lines are index ranges into `placed_`, which also
// keeps the spaces that the ranges leave out. Empty text still yields one empty line, and an
// infinite `maxWidth` leaves only explicit newlines to break.
void UITextLayout::BreakLines(const Text& text, Font& font, float maxWidth) {
    placed_.clear();
    lines_.clear();
    Line line;
    float pen = 0.0f;
    int lastSpace = -1;
    uint32_t previous = 0;

    // Closes the current line at `end` (exclusive), trailing spaces left out.
    const auto close = [&](int end) {
        while (end > line.first && placed_[static_cast<size_t>(end) - 1].codepoint == ' ') --end;
        line.count = end - line.first;
        line.width = 0.0f;
        if (line.count > 0) {
            const Placed& last = placed_[static_cast<size_t>(end) - 1];
            line.width = last.x + last.glyph->advance;
        }
        lines_.push_back(line);
    };

    const std::string& s = text.text();
    for (size_t i = 0; i < s.size();) {
        uint32_t cp = DecodeUtf8(s, i);
        // Dropped so that "\r\n" breaks once.
        if (cp == '\r') continue;
        if (cp == '\n') {
            close(static_cast<int>(placed_.size()));
            line = Line{static_cast<int>(placed_.size())};
            pen = 0.0f, lastSpace = -1, previous = 0;
            continue;
        }
        if (cp == '\t') cp = ' ';
        const GlyphInfo* g = &Resolve(font, cp);
        float x = pen + (previous ? font.Kerning(previous, cp) : 0.0f);
        const int size = static_cast<int>(placed_.size());
        // A space may hang past the edge, since trailing spaces are trimmed anyway. Requiring a
        // glyph already on the line keeps a glyph wider than `maxWidth` from leaving an empty line
        // before it.
        if (cp != ' ' && x + g->advance > maxWidth && size > line.first) {
            // With advances of 1, no kerning and `maxWidth` 4, "ab cd" overflows at 'd': the line
            // closes as "ab", 'c' shifts from x 3 to 0, and 'd' lands at 1. If the space was the
            // last glyph placed, nothing moves and the new glyph starts at 0.
            if (lastSpace >= line.first) {
                // The word so far moves down to a line of its own.
                close(lastSpace);
                const int moved = lastSpace + 1;
                const float shift = moved < size ? placed_[static_cast<size_t>(moved)].x : 0.0f;
                for (int k = moved; k < size; ++k) placed_[static_cast<size_t>(k)].x -= shift;
                line = Line{moved};
                pen = moved < size ? placed_.back().x + placed_.back().glyph->advance : 0.0f;
                x = moved < size ? pen + font.Kerning(previous, cp) : 0.0f;
            } else {
                close(size);  // a word wider than the line breaks between letters
                line = Line{size};
                x = 0.0f;
            }
            // The remembered space belongs to the closed line; keeping it would break at the wrong
            // place next time.
            lastSpace = -1;
        }
        placed_.push_back({cp, x, g});
        pen = x + g->advance;
        if (cp == ' ') lastSpace = static_cast<int>(placed_.size()) - 1;
        previous = cp;
    }
    close(static_cast<int>(placed_.size()));
}

// Besides answering, leaves in `placed_` and `lines_` the breaks for `size`, which Write reads.
// Breaking works in em, so a rect 200 wide at size 20 allows 10 em. `size` must be positive
// because it divides the width.
bool UITextLayout::Fits(const Text& text, Font& font, float size, const UIRect& rect) {
    const float maxWidth = text.wrap ? rect.width / size : std::numeric_limits<float>::infinity();
    BreakLines(text, font, maxWidth);
    float widest = 0.0f;
    for (const Line& l : lines_) widest = std::max(widest, l.width);
    const float lines = static_cast<float>(lines_.size());
    const float height =
        (font.ascent() - font.descent() + (lines - 1.0f) * font.lineHeight() * text.lineSpacing) * size;
    return height <= rect.height + kFitTolerance && widest * size <= rect.width + kFitTolerance;
}

UITextLayout::UITextLayout() {
    constexpr size_t kGlyphsReserved = 4096;
    constexpr size_t kBlocksReserved = 256;
    constexpr size_t kPlacedReserved = 512;
    constexpr size_t kLinesReserved = 64;
    pool_.reserve(kGlyphsReserved);
    blocks_.reserve(kBlocksReserved);
    placed_.reserve(kPlacedReserved);
    lines_.reserve(kLinesReserved);
}

// Returns the index of the text's first quad in the pool. A block that is large enough stays put;
// otherwise the text gives it up and takes the smallest sufficient block whose owner is dead, or a
// new one at the pool's end. New capacities are powers of two, at least 16: 17 quads get 32.
int UITextLayout::Reserve(Text& text, int count) {
    if (count <= text.glyphCapacity_) return text.glyphFirst_;
    const ObjectId id = text.id();
    for (Block& b : blocks_)
        if (b.owner == id && b.first == text.glyphFirst_) b.owner = {};
    Block* chosen = nullptr;
    for (Block& b : blocks_)
        if (b.capacity >= count && !Object::IsAlive(b.owner) && (!chosen || b.capacity < chosen->capacity))
            chosen = &b;
    if (!chosen) {
        const int capacity =
            static_cast<int>(std::bit_ceil(static_cast<unsigned>(std::max(count, kMinBlock))));
        blocks_.push_back({ObjectId{}, static_cast<int>(pool_.size()), capacity});
        // Growing may move the pool's storage, so texts store indices rather than pointers.
        pool_.resize(pool_.size() + static_cast<size_t>(capacity));
        chosen = &blocks_.back();
    }
    chosen->owner = id;
    text.glyphFirst_ = chosen->first;
    text.glyphCapacity_ = chosen->capacity;
    return chosen->first;
}

std::span<const UIGlyphQuad> UITextLayout::Layout(Text& text, Font* font, const UIRect& rect) {
    const Text::LayoutInputs inputs{text.version_, font,         rect.width,    rect.height, text.fontSize,
                                    text.minSize,  text.lineSpacing, text.alignment, text.wrap, text.bestFit};
    // Only the rect's width and height are compared: quads are relative to its corner, so moving
    // the rect needs no new layout.
    if (inputs != text.laidOut_) {
        ++layouts_;
        text.laidOut_ = inputs;
        // Cleared first, so a null font or a non-positive size answers an empty span.
        text.glyphCount_ = 0;
        text.preferredSize_ = Vector2(0.0f);
        text.laidOutSize_ = text.fontSize;
        if (font && text.fontSize > 0.0f) {
            float size = text.fontSize;
            // The full size is tried first; when it fits, its lines are already in place and the
            // search is skipped.
            if (!text.bestFit || !Fits(text, *font, size, rect)) {
                if (text.bestFit) {
                    float lo = std::min(text.minSize, size), hi = size;
                    if (lo > 0.0f && Fits(text, *font, lo, rect)) {
                        // `lo` fits and `hi` does not, throughout the bisection. From 10 to 40 the
                        // first probe is 25; if it fits, the next is 32.5. When even `minSize`
                        // does not fit, it is used anyway and the text overflows.
                        for (int step = 0; step < kFitSteps; ++step) {
                            const float mid = 0.5f * (lo + hi);
                            (Fits(text, *font, mid, rect) ? lo : hi) = mid;
                        }
                    }
                    // Keeps the size above zero for the division in Fits.
                    size = std::max(lo, 1e-3f);
                }
                // The last probe may have been a size that failed, so the lines are broken again
                // before Write uses them.
                Fits(text, *font, size, rect);  // leaves the lines of the chosen size
            }
            Write(text, *font, size, rect);
        }
    }
    // Points into the shared pool, so a later layout that grows the pool can invalidate it.
    return {pool_.data() + text.glyphFirst_, static_cast<size_t>(text.glyphCount_)};
}

// Needs the lines that Fits left for this same `size`. Glyphs without width, such as spaces, take
// no quad; counting the others first lets Reserve settle the block before any quad is written.
void UITextLayout::Write(Text& text, Font& font, float size, const UIRect& rect) {
    int inked = 0;
    for (const Line& l : lines_)
        for (int k = l.first; k < l.first + l.count; ++k)
            inked += placed_[static_cast<size_t>(k)].glyph->size.x > 0.0f ? 1 : 0;
    const int first = Reserve(text, inked);

    const Vector2 align = AlignmentOf(text.alignment);
    const float ascent = font.ascent() * size;
    const float step = font.lineHeight() * text.lineSpacing * size;
    const float lines = static_cast<float>(lines_.size());
    const float blockHeight = (font.ascent() - font.descent()) * size + (lines - 1.0f) * step;
    // y grows upward, so this is the top edge of the block. In a rect 100 high, a block of 40
    // centred vertically has its top at 100 - 60 * 0.5 = 70 and its bottom at 30.
    const float blockTop = rect.height - (rect.height - blockHeight) * (1.0f - align.y);
    float widest = 0.0f;
    int written = 0;
    for (size_t n = 0; n < lines_.size(); ++n) {
        const Line& l = lines_[n];
        widest = std::max(widest, l.width * size);
        const float baseline = blockTop - ascent - static_cast<float>(n) * step;
        // Negative when a centred or right-aligned line is wider than the rect, which then
        // overflows on the left.
        const float left = (rect.width - l.width * size) * align.x;
        for (int k = l.first; k < l.first + l.count; ++k) {
            const Placed& p = placed_[static_cast<size_t>(k)];
            const GlyphInfo& g = *p.glyph;
            if (g.size.x <= 0.0f) continue;
            UIGlyphQuad& q = pool_[static_cast<size_t>(first + written++)];
            q.min.x = left + (p.x + g.offset.x) * size;
            // `offset.y` runs from the baseline up to the glyph's top, so the bottom edge follows
            // by subtracting the height.
            q.max.y = baseline + g.offset.y * size;
            q.max.x = q.min.x + g.size.x * size;
            q.min.y = q.max.y - g.size.y * size;
            q.uvMin = g.uvMin;
            q.uvMax = g.uvMax;
        }
    }
    text.glyphCount_ = written;
    text.laidOutSize_ = size;
    // Measured on the lines as broken at the chosen size, not on the unwrapped text.
    text.preferredSize_ = {widest, blockHeight};
}

}  // namespace engine
