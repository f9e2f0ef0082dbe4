/*
 * Runs a popup panel's in and out animations on a simulated clock and checks the positions, scale,
 * alpha and completion counts they produce. A test registers a template built from a PanelLook,
 * shows or closes the panel, then advances time with world.RunFor and reads the panel's root.
 * Loops reuse one panel id, so each pass clears gui->initiedPanels before it asks for the panel
 * again.
 */
#include <gtest/gtest.h>

#include "engine/time/Time.h"
#include "tests/game/ui/PanelFixture.h"

using namespace uitest;
using engine::Vector3;
using AnimIn = UIPanel::ANIM_IN;
using AnimOut = UIPanel::ANIM_OUT;

namespace {

// The headless screen in canvas units (the reference resolution).
constexpr float kW = 1080.0f, kH = 1920.0f;

void ExpectNear(const Vector3& actual, const Vector3& expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 0.01f) << what;
    EXPECT_NEAR(actual.y, expected.y, 0.01f) << what;
    EXPECT_NEAR(actual.z, expected.z, 0.01f) << what;
}

class UIPanelAnimTest : public GUIManagerTest {
protected:
    // Templates pile up when this is called in a loop: each call appends another one for the same
    // id and removes none.
    TestPanel* ShowWith(PanelLook look) {
        gui->Prefabs.Instances.push_back(MakeTemplate(UI_PANEL::PopupGift, look));
        return Show(UI_PANEL::PopupGift);
    }
};

}  // namespace

TEST_F(UIPanelAnimTest, EachInAnimationStartsAwayWaitsItsDelayAndCompletesOnce) {
    // A slide starts one full screen away, so FROM_TOP begins at y = 1920 and FROM_LEFT at x =
    // -1080. Alpha starts at 0 for all six kinds.
    const struct {
        AnimIn kind;
        Vector3 position;
        float scale, alpha;
    } cases[] = {
        {AnimIn::FROM_TOP, {0, kH, 0}, 1.0f, 0.0f},   {AnimIn::FROM_BOT, {0, -kH, 0}, 1.0f, 0.0f},
        {AnimIn::FROM_LEFT, {-kW, 0, 0}, 1.0f, 0.0f}, {AnimIn::FROM_RIGHT, {kW, 0, 0}, 1.0f, 0.0f},
        {AnimIn::FADE_ALPHA, {0, 0, 0}, 1.0f, 0.0f},  {AnimIn::FROM_SCALE, {0, 0, 0}, 0.94f, 0.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        gui->initiedPanels.clear();
        TestPanel* panel = ShowWith({.in = c.kind, .inTime = 0.4f, .delayIn = 0.2f});
        engine::Transform& root = panel->Root->transform();
        world.RunFor(0.15f);  // still inside the delay
        ExpectNear(root.localPosition(), c.position, "start position");
        EXPECT_NEAR(root.localScale().x, c.scale, 1e-4f);
        EXPECT_NEAR(panel->RootGraphic->alpha(), c.alpha, 1e-4f);
        EXPECT_EQ(panel->animInCompletes, 0);

        // Now 0.65 s in, past the 0.2 s delay plus the 0.4 s animation.
        world.RunFor(0.5f);
        EXPECT_EQ(panel->animInCompletes, 1);
        ExpectNear(root.localPosition(), {0, 0, 0}, "end position");
        EXPECT_FLOAT_EQ(root.localScale().x, 1.0f);
        EXPECT_FLOAT_EQ(panel->RootGraphic->alpha(), 1.0f);
        // Extra time after the end would expose a completion that is reported twice.
        world.RunFor(0.5f);
        EXPECT_EQ(panel->animInCompletes, 1);
    }
}

TEST_F(UIPanelAnimTest, EachOutAnimationEndsWhereItShouldThenHidesThePanel) {
    // Leaving panels travel only a quarter of the screen: 480 units vertically, 270 horizontally.
    const struct {
        AnimOut kind;
        Vector3 position;
        float scale;
    } cases[] = {
        {AnimOut::TO_TOP, {0, 0.25f * kH, 0}, 1.0f},   {AnimOut::TO_BOT, {0, -0.25f * kH, 0}, 1.0f},
        {AnimOut::TO_LEFT, {-0.25f * kW, 0, 0}, 1.0f}, {AnimOut::TO_RIGHT, {0.25f * kW, 0, 0}, 1.0f},
        {AnimOut::FADE_ALPHA, {0, 0, 0}, 1.0f},        {AnimOut::TO_SCALE, {0, 0, 0}, 0.94f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        gui->initiedPanels.clear();
        TestPanel* panel = ShowWith({.out = c.kind, .outTime = 0.4f});
        panel->Close();
        EXPECT_TRUE(panel->isClosing());
        EXPECT_TRUE(gui->showingPopups.empty()) << "dismissed at once, hidden later";
        // 0.3 s is three quarters of outTime. A slide or scale must have faded out by now, while
        // the plain fade spans the whole 0.4 s and may have up to 0.1 left.
        world.RunFor(0.3f);
        EXPECT_TRUE(panel->shown());
        EXPECT_NEAR(panel->RootGraphic->alpha(), 0.0f, c.kind == AnimOut::FADE_ALPHA ? 0.1f : 0.01f)
            << "slides and scales fade in three quarters of the time";

        world.RunFor(0.15f);
        EXPECT_FALSE(panel->shown());
        EXPECT_FALSE(panel->isClosing());
        EXPECT_EQ(panel->animOutCompletes, 1);
        ExpectNear(panel->Root->transform().localPosition(), c.position, "end position");
        EXPECT_FLOAT_EQ(panel->Root->transform().localScale().x, c.scale);
    }
}

TEST_F(UIPanelAnimTest, ShowingAClosingPanelAgainStopsItsOutAnimation) {
    TestPanel* panel =
        ShowWith({.in = AnimIn::FROM_BOT, .out = AnimOut::TO_TOP, .inTime = 0.3f, .outTime = 0.4f});
    // Longer than the 0.3 s in animation, so the first completion is counted before the close.
    world.RunFor(0.5f);
    panel->Close();
    world.RunFor(0.2f);
    Show(UI_PANEL::PopupGift);
    // Long enough for the interrupted out animation to finish and be counted if it were still
    // running.
    world.RunFor(1.0f);
    EXPECT_TRUE(panel->shown());
    EXPECT_EQ(panel->animOutCompletes, 0);
    // One completion for each of the two shows.
    EXPECT_EQ(panel->animInCompletes, 2);
    ExpectNear(panel->Root->transform().localPosition(), {0, 0, 0}, "back in place");
    EXPECT_FLOAT_EQ(panel->RootGraphic->alpha(), 1.0f);
}

TEST_F(UIPanelAnimTest, UnscaledPanelsAnimateWhileTheGameIsPaused) {
    for (bool unscaled : {true, false}) {
        gui->initiedPanels.clear();
        gui->Prefabs.Instances.push_back(MakeTemplate(UI_PANEL::PopupGift, {.in = AnimIn::FROM_BOT}));
        auto* panel = gui->NewPanelAs<TestPanel>(UI_PANEL::PopupGift);
        // Set between creation and OnAppear, so the choice is in place when the animation starts.
        panel->unscaleTime = unscaled;
        engine::Time::SetTimeScale(0.0f);
        panel->OnAppear();
        world.RunFor(0.6f);
        // The time scale is global, so it goes back to 1 before the next pass.
        engine::Time::SetTimeScale(1.0f);
        EXPECT_EQ(panel->animInCompletes, unscaled ? 1 : 0) << unscaled;
    }
}

TEST_F(UIPanelAnimTest, AFadeOutWithoutAGroupHidesAtOnceAndSaysWhy) {
    // With no RootGraphic there is no alpha to fade, so Close hides the panel in the same call and
    // logs one error.
    TestPanel* panel = ShowWith({.out = AnimOut::FADE_ALPHA, .withGraphic = false});
    panel->Close();
    EXPECT_FALSE(panel->shown());
    EXPECT_EQ(world.logs().Count(engine::LogLevel::Error, "RootGraphic"), 1);
}
