/*
 * Draws text labels placed in the world as quads from a font atlas. Draw loads the font at the
 * first list that is not empty, finds the cached label for each object, calls Layout when the text
 * version or a layout setting has changed, and then draws its buffer. Sweep frees labels that have
 * gone undrawn, and must be given the same frame counter as Draw. Vertices are in ems with y up,
 * so size, colour and placement can change without a new layout. Init comes first, and the GL
 * context must be current throughout, destruction included.
 */
#include "engine/render/gl/GlText.h"

#include <cstdio>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <string>

#include "engine/log/Log.h"
#include "engine/render/RenderFrame.h"
#include "engine/render/gl/GlShaderSources.h"
#include "engine/render/gl/RenderStats.h"

#define STB_RECT_PACK_IMPLEMENTATION
#include <stb/stb_rect_pack.h>
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>

#ifndef OVORUN_FONT_DIR
#define OVORUN_FONT_DIR "/usr/share/fonts/truetype/dejavu"
#endif

namespace engine {
namespace {

constexpr const char* kFontFile = "DejaVuSans-Bold.ttf";
constexpr float kAtlasEm = 48.0f;  // pixels per em in the atlas
constexpr int kAtlasWidth = 1024;
constexpr int kAtlasHeight = 512;
constexpr int kFirstAscii = 32;
// Code points 32 to 126, the printable ASCII range.
constexpr int kAsciiCount = 95;
// × ° • … ★ ♥ € ← ↑ → ↓ ✓ ∞
constexpr int kSymbols[] = {0x00D7, 0x00B0, 0x2022, 0x2026, 0x2605, 0x2665, 0x20AC,
                            0x2190, 0x2191, 0x2192, 0x2193, 0x2713, 0x221E};
constexpr int kSymbolCount = static_cast<int>(sizeof(kSymbols) / sizeof(kSymbols[0]));
constexpr int kVertexFloats = 4;  // position xy (em), uv
// Counted in calls' frame numbers, not time: about two seconds at 60 frames a second.
constexpr int64_t kForgetAfterFrames = 120;

// Index 3, generation 2 becomes 0x0000000300000002. The generation keeps an object that reuses an
// index from picking up the old label.
uint64_t Key(ObjectId id) {
    return (static_cast<uint64_t>(id.index) << 32) | id.generation;
}

// The next code point of UTF-8 text; malformed bytes come out as '?'.
int NextCodepoint(std::string_view text, size_t& i) {
    // Plain char may be signed, which would make bytes from 0x80 up negative.
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char b0 = byte(i++);
    if (b0 < 0x80) return b0;
    int extra = 0, cp = 0;
    // The high bits of the first byte tell how many continuation bytes follow, each adding six
    // bits. E2 98 85 starts with 2, becomes 0x98, then 0x2605, the star.
    if ((b0 & 0xE0) == 0xC0) {
        extra = 1;
        cp = b0 & 0x1F;
    } else if ((b0 & 0xF0) == 0xE0) {
        extra = 2;
        cp = b0 & 0x0F;
    } else if ((b0 & 0xF8) == 0xF0) {
        extra = 3;
        cp = b0 & 0x07;
    } else {
        return '?';
    }
    for (int k = 0; k < extra; ++k) {
        // The offending byte is not consumed, so a valid character after a truncated one still
        // comes through. The first byte was consumed, so callers' loops move on.
        if (i >= text.size() || (byte(i) & 0xC0) != 0x80) return '?';
        cp = (cp << 6) | (byte(i++) & 0x3F);
    }
    return cp;
}

}  // namespace

// The font as loaded. stb_truetype keeps a pointer into data instead of a copy, and kerning reads
// through it at each layout, so data must stay unchanged as long as info is used.
struct GlText::Font {
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
    float emScale = 0.0f;                                 // font units to ems
    float ascent = 0.0f, descent = 0.0f, lineGap = 0.0f;  // ems
    stbtt_packedchar ascii[kAsciiCount]{};
    stbtt_packedchar symbols[kSymbolCount]{};
    // Runs parallel to symbols; the first symbolCount entries of both are valid.
    int symbolCodepoints[kSymbolCount]{};
    int symbolCount = 0;
    GLuint atlas = 0;

    ~Font() {
        if (atlas) glDeleteTextures(1, &atlas);
    }

    // Does not return null. 'A' (65) is ascii[33]; other code points are searched among the
    // symbols, and what is not found, a tab for instance, becomes the question mark.
    const stbtt_packedchar* Glyph(int cp) const {
        if (cp >= kFirstAscii && cp < kFirstAscii + kAsciiCount) return &ascii[cp - kFirstAscii];
        for (int i = 0; i < symbolCount; ++i)
            if (symbolCodepoints[i] == cp) return &symbols[i];
        return &ascii['?' - kFirstAscii];
    }
    // Falls back the way Glyph does, so kerning matches what is drawn.
    int Shown(int cp) const {
        if (cp >= kFirstAscii && cp < kFirstAscii + kAsciiCount) return cp;
        for (int i = 0; i < symbolCount; ++i)
            if (symbolCodepoints[i] == cp) return cp;
        return '?';
    }
    float Kern(int a, int b) const {
        return static_cast<float>(stbtt_GetCodepointKernAdvance(&info, a, b)) * emScale;
    }
};

// Defined here, where Font is a complete type, because font_ has to be able to delete it.
GlText::GlText() = default;

// Frees the labels' GL objects; the atlas goes with font_.
GlText::~GlText() {
    for (auto& [key, label] : labels_) Free(label);
}

bool GlText::Init(std::string_view header) {
    if (!program_.Build("text", header, {}, glsl::kTextVertex, glsl::kTextFragment)) return false;
    modelViewProj_ = program_.Uniform("uModelViewProj");
    color_ = program_.Uniform("uColor");
    atlas_ = program_.Uniform("uAtlas");
    return true;
}

// Loads the font and builds the atlas on the first call. The flag is set before trying, so a
// failure is logged once and later calls return without touching the disk.
bool GlText::EnsureFont(RenderStats& stats) {
    if (fontTried_) return font_ != nullptr;
    fontTried_ = true;
    const std::string path = std::string(OVORUN_FONT_DIR) + "/" + kFontFile;
    auto font = std::make_unique<Font>();
    if (FILE* f = std::fopen(path.c_str(), "rb")) {
        std::fseek(f, 0, SEEK_END);
        const long size = std::ftell(f);
        std::fseek(f, 0, SEEK_SET);
        if (size > 0) {
            font->data.resize(static_cast<size_t>(size));
            // A short read is treated like a missing file by the check below.
            if (std::fread(font->data.data(), 1, font->data.size(), f) != font->data.size())
                font->data.clear();
        }
        std::fclose(f);
    }
    if (font->data.empty() || !stbtt_InitFont(&font->info, font->data.data(), 0)) {
        Log::Warning("Renderer: cannot load the font '{}'; text labels are not drawn.", path);
        return false;
    }
    // The scale for one pixel per em, which turns font units into ems: at 2048 units per em, 1024
    // becomes 0.5.
    font->emScale = stbtt_ScaleForMappingEmToPixels(&font->info, 1.0f);
    int ascent = 0, descent = 0, lineGap = 0;
    stbtt_GetFontVMetrics(&font->info, &ascent, &descent, &lineGap);
    font->ascent = static_cast<float>(ascent) * font->emScale;
    // Negative, as it lies below the baseline.
    font->descent = static_cast<float>(descent) * font->emScale;
    font->lineGap = static_cast<float>(lineGap) * font->emScale;
    // Symbols the font lacks are left out, so the kept ones sit at the front and Glyph falls back
    // for the rest.
    for (int cp : kSymbols)
        if (stbtt_FindGlyphIndex(&font->info, cp) != 0) font->symbolCodepoints[font->symbolCount++] = cp;

    std::vector<unsigned char> pixels(static_cast<size_t>(kAtlasWidth) * kAtlasHeight);
    stbtt_pack_context pack;
    stbtt_pack_range ranges[2] = {};
    // The macro marks the size as pixels per em instead of ascent-to-descent height, which keeps
    // the packed metrics in step with kAtlasEm and emScale.
    ranges[0].font_size = STBTT_POINT_SIZE(kAtlasEm);
    ranges[0].first_unicode_codepoint_in_range = kFirstAscii;
    ranges[0].num_chars = kAsciiCount;
    ranges[0].chardata_for_range = font->ascii;
    ranges[1].font_size = STBTT_POINT_SIZE(kAtlasEm);
    ranges[1].array_of_unicode_codepoints = font->symbolCodepoints;
    ranges[1].num_chars = font->symbolCount;
    ranges[1].chardata_for_range = font->symbols;
    // The four pixels of padding keep neighbouring glyphs from bleeding in under linear filtering
    // and in the first mip levels.
    bool packed = stbtt_PackBegin(&pack, pixels.data(), kAtlasWidth, kAtlasHeight, 0, 4, nullptr) != 0;
    if (packed) {
        packed =
            stbtt_PackFontRanges(&pack, font->data.data(), 0, ranges, font->symbolCount > 0 ? 2 : 1) != 0;
        stbtt_PackEnd(&pack);
    }
    if (!packed) {
        Log::Warning("Renderer: the glyphs of '{}' do not fit the atlas; text labels are not drawn.", path);
        return false;
    }

    glGenTextures(1, &font->atlas);
    glBindTexture(GL_TEXTURE_2D, font->atlas);
    // Rows are single bytes without padding. The default alignment of 4 would suit a width of 1024
    // but not, say, 1022.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, kAtlasWidth, kAtlasHeight, 0, GL_RED, GL_UNSIGNED_BYTE,
                 pixels.data());
    // The minifying filter below reads mip levels; without them the texture would be incomplete.
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    ++stats.textureUploads;
    // Set at the very end, so after a failure above font_ stays null and EnsureFont keeps
    // returning false.
    font_ = std::move(font);
    return true;
}

// Measures the text, then writes its quads and uploads them. Needs font_ loaded. The block's size
// must be known before the first quad, since anchor and alignment both depend on it, hence two
// passes.
void GlText::Layout(const TextDraw& text, Label& label) {
    const Font& font = *font_;
    const std::string_view s = text.text;
    // Descent is negative, so subtracting it adds: ascent 0.9, descent -0.2 and no gap give 1.1
    // em.
    const float lineHeight = (font.ascent - font.descent + font.lineGap) * text.lineSpacing;

    // First pass: the widest line and the number of lines.
    float blockWidth = 0.0f, width = 0.0f;
    int lines = 1, previous = 0;
    for (size_t i = 0; i < s.size();) {
        const int cp = NextCodepoint(s, i);
        if (cp == '\n') {
            blockWidth = std::max(blockWidth, width);
            width = 0.0f;
            // No kerning across a line break.
            previous = 0;
            ++lines;
            continue;
        }
        const int shown = font.Shown(cp);
        if (previous) width += font.Kern(previous, shown);
        width += font.Glyph(shown)->xadvance / kAtlasEm;
        previous = shown;
    }
    blockWidth = std::max(blockWidth, width);

    const float top = font.ascent;
    // The first baseline is at 0 and later ones lie below. Two lines of 1.1 with descent -0.2 end
    // at -1.3.
    const float bottom = -static_cast<float>(lines - 1) * lineHeight + font.descent;
    float originX = 0.0f, originY = 0.0f;
    switch (text.anchor) {
        case TextAnchor::UpperCenter:
        case TextAnchor::MiddleCenter:
        case TextAnchor::LowerCenter:
            originX = -0.5f * blockWidth;
            break;
        case TextAnchor::UpperRight:
        case TextAnchor::MiddleRight:
        case TextAnchor::LowerRight:
            originX = -blockWidth;
            break;
        default:
            break;
    }
    // Moves the anchored edge or middle to y = 0. With top 0.9 and bottom -1.3, the middle anchor
    // gives 0.2, so the block spans 1.1 to -1.1.
    switch (text.anchor) {
        case TextAnchor::UpperLeft:
        case TextAnchor::UpperCenter:
        case TextAnchor::UpperRight:
            originY = -top;
            break;
        case TextAnchor::MiddleLeft:
        case TextAnchor::MiddleCenter:
        case TextAnchor::MiddleRight:
            originY = -0.5f * (top + bottom);
            break;
        default:
            originY = -bottom;
            break;
    }

    // Second pass: one quad per visible glyph.
    vertices_.clear();
    // Measures the line starting at a byte offset and returns its left edge. It must add kerning
    // and advances just as the first pass does, or aligned lines would miss the block's edges. In
    // a block 4 wide, a line of 3 starts 0.5 in when centred and 1 in when right-aligned.
    const auto lineStart = [&](size_t from) {
        float w = 0.0f;
        int prev = 0;
        for (size_t i = from; i < s.size();) {
            const int cp = NextCodepoint(s, i);
            if (cp == '\n') break;
            const int shown = font.Shown(cp);
            if (prev) w += font.Kern(prev, shown);
            w += font.Glyph(shown)->xadvance / kAtlasEm;
            prev = shown;
        }
        switch (text.alignment) {
            case TextAlignment::Center:
                return originX + 0.5f * (blockWidth - w);
            case TextAlignment::Right:
                return originX + blockWidth - w;
            default:
                return originX;
        }
    };
    float penX = lineStart(0);
    float baseline = originY;
    previous = 0;
    for (size_t i = 0; i < s.size();) {
        const int cp = NextCodepoint(s, i);
        if (cp == '\n') {
            baseline -= lineHeight;
            // The index is already past the newline, at the next line's first byte.
            penX = lineStart(i);
            previous = 0;
            continue;
        }
        const int shown = font.Shown(cp);
        if (previous) penX += font.Kern(previous, shown);
        previous = shown;
        const stbtt_packedchar& g = *font.Glyph(shown);
        // Glyphs with an empty box, such as the space, add no quad but still move the pen.
        if (g.x1 > g.x0 && g.y1 > g.y0) {
            const float x0 = penX + g.xoff / kAtlasEm, x1 = penX + g.xoff2 / kAtlasEm;
            // Packed y offsets grow downwards, so they are subtracted: -36 puts the top edge 0.75
            // em above the baseline.
            const float y0 = baseline - g.yoff / kAtlasEm, y1 = baseline - g.yoff2 / kAtlasEm;
            const float u0 = static_cast<float>(g.x0) / kAtlasWidth,
                        u1 = static_cast<float>(g.x1) / kAtlasWidth;
            const float v0 = static_cast<float>(g.y0) / kAtlasHeight,
                        v1 = static_cast<float>(g.y1) / kAtlasHeight;
            // Two triangles sharing a diagonal: six vertices, 24 floats.
            const float quad[6][kVertexFloats] = {{x0, y0, u0, v0}, {x1, y0, u1, v0}, {x1, y1, u1, v1},
                                                  {x0, y0, u0, v0}, {x1, y1, u1, v1}, {x0, y1, u0, v1}};
            for (const auto& v : quad) vertices_.insert(vertices_.end(), v, v + kVertexFloats);
        }
        penX += g.xadvance / kAtlasEm;
    }

    // The vertex array remembers the buffer and the attribute layout, so a later layout just
    // refills the buffer.
    if (!label.vao) {
        glGenVertexArrays(1, &label.vao);
        glGenBuffers(1, &label.buffer);
        glBindVertexArray(label.vao);
        glBindBuffer(GL_ARRAY_BUFFER, label.buffer);
        constexpr GLsizei stride = kVertexFloats * sizeof(float);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, nullptr);
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(2 * sizeof(float)));
        glBindVertexArray(0);
    }
    glBindBuffer(GL_ARRAY_BUFFER, label.buffer);
    // Capacity counts floats and does not shrink, so shorter text reuses the storage.
    if (vertices_.size() > label.capacity) {
        label.capacity = vertices_.size();
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(label.capacity * sizeof(float)), nullptr,
                     GL_DYNAMIC_DRAW);
    }
    // Text made of spaces has no vertices; Draw skips it by its count of 0.
    if (!vertices_.empty())
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vertices_.size() * sizeof(float)),
                        vertices_.data());
    label.vertexCount = static_cast<int>(vertices_.size() / kVertexFloats);
    // Draw compares these four to spot a stale label. Another setting that affects the layout has
    // to be stored here and compared there.
    label.version = text.version;
    label.anchor = text.anchor;
    label.alignment = text.alignment;
    label.lineSpacing = text.lineSpacing;
}

// Draws in list order and leaves the depth test as the caller set it.
void GlText::Draw(const std::vector<TextDraw>& texts, const Matrix4& viewProjection, int64_t frame,
                  RenderStats& stats) {
    if (texts.empty() || !EnsureFont(stats)) return;
    bool started = false;
    for (const TextDraw& t : texts) {
        // Empty text does not refresh lastDrawn, so its old label ages until Sweep frees it.
        if (t.text.empty()) continue;
        // A new id gets a blank label, whose zero vao forces a layout.
        Label& label = labels_[Key(t.label)];
        label.lastDrawn = frame;
        if (!label.vao || label.version != t.version || label.anchor != t.anchor ||
            label.alignment != t.alignment || label.lineSpacing != t.lineSpacing)
            Layout(t, label);
        if (label.vertexCount == 0) continue;
        // State is set at the first label with something to draw, so a list without any changes
        // neither blending nor the depth mask.
        if (!started) {
            started = true;
            glUseProgram(program_.id());
            glActiveTexture(GL_TEXTURE0);
            glBindTexture(GL_TEXTURE_2D, font_->atlas);
            glUniform1i(atlas_, 0);
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            glDepthMask(GL_FALSE);
        }
        // A fontSize of twice kFontOwnSize doubles the em; zero or less leaves characterSize
        // alone.
        const float em =
            t.characterSize *
            (t.fontSize > 0 ? static_cast<float>(t.fontSize) / static_cast<float>(kFontOwnSize) : 1.0f);
        // The em scale applies first, in the label's own space, before its placement in the world.
        const Matrix4 mvp =
            viewProjection * t.localToWorld * glm::scale(Matrix4(1.0f), Vector3(em, em, 1.0f));
        glUniformMatrix4fv(modelViewProj_, 1, GL_FALSE, glm::value_ptr(mvp));
        glUniform4f(color_, t.color.r, t.color.g, t.color.b, t.color.a);
        glBindVertexArray(label.vao);
        glDrawArrays(GL_TRIANGLES, 0, label.vertexCount);
        ++stats.drawCalls;
        stats.triangles += label.vertexCount / 3;
    }
    if (started) {
        // Depth writes must come back on, or a later depth clear would do nothing.
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }
}

void GlText::Sweep(int64_t frame) {
    for (auto it = labels_.begin(); it != labels_.end();) {
        // A label last drawn at frame 10 is kept through frame 130 and freed at 131.
        if (frame - it->second.lastDrawn > kForgetAfterFrames) {
            Free(it->second);
            it = labels_.erase(it);
        } else {
            ++it;
        }
    }
}

void GlText::Free(Label& label) {
    if (label.vao) glDeleteVertexArrays(1, &label.vao);
    if (label.buffer) glDeleteBuffers(1, &label.buffer);
    // Resetting the zeroed names and capacity lets the label be laid out afresh and makes a second
    // Free harmless.
    label = Label{};
}

}  // namespace engine
