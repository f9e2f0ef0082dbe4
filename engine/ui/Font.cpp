// Fonts and the shared glyph atlas.
//
// Glyphs are rendered once, the first time a text asks for them, as signed
// distance fields at GlyphAtlas::kGlyphPixels per em: 128 (0.5) on the outline,
// rising inside and falling outside so that kPadding texels away from the edge
// reach 255 and 0. The shader can then draw any size crisply and push the edge
// outward for an outline. The atlas is packed in shelves and never evicts:
// a game's interface uses a few hundred glyphs, far below what 1024² holds.

#include "engine/ui/Font.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include "engine/core/Engine.h"
#include "engine/log/Log.h"

// GlText.cpp compiles stb_truetype into the window library too: keep ours private.
#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

namespace engine {
namespace {

constexpr int kGap = 1;  // texels between packed glyphs, so sampling never bleeds
constexpr const char* kFontFolder = "/usr/share/fonts/truetype";

}  // namespace

// ---- GlyphAtlas ----

bool GlyphAtlas::Allocate(int w, int h, int& x, int& y) {
    if (w <= 0 || h <= 0) return false;
    if (w + kGap > kSize || h + kGap > kSize) return false;
    if (shelfX_ + w + kGap > kSize) {  // next shelf
        shelfY_ += shelfHeight_;
        shelfX_ = 0;
        shelfHeight_ = 0;
    }
    if (shelfY_ + h + kGap > kSize) {
        if (!fullLogged_) {
            fullLogged_ = true;
            Log::Error("GlyphAtlas: the {}x{} atlas is full; new glyphs draw as blanks", kSize, kSize);
        }
        return false;
    }
    x = shelfX_;
    y = shelfY_;
    shelfX_ += w + kGap;
    shelfHeight_ = std::max(shelfHeight_, h + kGap);
    return true;
}

// ---- Font ----

struct Font::Data {
    std::vector<unsigned char> bytes;
    stbtt_fontinfo info{};
    float pixelScale = 0.0f;  // font units to atlas texels
    float emScale = 0.0f;     // font units to em
};

Font::Font(GlyphAtlas& atlas) : data_(std::make_unique<Data>()), atlas_(atlas) {}
Font::~Font() = default;

std::unique_ptr<Font> Font::Load(const std::filesystem::path& file, GlyphAtlas& atlas) {
    std::string why;
    std::unique_ptr<Font> font = TryLoad(file, atlas, why);
    if (!font) Log::Error("Font: cannot load '{}': {}", file.string(), why);
    return font;
}

std::unique_ptr<Font> Font::TryLoad(const std::filesystem::path& file, GlyphAtlas& atlas, std::string& why) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        why = "the file cannot be opened";
        return nullptr;
    }
    std::unique_ptr<Font> font(new Font(atlas));
    Data& d = *font->data_;
    d.bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    const int offset = d.bytes.empty() ? -1 : stbtt_GetFontOffsetForIndex(d.bytes.data(), 0);
    if (offset < 0 || !stbtt_InitFont(&d.info, d.bytes.data(), offset)) {
        why = "it is not a TrueType font";
        return nullptr;
    }
    d.emScale = stbtt_ScaleForMappingEmToPixels(&d.info, 1.0f);
    d.pixelScale = stbtt_ScaleForMappingEmToPixels(&d.info, static_cast<float>(GlyphAtlas::kGlyphPixels));
    int ascent = 0, descent = 0, lineGap = 0;
    stbtt_GetFontVMetrics(&d.info, &ascent, &descent, &lineGap);
    font->ascent_ = static_cast<float>(ascent) * d.emScale;
    font->descent_ = static_cast<float>(descent) * d.emScale;
    font->lineGap_ = static_cast<float>(lineGap) * d.emScale;
    font->name_ = file.stem().string();
    return font;
}

bool Font::HasGlyph(uint32_t codepoint) const {
    return stbtt_FindGlyphIndex(&data_->info, static_cast<int>(codepoint)) != 0;
}

const GlyphInfo& Font::Glyph(uint32_t codepoint) {
    GlyphInfo* made = nullptr;
    if (codepoint < kInPlaceGlyphs) {
        if (inPlaceMade_.test(codepoint)) return inPlace_[codepoint];
        inPlaceMade_.set(codepoint);
        made = &inPlace_[codepoint];
    } else {
        auto found = glyphs_.find(codepoint);
        if (found != glyphs_.end()) return found->second;
        made = &glyphs_[codepoint];
    }
    GlyphInfo& g = *made;
    Data& d = *data_;
    const int index = stbtt_FindGlyphIndex(&d.info, static_cast<int>(codepoint));
    if (index == 0) return g;  // not present
    g.present = true;
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(&d.info, index, &advance, &bearing);
    g.advance = static_cast<float>(advance) * d.emScale;

    constexpr float kPixelDistScale = 128.0f / GlyphAtlas::kPadding;
    int w = 0, h = 0, xoff = 0, yoff = 0;
    unsigned char* sdf = stbtt_GetGlyphSDF(&d.info, d.pixelScale, index, GlyphAtlas::kPadding, 128,
                                           kPixelDistScale, &w, &h, &xoff, &yoff);
    if (!sdf) return g;  // no ink (a space)
    int x = 0, y = 0;
    if (atlas_.Allocate(w, h, x, y)) {
        for (int row = 0; row < h; ++row)
            std::copy_n(sdf + static_cast<size_t>(row) * w, w, atlas_.Row(y + row) + x);
        atlas_.Touch();
        constexpr float texel = 1.0f / GlyphAtlas::kSize;
        constexpr float em = 1.0f / GlyphAtlas::kGlyphPixels;
        g.offset = {static_cast<float>(xoff) * em, -static_cast<float>(yoff) * em};
        g.size = {static_cast<float>(w) * em, static_cast<float>(h) * em};
        g.uvMin = {static_cast<float>(x) * texel, static_cast<float>(y) * texel};
        g.uvMax = {static_cast<float>(x + w) * texel, static_cast<float>(y + h) * texel};
        g.padding = GlyphAtlas::kPadding * em;
    }
    stbtt_FreeSDF(sdf, nullptr);
    return g;
}

float Font::Kerning(uint32_t left, uint32_t right) const {
    if (!data_->info.kern && !data_->info.gpos) return 0.0f;
    return static_cast<float>(
               stbtt_GetCodepointKernAdvance(&data_->info, static_cast<int>(left), static_cast<int>(right))) *
           data_->emScale;
}

// ---- FontLibrary ----

FontLibrary::FontLibrary() {
    const std::filesystem::path folder = kFontFolder;
    Register("Body", folder / "open-sans/OpenSans-Semibold.ttf");
    Register("Display", folder / "open-sans/OpenSans-ExtraBold.ttf");
    Register("Icons", folder / "font-awesome/fontawesome-webfont.ttf");
    Register(kFallback, folder / "dejavu/DejaVuSans-Bold.ttf");
}

FontLibrary& FontLibrary::Of(Engine& engine) {
    if (FontLibrary* library = engine.Service<FontLibrary>()) return *library;
    return engine.ProvideOwned<FontLibrary>(std::make_unique<FontLibrary>());
}

void FontLibrary::Register(std::string name, std::filesystem::path file) {
    Entry& entry = entries_[std::move(name)];
    entry.file = std::move(file);
    entry.font.reset();
    entry.tried = false;
}

Font* FontLibrary::Load(Entry& entry, std::string_view name) {
    if (entry.tried) return entry.font.get();
    entry.tried = true;
    std::string why = "the name is not registered";
    if (!entry.file.empty()) entry.font = Font::TryLoad(entry.file, atlas_, why);
    if (entry.font) return entry.font.get();

    const bool isFallback = name == fallback_;
    Font* fallback = nullptr;
    if (!isFallback) {
        auto it = entries_.find(fallback_);
        if (it != entries_.end()) {
            // Loaded quietly here: this error already says what the texts will use.
            Entry& f = it->second;
            if (!f.tried) {
                f.tried = true;
                std::string ignored;
                if (!f.file.empty()) f.font = Font::TryLoad(f.file, atlas_, ignored);
                if (!f.font)
                    Log::Error("Font '{}': cannot load '{}': {}", fallback_, f.file.string(), ignored);
            }
            fallback = f.font.get();
        }
    }
    if (entry.file.empty())
        Log::Error("Font '{}' is not registered; its texts use {}", name,
                   fallback ? "the fallback font" : "no font and draw nothing");
    else if (fallback)
        Log::Error("Font '{}': cannot load '{}': {}; its texts use the fallback font", name,
                   entry.file.string(), why);
    else
        Log::Error("Font '{}': cannot load '{}': {}; no font is usable, its texts draw nothing", name,
                   entry.file.string(), why);
    return nullptr;
}

Font* FontLibrary::Get(std::string_view name) {
    auto it = entries_.find(name);
    if (it == entries_.end()) it = entries_.emplace(std::string(name), Entry{}).first;
    if (Font* font = Load(it->second, name)) return font;
    if (name == fallback_) return nullptr;
    auto fb = entries_.find(fallback_);
    return fb != entries_.end() ? fb->second.font.get() : nullptr;
}

}  // namespace engine
