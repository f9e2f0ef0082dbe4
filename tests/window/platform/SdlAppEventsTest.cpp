/*
 * Checks the two steps from an SDL event to the game's components: AppSignalOf sorts the event
 * into a signal, and ApplyAppSignal passes that signal to the engine, which calls the components'
 * pause and focus hooks. The first step needs no engine; the second is watched through a component
 * that writes down what it is told.
 */
#include "engine/platform/sdl/SdlAppEvents.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::AppSignal;

// Window events share one type and differ in their own code, so both are set for the mapping to
// tell them apart.
SDL_Event Window(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    e.window.windowID = 1;
    return e;
}

SDL_Event Of(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    return e;
}

// What the engine told the components, in order.
class Heard : public engine::Component {
public:
    // Both kinds of call go into one list, so their order relative to each other can be compared.
    std::vector<std::string> calls;
    void OnApplicationPause(bool paused) override { calls.push_back(paused ? "pause" : "resume"); }
    void OnApplicationFocus(bool focused) override { calls.push_back(focused ? "focus" : "blur"); }
};

TEST(SdlAppEventsTest, MapsFocusMinimiseAndBackgroundToTheEnginesSignals) {
    struct Case {
        const char* what;
        SDL_Event event;
        AppSignal signal;
    };
    // SDL reports a move to or from the background in two events. If both halves were mapped, the
    // game would be told twice, so one of each pair gives None.
    const Case cases[] = {
        {"focus lost", Window(SDL_WINDOWEVENT_FOCUS_LOST), AppSignal::FocusLost},
        {"focus gained", Window(SDL_WINDOWEVENT_FOCUS_GAINED), AppSignal::FocusGained},
        {"minimised", Window(SDL_WINDOWEVENT_MINIMIZED), AppSignal::Pause},
        {"restored", Window(SDL_WINDOWEVENT_RESTORED), AppSignal::Resume},
        {"entering the background", Of(SDL_APP_WILLENTERBACKGROUND), AppSignal::Pause},
        {"back in the foreground", Of(SDL_APP_DIDENTERFOREGROUND), AppSignal::Resume},
        // Near misses: the other half of each pair, and window events that are not lifecycle.
        {"entered the background", Of(SDL_APP_DIDENTERBACKGROUND), AppSignal::None},
        {"entering the foreground", Of(SDL_APP_WILLENTERFOREGROUND), AppSignal::None},
        {"resized", Window(SDL_WINDOWEVENT_RESIZED), AppSignal::None},
        {"hidden", Window(SDL_WINDOWEVENT_HIDDEN), AppSignal::None},
        {"mouse left", Window(SDL_WINDOWEVENT_LEAVE), AppSignal::None},
        {"a key", Of(SDL_KEYDOWN), AppSignal::None},
        {"quit", Of(SDL_QUIT), AppSignal::None},
    };
    for (const Case& c : cases) EXPECT_EQ(engine::AppSignalOf(c.event), c.signal) << c.what;
}

TEST(SdlAppEventsTest, TellsTheEngineWhatEachSignalMeans) {
    testsupport::TestWorld world;
    Heard& heard = engine::GameObject::Create("Heard").AddComponent<Heard>();
    world.Frames(1);  // only started components hear the app's notifications
    for (AppSignal s : {AppSignal::FocusLost, AppSignal::Pause, AppSignal::Resume, AppSignal::FocusGained})
        EXPECT_TRUE(engine::ApplyAppSignal(s, world.engine()));
    // None returns false and adds nothing to the calls compared below.
    EXPECT_FALSE(engine::ApplyAppSignal(AppSignal::None, world.engine()));
    EXPECT_EQ(heard.calls, (std::vector<std::string>{"blur", "pause", "resume", "focus"}));
}

}  // namespace
