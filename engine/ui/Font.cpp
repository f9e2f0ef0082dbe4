// Fonts and the shared glyph atlas.
//
// Glyphs are rendered once, the first time a text asks for them, as signed
// distance fields at GlyphAtlas::kGlyphPixels per em: 128 (0.5) on the outline,
// rising inside and falling outside so that kPadding texels away from the edge
// reach 255 and 0. The shader can then draw any size crisply and push the edge
// outward for an outline. The atlas is packed in shelves and never evicts:
// a game's interface uses a few hundred glyphs, far below what 1024² holds.
// A field is worked out from the glyph's curves alone, so RenderAhead works
// out many on several threads and only packs them on the caller's, in the
// order asked: the same atlas as one glyph at a time, in a fraction of the time.

#include "engine/ui/Font.h"

#include <algorithm>
#include <atomic>
#include <fstream>
#include <iterator>
#include <set>
#include <system_error>
#include <thread>
#include <utility>

#include "engine/core/Threads.h"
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
// Threads beside the caller that RenderAhead may start, and the glyphs that make one worth starting.
constexpr size_t kMaxBakeHelpers = 3;
constexpr size_t kGlyphsPerHelper = 16;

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

struct Font::Baked {
    bool present = false;
    int advance = 0;
    unsigned char* sdf = nullptr;  // stb's allocation; null for a glyph without ink
    int w = 0, h = 0, xoff = 0, yoff = 0;
};

Font::Baked Font::Bake(uint32_t codepoint) const {
    Baked b;
    const Data& d = *data_;
    const int index = stbtt_FindGlyphIndex(&d.info, static_cast<int>(codepoint));
    if (index == 0) return b;  // not present
    b.present = true;
    int bearing = 0;
    stbtt_GetGlyphHMetrics(&d.info, index, &b.advance, &bearing);
    constexpr float kPixelDistScale = 128.0f / GlyphAtlas::kPadding;
    b.sdf = stbtt_GetGlyphSDF(&d.info, d.pixelScale, index, GlyphAtlas::kPadding, 128, kPixelDistScale, &b.w, &b.h,
                              &b.xoff, &b.yoff);
    return b;
}

bool Font::Rendered(uint32_t codepoint) const {
    if (codepoint < kInPlaceGlyphs) return inPlaceMade_.test(codepoint);
    return glyphs_.find(codepoint) != glyphs_.end();
}

GlyphInfo* Font::Claim(uint32_t codepoint) {
    if (codepoint < kInPlaceGlyphs) {
        if (inPlaceMade_.test(codepoint)) return nullptr;
        inPlaceMade_.set(codepoint);
        return &inPlace_[codepoint];
    }
    auto [it, added] = glyphs_.try_emplace(codepoint);
    return added ? &it->second : nullptr;
}

bool Font::Place(GlyphInfo& g, Baked& b) {
    if (!b.present) return false;
    g.present = true;
    g.advance = static_cast<float>(b.advance) * data_->emScale;
    if (!b.sdf) return false;  // no ink (a space)
    int x = 0, y = 0;
    const bool placed = atlas_.Allocate(b.w, b.h, x, y);
    if (placed) {
        for (int row = 0; row < b.h; ++row)
            std::copy_n(b.sdf + static_cast<size_t>(row) * b.w, b.w, atlas_.Row(y + row) + x);
        atlas_.Touch();
        constexpr float texel = 1.0f / GlyphAtlas::kSize;
        constexpr float em = 1.0f / GlyphAtlas::kGlyphPixels;
        g.offset = {static_cast<float>(b.xoff) * em, -static_cast<float>(b.yoff) * em};
        g.size = {static_cast<float>(b.w) * em, static_cast<float>(b.h) * em};
        g.uvMin = {static_cast<float>(x) * texel, static_cast<float>(y) * texel};
        g.uvMax = {static_cast<float>(x + b.w) * texel, static_cast<float>(y + b.h) * texel};
        g.padding = GlyphAtlas::kPadding * em;
    }
    stbtt_FreeSDF(b.sdf, nullptr);
    b.sdf = nullptr;
    return placed;
}

const GlyphInfo& Font::Glyph(uint32_t codepoint) {
    if (GlyphInfo* g = Claim(codepoint)) {
        Baked baked = Bake(codepoint);
        Place(*g, baked);
        return *g;
    }
    return codepoint < kInPlaceGlyphs ? inPlace_[codepoint] : glyphs_.find(codepoint)->second;
}

int Font::RenderAhead(std::span<const GlyphRequest> requests) {
    // What is new, once each, in the order asked: the order the atlas packs them in.
    std::vector<GlyphRequest> todo;
    todo.reserve(requests.size());
    std::set<std::pair<const Font*, uint32_t>> asked;
    for (const GlyphRequest& r : requests)
        if (r.font && !r.font->Rendered(r.codepoint) && asked.emplace(r.font, r.codepoint).second) todo.push_back(r);
    if (todo.empty()) return 0;

    std::vector<Baked> baked(todo.size());
    std::atomic<size_t> next{0};
    auto work = [&] {
        for (size_t i = next++; i < todo.size(); i = next++) baked[i] = todo[i].font->Bake(todo[i].codepoint);
    };
    // A few glyphs are not worth a thread; past four the main thread is busy packing long before they finish.
    const size_t cores = std::max(1u, std::thread::hardware_concurrency());
    const size_t helpers =
        kThreadsAvailable ? std::min({kMaxBakeHelpers, cores - 1, todo.size() / kGlyphsPerHelper}) : 0;
    std::vector<std::thread> threads;
    threads.reserve(helpers);
    try {
        for (size_t i = 0; i < helpers; ++i) threads.emplace_back(work);
    } catch (const std::system_error& e) {
        Log::Warning("Font: no thread to render glyphs on ({}); rendering them on this one", e.what());
    }
    work();
    for (std::thread& t : threads) t.join();

    int placed = 0;
    for (size_t i = 0; i < todo.size(); ++i) {
        GlyphInfo* g = todo[i].font->Claim(todo[i].codepoint);
        if (g && todo[i].font->Place(*g, baked[i])) ++placed;
        if (baked[i].sdf) stbtt_FreeSDF(baked[i].sdf, nullptr);
    }
    return placed;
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
