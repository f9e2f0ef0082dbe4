/*
 * Checks text from its bytes to the glyph quads that get drawn: UTF-8 decoding, alignment,
 * wrapping, shrinking to fit, when a layout is redone and what happens when a font cannot be
 * loaded. Most tests make a label through the UIText fixture, run a frame, then read the text's
 * measured size or the glyph vertices in the UI's draw list. The decoder, the layout cache and the
 * font loader are also called directly, where a frame would hide the detail being tested.
 */
#include <algorithm>
#include <functional>
#include <limits>

#include "engine/ui/Font.h"
#include "engine/ui/Text.h"
#include "engine/ui/internal/UITextLayout.h"
#include "tests/engine/ui/UIFixture.h"

namespace uitest {
namespace {

// The screen box of the glyph vertices (pixels, y down).
struct Box2 {
    // The box starts inside out, so the first glyph vertex sets both corners. With no glyphs it
    // stays that way, with min above max.
    Vector2 min{std::numeric_limits<float>::max()}, max{std::numeric_limits<float>::lowest()};
    Vector2 centre() const { return 0.5f * (min + max); }
};
Box2 GlyphBounds(const UIDrawList& list) {
    Box2 b;
    for (const UIVertex& v : list.vertices)
        if (v.mode == static_cast<uint32_t>(UIVertexMode::Glyph)) {
            b.min = glm::min(b.min, v.position);
            b.max = glm::max(b.max, v.position);
        }
    return b;
}
// A glyph quad has four vertices in the list, so dividing the matching vertices by four counts the
// quads.
int GlyphQuads(const UIDrawList& list) {
    return static_cast<int>(std::count_if(
               list.vertices.begin(), list.vertices.end(),
               [](const UIVertex& v) { return v.mode == static_cast<uint32_t>(UIVertexMode::Glyph); })) /
           4;
}

class UIText : public UITest {
protected:
    // The label is centred on (540, 960) whatever its size, and the canvas is made here, so a test
    // only needs the text and perhaps a size.
    Text& Label(std::string_view s, Vector2 size = {400, 200}) {
        GameObject& go = Element("Label", MakeCanvas(), {0, 0}, size);  // rect (340, 860) .. (740, 1060)
        Text& t = go.AddComponent<Text>();
        t.SetText(s);
        return t;
    }
};

}  // namespace

TEST(UITextUtf8, MalformedBytesBecomeReplacementCharacters) {
    struct Case {
        const char* name;
        std::string bytes;
        std::vector<uint32_t> codepoints;
    };
    // U+FFFD is Unicode's replacement character. In this table a malformed sequence yields one for
    // each of its bytes, because decoding resumes at the very next byte: E2 82 z gives R for E2, R
    // for the now stray 82, then z.
    constexpr uint32_t R = 0xFFFD;
    const Case cases[] = {
        {"ascii", "Az", {'A', 'z'}},
        {"two, three and four bytes", "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", {0xE9, 0x20AC, 0x1F600}},
        {"a stray continuation byte", "a\x80z", {'a', R, 'z'}},
        {"a byte that never starts a character", "\xFF!", {R, '!'}},
        {"an overlong slash", "\xC0\xAF", {R, R}},
        {"a surrogate", "\xED\xA0\x80", {R, R, R}},
        {"past U+10FFFF", "\xF4\x90\x80\x80", {R, R, R, R}},
        {"cut short by the end", "x\xE2\x82", {'x', R, R}},
        {"cut short by a new character", "\xE2\x82z", {R, R, 'z'}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint32_t> decoded;
        // DecodeUtf8 moves i forward itself, and the loop has no step of its own. It must consume
        // at least one byte even on bad input, or this would never end.
        for (size_t i = 0; i < c.bytes.size();) decoded.push_back(UITextLayout::DecodeUtf8(c.bytes, i));
        EXPECT_EQ(decoded, c.codepoints);
    }
}

TEST_F(UIText, AnInvalidByteDrawsAsAPlaceholderGlyph) {
    // The literal is split because a hex escape takes in all the hex digits that follow, and B is
    // one: joined up, it would read as \xFFB.
    Label(
        "A\xFF"
        "B");
    world.Frames(1);
    // One quad each for A, the placeholder and B.
    EXPECT_EQ(GlyphQuads(ui->drawList()), 3);
    EXPECT_EQ(world.Errors(), 0);
}

TEST_F(UIText, TextAlignsInItsRectAllNineWays) {
    Text& t = Label("Hi");          // rect (340, 860) .. (740, 1060) in canvas units; on screen y runs down
    const float tolerance = 12.0f;  // glyph bearing and the distance field's padding
    for (int i = 0; i < 9; ++i) {
        // The enum values run row by row from the upper left, so 5 is column 2, row 1: middle
        // right.
        const auto anchor = static_cast<TextAnchor>(i);
        SCOPED_TRACE(i);
        t.alignment = anchor;
        world.Frames(1);
        const Box2 b = GlyphBounds(ui->drawList());
        const int column = i % 3, row = i / 3;
        if (column == 0) {
            EXPECT_NEAR(b.min.x, 340, tolerance);
        }
        if (column == 1) {
            // Half the tolerance is enough here, since the padding on the two sides largely
            // cancels out in the centre.
            EXPECT_NEAR(b.centre().x, 540, tolerance / 2);
        }
        if (column == 2) {
            EXPECT_NEAR(b.max.x, 740, tolerance);
        }
        // Screen y runs down, so the rect's top, 1060 in canvas units, becomes 860 on screen, and
        // its bottom becomes 1060.
        const float lineTop = 1920 - 1060, lineBottom = 1920 - 860;
        if (row == 0) {
            // Letters do not reach the top of their line, so the vertical checks allow a share of
            // the font size rather than a few pixels.
            EXPECT_LT(b.min.y, lineTop + 0.45f * t.fontSize);
        }
        if (row == 1) {
            EXPECT_NEAR(b.centre().y, 960, 0.2f * t.fontSize);
        }
        if (row == 2) {
            EXPECT_GT(b.max.y, lineBottom - 0.45f * t.fontSize);
        }
        // Whatever the anchor, the glyphs must stay within the rect's height, give or take the
        // padding.
        EXPECT_GE(b.min.y, lineTop - tolerance);
        EXPECT_LE(b.max.y, lineBottom + tolerance);
    }
}

TEST_F(UIText, WordsWrapInsideTheRectAndNewlinesAlwaysBreak) {
    struct Case {
        const char* name;
        const char* text;
        bool wrap;
        int lines;
    };
    const Case cases[] = {
        {"one short line", "Play", true, 1},
        {"words wrap at spaces", "Tap to play the next level now", true, 3},
        {"without wrapping a line overflows", "Tap to play the next level now", false, 1},
        {"a newline breaks", "Level\n12", true, 2},
        {"a word longer than the line breaks between letters", "Supercalifragilistic", true, 2},
    };
    Text& t = Label("", {300, 600});
    t.fontSize = 48;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        t.SetText(c.text);
        t.wrap = c.wrap;
        world.Frames(1);
        const float lineHeight = 48.0f * 1.362f;  // Open Sans: ascent - descent + gap, in em
        // One line is about 65.4 high, so three measure about 196. A slack of 0.2 lines cannot
        // mistake one count for the next.
        EXPECT_NEAR(t.preferredSize().y / lineHeight, static_cast<float>(c.lines), 0.2f);
        // Without wrapping the text may be wider than the rect, so the width is only checked when
        // wrap is on.
        if (c.wrap) {
            EXPECT_LE(t.preferredSize().x, 300.0f + 0.01f);
        }
        const Box2 b = GlyphBounds(ui->drawList());
        if (c.wrap) {
            EXPECT_LE(b.max.x - b.min.x, 300.0f + 12.0f);
        }
    }
}

TEST_F(UIText, BestFitShrinksUntilTheTextFitsButNeverBelowMinSize) {
    Text& t = Label("Collect every coin on the road", {300, 120});
    t.fontSize = 64;
    world.Frames(1);
    // laidOutSize is the size really used, while fontSize stays as the wish and the upper limit.
    EXPECT_EQ(t.laidOutSize(), 64.0f);  // without bestFit it just overflows
    EXPECT_GT(t.preferredSize().y, 120.0f);

    t.bestFit = true;
    t.minSize = 10;
    world.Frames(1);
    EXPECT_LT(t.laidOutSize(), 64.0f);
    EXPECT_GE(t.laidOutSize(), 10.0f);
    EXPECT_LE(t.preferredSize().y, 120.01f);
    EXPECT_LE(t.preferredSize().x, 300.01f);

    // The minimum wins over fitting, so the text overflows again rather than going below 40.
    t.minSize = 40;  // cannot fit at 40: it stays at 40
    world.Frames(1);
    EXPECT_EQ(t.laidOutSize(), 40.0f);

    t.SetText("Go");  // short texts keep their size
    world.Frames(1);
    // The search starts from fontSize each time, not from the last shrunken size, or the label
    // would be stuck at 40.
    EXPECT_EQ(t.laidOutSize(), 64.0f);
}

TEST_F(UIText, NumbersAreWrittenInPlaceAndBumpTheVersionOnlyWhenTheyChange) {
    Text& t = Label("");
    const uint64_t start = t.version();
    struct Case {
        int64_t value;
        const char* text;
    };
    // The lowest int64 is here because its magnitude is one more than the largest int64, so
    // writing it by negating the value first would overflow.
    const Case cases[] = {
        {0, "0"}, {1250, "1250"}, {-7, "-7"}, {std::numeric_limits<int64_t>::min(), "-9223372036854775808"}};
    for (const Case& c : cases) {
        t.SetNumber(c.value);
        EXPECT_EQ(t.text(), c.text);
    }
    const uint64_t afterAll = t.version();
    // Four different values make four bumps. The first counts too, as "0" differs from the empty
    // label.
    EXPECT_EQ(afterAll, start + 4);
    t.SetNumber(std::numeric_limits<int64_t>::min());
    // Both setters compare with the text already held, so the same digits arriving as a string
    // change nothing either.
    t.SetText("-9223372036854775808");
    EXPECT_EQ(t.version(), afterAll);
}

// Each step changes one thing (or nothing) and says whether the text must be laid out again;
// the counter's label moves every frame and a static title must cost nothing.
TEST_F(UIText, ATextIsLaidOutAgainOnlyWhenWhatItsLayoutReadsChanges) {
    Text& t = Label("1250");
    FontLibrary& fonts = FontLibrary::Of(world.engine());
    Font* font = fonts.Get("Body");
    UIRect rect{0, 0, 400, 200};
    UITextLayout layout;
    layout.Layout(t, font, rect);
    ASSERT_EQ(layout.layouts(), 1);
    struct Step {
        const char* what;
        // The lambdas capture by reference, so a change to t, rect or font reaches the next Layout
        // call. The steps build on one another, and their order matters: 1250 is "the same number"
        // only while the label still reads 1250.
        std::function<void()> change;
        bool again;
    };
    const Step steps[] = {
        {"nothing", [] {}, false},
        {"the same string", [&] { t.SetText("1250"); }, false},
        {"the same number", [&] { t.SetNumber(1250); }, false},
        {"a colour", [&] { t.color = Color::red; }, false},
        {"a new number", [&] { t.SetNumber(1251); }, true},
        {"a wider rect", [&] { rect.width = 500; }, true},
        {"a taller rect", [&] { rect.height = 300; }, true},
        {"a moved rect", [&] { rect.x = 40; }, false},  // quads are in the rect's own space
        {"the size", [&] { t.fontSize = 30; }, true},
        {"the alignment", [&] { t.alignment = TextAnchor::UpperLeft; }, true},
        {"the font", [&] { font = fonts.Get("Display"); }, true},
    };
    for (const Step& step : steps) {
        const int64_t before = layout.layouts();
        step.change();
        const std::span<const UIGlyphQuad> quads = layout.Layout(t, font, rect);
        EXPECT_EQ(layout.layouts() - before, step.again ? 1 : 0) << step.what;
        // A call that reuses the earlier layout must still hand back the quads, one for each of
        // the four digits.
        EXPECT_EQ(quads.size(), 4u) << step.what;
    }
}

TEST_F(UIText, AMissingFontLogsOneErrorAndFallsBack) {
    FontLibrary::Of(world.engine()).Register("Display", "/nonexistent/fonts/Chunky.ttf");
    Text& t = Label("999");
    t.font = "Display";
    // Several frames prove that the failure is remembered. Trying again on each frame would log
    // three errors.
    world.Frames(3);
    EXPECT_EQ(world.Errors(), 1);
    // With only one error in total, both matches must be the same message, which therefore names
    // the font and its path.
    EXPECT_EQ(world.logs().Count(LogLevel::Error, "'Display'"), 1);
    EXPECT_EQ(world.logs().Count(LogLevel::Error, "/nonexistent/fonts/Chunky.ttf"), 1);
    EXPECT_EQ(GlyphQuads(ui->drawList()), 3);  // drawn in the fallback font
}

TEST_F(UIText, WithNoUsableFontTextsDrawNothing) {
    FontLibrary& fonts = FontLibrary::Of(world.engine());
    fonts.Register("Body", "/nonexistent/Body.ttf");
    // The fallback is broken as well, so there is nothing left to draw with.
    fonts.Register(FontLibrary::kFallback, "/nonexistent/Fallback.ttf");
    Label("Hello");
    world.Frames(2);
    EXPECT_EQ(GlyphQuads(ui->drawList()), 0);
    EXPECT_EQ(world.logs().Count(LogLevel::Error, "Body"), 1);
    ASSERT_NE(ui->FindItem("Label"), nullptr);  // the element is still there
    EXPECT_EQ(ui->FindItem("Label")->text, "Hello");
}

TEST_F(UIText, AFileThatIsNotAFontIsRefused) {
    // The reason starts empty, so finding text in it afterwards proves that the failed load
    // explained itself.
    std::string why;
    GlyphAtlas atlas;
    EXPECT_EQ(Font::TryLoad("/etc/hostname", atlas, why), nullptr);
    EXPECT_FALSE(why.empty());
}

}  // namespace uitest
