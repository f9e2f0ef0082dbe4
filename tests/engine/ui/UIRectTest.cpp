/*
 * Checks where the UI layout puts rectangles, in canvas units with y running up, and how the
 * screen size sets a canvas's scale. A typical test builds a small tree under one canvas, sets
 * anchors or a layout group, runs a frame or calls ForceLayout so the rects are computed, and
 * compares them with values worked out by hand. The scaler tests build their own world instead of
 * using the fixture's, because they choose the display or leave it out.
 */
#include <cmath>

#include "engine/ui/LayoutGroup.h"
#include "tests/engine/ui/UIFixture.h"

namespace uitest {
namespace {

// A thousandth of a unit absorbs float rounding while an edge that is off by one unit still fails.
void ExpectRect(const UIRect& r, float x, float y, float w, float h) {
    EXPECT_NEAR(r.x, x, 1e-3f);
    EXPECT_NEAR(r.y, y, 1e-3f);
    EXPECT_NEAR(r.width, w, 1e-3f);
    EXPECT_NEAR(r.height, h, 1e-3f);
}

void ExpectPoint(Vector2 p, float x, float y) {
    EXPECT_NEAR(p.x, x, 1e-3f);
    EXPECT_NEAR(p.y, y, 1e-3f);
}

}  // namespace

TEST_F(UITest, AnchorsPivotAndSizePlaceTheRectInItsParent) {
    // The anchors pick a point or a span of the parent, the pivot lands there plus the position,
    // and sizeDelta is added to the span. Centred: the anchor point is (540, 960), the position
    // moves the pivot to (550, 980), and half of 100 × 50 taken off gives (500, 955). Right half:
    // the anchors span 540 to 1080, so a zero sizeDelta leaves a width of 540, and a pivot of 0
    // measures the 5 from the left edge, giving 545.
    struct Case {
        const char* name;
        Vector2 anchorMin, anchorMax, pivot, position, sizeDelta;
        UIRect expected;
    };
    // The canvas is 1080 × 1920 canvas units.
    const Case cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 20}, {100, 50}, {500, 955, 100, 50}},
        {"top-left corner", {0, 1}, {0, 1}, {0, 1}, {20, -30}, {200, 100}, {20, 1790, 200, 100}},
        {"bottom-right corner", {1, 0}, {1, 0}, {1, 0}, {-10, 10}, {100, 100}, {970, 10, 100, 100}},
        {"stretched, inset", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -60}, {20, 30, 1040, 1860}},
        {"bottom bar", {0, 0}, {1, 0}, {0.5f, 0}, {0, 10}, {0, 150}, {0, 10, 1080, 150}},
        {"right half, pivot off centre", {0.5f, 0}, {1, 1}, {0, 0}, {5, 0}, {0, 0}, {545, 0, 540, 1920}},
    };
    GameObject& canvas = MakeCanvas();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Elements of earlier cases stay under the same canvas. It has no layout group, so
        // siblings do not push one another about.
        RectTransform& rt = RectTransform::Of(GameObject::Create(c.name, &canvas.transform()));
        rt.anchorMin = c.anchorMin;
        rt.anchorMax = c.anchorMax;
        rt.pivot = c.pivot;
        rt.anchoredPosition = c.position;
        rt.sizeDelta = c.sizeDelta;
        world.Frames(1);
        ExpectRect(rt.rect(), c.expected.x, c.expected.y, c.expected.width, c.expected.height);
        // Nothing moved, turned or scaled this element's transform, so ToCanvas must leave the
        // corner where the layout put it.
        ExpectPoint(rt.ToCanvas(rt.rect().min()), c.expected.x, c.expected.y);
    }
}

TEST_F(UITest, SetStretchInsetsFromEveryEdgeWhateverThePivot) {
    GameObject& canvas = MakeCanvas();
    for (Vector2 pivot : {Vector2(0.5f), Vector2(0.2f, 0.7f), Vector2(1.0f, 0.0f)}) {
        RectTransform& rt = RectTransform::Of(GameObject::Create("Panel", &canvas.transform()));
        // The pivot is set first because the offset behind the same insets depends on it: a
        // centred pivot needs an anchored position of (-10, -10), a pivot of (0.2, 0.7) needs (2,
        // -22).
        rt.pivot = pivot;
        // The order is left, bottom, right, top: 1080 - 10 - 30 = 1040 wide and 1920 - 20 - 40 =
        // 1860 high.
        rt.SetStretch(10, 20, 30, 40);
        rt.ForceLayout();
        ExpectRect(rt.rect(), 10, 20, 1040, 1860);
    }
}

TEST_F(UITest, ForceLayoutPlacesAnElementBuiltThisFrame) {
    GameObject& canvas = MakeCanvas();
    GameObject& parent = Element("Parent", canvas, {0, 0}, {400, 400});
    world.Frames(1);
    // The child is created after the frame that laid out its parent, and no further frame runs
    // before its rect is read.
    GameObject& child = Element("Child", parent, {0, 100}, {50, 50});
    RectTransform& rt = *child.GetComponent<RectTransform>();
    rt.ForceLayout();
    // The parent's centre is (540, 960), the child's centre sits 100 above it, and half its size
    // taken off gives (515, 1035).
    ExpectRect(rt.rect(), 515, 1035, 50, 50);
}

// The scale is (width / 1080)^(1 - match) × (height / 1920)^match, so a match of 0.5 is the
// geometric mean of the two ratios. For 1080 × 2340 the ratios are 1 and 1.21875, which blend to
// about 1.104.
TEST(UIScalerTest, ScaleFactorBlendsWidthAndHeightInLogSpace) {
    struct Case {
        int width, height;
        float match;
        float scale;
    };
    const Case cases[] = {
        {1080, 1920, 0.5f, 1.0f},
        {720, 1280, 0.5f, 2.0f / 3.0f},
        {1080, 2340, 0.0f, 1.0f},                          // a tall phone matching width
        {1080, 2340, 1.0f, 2340.0f / 1920.0f},             // ... or height
        {1080, 2340, 0.5f, std::sqrt(2340.0f / 1920.0f)},  // ... or between, geometrically
        {1536, 2048, 0.5f, std::sqrt(1536.0f / 1080.0f * 2048.0f / 1920.0f)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " match " << c.match);
        testsupport::TestWorld world;
        world.engine().ProvideOwned<DisplaySettings>(std::make_unique<HeadlessDisplay>(c.width, c.height));
        UIModule::Install(world.engine());
        GameObject& go = GameObject::Create("Canvas");
        Canvas& canvas = go.AddComponent<Canvas>();
        canvas.matchWidthOrHeight = c.match;
        RectTransform& rt = RectTransform::Of(go);
        world.Frames(1);
        EXPECT_NEAR(canvas.scaleFactor(), c.scale, 1e-4f);
        const Vector2 size = canvas.canvasSize();
        // The canvas size is the screen divided by the scale: 1080 × 2340 matching height gives
        // about 886 × 1920 units.
        EXPECT_NEAR(size.x, static_cast<float>(c.width) / c.scale, 1e-2f);
        EXPECT_NEAR(size.y, static_cast<float>(c.height) / c.scale, 1e-2f);
        ExpectRect(rt.rect(), 0, 0, size.x, size.y);
    }
}

TEST(UIScalerTest, WithoutADisplayTheScreenIsAPhone) {
    testsupport::TestWorld world;
    UIModule::Install(world.engine());
    Canvas& canvas = GameObject::Create("Canvas").AddComponent<Canvas>();
    // Two thirds is what a 720 × 1280 screen gives in the table above, where both ratios agree and
    // the match value makes no difference. No frame has run, so the scale must be available at
    // once.
    EXPECT_NEAR(canvas.scaleFactor(), 720.0f / 1080.0f, 1e-5f);
}

// The transform is applied on top of the layout: offsets from the pivot are scaled, then turned,
// then moved. In the last case the corner offset (100, 0) doubles to (200, 0), turns to (0, 200)
// and shifts by 10, so it ends at (550, 1160). The child's centre, offset (50, 50), goes through
// the same steps to (450, 1060).
TEST_F(UITest, TransformsMoveTurnAndScaleAboutThePivotDownTheTree) {
    GameObject& canvas = MakeCanvas();
    GameObject& parent = Element("Parent", canvas, {0, 0}, {100, 100});
    RectTransform& prt = *parent.GetComponent<RectTransform>();
    prt.pivot = {0.0f, 0.0f};  // rect (540, 960) .. (640, 1060), turned and scaled about (540, 960)
    prt.anchoredPosition = {0.0f, 0.0f};
    GameObject& child = Element("Child", parent, {0, 0}, {10, 10});  // at the parent's centre
    RectTransform& crt = *child.GetComponent<RectTransform>();

    struct Case {
        const char* name;
        Vector3 position, euler, scale;
        Vector2 corner;       // the parent's bottom-right corner in canvas units
        Vector2 childCentre;  // in canvas units
    };
    const Case cases[] = {
        {"untouched", {0, 0, 0}, {0, 0, 0}, {1, 1, 1}, {640, 960}, {590, 1010}},
        {"moved", {30, -20, 0}, {0, 0, 0}, {1, 1, 1}, {670, 940}, {620, 990}},
        {"scaled about the pivot", {0, 0, 0}, {0, 0, 0}, {2, 3, 1}, {740, 960}, {640, 1110}},
        {"turned a quarter, counter-clockwise", {0, 0, 0}, {0, 0, 90}, {1, 1, 1}, {540, 1060}, {490, 1010}},
        {"all three", {10, 0, 0}, {0, 0, 90}, {2, 2, 1}, {550, 1160}, {450, 1060}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All three values are written in each case, so nothing carries over from the case before.
        parent.transform().SetLocalPosition(c.position);
        parent.transform().SetLocalEulerAngles(c.euler);
        parent.transform().SetLocalScale(c.scale);
        world.Frames(1);
        ExpectRect(prt.rect(), 540, 960, 100, 100);  // the layout itself never moves
        Vector2 corners[4];
        prt.GetCanvasCorners(corners);
        // Index 1 is the bottom-right corner, so a change to the order of GetCanvasCorners breaks
        // this check.
        ExpectPoint(corners[1], c.corner.x, c.corner.y);
        ExpectPoint(crt.ToCanvas(crt.rect().center()), c.childCentre.x, c.childCentre.y);
    }
}

TEST_F(UITest, LayoutGroupsPlaceActiveChildrenInRowsColumnsAndGrids) {
    GameObject& canvas = MakeCanvas();
    GameObject& row = Element("Row", canvas, {0, 0}, {600, 100});  // rect (240, 910) .. (840, 1010)
    auto& h = row.AddComponent<HorizontalLayoutGroup>();
    h.spacing = {10, 0};
    h.paddingLeft = 20;
    h.childAlignment = TextAnchor::UpperLeft;
    GameObject& a = Element("A", row, {0, 0}, {100, 40});
    GameObject& hidden = Element("Hidden", row, {0, 0}, {500, 40});
    // An inactive child takes neither width nor spacing. If it counted, B would start at 880
    // instead of 370.
    hidden.SetActive(false);
    GameObject& b = Element("B", row, {0, 0}, {150, 60});
    world.Frames(1);
    // Children hang from the top edge at 1010, so A's bottom is 1010 - 40 = 970. B follows at 260
    // + 100 + 10 = 370.
    ExpectRect(a.GetComponent<RectTransform>()->rect(), 260, 970, 100, 40);
    ExpectRect(b.GetComponent<RectTransform>()->rect(), 370, 950, 150, 60);

    h.childAlignment = TextAnchor::MiddleCenter;  // block 260 wide, centred in 580
    world.Frames(1);
    // The 580 left after the padding less the 260 block leaves 320, half of it on each side, hence
    // the 160.
    ExpectRect(a.GetComponent<RectTransform>()->rect(), 260 + 160, 940, 100, 40);

    GameObject& column = Element("Column", canvas, {0, 0}, {300, 500});  // (390, 710) .. (690, 1210)
    auto& v = column.AddComponent<VerticalLayoutGroup>();
    v.spacing = {0, 20};
    v.paddingTop = 10;
    v.childAlignment = TextAnchor::UpperRight;
    GameObject& first = Element("First", column, {0, 0}, {100, 50});
    GameObject& second = Element("Second", column, {0, 0}, {200, 30});
    world.Frames(1);
    // The padding lowers the top edge to 1200, so First spans 1150 to 1200. Second starts 20 below
    // it, and both end at the right edge, 690.
    ExpectRect(first.GetComponent<RectTransform>()->rect(), 590, 1150, 100, 50);
    ExpectRect(second.GetComponent<RectTransform>()->rect(), 490, 1100, 200, 30);

    GameObject& gridObject = Element("Grid", canvas, {0, 0}, {400, 400});  // (340, 760) .. (740, 1160)
    auto& grid = gridObject.AddComponent<GridLayoutGroup>();
    grid.cellSize = {100, 80};
    grid.spacing = {10, 5};
    grid.columns = 3;
    std::vector<GameObject*> cells;
    for (int i = 0; i < 5; ++i) cells.push_back(&Element("Cell", gridObject));
    world.Frames(1);
    ExpectRect(cells[0]->GetComponent<RectTransform>()->rect(), 340, 1080, 100, 80);
    ExpectRect(cells[2]->GetComponent<RectTransform>()->rect(), 560, 1080, 100, 80);
    // With three columns, index 4 is the second cell of the second row: x = 340 + 110 and y = 1160
    // - 80 - 5 - 80 = 995.
    ExpectRect(cells[4]->GetComponent<RectTransform>()->rect(), 450, 995, 100, 80);
}

TEST_F(UITest, AFittingGroupGrowsAlongItsFixedAxesOnly) {
    GameObject& canvas = MakeCanvas();
    GameObject& content = GameObject::Create("Content", &canvas.transform());
    RectTransform& rt = RectTransform::Of(content);
    rt.anchorMin = {0, 1};
    rt.anchorMax = {1, 1};  // stretched across, pinned to the top
    rt.pivot = {0.5f, 1};
    rt.sizeDelta = {0, 0};
    auto& grid = content.AddComponent<GridLayoutGroup>();
    grid.cellSize = {200, 100};
    grid.spacing = {0, 10};
    grid.columns = 4;
    grid.paddingTop = grid.paddingBottom = 15;
    // Only an axis whose two anchors coincide is resized. Three rows give 3 × 100 + 2 × 10 + 30 =
    // 350 high, and the top pivot makes the rect grow downwards. Across, the anchors are
    // stretched, so the width stays 1080 although the cells need only 800.
    grid.fitContent = true;
    for (int i = 0; i < 10; ++i) Element("Cell", content);  // three rows
    world.Frames(1);
    ExpectRect(rt.rect(), 0, 1920 - 350, 1080, 350);
}

namespace {
// Four different insets, so that swapping two edges would show up in the resulting rect.
struct Notch final : SafeAreaSource {
    void GetInsets(float& left, float& bottom, float& right, float& top) const override {
        left = 0, bottom = 34, right = 12, top = 88;
    }
};
}  // namespace

TEST_F(UITest, ASafeAreaKeepsItsElementOffTheUnsafeEdges) {
    Notch notch;
    world.engine().Provide<SafeAreaSource>(&notch);
    GameObject& canvas = MakeCanvas();
    GameObject& safe = GameObject::Create("Safe", &canvas.transform());
    RectTransform& rt = RectTransform::Of(safe);
    rt.SetStretch();
    safe.AddComponent<SafeArea>();
    world.Frames(1);
    // The width loses 0 + 12 and the height 34 + 88 = 122, while the bottom inset alone lifts y to
    // 34.
    ExpectRect(rt.rect(), 0, 34, 1068, 1920 - 122);
}

}  // namespace uitest
