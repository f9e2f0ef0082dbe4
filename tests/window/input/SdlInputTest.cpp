/*
 * Feeds hand-made SDL events to the translator and reads the result back through the engine's
 * static Input calls. Handle answers true when it took an event and false when it left it alone.
 * What it took is read after world.Frames has run a frame, so a test feeds first, steps the world
 * and then checks. Key mapping and stick scaling are static functions, tested on their own without
 * a world.
 */
#include "engine/platform/sdl/SdlInput.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::Input;
using engine::KeyCode;
using engine::SdlInput;
using engine::TouchPhase;
using engine::Vector2;

// Width and height differ, so a swap of the axes shows in the expected positions.
constexpr int kWidth = 100;
constexpr int kHeight = 200;

// The last argument is the mouse's id; SDL_TOUCH_MOUSEID marks an event that SDL made from a
// touch.
SDL_Event MouseButton(Uint32 type, Uint8 button, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    e.button.which = which;
    return e;
}

SDL_Event MouseMotion(int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    e.motion.which = which;
    return e;
}

// x and y are fractions of the window from 0 to 1, as SDL reports fingers, unlike the pixels of
// the mouse events.
SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 3;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// A non-zero repeat marks a press that comes from the key being held down.
SDL_Event Key(Uint32 type, SDL_Keycode key, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = key;
    e.key.repeat = repeat;
    return e;
}

SDL_Event Axis(Uint8 axis, Sint16 value) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.axis = axis;
    e.caxis.value = value;
    return e;
}

SDL_Event Button(Uint32 type, Uint8 button) {
    SDL_Event e{};
    e.type = type;
    e.cbutton.button = button;
    return e;
}

// The order of the members matters: Input is installed into the world's engine, so world has to be
// built first.
class SdlInputTest : public ::testing::Test {
protected:
    bool Feed(const SDL_Event& e) { return sdl.Handle(e, input, kWidth, kHeight); }

    testsupport::TestWorld world;
    Input& input = Input::Install(world.engine());
    SdlInput sdl;
};

TEST_F(SdlInputTest, MouseButtonZeroIsTouchZeroWithYFlipped) {
    EXPECT_TRUE(Feed(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 20)));
    world.Frames(1);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    // SDL counts y down from the top, the engine up from the bottom: 200 - 1 - 20 = 179. Row 0
    // becomes 199 further down.
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(10.0f, 179.0f));
    EXPECT_TRUE(Input::GetMouseButtonDown(0));

    EXPECT_TRUE(Feed(MouseMotion(30, 0)));
    EXPECT_TRUE(Feed(MouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 30, 0)));
    world.Frames(1);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::mousePosition(), Vector2(30.0f, 199.0f));
}

TEST_F(SdlInputTest, MouseButtonsMapLeftRightMiddle) {
    struct Case {
        Uint8 sdlButton;
        int button;
    };
    for (const Case c : {Case{SDL_BUTTON_LEFT, 0}, {SDL_BUTTON_RIGHT, 1}, {SDL_BUTTON_MIDDLE, 2}})
        EXPECT_TRUE(Feed(MouseButton(SDL_MOUSEBUTTONDOWN, c.sdlButton, 1, 1)));
    EXPECT_FALSE(Feed(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_X1, 1, 1)));
    world.Frames(1);
    for (int button = 0; button < Input::kMouseButtons; ++button) EXPECT_TRUE(Input::GetMouseButton(button));
}

// SDL can report a touch a second time as a mouse event. Taking both would turn one finger into
// two touches, so the copy must leave touches, buttons and mouse position as they were.
TEST_F(SdlInputTest, SdlsMouseCopyOfATouchIsIgnored) {
    EXPECT_FALSE(Feed(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 20, SDL_TOUCH_MOUSEID)));
    EXPECT_FALSE(Feed(MouseMotion(40, 40, SDL_TOUCH_MOUSEID)));
    world.Frames(1);
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::mousePosition(), Vector2(0.0f));
}

// SDL's finger ids can be large and in no order, so a finger gets the lowest free small number
// instead. Id 0 is the mouse button's touch, which is why fingers start from 1.
TEST_F(SdlInputTest, FingersGetSmallIdsFromOneThatAreFreedOnUp) {
    EXPECT_TRUE(Feed(Finger(SDL_FINGERDOWN, 9001, 0.25f, 0.25f)));
    EXPECT_TRUE(Feed(Finger(SDL_FINGERDOWN, 42, 0.5f, 1.0f)));
    world.Frames(1);
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 1);
    // x is 0.25 x 100 = 25 and y is 200 - 0.25 x 200 = 150. There is no extra -1 as for the mouse,
    // so a finger at 1.0 lands on 0.
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(25.0f, 150.0f));
    EXPECT_EQ(Input::GetTouch(1).fingerId, 2);
    EXPECT_EQ(Input::GetTouch(1).position, Vector2(50.0f, 0.0f));

    EXPECT_TRUE(Feed(Finger(SDL_FINGERMOTION, 42, 0.5f, 0.5f)));
    EXPECT_TRUE(Feed(Finger(SDL_FINGERUP, 9001, 0.25f, 0.25f)));
    EXPECT_FALSE(Feed(Finger(SDL_FINGERUP, 7, 0.0f, 0.0f)));  // never went down
    world.Frames(1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(1).position, Vector2(50.0f, 100.0f));

    // Finger 9001 has been lifted, so the newcomer takes over id 1, but it is listed after finger
    // 42, which is still down.
    EXPECT_TRUE(Feed(Finger(SDL_FINGERDOWN, 5, 0.0f, 0.0f)));
    world.Frames(1);
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
}

TEST(SdlInputKeys, MapsTheGamesKeysOnly) {
    struct Case {
        SDL_Keycode sdlKey;
        KeyCode key;
    };
    // The last three rows must give None: an unused letter, and the right shift and F2 as near
    // neighbours of mapped keys.
    const Case cases[] = {
        {SDLK_LEFT, KeyCode::LeftArrow},
        {SDLK_RIGHT, KeyCode::RightArrow},
        {SDLK_UP, KeyCode::UpArrow},
        {SDLK_DOWN, KeyCode::DownArrow},
        {SDLK_a, KeyCode::A},
        {SDLK_d, KeyCode::D},
        {SDLK_s, KeyCode::S},
        {SDLK_w, KeyCode::W},
        {SDLK_p, KeyCode::P},
        {SDLK_SPACE, KeyCode::Space},
        {SDLK_ESCAPE, KeyCode::Escape},
        {SDLK_RETURN, KeyCode::Return},
        {SDLK_BACKSPACE, KeyCode::Backspace},
        {SDLK_TAB, KeyCode::Tab},
        {SDLK_LSHIFT, KeyCode::LeftShift},
        {SDLK_F1, KeyCode::F1},
        {SDLK_F11, KeyCode::F11},
        {SDLK_q, KeyCode::None},
        {SDLK_RSHIFT, KeyCode::None},
        {SDLK_F2, KeyCode::None},
    };
    for (const Case& c : cases) EXPECT_EQ(SdlInput::MapKey(c.sdlKey), c.key) << SDL_GetKeyName(c.sdlKey);
}

TEST_F(SdlInputTest, KeysAreFedButRepeatsAndUnmappedKeysAreNot) {
    EXPECT_TRUE(Feed(Key(SDL_KEYDOWN, SDLK_SPACE)));
    EXPECT_FALSE(Feed(Key(SDL_KEYDOWN, SDLK_q)));
    world.Frames(1);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));

    // A repeat after the release must not press the key again.
    EXPECT_TRUE(Feed(Key(SDL_KEYUP, SDLK_SPACE)));
    EXPECT_FALSE(Feed(Key(SDL_KEYDOWN, SDLK_SPACE, 1)));
    world.Frames(1);
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
    world.Frames(1);
    EXPECT_FALSE(Input::GetKey(KeyCode::Space));
}

TEST(SdlInputStick, DeadZoneIsRemovedAndTheRestStretchedToFullTravel) {
    struct Case {
        Sint16 raw;
        float value;
    };
    // The numbers fit a dead zone of 0.15 of full travel. 4915 / 32767 is just under it and gives
    // 0; 16384 / 32767 is about 0.5, and (0.5 - 0.15) / 0.85 is about 0.412. Stretching the rest
    // this way avoids a jump at the zone's edge and still reaches 1 at the end.
    for (const Case c : {Case{0, 0.0f},
                         {4915, 0.0f},
                         {-4915, 0.0f},
                         {16384, 0.41179f},
                         {-16384, -0.41179f},
                         {32767, 1.0f},
                         {-32768, -1.0f}})
        EXPECT_NEAR(SdlInput::StickValue(c.raw), c.value, 1e-4f) << c.raw;
}

// SDL's vertical axis is negative when the stick is pushed up, so the sign is turned over: -32768
// gives Vertical +1. The right stick is not taken.
TEST_F(SdlInputTest, LeftStickFeedsTheAxesWithUpPositive) {
    EXPECT_TRUE(Feed(Axis(SDL_CONTROLLER_AXIS_LEFTX, 32767)));
    EXPECT_TRUE(Feed(Axis(SDL_CONTROLLER_AXIS_LEFTY, -32768)));
    EXPECT_FALSE(Feed(Axis(SDL_CONTROLLER_AXIS_RIGHTX, 32767)));
    world.Frames(1);
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), 1.0f);
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Vertical"), 1.0f);

    // A value in the dead zone still has to be passed on, as 0, or the axis would keep its last
    // 1.0.
    Feed(Axis(SDL_CONTROLLER_AXIS_LEFTX, -3000));  // inside the dead zone
    Feed(Axis(SDL_CONTROLLER_AXIS_LEFTY, 32767));
    world.Frames(1);
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), 0.0f);
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Vertical"), -1.0f);
}

// Buttons arrive as key presses, so code that reads these keys also answers to a controller. The
// guide button maps to no key and is refused.
TEST_F(SdlInputTest, ControllerButtonsPressKeys) {
    struct Case {
        Uint8 button;
        KeyCode key;
    };
    const Case cases[] = {{SDL_CONTROLLER_BUTTON_A, KeyCode::Space},
                          {SDL_CONTROLLER_BUTTON_DPAD_LEFT, KeyCode::LeftArrow},
                          {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, KeyCode::RightArrow}};
    for (const Case& c : cases) EXPECT_TRUE(Feed(Button(SDL_CONTROLLERBUTTONDOWN, c.button)));
    EXPECT_FALSE(Feed(Button(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_GUIDE)));
    world.Frames(1);
    for (const Case& c : cases) EXPECT_TRUE(Input::GetKeyDown(c.key));

    for (const Case& c : cases) Feed(Button(SDL_CONTROLLERBUTTONUP, c.button));
    world.Frames(1);
    for (const Case& c : cases) EXPECT_TRUE(Input::GetKeyUp(c.key));
}

}  // namespace
