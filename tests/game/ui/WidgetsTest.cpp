/*
 * Tests the small UI widgets: progress bar, typewriter, toggle group, on/off switch, delayed
 * buttons, label and picture display. Each test assembles a widget from game objects by hand,
 * assigns the fields it needs, then calls it or steps frames and reads the resulting objects.
 * Timing is counted in frames of 1/60 s, so 18 frames make the 0.3 s in which a bar reaches its
 * value. The order of setup matters for widgets that act on activation: they are configured while
 * inactive, or before the first frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Delegate.h"
#include "engine/input/Input.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIModule.h"
#include "game/ui/ButtonDelayer.h"
#include "game/ui/OnOffToggleButton.h"
#include "game/ui/ShowSprite.h"
#include "game/ui/UILabel.h"
#include "game/ui/UIProgressBar.h"
#include "game/ui/UIToggle.h"
#include "game/ui/UIToggleGroup.h"
#include "game/ui/UITypeWriter.h"
#include "tests/support/TestWorld.h"

using namespace ovorun;
using engine::GameObject;

namespace {

class UIWidgetTest : public ::testing::Test {
protected:
    GameObject& Child(const char* name, GameObject& parent) {
        return GameObject::Create(name, &parent.transform());
    }

    testsupport::TestWorld world;
};

// A fill bar at `start`, with its fill image and a 400-unit wide foreground.
UIProgressBar& FillBar(float start) {
    GameObject& object = GameObject::Create("Bar");
    auto& bar = object.AddComponent<UIProgressBar>();
    GameObject& fg = GameObject::Create("FG", &object.transform());
    engine::RectTransform::Of(fg).sizeDelta = {400.0f, 40.0f};
    bar.FG = &fg.AddComponent<engine::Image>();
    bar.FG->fillMethod = engine::Image::FillMethod::Horizontal;
    bar.FG->SetFillAmount(start);
    // The stored value matches the drawn fill, so the next SetValue starts from a bar at rest.
    bar.value = start;
    return bar;
}

// Records what events report. States are kept in order, so a test can compare the whole sequence
// and not just the last value.
struct Heard : engine::Component {
    std::vector<bool> states;
    int toggles = 0;
    void State(bool on) { states.push_back(on); }
    void Toggled() { ++toggles; }
};

}  // namespace

TEST_F(UIWidgetTest, ABarThatDropsWrapsThroughFullSharingTheTimeByDistance) {
    UIProgressBar& bar = FillBar(0.6f);
    bar.SetValue(0.2f);
    // The value changes at once; only the drawn fill takes time to catch up.
    EXPECT_FLOAT_EQ(bar.value, 0.2f);

    // 0.4 up to full takes 0.2 s (12 frames), 0.2 from empty takes 0.1 s (6 frames).
    std::vector<float> fill;
    // Takes one sample per frame, so fill[i] is the fill after frame i + 1.
    for (int frame = 1; frame <= 18; ++frame) {
        world.Frames(1);
        fill.push_back(bar.FG->fillAmount());
    }
    for (int i = 1; i < 11; ++i) EXPECT_GT(fill[i], fill[i - 1]) << "frame " << i + 1;
    EXPECT_GT(fill[10], 0.99f) << "nearly full at frame 11";
    // Index 11 is frame 12, or 0.2 s. The path is 0.4 + 0.2 = 0.6 long in 0.3 s, so the part up to
    // full gets two thirds of the time.
    EXPECT_LT(fill[11], 0.05f) << "wrapped at 0.2 s";
    for (int i = 12; i < 18; ++i) EXPECT_GT(fill[i], fill[i - 1]) << "frame " << i + 1;
    // One frame before the end the fill is still short of its target; the last frame lands on it
    // exactly.
    EXPECT_LT(fill[16], 0.2f);
    EXPECT_FLOAT_EQ(fill[17], 0.2f);
    EXPECT_FALSE(bar.isAnimating());
}

TEST_F(UIWidgetTest, ABarMovesStraightToItsValueWhenRisingOrReversed) {
    // The drop from 0.8 to 0.3 passes reverse, which makes the bar go straight down instead of
    // wrapping through full. The last case has no distance to cover and must stay put.
    const struct {
        float from, to;
        bool reverse;
    } cases[] = {{0.2f, 0.8f, false}, {0.8f, 0.3f, true}, {0.5f, 0.5f, false}};
    for (const auto& c : cases) {
        UIProgressBar& bar = FillBar(c.from);
        bar.SetValue(c.to, c.reverse);
        world.Frames(9);  // 0.15 s: past halfway (the ease slows at the end), never beyond
        const float mid = bar.FG->fillAmount();
        // For 0.2 to 0.8 this asks for a move of at least 0.3. With equal ends both bounds come
        // down to a move of zero.
        EXPECT_GE(std::abs(mid - c.from), 0.5f * std::abs(c.to - c.from)) << c.from << " → " << c.to;
        EXPECT_LE(std::abs(mid - c.from), std::abs(c.to - c.from) + 1e-6f);
        world.Frames(9);
        EXPECT_FLOAT_EQ(bar.FG->fillAmount(), c.to);
    }
}

TEST_F(UIWidgetTest, SetValueFromAnOldValueJumpsThereFirst) {
    UIProgressBar& bar = FillBar(0.9f);
    // With two floats the first is the old value and the second the target. From 0.1 the bar rises
    // to 0.5, whereas from 0.9 it would have had to drop.
    bar.SetValue(0.1f, 0.5f);
    EXPECT_FLOAT_EQ(bar.FG->fillAmount(), 0.1f) << "no wrap from 0.9: the bar jumped to 0.1";
    world.Frames(18);
    EXPECT_FLOAT_EQ(bar.FG->fillAmount(), 0.5f);
}

TEST_F(UIWidgetTest, ASlicedBarResizesItsForegroundAsAShareOfTheBackground) {
    GameObject& object = GameObject::Create("Bar");
    auto& bar = object.AddComponent<UIProgressBar>();
    bar.Sliced = true;
    GameObject& bg = Child("BG", object);
    engine::RectTransform::Of(bg).sizeDelta = {500.0f, 40.0f};
    bar.BG = &bg.AddComponent<engine::Image>();
    GameObject& fg = Child("FG", object);
    engine::RectTransform& fgRect = engine::RectTransform::Of(fg);
    // A foreground of zero width makes the bar start out empty.
    fgRect.sizeDelta = {0.0f, 40.0f};
    bar.FG = &fg.AddComponent<engine::Image>();

    bar.SetValue(0.5f);
    world.Frames(18);
    // Half of the background's 500 units.
    EXPECT_FLOAT_EQ(fgRect.sizeDelta.x, 250.0f);
    EXPECT_FLOAT_EQ(bar.shown(), 0.5f);
    EXPECT_FLOAT_EQ(bar.FG->fillAmount(), 1.0f) << "sliced bars leave the fill alone";

    bar.SetValue(0.25f);  // wraps: 0.5 to full, then 0.25: 0.2 s, then 0.1 s
    // Stops one frame before the wrap, when the foreground is almost as wide as the background.
    world.Frames(11);
    EXPECT_GT(fgRect.sizeDelta.x, 490.0f);
    world.Frames(1);
    // Just after the wrap the width is below 5% of 500.
    EXPECT_LT(fgRect.sizeDelta.x, 25.0f);
    world.Frames(6);
    // 18 frames after the call the width is 0.25 * 500 = 125.
    EXPECT_FLOAT_EQ(fgRect.sizeDelta.x, 125.0f);
}

TEST_F(UIWidgetTest, TheThumbRidesTheFillEdgeAndHidesNearFull) {
    UIProgressBar& bar = FillBar(0.25f);
    GameObject& thumb = Child("Thumb", bar.gameObject());
    // The odd height shows that the thumb is moved along x only.
    thumb.transform().SetLocalPosition({0.0f, 7.0f, 0.0f});
    bar.Thumb = &thumb.AddComponent<engine::Image>();
    world.Frames(1);
    // The foreground is 400 wide around its centre, so its left edge is at -200 and a quarter fill
    // ends at -100.
    EXPECT_FLOAT_EQ(thumb.transform().localPosition().x, 0.25f * 400.0f - 200.0f);
    EXPECT_FLOAT_EQ(thumb.transform().localPosition().y, 7.0f);
    // The fill is set directly, without SetValue, so the thumb has to follow what is drawn and not
    // the stored value.
    bar.FG->SetFillAmount(0.97f);
    world.Frames(1);
    EXPECT_FALSE(thumb.activeSelf());
    bar.FG->SetFillAmount(0.5f);
    world.Frames(1);
    EXPECT_TRUE(thumb.activeSelf());
    // Half of 400 less 200 puts the thumb back in the middle.
    EXPECT_FLOAT_EQ(thumb.transform().localPosition().x, 0.0f);
}

TEST_F(UIWidgetTest, TheTypewriterAddsAWordEveryThirdOfASecondForThreeWordsInOneAndAHalf) {
    GameObject& object = GameObject::Create("Speech");
    auto& label = object.AddComponent<UILabel>();
    label.unityText = &object.AddComponent<engine::Text>();
    auto& writer = object.AddComponent<UITypeWriter>();
    writer.Label = &label;
    writer.Init("eat grow win", 1.5f);

    writer.StartEffect();
    // The first word appears in StartEffect itself. Partial text carries a leading space, which is
    // gone once the full text is in place.
    EXPECT_EQ(label.unityText->text(), " eat");
    EXPECT_FALSE(writer.IsFinished);
    // One frame short of the 20 that make 1/3 s, so the second word must not be there yet.
    world.Frames(19);
    EXPECT_EQ(label.text(), " eat");
    world.Frames(1);  // 1/3 s
    EXPECT_EQ(label.text(), " eat grow");
    world.Frames(19);
    EXPECT_FALSE(writer.IsFinished);
    world.Frames(1);  // 2/3 s
    EXPECT_EQ(label.text(), "eat grow win");
    EXPECT_TRUE(writer.IsFinished);
    // The repeating call has to stop with the last word, or it would keep running on a finished
    // text.
    EXPECT_FALSE(writer.IsInvoking("AddCharacter"));

    // A duration of zero skips the word by word effect: the whole text is written in StartEffect.
    // The same writer is reused, so Init must also clear the finished run.
    writer.Init("instant", 0.0f);
    writer.StartEffect();
    EXPECT_EQ(label.text(), "instant");
    EXPECT_TRUE(writer.IsFinished);
}

TEST_F(UIWidgetTest, ATypewriterSetToAutoStartBeginsWhenFirstActive) {
    GameObject& object = GameObject::Create("Speech");
    auto& label = object.AddComponent<UILabel>();
    auto& writer = object.AddComponent<UITypeWriter>();
    writer.Label = &label;
    writer.AutoStart = true;
    // Text and duration are set before the first frame; StartEffect is not called here, so the
    // first word can only come from AutoStart.
    writer.Init("hello there", 1.0f);
    world.Frames(1);
    EXPECT_EQ(label.text(), " hello");
}

TEST_F(UIWidgetTest, SelectingAToggleOfAScalingGroupShrinksTheOthers) {
    for (bool scaleDiff : {true, false}) {
        auto& group = GameObject::Create("Tabs").AddComponent<UIToggleGroup>();
        group.ScaleDiff = scaleDiff;
        auto& heard = GameObject::Create("Heard").AddComponent<Heard>();
        std::vector<UIToggle*> toggles;
        for (const char* name : {"Hats", "Wings", "Pets"}) {
            auto& toggle = Child(name, group.gameObject()).AddComponent<UIToggle>();
            toggle.group = &group;
            toggle.toggleObj = {&Child("Mark", toggle.gameObject())};
            // All three toggles report to one counter, so an event from an unselected toggle would
            // push it above 1.
            toggle.OnToggleEvent.AddListener(engine::Bind<&Heard::Toggled>(&heard));
            // The link goes both ways: the toggle names its group, and the group's list is what
            // holds the other toggles.
            group.listToggle.push_back(&toggle);
            toggles.push_back(&toggle);
        }
        toggles[1]->Select();
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(scaleDiff);
            const bool on = i == 1;
            EXPECT_EQ(toggles[i]->toggleObj[0]->activeSelf(), on);
            // With ScaleDiff on, the first and third toggles shrink to 0.8 and the selected one
            // stays at 1. With it off, all three stay at 1.
            EXPECT_FLOAT_EQ(toggles[i]->transform().localScale().x, on || !scaleDiff ? 1.0f : 0.8f);
            EXPECT_FLOAT_EQ(toggles[i]->transform().localScale().y, on || !scaleDiff ? 1.0f : 0.8f);
        }
        EXPECT_EQ(heard.toggles, 1) << "only the selected one raises its event";
    }
}

TEST_F(UIWidgetTest, AnOnOffSwitchShowsItsLayersAndTellsOnlyWhenAsked) {
    GameObject& object = GameObject::Create("Music");
    auto& button = object.AddComponent<OnOffToggleButton>();
    button.onLayer = &Child("On", object);
    button.offLayer = &Child("Off", object);
    auto& heard = GameObject::Create("Heard").AddComponent<Heard>();
    button.StateUpdated.AddListener(engine::Bind<&Heard::State>(&heard));

    // The state goes on, off and on again without a notification; the second argument of SetValue
    // is what silences the middle call.
    button.SetValueWithoutNotify(true);
    button.SetValue(false, false);
    button.SetValueWithoutNotify(true);
    EXPECT_TRUE(heard.states.empty());
    EXPECT_TRUE(button.IsOn());
    EXPECT_TRUE(button.onLayer->activeSelf());
    EXPECT_FALSE(button.offLayer->activeSelf());

    // Both calls do notify: the first reports false, then the toggle from off reports true.
    button.SetIsOn(false);
    button.Toggle();
    EXPECT_EQ(heard.states, (std::vector<bool>{false, true}));

    // Turning the object off clears StateUpdated's listeners, so anyone who wants events after a
    // reactivation has to subscribe again.
    object.SetActive(false);
    object.SetActive(true);
    button.Toggle();
    EXPECT_EQ(heard.states.size(), 2u) << "disabling dropped the subscribers";
    // The toggle still works without listeners, and exactly one of the two layers is showing.
    EXPECT_FALSE(button.offLayer->activeSelf() == button.onLayer->activeSelf());
}

TEST_F(UIWidgetTest, AClickOnTheSwitchFlipsIt) {
    engine::Input& input = engine::Input::Install(world.engine());
    engine::UIModule::Install(world.engine());
    GameObject& canvas = GameObject::Create("Canvas");
    canvas.AddComponent<engine::Canvas>();
    GameObject& object = Child("Haptics", canvas);
    // Anchored at the middle of the canvas, so a pointer at the screen's centre lands on it.
    engine::RectTransform::Of(object).SetAnchored({0.5f, 0.5f}, {0.0f, 0.0f}, {300.0f, 300.0f});
    object.AddComponent<engine::Image>();
    auto& button = object.AddComponent<OnOffToggleButton>();
    world.Frames(1);

    const engine::Vector2 centre{360.0f, 640.0f};  // the headless screen's middle
    // Press and release use the same pointer id and position in separate frames, which together
    // make one click.
    input.PointerDown(1, centre);
    world.Frames(1);
    input.PointerUp(1, centre);
    world.Frames(1);
    // No layers were assigned to this switch, so flipping must also work without them.
    EXPECT_TRUE(button.IsOn());
}

TEST_F(UIWidgetTest, TheButtonDelayerRevealsItsButtonsOnceItsTimeHasPassed) {
    GameObject& layer = GameObject::Create("Bonus");
    // Kept inactive during setup, so the first activation already sees the button list and the
    // delay.
    layer.SetActive(false);
    GameObject& skip = Child("Skip", layer);
    auto& delayer = layer.AddComponent<ButtonDelayer>();
    delayer.buttons = {&skip};
    delayer.time = 0.5f;

    layer.SetActive(true);
    // No frame has run yet: the button is hidden by the activation itself.
    EXPECT_FALSE(skip.activeSelf());
    world.RunFor(0.45f);
    EXPECT_FALSE(skip.activeSelf());
    // 0.55 s in total, past the 0.5 s delay; the check before it was at 0.45 s.
    world.RunFor(0.1f);
    EXPECT_TRUE(skip.activeSelf());

    layer.SetActive(false);
    layer.SetActive(true);
    EXPECT_FALSE(skip.activeSelf()) << "each activation starts over";
    EXPECT_FLOAT_EQ(delayer.timer, 0.0f);
}

TEST_F(UIWidgetTest, ALabelWritesBothTextsAndTakesTheRichOnesColour) {
    GameObject& object = GameObject::Create("Coins");
    // The object stays off until both texts have their colours, because the label takes its own
    // colour when it becomes active.
    object.SetActive(false);
    auto& label = object.AddComponent<UILabel>();
    label.unityText = &Child("Plain", object).AddComponent<engine::Text>();
    label.tmpText = &Child("Rich", object).AddComponent<engine::Text>();
    label.unityText->color = engine::Color::red;
    label.tmpText->color = engine::Color::green;
    object.SetActive(true);
    // The two texts start with different colours, so green proves which one the label took.
    EXPECT_EQ(label.color(), engine::Color::green);

    label.SetText("120");
    label.SetColor(engine::Color::blue);
    for (engine::Text* text : {label.unityText.get(), label.tmpText.get()}) {
        EXPECT_EQ(text->text(), "120");
        EXPECT_EQ(text->color, engine::Color::blue);
    }
    // Hide turns off the text components and Show turns them on again; the checks are on enabled,
    // not on the game object.
    label.Hide();
    EXPECT_FALSE(label.unityText->enabled());
    EXPECT_FALSE(label.tmpText->enabled());
    label.Show();
    EXPECT_TRUE(label.tmpText->enabled());
}

TEST_F(UIWidgetTest, ShowSpriteShowsThePictureOfTheKindOrHides) {
    GameObject& object = GameObject::Create("Grown");
    auto& show = object.AddComponent<ShowSprite>();
    GameObject& image = Child("Icon", object);
    show.showSpriteImg = &image.AddComponent<engine::Image>();
    show.legSprites = {{0xF001, engine::Color::red}, {0xF002, engine::Color::blue}};

    // The index counts from 0, so 1 picks the second entry, with both its icon and its colour.
    show.SetLegSprite(1);
    EXPECT_TRUE(image.activeSelf());
    EXPECT_EQ(show.showSpriteImg->iconCodepoint, 0xF002u);
    EXPECT_EQ(show.showSpriteImg->color, engine::Color::blue);
    // A negative index means no picture, so the image is hidden; the next valid index must bring
    // it back.
    show.SetLegSprite(-1);
    EXPECT_FALSE(image.activeSelf());
    show.SetLegSprite(0);
    EXPECT_TRUE(image.activeSelf());
    // Index 3 lies outside an empty list: the image is hidden and a single error is logged.
    show.SetArmSprite(3);  // no arm pictures at all
    EXPECT_FALSE(image.activeSelf());
    EXPECT_EQ(world.logs().Count(engine::LogLevel::Error, "arm picture"), 1);
}
