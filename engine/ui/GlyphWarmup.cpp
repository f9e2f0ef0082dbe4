#include "engine/ui/GlyphWarmup.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "engine/object/FindObjects.h"
#include "engine/render/RenderModule.h"
#include "engine/ui/Font.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIModule.h"
#include "engine/ui/internal/UITextLayout.h"

namespace engine {
namespace {

constexpr uint32_t kFirstPrintable = 0x20;
constexpr uint32_t kLastPrintable = 0x7E;

// Gathers the glyphs in the order they are met; Font::RenderAhead then renders them all at once.
struct Warmer {
    FontLibrary& fonts;
    std::vector<const Font*> asciiDone;  // a few fonts serve many texts: their range once per call
    std::vector<GlyphRequest> wanted;

    void Render(Font& font, uint32_t codepoint) { wanted.push_back({&font, codepoint}); }

    void Text(const engine::Text& text) {
        Font* font = fonts.Get(text.font);
        if (!font) return;
        if (std::find(asciiDone.begin(), asciiDone.end(), font) == asciiDone.end()) {
            asciiDone.push_back(font);
            for (uint32_t c = kFirstPrintable; c <= kLastPrintable; ++c) Render(*font, c);
        }
        const std::string_view s = text.text();
        for (size_t i = 0; i < s.size();) Render(*font, UITextLayout::DecodeUtf8(s, i));
    }

    void Icon(const Image& image) {
        if (image.iconCodepoint == 0) return;
        if (Font* font = fonts.Get(image.iconFont)) Render(*font, image.iconCodepoint);
    }
};

}  // namespace

int PrepareGlyphs(Engine& engine, std::span<const GlyphSet> more) {
    // An interface that leaves its geometry out for want of a renderer never renders a glyph.
    const UIModule* ui = engine.GetModule<UIModule>();
    if (ui && ui->geometry() == UIModule::Geometry::WhenDrawn && !engine.GetModule<RenderModule>()) return 0;
    Warmer warmer{FontLibrary::Of(engine), {}, {}};
    ForEachComponentOfType<Text>(true, [&](const Text& text) {
        warmer.Text(text);
        return true;
    });
    ForEachComponentOfType<Image>(true, [&](const Image& image) {
        warmer.Icon(image);
        return true;
    });
    for (const GlyphSet& set : more)
        if (Font* font = warmer.fonts.Get(set.font))
            for (uint32_t codepoint : set.codepoints) warmer.Render(*font, codepoint);
    return Font::RenderAhead(warmer.wanted);
}

}  // namespace engine
