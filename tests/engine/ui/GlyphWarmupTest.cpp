#include <array>
#include <cstdint>
#include <vector>

#include "engine/ui/Font.h"
#include "engine/ui/GlyphWarmup.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UIFixture.h"

namespace uitest {
namespace {

constexpr uint32_t kGear = 0xF013;
constexpr uint32_t kKey = 0xF084;

class GlyphWarmup : public UITest {
protected:
    uint64_t AtlasVersion() { return FontLibrary::Of(world.engine()).atlas().version(); }
};

// The panel is hidden while the glyphs are prepared, as screens are behind a loading panel; what
// it then shows (its own text, a new number, an icon of a panel built later) renders nothing new.
TEST_F(GlyphWarmup, NothingShownAfterwardsRendersAGlyph) {
    GameObject& canvas = MakeCanvas();
    GameObject& panel = Element("Panel", canvas, {0, 0}, {800, 800});
    Text& title = Element("Title", panel, {0, 200}, {600, 150}).AddComponent<Text>("Très bien!");
    title.font = "Display";
    Text& level = Element("Level", panel, {0, 0}, {600, 150}).AddComponent<Text>("Level 1");
    Element("Gear", panel, {0, -200}).AddComponent<Image>().SetIcon(kGear);
    panel.SetActive(false);

    const std::array<uint32_t, 1> later{kKey};
    const std::array<GlyphSet, 1> more{{{"Icons", later}}};
    EXPECT_GT(PrepareGlyphs(world.engine(), more), 0);
    const uint64_t prepared = AtlasVersion();

    panel.SetActive(true);
    level.SetText("Level 42: 250$ (x3)");
    Element("Key", canvas, {300, 0}).AddComponent<Image>().SetIcon(kKey);
    world.Frames(1);
    ASSERT_GT(ui->drawList().vertices.size(), 0u);
    EXPECT_EQ(AtlasVersion(), prepared);
    EXPECT_EQ(PrepareGlyphs(world.engine(), more), 0) << "a second call only looks glyphs up";
}

TEST_F(GlyphWarmup, AHeadlessInterfaceWithoutGeometryRendersNone) {
    Element("Label", MakeCanvas()).AddComponent<Text>("Play");
    ui->SetGeometry(UIModule::Geometry::WhenDrawn);
    const uint64_t before = AtlasVersion();
    EXPECT_EQ(PrepareGlyphs(world.engine()), 0);
    EXPECT_EQ(AtlasVersion(), before);
}

// Rendered ahead on several threads, glyphs of three fonts asked in a mixed order (with repeats, one
// already drawn, a space and a codepoint no font has) pack the very atlas that rendering them one at
// a time leaves, with the same metrics, and count only what went into it.
TEST(FontRenderAhead, PacksTheAtlasExactlyAsOneGlyphAtATime) {
    FontLibrary ahead, oneByOne;
    std::vector<uint32_t> wanted{'A', 0x20, kGear, 0x10FFFD, 'A', kKey};
    for (uint32_t c = '0'; c <= 'z'; ++c) wanted.push_back(c);
    const char* fonts[] = {"Body", "Icons", "Display"};
    oneByOne.Get("Body")->Glyph('W');
    ahead.Get("Body")->Glyph('W');

    std::vector<GlyphRequest> requests;
    for (size_t i = 0; i < wanted.size(); ++i) {
        const char* name = fonts[i % 3];
        requests.push_back({ahead.Get(name), wanted[i]});
        oneByOne.Get(name)->Glyph(wanted[i]);
    }
    const uint64_t before = ahead.atlas().version();
    const int placed = Font::RenderAhead(requests);
    EXPECT_EQ(static_cast<uint64_t>(placed), ahead.atlas().version() - before);
    EXPECT_EQ(ahead.atlas().version(), oneByOne.atlas().version());
    EXPECT_TRUE(ahead.atlas().pixels() == oneByOne.atlas().pixels());
    for (size_t i = 0; i < wanted.size(); ++i) {
        const char* name = fonts[i % 3];
        const GlyphInfo& a = ahead.Get(name)->Glyph(wanted[i]);
        const GlyphInfo& b = oneByOne.Get(name)->Glyph(wanted[i]);
        SCOPED_TRACE(testing::Message() << name << " U+" << std::hex << wanted[i]);
        EXPECT_EQ(a.present, b.present);
        EXPECT_EQ(a.advance, b.advance);
        EXPECT_EQ(a.uvMin, b.uvMin);
        EXPECT_EQ(a.uvMax, b.uvMax);
        EXPECT_EQ(a.offset, b.offset);
    }
    EXPECT_EQ(ahead.atlas().version(), oneByOne.atlas().version()) << "all were rendered ahead";
    EXPECT_EQ(Font::RenderAhead(requests), 0);
}

}  // namespace
}  // namespace uitest
