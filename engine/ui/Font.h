#pragma once
// Fonts of the interface, by name. A font is a TrueType file read with
// stb_truetype; its glyphs are rendered on first use as signed-distance fields
// into the one GlyphAtlas every font shares, so a screen mixing the display
// face, the body face and the icon font still samples one texture.
// A font whose file is missing or unreadable logs one clear error and falls
// back to the library's default font; with no usable font at all, texts lay
// out as empty boxes and nothing crashes.

#include <array>
#include <bitset>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/math/Math.h"

namespace engine {

class Engine;

// One packed glyph of the atlas. Metrics are in em units (1 = the font size).
// The quad includes the distance field's spread (GlyphAtlas::kPadding texels,
// `padding` em) around the ink; a glyph without ink (a space) has a zero size.
struct GlyphInfo {
    bool present = false;  // the font has the codepoint
    float advance = 0.0f;
    Vector2 offset{0.0f};              // quad's top-left from the pen position on the baseline, y up
    Vector2 size{0.0f};                // quad's size
    Vector2 uvMin{0.0f}, uvMax{0.0f};  // uv y grows downward, as atlas rows do
    float padding = 0.0f;
};

class GlyphAtlas {
public:
    static constexpr int kSize = 1024;       // texels per side
    static constexpr int kGlyphPixels = 48;  // rendered em size
    static constexpr int kPadding = 6;       // distance field spread, texels
    const std::vector<uint8_t>& pixels() const { return pixels_; }
    int width() const { return kSize; }
    int height() const { return kSize; }
    uint64_t version() const { return version_; }

    // Reserves a w × h block; false (logged once) when the atlas is full.
    bool Allocate(int w, int h, int& x, int& y);
    uint8_t* Row(int y) { return pixels_.data() + static_cast<size_t>(y) * kSize; }
    void Touch() { ++version_; }

private:
    std::vector<uint8_t> pixels_ = std::vector<uint8_t>(static_cast<size_t>(kSize) * kSize, 0);
    uint64_t version_ = 1;
    int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
    bool fullLogged_ = false;
};

class Font;

// One glyph to render ahead (Font::RenderAhead).
struct GlyphRequest {
    Font* font = nullptr;
    uint32_t codepoint = 0;
};

class Font {
public:
    // Null, logged, when the file cannot be read or is not a font.
    static std::unique_ptr<Font> Load(const std::filesystem::path& file, GlyphAtlas& atlas);
    // The same without logging; `why` says what went wrong.
    static std::unique_ptr<Font> TryLoad(const std::filesystem::path& file, GlyphAtlas& atlas,
                                         std::string& why);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    const std::string& name() const { return name_; }
    // Line metrics in em units.
    float ascent() const { return ascent_; }
    float descent() const { return descent_; }  // negative
    float lineHeight() const { return ascent_ - descent_ + lineGap_; }
    // The glyph, rendered into the atlas on first use. A codepoint the font
    // lacks answers a GlyphInfo with present == false (and no ink).
    const GlyphInfo& Glyph(uint32_t codepoint);
    bool HasGlyph(uint32_t codepoint) const;
    float Kerning(uint32_t left, uint32_t right) const;

    // Renders the requested glyphs that are not rendered yet, their distance
    // fields worked out on a few threads at once (a glyph's field is the costly
    // part: about a millisecond for an icon), and packs them in the order asked,
    // so the atlas ends up exactly as calling Glyph for each in turn would leave
    // it. Returns how many it put into an atlas. Main thread, like Glyph; where
    // no thread can start, it renders them all on the calling thread.
    static int RenderAhead(std::span<const GlyphRequest> requests);

private:
    Font(GlyphAtlas& atlas);
    struct Data;
    struct Baked;
    // The distance field and metrics of one glyph; reads the font only, so several may run at once.
    Baked Bake(uint32_t codepoint) const;
    // The glyph's entry, or null when it is already rendered; a new entry counts as rendered.
    GlyphInfo* Claim(uint32_t codepoint);
    bool Rendered(uint32_t codepoint) const;
    // Fills `g` from `baked` and packs its field into the atlas (true when it did); frees the field.
    bool Place(GlyphInfo& g, Baked& baked);
    std::unique_ptr<Data> data_;
    GlyphAtlas& atlas_;
    std::string name_;
    float ascent_ = 0.8f, descent_ = -0.2f, lineGap_ = 0.0f;
    // Latin-1 glyphs in place, the rest by lookup: a text's first use of a digit or a letter then
    // allocates nothing, however late in a run it comes.
    static constexpr uint32_t kInPlaceGlyphs = 256;
    std::array<GlyphInfo, kInPlaceGlyphs> inPlace_{};
    std::bitset<kInPlaceGlyphs> inPlaceMade_;
    std::unordered_map<uint32_t, GlyphInfo> glyphs_;
};

// The engine's fonts by name, created on first use. The defaults it registers:
//   "Body"     Open Sans Semibold       (fonts-open-sans)
//   "Display"  Open Sans ExtraBold      (fonts-open-sans), chunky titles and numbers
//   "Icons"    Font Awesome             (fonts-font-awesome)
//   kFallback  DejaVu Sans Bold         (fonts-dejavu-core), used for any font that cannot be loaded
// A name that is not registered, or whose file cannot be loaded, logs one error
// (naming the font and the file) and answers the fallback.
class FontLibrary {
public:
    static constexpr const char* kFallback = "Fallback";

    FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;
    // The engine's library, created on first use and kept by the engine.
    static FontLibrary& Of(Engine& engine);

    // Registers (or replaces) a name; the file is read on first use.
    void Register(std::string name, std::filesystem::path file);
    // The font of that name, the fallback when it cannot be loaded, or null when none loads.
    Font* Get(std::string_view name);
    GlyphAtlas& atlas() { return atlas_; }

private:
    struct Entry {
        std::filesystem::path file;
        std::unique_ptr<Font> font;
        bool tried = false;
    };
    // Heterogeneous look-up, so Get(string_view) never builds a string.
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    Font* Load(Entry& entry, std::string_view name);

    GlyphAtlas atlas_;
    std::unordered_map<std::string, Entry, NameHash, std::equal_to<>> entries_;
    std::string fallback_ = kFallback;
};

}  // namespace engine
