/*
 * Sizes one canvas from the entry count and the layout, then walks the entries in order, drawing
 * each caption and scaling its image into the box below. Text is rasterised glyph by glyph from a
 * font file that is read once and shared by later calls. ComposeSheet ignores DrawCaption's
 * result, so without the font the sheet still comes out, with its caption bands blank.
 */
#include "tools/image/ContactSheet.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>

#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

namespace ovorun::tools {
namespace {

constexpr const char* kFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
constexpr uint32_t kBackground = 0xff302820u;  // 0xAABBGGRR: a dark slate

// `info` points into the bytes of `data`, so the two must live together. Moving a Font keeps that
// buffer in place; a copy would still point at the source's bytes.
struct Font {
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
    bool ok = false;
};

const Font& LoadFont() {
    // Runs once, so a failed load is remembered too and its message is printed a single time.
    static const Font font = [] {
        Font f;
        std::ifstream in(kFontPath, std::ios::binary);
        f.data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        f.ok = !f.data.empty() && stbtt_InitFont(&f.info, f.data.data(), stbtt_GetFontOffsetForIndex(f.data.data(), 0));
        if (!f.ok) std::fprintf(stderr, "cannot load the caption font '%s'; captions are left out\n", kFontPath);
        return f;
    }();
    return font;
}

}  // namespace

bool DrawCaption(Image& target, const std::string& text, int x, int y, int height) {
    const Font& font = LoadFont();
    if (!font.ok) return false;
    const float scale = stbtt_ScaleForPixelHeight(&font.info, static_cast<float>(height));
    int ascent = 0, descent = 0, lineGap = 0;
    stbtt_GetFontVMetrics(&font.info, &ascent, &descent, &lineGap);
    // stb places glyphs relative to the baseline, with negative `oy` upwards, so the top edge `y`
    // is moved down by the scaled ascent.
    const int baseline = y + static_cast<int>(static_cast<float>(ascent) * scale);
    float pen = static_cast<float>(x);
    for (size_t i = 0; i < text.size(); ++i) {
        const int c = static_cast<unsigned char>(text[i]);  // captions are plain ASCII
        int advance = 0, bearing = 0;
        stbtt_GetCodepointHMetrics(&font.info, c, &advance, &bearing);
        int w = 0, h = 0, ox = 0, oy = 0;
        unsigned char* glyph = stbtt_GetCodepointBitmap(&font.info, scale, scale, c, &w, &h, &ox, &oy);
        for (int gy = 0; gy < h; ++gy)
            for (int gx = 0; gx < w; ++gx) {
                const int px = static_cast<int>(pen) + ox + gx, py = baseline + oy + gy;
                // Clips pixel by pixel, so a caption too long for the sheet is cut at its edge.
                if (px < 0 || py < 0 || px >= target.width || py >= target.height) continue;
                const unsigned a = glyph[gy * w + gx];
                uint8_t* out = target.at(px, py);
                // Blends towards white by glyph coverage: 0 keeps the pixel, 255 makes it white,
                // and 128 over a value of 40 gives 147. Alpha is left alone.
                for (int ch = 0; ch < 3; ++ch) out[ch] = static_cast<uint8_t>((out[ch] * (255 - a) + 255 * a) / 255);
            }
        stbtt_FreeBitmap(glyph, nullptr);
        // The pen stays fractional and is truncated only when plotting, so rounding doesn't add up
        // along the line.
        pen += static_cast<float>(advance) * scale;
        if (i + 1 < text.size())
            pen += static_cast<float>(stbtt_GetCodepointKernAdvance(&font.info, c, static_cast<unsigned char>(text[i + 1]))) * scale;
    }
    return true;
}

Image ComposeSheet(const std::vector<SheetEntry>& entries, const SheetLayout& layout) {
    const int columns = std::max(1, layout.columns);
    // Rounds up: 10 entries in 4 columns give 13 / 4 = 3 rows. An empty list still gets one row.
    const int rows = std::max(1, (static_cast<int>(entries.size()) + columns - 1) / columns);
    const int titleHeight = layout.title.empty() ? 0 : layout.captionHeight + layout.gap;
    const int pitchX = layout.cellWidth + layout.gap;
    const int pitchY = layout.cellHeight + layout.captionHeight + layout.gap;
    // One leading gap, then a gap after each cell: the default layout is 8 + 4 * 248 = 1000 pixels
    // wide.
    Image sheet(layout.gap + columns * pitchX, titleHeight + layout.gap + rows * pitchY, kBackground);
    if (!layout.title.empty()) DrawCaption(sheet, layout.title, layout.gap, layout.gap, layout.captionHeight - 4);
    for (size_t i = 0; i < entries.size(); ++i) {
        const int column = static_cast<int>(i) % columns, row = static_cast<int>(i) / columns;
        const int x = layout.gap + column * pitchX, y = titleHeight + layout.gap + row * pitchY;
        DrawCaption(sheet, entries[i].caption, x + 2, y + 2, layout.captionHeight - 6);
        Blit(sheet, entries[i].image, x, y + layout.captionHeight, layout.cellWidth, layout.cellHeight);
    }
    return sheet;
}

}  // namespace ovorun::tools
