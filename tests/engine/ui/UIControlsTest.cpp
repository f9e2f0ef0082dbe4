/*
 * Drives buttons, toggles, sliders and scroll views with simulated pointer input and checks their
 * values, events and looks. A test builds its controls under a canvas, runs one frame so they are
 * set up, then taps or drags and steps on for the effect to show. Listeners bound to small
 * recorder objects count or store the events raised. Boxes at offset (0, 0) are centred on the
 * screen point (540, 960), the point most taps aim at.
 */
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "tests/engine/ui/UIFixture.h"

namespace uitest {
namespace {

// Stores one entry per event, so a test can check the order of events and notice one too many.
// Bind holds a pointer to the recorder, which must therefore outlive the events.
template <typename T>
struct Recorder {
    std::vector<T> values;
    void Record(T v) { values.push_back(v); }
};
struct Clicks {
    int count = 0;
    void Click() { ++count; }
};

}  // namespace

TEST_F(UITest, AButtonClickPunchesItsScaleAndRaisesOnClick) {
    GameObject& go = Box("Play", MakeCanvas(), {0, 0}, {300, 120});
    Button& button = go.AddComponent<Button>();
    Clicks clicks;
    button.onClick.AddListener(Bind<&Clicks::Click>(&clicks));
    world.Frames(1);

    Tap({540, 960});
    EXPECT_EQ(clicks.count, 1);
    float swing = 0.0f;
    for (int i = 0; i < 4; ++i) {
        world.Frames(1);
        // A punch swings both ways, so the largest distance from 1 over a few frames is taken, not
        // the scale at one moment.
        swing = std::max(swing, std::abs(go.transform().localScale().x - 1.0f));
    }
    EXPECT_GT(swing, 0.02f);
    // If a new punch took the scale it finds mid-swing as its rest, the button would end up
    // slightly larger or smaller for good.
    Tap({540, 960});  // again, mid-punch
    EXPECT_EQ(clicks.count, 2);
    world.RunFor(0.5f);
    EXPECT_EQ(go.transform().localScale(), Vec3::one);  // back exactly, no drift

    button.Press();  // code presses it without a pointer
    EXPECT_EQ(clicks.count, 3);

    button.interactable = false;
    world.Frames(1);
    Tap({540, 960});
    // Still 3: the tap on the disabled button raised nothing.
    EXPECT_EQ(clicks.count, 3);
}

TEST_F(UITest, ASelectableTintsItsGraphicByState) {
    GameObject& canvas = MakeCanvas();
    GameObject& go = Box("Play", canvas, {0, 0}, {300, 120});
    Image& image = *go.GetComponent<Image>();
    image.color = Color(1.0f, 0.5f, 0.0f, 1.0f);
    Button& button = go.AddComponent<Button>();
    world.Frames(1);
    EXPECT_EQ(image.color, Color(1.0f, 0.5f, 0.0f, 1.0f));

    input->PointerDown(0, {540, 960});
    world.Frames(1);
    EXPECT_TRUE(button.isPressed());
    // The pressed tint multiplies the image's own colour by 0.78, so (1, 0.5, 0) becomes (0.78,
    // 0.39, 0), with alpha unchanged.
    EXPECT_TRUE(Approximately(image.color, Color(0.78f, 0.39f, 0.0f, 1.0f)));
    input->PointerUp(0, {540, 960});
    world.Frames(1);
    // Exactly the first colour again: tints start from the original and do not pile up.
    EXPECT_EQ(image.color, Color(1.0f, 0.5f, 0.0f, 1.0f));

    CanvasGroup& group = canvas.AddComponent<CanvasGroup>();
    group.interactable = false;  // a group above disables it
    world.Frames(1);
    EXPECT_FALSE(button.IsInteractable());
    // The disabled tint scales alpha too: 0.6 times (1, 0.5, 0, 1) is (0.6, 0.3, 0, 0.6).
    EXPECT_TRUE(Approximately(image.color, Color(0.6f, 0.3f, 0.0f, 0.6f)));
}

TEST_F(UITest, AToggleFlipsOnClickAndShowsItsCheckWhileOn) {
    GameObject& go = Box("Sound", MakeCanvas());
    Toggle& toggle = go.AddComponent<Toggle>();
    GameObject& check = Box("Check", go, {0, 0}, {50, 50});
    toggle.graphic = check;
    Recorder<bool> changes;
    toggle.onValueChanged.AddListener(Bind<&Recorder<bool>::Record>(&changes));
    world.Frames(1);
    // The toggle starts off, so it has hidden the check it was given.
    EXPECT_FALSE(check.activeSelf());

    Tap({540, 960});
    EXPECT_TRUE(toggle.isOn());
    EXPECT_TRUE(check.activeSelf());
    Tap({540, 960});
    EXPECT_FALSE(toggle.isOn());
    EXPECT_FALSE(check.activeSelf());

    toggle.SetIsOn(false);  // no change, no event
    toggle.SetIsOnWithoutNotify(true);
    EXPECT_TRUE(check.activeSelf());
    // Just the two taps raised events; setting without notifying changed the check in silence.
    EXPECT_EQ(changes.values, (std::vector<bool>{true, false}));
}

TEST_F(UITest, ASliderTakesItsValueFromTheFinger) {
    GameObject& go = Box("Volume", MakeCanvas(), {0, 0}, {400, 60});  // x 340 .. 740
    Slider& slider = go.AddComponent<Slider>();
    GameObject& fillArea = GameObject::Create("Fill Area", &go.transform());
    RectTransform::Of(fillArea).SetStretch();
    GameObject& fill = Box("Fill", fillArea);
    RectTransform& fillRect = RectTransform::Of(fill);
    fillRect.SetStretch();
    // The fill shows the value through its right anchor: 0 is empty and 1 is the full width of the
    // area.
    fillRect.anchorMax.x = 0.0f;
    // Keeps the fill out of pointer hits.
    fill.GetComponent<Image>()->raycastTarget = false;
    GameObject& handle = Box("Handle", fillArea, {0, 0}, {40, 40});
    slider.fillRect = fillRect;
    slider.handleRect = RectTransform::Of(handle);
    Recorder<float> changes;
    slider.onValueChanged.AddListener(Bind<&Recorder<float>::Record>(&changes));
    world.Frames(1);

    // The slider starts at x 340 and is 400 wide, so (440 - 340) / 400 = 0.25.
    input->PointerDown(0, {440, 960});  // a quarter along: the press alone sets it
    world.Frames(1);
    EXPECT_NEAR(slider.value(), 0.25f, 1e-4f);
    // These lie at 0.4, 0.75 and 1.4 of the width, and the last is held to 1.
    for (float x : {500.0f, 640.0f, 900.0f}) {  // dragged on, past the end
        input->PointerMove(0, {x, 960});
        world.Frames(1);
    }
    input->PointerUp(0, {900, 960});
    world.Frames(2);
    EXPECT_EQ(slider.value(), 1.0f);
    EXPECT_EQ(fillRect.anchorMax.x, 1.0f);
    EXPECT_EQ(slider.handleRect->anchorMin.x, 1.0f);
    EXPECT_NEAR(fillRect.rect().width, 400.0f, 1e-3f);
    ASSERT_FALSE(changes.values.empty());
    EXPECT_EQ(changes.values.back(), 1.0f);

    slider.minValue = 0;
    slider.maxValue = 10;
    slider.wholeNumbers = true;
    // Taken after the range is changed, so it counts just the calls below.
    const size_t before = changes.values.size();
    slider.SetValue(3.4f);
    EXPECT_EQ(slider.value(), 3.0f);
    slider.SetValue(2.6f);  // rounds to the same value: no event
    slider.SetValue(-5.0f);
    EXPECT_EQ(slider.value(), 0.0f);
    // The two events are for 3 and 0: 3.4 rounds to 3, 2.6 rounds to the same 3, and -5 is held to
    // the minimum.
    EXPECT_EQ(changes.values.size(), before + 2);
    world.Frames(1);
    EXPECT_NEAR(fillRect.rect().width, 0.0f, 1e-3f);
}

class UIScroll : public UITest {
protected:
    UIScroll() {
        GameObject& view = Box("View", MakeCanvas(), {0, 0}, {400, 400});  // y 760 .. 1160
        scroll = &view.AddComponent<ScrollRect>();
        GameObject& go = GameObject::Create("Content", &view.transform());
        content = &RectTransform::Of(go);
        // Anchored to the view's top edge over its full width and hung from its own top, so
        // sizeDelta.y is the height and growth goes downwards.
        content->anchorMin = {0, 1};
        content->anchorMax = {1, 1};
        content->pivot = {0.5f, 1};
        content->sizeDelta = {0, 1000};  // 600 more than the view
        scroll->content = *content;
        world.Frames(1);
    }
    // Screen y grows upwards, so the top is the bottom plus the height. At rest it is 1160, and
    // scrolled to the end 1160 + 600 = 1760.
    float ContentTop() const { return content->rect().y + content->rect().height; }

    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
};

TEST_F(UIScroll, DraggedPastAnEdgeItStretchesAndSpringsBack) {
    Drag({540, 900}, {540, 600}, 5);  // pulls the content down, past its top
    EXPECT_LT(ContentTop(), 1160.0f);
    EXPECT_GT(ContentTop(), 1160.0f - 300.0f);  // rubber: less than the finger moved
    // Gives the spring time to bring the content back to the edge after the release.
    world.RunFor(1.0f);
    EXPECT_NEAR(ContentTop(), 1160.0f, 0.05f);
    EXPECT_NEAR(scroll->normalizedPosition(), 0.0f, 1e-3f);

    Drag({540, 800}, {540, 2000}, 5);  // pushed far up, past the bottom
    // The finger went 1200 px up, twice the 600 px there are to scroll, so the content settles at
    // its bottom end.
    world.RunFor(2.0f);
    EXPECT_NEAR(ContentTop(), 1160.0f + 600.0f, 0.05f);
    EXPECT_NEAR(scroll->normalizedPosition(), 1.0f, 1e-3f);
}

TEST_F(UIScroll, AFlingKeepsMovingAfterTheReleaseThenStops) {
    Drag({540, 800}, {540, 900}, 2);  // quick, 50 px a frame
    const float released = ContentTop();
    world.Frames(10);
    EXPECT_GT(ContentTop(), released + 1.0f);
    world.RunFor(5.0f);
    // The velocity must come to exactly zero, not just fade towards it.
    EXPECT_EQ(scroll->velocity(), Vector2(0.0f));
    EXPECT_LE(ContentTop(), 1160.0f + 600.0f + 0.05f);
}

TEST_F(UIScroll, NormalizedPositionRunsFromTopToBottom) {
    for (float n : {1.0f, 0.5f, 0.0f}) {
        scroll->SetNormalizedPosition(n);
        // Read before a frame has run: the new position is there at once.
        EXPECT_NEAR(scroll->normalizedPosition(), n, 1e-4f);
        world.Frames(1);
        // At 0.5 the top stands at 1160 + 300 = 1460.
        EXPECT_NEAR(ContentTop(), 1160.0f + 600.0f * n, 1e-3f);
    }
    content->sizeDelta.y = 200;  // shorter than the view: pinned to the top
    // With nothing to scroll, even a request for the far end leaves the content at the top.
    scroll->SetNormalizedPosition(1.0f);
    world.Frames(1);
    EXPECT_NEAR(ContentTop(), 1160.0f, 1e-3f);
}

}  // namespace uitest
