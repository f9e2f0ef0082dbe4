/*
 * Builds small interface trees, steps the world and compares the draw list the UI module leaves
 * behind with numbers worked out by hand. The list holds items (name, kind, text, screen box)
 * beside vertices, indices and clipped batches. Canvas offsets run y up from the parent's centre
 * while the list is in pixels with y down, so expected values flip y. A tree has to be complete
 * before the frame whose list is read. Table tests build a separate world per case, and the last
 * two tests add a render module to see the list handed on.
 */
#include <algorithm>

#include "engine/render/NullRenderBackend.h"
#include "engine/render/RenderModule.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UIFixture.h"

namespace uitest {
namespace {

// Packs red into the lowest byte and alpha into the highest, as vertex colours are stored:
// Rgba(255, 200, 0, 255) is 0xFF00C8FF. Alpha is widened to unsigned first because 255 << 24 does
// not fit a signed int.
constexpr uint32_t Rgba(uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    return r | g << 8 | b << 16 | static_cast<uint32_t>(a) << 24;
}

class UIDrawList720 : public ::testing::Test, public UIWorld {
protected:
    UIDrawList720() : UIWorld(720, 1280) {}  // 2/3 of a pixel per canvas unit
};

}  // namespace

TEST_F(UIDrawList720, ATextItemHasItsTextAndItsScreenRect) {
    GameObject& canvas = MakeCanvas();
    Element("Coins", canvas, {0, 300}, {300, 90}).AddComponent<Text>("1250");
    world.Frames(1);
    const UIItem* item = ui->FindItem("Coins");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->kind, UIItemKind::Text);
    EXPECT_EQ(item->text, "1250");
    // Centre (540, 1260) canvas units is (360, 1280 - 840) pixels, y down.
    EXPECT_NEAR(item->min.x, 260, 1e-3f);
    // 300 × 90 units shrink to 200 × 60 pixels, so the box reaches 100 to each side of x = 360 and
    // 30 above and below y = 440.
    EXPECT_NEAR(item->max.x, 460, 1e-3f);
    EXPECT_NEAR(item->min.y, 410, 1e-3f);
    EXPECT_NEAR(item->max.y, 470, 1e-3f);
    EXPECT_EQ(ui->drawList().screenWidth, 720);
    EXPECT_EQ(ui->drawList().screenHeight, 1280);
    EXPECT_EQ(ui->FindItem("Missing"), nullptr);
}

TEST_F(UITest, ItemsSayWhatEachVisibleElementIsInDrawOrder) {
    GameObject& canvas = MakeCanvas("Hud", 3);
    Box("Panel", canvas, {0, 0}, {600, 600});
    // The box already has an Image, yet the element gives a single item, and its kind is Button
    // rather than Image.
    Box("Play", canvas).AddComponent<Button>().interactable = false;
    Element("Title", canvas, {0, 200}, {400, 80}).AddComponent<Text>("Level 4");
    world.Frames(1);
    const auto& items = ui->drawList().items;
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].name, "Panel");
    EXPECT_EQ(items[0].kind, UIItemKind::Image);
    EXPECT_EQ(items[1].kind, UIItemKind::Button);
    EXPECT_FALSE(items[1].interactable);
    EXPECT_EQ(items[2].text, "Level 4");
    for (const UIItem& item : items) EXPECT_EQ(item.canvasOrder, 3);
}

TEST_F(UITest, GroupAlphasMultiplyDownTheTree) {
    struct Case {
        const char* name;
        float outer, inner;
        bool innerIgnoresParents;
        float colourAlpha;
        float expected;  // -1: not drawn
    };
    // The expected alpha is outer × inner × colour: 0.5 × 0.5 × 0.8 = 0.2. In the third case the
    // outer 0.5 is skipped and the inner 0.25 stands alone.
    const Case cases[] = {
        {"one group", 0.5f, 1.0f, false, 1.0f, 0.5f},
        {"nested groups and the colour", 0.5f, 0.5f, false, 0.8f, 0.2f},
        {"a group ignoring its parents", 0.5f, 0.25f, true, 1.0f, 0.25f},
        {"a transparent group hides its subtree", 0.0f, 1.0f, false, 1.0f, -1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UIWorld w;
        GameObject& outer = w.Element("Outer", w.MakeCanvas(), {0, 0}, {500, 500});
        outer.AddComponent<CanvasGroup>().SetAlpha(c.outer);
        GameObject& inner = w.Element("Inner", outer);
        CanvasGroup& group = inner.AddComponent<CanvasGroup>();
        group.SetAlpha(c.inner);
        group.ignoreParentGroups = c.innerIgnoresParents;
        w.Box("Leaf", inner).GetComponent<Image>()->color = Color(1, 0, 0, c.colourAlpha);
        w.world.Frames(1);
        const UIItem* leaf = w.ui->FindItem("Leaf");
        // At zero alpha the element must be missing from the items as well as from the geometry,
        // so a reader of the items does not see it either.
        if (c.expected < 0.0f) {
            EXPECT_EQ(leaf, nullptr);
            EXPECT_TRUE(w.ui->drawList().vertices.empty());
            continue;
        }
        ASSERT_NE(leaf, nullptr);
        EXPECT_NEAR(leaf->alpha, c.expected, 1e-5f);
        // Alpha sits in the top byte. The tolerance accepts either neighbour of 127.5 but demands
        // rounding elsewhere: 0.25 × 255 = 63.75 has to be stored as 64.
        const uint32_t a = w.ui->drawList().vertices.front().color >> 24;
        EXPECT_NEAR(static_cast<float>(a), c.expected * 255.0f, 0.5f);
    }
}

TEST_F(UITest, BatchesSplitOnlyWhereTheClipChanges) {
    struct Case {
        const char* name;
        bool mask;
        bool nestedMask;
        int batches;
    };
    // A batch ends where the next element's clip differs. One mask gives the runs unclipped, view,
    // unclipped. Two give unclipped, view, inner, unclipped: nothing follows Inner inside the
    // view, so the view's clip does not come back for a fifth batch.
    const Case cases[] = {
        {"shapes, texts and two canvases share one batch", false, false, 1},
        {"a mask in the middle: before, inside, after", true, false, 3},
        {"a mask inside a mask intersects", true, true, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UIWorld w;
        GameObject& canvas = w.MakeCanvas();
        w.Box("Back", canvas, {0, 0}, {1000, 1800});
        w.Element("Label", canvas, {0, 700}).AddComponent<Text>("Shop");
        GameObject& view = w.Box("View", canvas, {0, 0}, {400, 400});
        if (c.mask) view.AddComponent<RectMask>();
        w.Box("Row", view, {0, 150}, {400, 200});
        GameObject& inner = w.Box("Inner", view, {0, -100}, {200, 300});
        if (c.nestedMask) inner.AddComponent<RectMask>();
        w.Box("Deep", inner, {0, -100}, {100, 200});
        w.Box("After", canvas, {0, -700});
        w.Box("Other", w.MakeCanvas("Top", 2));
        w.world.Frames(1);
        const UIDrawList& list = w.ui->drawList();
        ASSERT_EQ(static_cast<int>(list.batches.size()), c.batches);
        // Running index count: each batch has to start where the one before it ended and the sum
        // has to reach the end, so no index is drawn twice or left out.
        uint32_t covered = 0;
        for (const UIBatch& b : list.batches) {
            EXPECT_EQ(b.firstIndex, covered);
            covered += b.indexCount;
        }
        EXPECT_EQ(covered, list.indices.size());
        if (c.mask) {
            const UIClip& clip = list.batches[1].clip;  // the view: (340, 760) .. (740, 1160), y down
            EXPECT_TRUE(clip.enabled);
            EXPECT_EQ(clip.x, 340);
            EXPECT_EQ(clip.y, 760);
            EXPECT_EQ(clip.width, 400);
            EXPECT_EQ(clip.height, 400);
            EXPECT_FALSE(list.batches.back().clip.enabled);
        }
        if (c.nestedMask) {
            const UIClip& clip = list.batches[2].clip;  // inner (440, 910) .. (640, 1210) within the view
            // Inner starts lower than the view, so its top wins, max(760, 910). The view ends
            // first, so its bottom wins, min(1160, 1210). That leaves 250 pixels.
            EXPECT_EQ(clip.y, 910);
            EXPECT_EQ(clip.height, 1160 - 910);
        }
    }
}

TEST_F(UITest, AnImageIsAShadowABorderAndARoundedFill) {
    Image& image = *Box("Card", MakeCanvas(), {0, 0}, {200, 100}).GetComponent<Image>();
    image.cornerRadius = 20;
    image.borderWidth = 4;
    image.shadowOffset = {0, -10};
    image.useGradient = true;
    image.color = Color::FromBytes(255, 200, 0);
    image.gradientBottom = Color::FromBytes(255, 100, 0);
    world.Frames(1);
    const auto& v = ui->drawList().vertices;
    ASSERT_EQ(v.size(), 12u);
    for (const UIVertex& x : v) EXPECT_EQ(x.mode, static_cast<uint32_t>(UIVertexMode::Shape));
    // The shape begins with half width, half height and corner radius. The 4 pixel border grows
    // 100, 50, 20 to 104, 54, 24, and the shadow takes this bordered outline rather than the
    // fill's.
    EXPECT_EQ(v[0].shape, Vector4(104, 54, 24, 1));  // the shadow, 10 px lower on screen
    // local is measured from the shape's centre, so for an unturned element position minus local
    // gives that centre back. The offset of -10 points down in canvas units, which is +10 here.
    EXPECT_NEAR(v[0].position.y - v[0].local.y, 960 + 10, 1e-3f);
    EXPECT_EQ(v[4].shape, Vector4(104, 54, 24, 1));  // the border, outside the fill
    EXPECT_EQ(v[8].shape, Vector4(100, 50, 20, 1));  // the fill
    EXPECT_EQ(v[8].local, Vector2(-101, -51));       // the top-left corner, with a pixel of soft edge
    EXPECT_EQ(v[8].position, Vector2(540 - 101, 960 - 51));
    EXPECT_EQ(v[8].color, Rgba(255, 200, 0, 255));   // top
    EXPECT_EQ(v[10].color, Rgba(255, 100, 0, 255));  // bottom
}

TEST_F(UITest, FillsDrawAPieceOfTheShapeAroundTheSameCentre) {
    struct Case {
        const char* name;
        Image::FillMethod method;
        float amount;
        size_t vertices, indices;
        Vector2 farCorner;  // vertex 2, local pixels (y down): a quad's bottom-right, a fan's top-right
    };
    // The left quarter of 200 ends at -100 + 50 = -50, with no soft edge at the cut, while the
    // uncut bottom keeps its extra pixel at 51. Half a turn needs the centre, the top middle, both
    // right corners and the bottom middle: 5 vertices in 3 triangles, so 9 indices.
    const Case cases[] = {
        {"a quarter from the left", Image::FillMethod::Horizontal, 0.25f, 4, 6, {-50, 51}},
        {"a quarter from the bottom", Image::FillMethod::Vertical, 0.25f, 4, 6, {101, 51}},
        {"half a turn, clockwise from the top", Image::FillMethod::Radial360, 0.5f, 5, 9, {101, -51}},
        {"nothing", Image::FillMethod::Horizontal, 0.0f, 0, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UIWorld w;
        Image& bar = *w.Box("Bar", w.MakeCanvas(), {0, 0}, {200, 100}).GetComponent<Image>();
        bar.fillMethod = c.method;
        bar.SetFillAmount(c.amount);
        w.world.Frames(1);
        const UIDrawList& list = w.ui->drawList();
        ASSERT_EQ(list.vertices.size(), c.vertices);
        EXPECT_EQ(list.indices.size(), c.indices);
        // An empty fill has no far corner to look at, and reading vertex 2 would run past the end.
        if (c.vertices == 0) continue;
        for (const UIVertex& v : list.vertices)
            EXPECT_EQ(v.shape, Vector4(100, 50, 0, 1));  // the whole shape
        EXPECT_EQ(list.vertices[2].local, c.farCorner);
        EXPECT_EQ(list.vertices[2].position, Vector2(540, 960) + c.farCorner);
    }
    Image probe;
    probe.SetFillAmount(1.5f);
    EXPECT_EQ(probe.fillAmount(), 1.0f);
}

TEST_F(UITest, ATurnedElementDrawsItsTurnedCorners) {
    GameObject& box = Box("Wheel", MakeCanvas(), {0, 0}, {200, 100});
    box.transform().SetLocalEulerAngles({0, 0, 90});  // a quarter counter-clockwise on screen
    world.Frames(1);
    const auto& v = ui->drawList().vertices;
    ASSERT_EQ(v.size(), 4u);
    // The top-left corner (-101, -51) ends up at the bottom-left on screen.
    EXPECT_NEAR(v[0].position.x, 540 - 51, 1e-3f);
    // With y up, (-101, 51) turned by a quarter becomes (-51, -101), which is 101 below the centre
    // on screen. local stays unturned, so the shape's edge is still measured along the element's
    // own axes.
    EXPECT_NEAR(v[0].position.y, 960 + 101, 1e-3f);
    EXPECT_NEAR(v[0].local.x, -101, 1e-3f);
    EXPECT_NEAR(v[0].local.y, -51, 1e-3f);
    const UIItem* item = ui->FindItem("Wheel");
    // The 200 × 100 element stands 100 wide after the turn. The soft edge pixel of the vertices is
    // not counted in the item's box.
    EXPECT_NEAR(item->max.x - item->min.x, 100, 1e-3f);  // the screen box is the turned one
}

TEST_F(UITest, AnIconIsOneGlyphFittedInsideItsRect) {
    Image& icon = *Box("Coin", MakeCanvas(), {0, 0}, {100, 60}).GetComponent<Image>();
    icon.SetIcon(0xF005);  // a star
    world.Frames(1);
    const UIDrawList& list = ui->drawList();
    ASSERT_EQ(list.vertices.size(), 4u);
    EXPECT_EQ(list.vertices[0].mode, static_cast<uint32_t>(UIVertexMode::Glyph));
    const Vector2 size = list.vertices[2].position - list.vertices[0].position;
    EXPECT_LE(size.y, 60.0f * 1.5f);  // the ink fits 60 high; the quad adds the field's spread
    EXPECT_NEAR(0.5f * (list.vertices[0].position.x + list.vertices[2].position.x), 540, 1e-3f);
    EXPECT_NE(list.atlas.pixels, nullptr);
    EXPECT_GT(list.atlas.version, 1u);
}

TEST_F(UITest, TextShadowsDrawFirstAndOutlinesWidenTheGlyphEdge) {
    Text& t = Element("Score", MakeCanvas(), {0, 0}, {400, 100}).AddComponent<Text>("12");
    t.shadowOffset = {4, -4};
    t.outlineWidth = 3;
    t.color = Color::white;
    t.outlineColor = Color::black;
    world.Frames(1);
    const auto& v = ui->drawList().vertices;
    ASSERT_EQ(v.size(), 16u);  // two shadow glyphs, then two glyphs
    EXPECT_EQ(v[0].color, Rgba(0, 0, 0, 128));
    // Vertex 8 is the same corner of the same glyph as vertex 0, so the difference is the offset
    // reversed: a shadow 4 right and 4 down leaves the glyph at (-4, -4) from it.
    EXPECT_NEAR(v[8].position.x - v[0].position.x, -4, 1e-3f);
    EXPECT_NEAR(v[8].position.y - v[0].position.y, -4, 1e-3f);
    EXPECT_EQ(v[8].color, Rgba(255, 255, 255, 255));
    EXPECT_EQ(v[8].outline, Rgba(0, 0, 0, 255));
    // The outline width of 3 is not passed on as it is: shape.x carries a scaled amount, above 0
    // and at most 0.5.
    EXPECT_GT(v[8].shape.x, 0.0f);
    EXPECT_LE(v[8].shape.x, 0.5f);
}

TEST_F(UITest, TheRenderModuleDrawsTheFramesList) {
    auto& render =
        static_cast<RenderModule&>(world.engine().AddModule(std::make_unique<RenderModule>(world.engine())));
    Box("Box", MakeCanvas());
    world.Frames(1);
    // The frame points at the module's own list instead of a copy, so the list has to stay in
    // place while the frame is in use.
    EXPECT_EQ(render.frame().ui, &ui->drawList());
    const auto& backend = static_cast<const NullRenderBackend&>(render.backend());
    ASSERT_NE(backend.lastFrame().ui, nullptr);
    EXPECT_EQ(backend.lastFrame().ui->vertices.size(), 4u);
}

// A headless game leaves the geometry out while nothing draws it; what the bot and the pointer
// read (items, hit targets) must come out the same, and a renderer brings the geometry back.
TEST_F(UITest, WithNothingToDrawItTheListKeepsItsItemsAndPressesButNoGeometry) {
    GameObject& canvas = MakeCanvas();
    GameObject& play = Box("Play", canvas, {0, -300}, {400, 200});
    PointerLog& log = play.AddComponent<PointerLog>();
    play.AddComponent<Button>();
    Element("Coins", canvas, {0, 300}, {300, 90}).AddComponent<Text>("1250");
    world.Frames(1);
    // Taken by value: the list is rebuilt in the next frame, and a reference would compare the new
    // items with themselves.
    const std::vector<UIItem> drawn = ui->drawList().items;
    ASSERT_FALSE(ui->drawList().vertices.empty());

    ui->SetGeometry(UIModule::Geometry::WhenDrawn);
    world.Frames(1);
    const UIDrawList& list = ui->drawList();
    EXPECT_TRUE(list.vertices.empty());
    EXPECT_TRUE(list.indices.empty());
    EXPECT_EQ(ui->drawCalls(), 0);
    ASSERT_EQ(list.items.size(), drawn.size());
    for (size_t i = 0; i < drawn.size(); ++i) {
        EXPECT_EQ(list.items[i].name, drawn[i].name);
        EXPECT_EQ(list.items[i].text, drawn[i].text);
        EXPECT_EQ(list.items[i].min, drawn[i].min);
        EXPECT_EQ(list.items[i].max, drawn[i].max);
        EXPECT_EQ(list.items[i].interactable, drawn[i].interactable);
    }
    Tap(ScreenCentre(play));
    EXPECT_EQ(log.text, "down up click");
    // Play spans y from 560 to 760, so 660 + 400 = 1060 is above it and still below Coins, which
    // starts at 1215. Nothing is hit and the log stays as it was.
    Tap(ScreenCentre(play) + Vector2(0.0f, 400.0f));  // beside it: the game's
    EXPECT_EQ(log.text, "down up click");

    world.engine().AddModule(std::make_unique<RenderModule>(world.engine()));
    world.Frames(1);
    EXPECT_FALSE(ui->drawList().vertices.empty());
    EXPECT_GT(ui->drawCalls(), 0);
}

}  // namespace uitest
