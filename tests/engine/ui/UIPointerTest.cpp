/*
 * Puts fingers on small interface trees and checks who hears of it. A press first finds the
 * front-most element that catches it, then goes to the nearest handler at or above that element.
 * If no element catches it, it belongs to the game, as a touch, a steering axis or a press on a
 * collider. Points are pixels with y up from the bottom left, one pixel to a canvas unit. Input
 * given between frames shows its effect once the world steps, so gestures advance frame by frame,
 * and a tree gets one frame of layout before its first touch.
 */
#include <functional>

#include "engine/camera/Camera.h"
#include "engine/input/TouchAxisControl.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ScrollRect.h"
#include "tests/engine/ui/UIFixture.h"

namespace uitest {
namespace {

// Asks the hit test alone, without a press. A miss becomes "-", so a table can hold it in the same
// column as an element's name.
std::string NameAt(UIModule& ui, Vector2 at) {
    GameObject* hit = ui.ElementAt(at);
    return hit ? hit->name() : "-";
}

}  // namespace

TEST(UIPointerOrder, ThePressGoesToTheFrontMostElementThatCatchesIt) {
    struct Case {
        const char* name;
        std::function<void(UIWorld&)> build;
        Vector2 at;
        const char* expected;
    };
    const Vector2 centre{540, 960};
    const Case cases[] = {
        {"a higher canvas order is in front, whatever the creation order",
         [](UIWorld& w) {
             w.Box("Front", w.MakeCanvas("High", 5));
             w.Box("Back", w.MakeCanvas("Low", 1));
         },
         centre, "Front"},
        {"a nested canvas that overrides sorting is in front of the canvases below its order",
         [](UIWorld& w) {
             GameObject& panel = w.Element("Panel", w.MakeCanvas("Low", 0), {0, 0}, {400, 400});
             GameObject& nested = GameObject::Create("Popup", &panel.transform());
             RectTransform::Of(nested).SetStretch();
             Canvas& canvas = nested.AddComponent<Canvas>();
             // With the override, 10 is weighed directly against Middle's 5 and wins. Without it,
             // as in the next case, the nested canvas sorts with its root at 0 and its own 10
             // counts for nothing against Middle.
             canvas.overrideSorting = true;
             canvas.sortingOrder = 10;
             w.Box("Nested", nested);
             w.Box("Middle", w.MakeCanvas("Middle", 5));
         },
         centre, "Nested"},
        {"... and behind them without the override",
         [](UIWorld& w) {
             GameObject& panel = w.Element("Panel", w.MakeCanvas("Low", 0), {0, 0}, {400, 400});
             GameObject& nested = GameObject::Create("Popup", &panel.transform());
             RectTransform::Of(nested).SetStretch();
             nested.AddComponent<Canvas>().sortingOrder = 10;
             w.Box("Nested", nested);
             w.Box("Middle", w.MakeCanvas("Middle", 5));
         },
         centre, "Middle"},
        {"a later sibling is in front",
         [](UIWorld& w) {
             GameObject& c = w.MakeCanvas();
             w.Box("First", c);
             w.Box("Second", c);
         },
         centre, "Second"},
        {"moving a sibling first sends it behind",
         [](UIWorld& w) {
             GameObject& c = w.MakeCanvas();
             w.Box("First", c);
             w.Box("Second", c).transform().SetAsFirstSibling();
         },
         centre, "First"},
        {"a child is in front of its parent",
         [](UIWorld& w) {
             w.Box("Child", w.Box("Parent", w.MakeCanvas(), {0, 0}, {400, 400}));
         },
         centre, "Child"},
        {"outside the child, the parent",
         [](UIWorld& w) {
             // Child reaches 50 from the centre and Parent 200, so a point 150 to the right lies
             // on Parent alone.
             w.Box("Child", w.Box("Parent", w.MakeCanvas(), {0, 0}, {400, 400}));
         },
         {540 + 150, 960},
         "Parent"},
        {"a graphic that is no raycast target lets the press through",
         [](UIWorld& w) {
             GameObject& c = w.MakeCanvas();
             w.Box("Back", c);
             w.Box("Label", c).GetComponent<Image>()->raycastTarget = false;
         },
         centre, "Back"},
        {"a group that does not block raycasts lets its whole subtree through",
         [](UIWorld& w) {
             GameObject& c = w.MakeCanvas();
             w.Box("Back", c);
             GameObject& panel = w.Element("Panel", c, {0, 0}, {400, 400});
             panel.AddComponent<CanvasGroup>().blocksRaycasts = false;
             // Row has neither a graphic nor a group, so Panel's setting has to reach past a plain
             // element to get to Inside.
             w.Box("Inside", w.Element("Row", panel));
         },
         centre, "Back"},
        {"... down to the game when nothing is behind",
         [](UIWorld& w) {
             w.Box("Overlay", w.MakeCanvas()).AddComponent<CanvasGroup>().blocksRaycasts = false;
         },
         centre, "-"},
        {"a group ignoring its parents catches again",
         [](UIWorld& w) {
             GameObject& c = w.MakeCanvas();
             GameObject& panel = w.Element("Panel", c, {0, 0}, {400, 400});
             panel.AddComponent<CanvasGroup>().blocksRaycasts = false;
             GameObject& popup = w.Box("Popup", panel);
             // Ignoring its parents cuts Popup off from Panel's blocksRaycasts = false and leaves
             // its own group's default, which blocks.
             popup.AddComponent<CanvasGroup>().ignoreParentGroups = true;
         },
         centre, "Popup"},
        {"a transparent group still catches (only blocksRaycasts lets through)",
         [](UIWorld& w) { w.Box("Faded", w.MakeCanvas()).AddComponent<CanvasGroup>().SetAlpha(0.0f); },
         centre, "Faded"},
        {"an inactive element catches nothing",
         [](UIWorld& w) {
             GameObject& c = w.MakeCanvas();
             w.Box("Back", c);
             w.Box("Closed", c).SetActive(false);
         },
         centre, "Back"},
        {"a masked child is not pressed outside its mask",
         [](UIWorld& w) {
             GameObject& view = w.Element("View", w.MakeCanvas(), {0, 0}, {200, 200});
             view.AddComponent<RectMask>();
             // The test point at 1075 is within Row but past the mask. View has no graphic of its
             // own to catch the press, so the answer is a miss rather than View.
             w.Box("Row", view, {0, 80}, {200, 100});  // from 990 to 1090; the view ends at 1060
         },
         {540, 1075},
         "-"},
        {"... and is pressed inside it",
         [](UIWorld& w) {
             GameObject& view = w.Element("View", w.MakeCanvas(), {0, 0}, {200, 200});
             view.AddComponent<RectMask>();
             w.Box("Row", view, {0, 80}, {200, 100});
         },
         {540, 1040},
         "Row"},
        {"a turned element is hit inside its turned rect only",
         [](UIWorld& w) {
             // The half diagonal is about 70.7. At (45, 45) the distances add up to 90, which is
             // outside the diamond, although the point is inside both the unturned square and the
             // upright box around the turned one.
             w.Box("Diamond", w.MakeCanvas(), {0, 0}, {100, 100}).transform().SetLocalEulerAngles({0, 0, 45});
         },
         {540 + 45, 960 + 45},
         "-"},
        {"... such as on its turned corner",
         [](UIWorld& w) {
             // 68 is beyond the unturned half width of 50 but short of the corner at 70.7, so a
             // check against the unturned rect would miss it.
             w.Box("Diamond", w.MakeCanvas(), {0, 0}, {100, 100}).transform().SetLocalEulerAngles({0, 0, 45});
         },
         {540 + 68, 960},
         "Diamond"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UIWorld w;
        c.build(w);
        w.world.Frames(1);
        EXPECT_EQ(NameAt(*w.ui, c.at), c.expected);
    }
}

TEST_F(UITest, APressGoesDownUpAndClicksOnlyWhenReleasedOverItsElement) {
    struct Case {
        const char* name;
        bool drags;
        bool interactable;
        std::function<void(UIWorld&, Vector2 centre)> play;
        // Events in the order PointerLog joins them. When a press on a handler that accepts drags
        // passes the threshold, the handler gets up before begin and no click at the end, even
        // though the 40 pixel drag stops inside the box's half height of 50.
        const char* events;
    };
    // The wobble of (8, 5) is about 9.4 pixels long and does not count as a drag. The slide of 300
    // lifts far outside the box's half width of 50, so up comes without a click.
    const Case cases[] = {
        {"a tap", false, true, [](UIWorld& w, Vector2 at) { w.Tap(at); }, "down up click"},
        {"a wobble under the drag threshold", false, true,
         [](UIWorld& w, Vector2 at) { w.Drag(at, at + Vector2(8, 5), 2); }, "down up click"},
        {"a slide off before lifting", false, true,
         [](UIWorld& w, Vector2 at) { w.Drag(at, at + Vector2(300, 0)); }, "down up"},
        {"a slide away and back, without a drag handler", false, true,
         [](UIWorld& w, Vector2 at) {
             // Played by hand, since Drag lifts where its last move ended. Leaving the element
             // does not spoil the click when nothing takes the drag: what counts is where the
             // finger lifts.
             w.input->PointerDown(0, at);
             w.world.Frames(1);
             w.input->PointerMove(0, at + Vector2(300, 0));
             w.world.Frames(1);
             w.input->PointerUp(0, at);
             w.world.Frames(1);
         },
         "down up click"},
        {"a drag of a handler that drags", true, true,
         [](UIWorld& w, Vector2 at) { w.Drag(at, at + Vector2(0, 40)); }, "down up begin drag* end"},
        {"canceled by the system", false, true,
         [](UIWorld& w, Vector2 at) {
             w.input->PointerDown(0, at);
             w.world.Frames(1);
             // The finger is still over the box, yet a cancel sends up and no click.
             w.input->PointerCancel(0);
             w.world.Frames(2);
         },
         "down up"},
        {"not interactable: caught, but told nothing", false, false,
         [](UIWorld& w, Vector2 at) { w.Tap(at); }, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UIWorld w;
        GameObject& box = w.Box("Box", w.MakeCanvas(), {0, 0}, {100, 100});
        PointerLog& log = box.AddComponent<PointerLog>();
        log.drags = c.drags;
        log.interactable = c.interactable;
        w.world.Frames(1);
        c.play(w, {540, 960});
        EXPECT_EQ(log.text, c.events);
    }
}

TEST_F(UITest, ThePressGoesToTheNearestHandlerAtOrAboveTheElementHit) {
    GameObject& canvas = MakeCanvas();
    GameObject& button = Box("Button", canvas, {0, 0}, {300, 120});
    PointerLog& log = button.AddComponent<PointerLog>();
    Box("Icon", button, {-100, 0}, {60, 60});  // a child graphic drawn over the button
    world.Frames(1);
    // (440, 960) is on Icon, which has no handler, so the press climbs to its parent's log.
    Tap({540 - 100, 960});
    EXPECT_EQ(log.text, "down up click");
    EXPECT_EQ(log.lastPosition, Vector2(440, 960));  // canvas units; one unit is one pixel here
}

TEST_F(UITest, AFingerOnAnElementIsTheInterfacesUntilItLifts) {
    GameObject& canvas = MakeCanvas();
    Button& button = Box("Play", canvas, {0, -600}, {400, 200}).AddComponent<Button>();
    // Drives the Horizontal axis from the touches the game is given, so a finger held by the
    // interface leaves it at 0.
    GameObject::Create("Steering").AddComponent<TouchAxisControl>("Horizontal", 0.01f);
    world.Frames(1);
    struct Case {
        const char* name;
        Vector2 from;
        int gameTouches;  // while the finger is down
        bool steers;
    };
    const Case cases[] = {
        {"down on the button", {540, 360}, 0, false},
        {"down on nothing", {540, 1500}, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        input->PointerDown(0, c.from);
        world.Frames(1);
        EXPECT_EQ(Input::touchCount(), c.gameTouches);
        float steering = 0.0f;
        for (int i = 1; i <= 3; ++i) {
            input->PointerMove(0, c.from + Vector2(60.0f * static_cast<float>(i), 0));
            world.Frames(1);
            EXPECT_EQ(Input::touchCount(), c.gameTouches);
            steering += std::abs(Input::GetAxisRaw("Horizontal"));
        }
        input->PointerUp(0, c.from + Vector2(180, 0));
        world.Frames(1);
        EXPECT_EQ(Input::touchCount(), c.gameTouches);  // the Ended frame too
        EXPECT_EQ(steering > 0.0f, c.steers);
        // Both cases share one world and finger 0, so this frame lets the ended touch go before
        // the next press.
        world.Frames(1);
    }
    (void)button;
}

TEST_F(UITest, ADragThatStartsOnAButtonNeitherClicksNorSteers) {
    GameObject& canvas = MakeCanvas();
    Button& button = Box("Play", canvas, {0, 0}, {300, 150}).AddComponent<Button>();
    int clicks = 0;
    struct Counter {
        int* n;
        void Count() { ++*n; }
    } counter{&clicks};
    // The listener is bound to the address of counter, which therefore has to outlive the clicks
    // made below.
    button.onClick.AddListener(Bind<&Counter::Count>(&counter));
    GameObject::Create("Steering").AddComponent<TouchAxisControl>("Horizontal", 0.01f);
    world.Frames(1);

    float steering = 0.0f;
    input->PointerDown(0, {540, 960});
    world.Frames(1);
    // The button ends at x = 690, so from the second move, at x = 740, the finger is off it. The
    // claim made by the press still holds and the axis stays at 0.
    for (int i = 1; i <= 5; ++i) {
        input->PointerMove(0, {540.0f + 100.0f * static_cast<float>(i), 960});
        world.Frames(1);
        steering += std::abs(Input::GetAxisRaw("Horizontal"));
    }
    input->PointerUp(0, {1040, 960});
    world.Frames(2);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(steering, 0.0f);
    EXPECT_FALSE(button.isPressed());

    Tap({540, 960});
    EXPECT_EQ(clicks, 1);
}

TEST_F(UITest, TheGameKeepsItsOwnFingersInOrderBesideAClaimedOne) {
    Box("Button", MakeCanvas(), {0, 0}, {200, 200});
    world.Frames(1);
    input->PointerDown(3, {540, 960});   // on the button
    input->PointerDown(7, {100, 1800});  // on nothing
    world.Frames(1);
    // The claimed finger is left out and the list closes up, so finger 7 sits at index 0 although
    // finger 3 went down first. The raw count still has both.
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 7);
    EXPECT_EQ(input->rawTouchCount(), 2);
    EXPECT_TRUE(input->IsClaimed(3));
    EXPECT_FALSE(input->IsClaimed(7));
}

TEST_F(UITest, AHandlerDestroyedMidPressIsToldNothingMore) {
    GameObject& canvas = MakeCanvas();
    GameObject& box = Box("Box", canvas);
    PointerLog& log = box.AddComponent<PointerLog>();
    log.drags = true;
    world.Frames(1);
    input->PointerDown(0, {540, 960});
    world.Frames(1);
    EXPECT_EQ(log.text, "down");
    // log belongs to box and must not be read from here on. The claim stays with the finger rather
    // than the handler, so destroying the box does not hand the touch to the game halfway through.
    Destroy(box);
    for (int i = 1; i <= 3; ++i) {
        input->PointerMove(0, {540.0f, 960.0f + 30.0f * static_cast<float>(i)});
        world.Frames(1);
        EXPECT_EQ(Input::touchCount(), 0);  // still the interface's
    }
    input->PointerUp(0, {540, 1050});
    world.Frames(2);
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_EQ(world.Errors(), 0);
}

namespace {

// Counts calls of Component's own OnPointerDown, the one without event data, which is how a press
// on a collider arrives. PointerHandler's version takes a PointerEventData.
class PressCounter final : public Component {
public:
    int presses = 0;
    void OnPointerDown() override { ++presses; }
};

}  // namespace

TEST_F(UITest, APressOnNoElementReachesTheColliderUnderIt) {
    MakeSceneCamera();
    GameObject& crate = GameObject::Create("Crate");
    crate.AddComponent<BoxCollider>(Vector3(2.0f));
    PressCounter& counter = crate.AddComponent<PressCounter>();
    GameObject& canvas = MakeCanvas();
    GameObject& button = Box("Button", canvas, {0, 0}, {200, 200});
    world.Frames(1);

    struct Case {
        const char* name;
        Vector2 at;
        // A running total, since the cases share one counter: the third case expects 1 because its
        // miss adds nothing.
        int presses;
    };
    const Case cases[] = {
        {"on the crate, under a button", {540, 960}, 0},
        {"on the crate, beside the button", {540 + 150, 960}, 1},
        {"beside the crate", {60, 200}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Tap(c.at);
        EXPECT_EQ(counter.presses, c.presses);
    }
    // Same point as in the first case: with the button inactive the press goes through to the
    // crate and the total rises from 1 to 2.
    button.SetActive(false);
    world.Frames(1);
    Tap({540, 960});
    EXPECT_EQ(counter.presses, 2);
}

TEST_F(UITest, AScrollViewTakesADragThatStartsOnAButtonInIt) {
    GameObject& canvas = MakeCanvas();
    GameObject& view = Element("View", canvas, {0, 0}, {400, 400});
    ScrollRect& scroll = view.AddComponent<ScrollRect>();
    view.AddComponent<Image>();
    GameObject& content = GameObject::Create("Content", &view.transform());
    RectTransform& crt = RectTransform::Of(content);
    // Anchored along the view's top edge with its pivot at the top, the content is as wide as the
    // view and hangs 1200 down, 800 more than the view shows. That surplus is what can be
    // scrolled.
    crt.anchorMin = {0, 1};
    crt.anchorMax = {1, 1};
    crt.pivot = {0.5f, 1};
    crt.sizeDelta = {0, 1200};
    scroll.content = crt;
    GameObject& item = Box("Item", content);
    RectTransform::Of(item).SetAnchored({0.5f, 1}, {0, -50}, {300, 100});
    PointerLog& log = item.AddComponent<PointerLog>();
    world.Frames(1);
    const Vector2 onItem{540, 960 + 200 - 50};
    ASSERT_EQ(NameAt(*ui, onItem), "Item");
    Drag(onItem, onItem + Vector2(0, 200), 5);
    // The item's handler refuses drags, so the ScrollRect above it takes over. The item is told up
    // and gets no click.
    EXPECT_EQ(log.text, "down up");
    // Dragging up moves the content up. Asking for more than 150 of the 200 units leaves room for
    // travel before the drag began.
    EXPECT_GT(crt.anchoredPosition.y, 150.0f);
}

}  // namespace uitest
