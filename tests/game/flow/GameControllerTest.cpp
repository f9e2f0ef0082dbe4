/*
 * Drives a GameController inside the flow fixture's world and checks what it posts, plays and
 * reports when buttons, gameplay events, taps or direct TransitionState calls reach it. State
 * changes are read back from the static CurrentState and from the fixture's log, which is cleared
 * before a step so that only its own posts count. Rate prompts and level reports land in the
 * fixture's services recorder, and haptics in a recording service. Transitions, buttons and posted
 * events are checked at once, while taps and the rate prompt need world frames to run before they
 * show.
 */
#include "game/flow/GameController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <memory>

#include "engine/camera/Camera.h"
#include "engine/input/Input.h"
#include "engine/input/TouchScript.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"
#include "engine/services/Haptics.h"
#include "engine/store/KeyValueStore.h"
#include "game/core/Database.h"
#include "game/core/PvDebug.h"
#include "tests/game/flow/FlowFixture.h"

using namespace ovorun;
using flowtest::FlowTest;
using States = std::vector<GameState>;

namespace {

// The button test walks this list, so a GameState value added to the enum has to be added here
// too, or it would go untried without notice.
constexpr GameState kAllStates[] = {GameState::None,     GameState::ViewEgg,   GameState::PrePlay,
                                    GameState::Play,     GameState::BreakEgg,  GameState::Evolve,
                                    GameState::Fighting, GameState::EndFight,  GameState::GameOver,
                                    GameState::Win,      GameState::Transition};

class GameControllerTest : public FlowTest {
protected:
    // The static_cast is unchecked: it relies on the world's Haptics service being a
    // RecordingHaptics, and providing another implementation would make the call undefined.
    engine::RecordingHaptics& Haptics() {
        return *static_cast<engine::RecordingHaptics*>(world.engine().Service<engine::Haptics>());
    }
    // Copies the list before clearing it, so each call returns only what was played since the
    // previous one.
    std::vector<engine::HapticKind> TakeHaptics() {
        std::vector<engine::HapticKind> played = Haptics().played();
        Haptics().Clear();
        return played;
    }

    // Starting the controller already posts PrePlay, so the log is emptied here and tests can
    // count from zero.
    GameController& StartController() {
        GameController& gc = Make<GameController>("GameController");
        log->posted.clear();
        return gc;
    }
};

TEST_F(GameControllerTest, StartsInPrePlayAndNoneChangesNothing) {
    GameController::CurrentState = GameState::Win;  // left over from an earlier engine
    GameController& gc = Make<GameController>("GameController");
    EXPECT_EQ(log->States(), States{GameState::PrePlay}) << "Awake reset the state, Start entered PrePlay";

    gc.TransitionState(GameState::Play);
    // None must be ignored entirely: the state stays Play and the log ends with two entries, not
    // three.
    gc.TransitionState(GameState::None);
    EXPECT_EQ(GameController::CurrentState, GameState::Play);
    EXPECT_EQ(log->States(), (States{GameState::PrePlay, GameState::Play}));
    EXPECT_EQ(world.Errors(), 0);
}

TEST_F(GameControllerTest, ButtonsActOnlyFromTheirState) {
    struct Button {
        const char* name;
        // A pointer to member lets one loop press all the buttons; each acts in its from state
        // alone.
        void (GameController::*press)();
        GameState from;
        GameState to;
    };
    const Button buttons[] = {
        {"Play", &GameController::Play, GameState::PrePlay, GameState::Play},
        {"Continue", &GameController::Continue, GameState::GameOver, GameState::Play},
        {"Fighting", &GameController::Fighting, GameState::GameOver, GameState::Fighting}};
    GameController& gc = StartController();
    for (const Button& b : buttons) {
        for (GameState state : kAllStates) {
            SCOPED_TRACE(std::string(b.name) + " in " + std::string(ToString(state)));
            // Written directly because TransitionState would run the entry effects of the state
            // and would do nothing for None.
            GameController::CurrentState = state;
            log->posted.clear();
            (gc.*b.press)();
            // Pressing Play in PrePlay must give Play and a log of just Play; pressing it in Win
            // must leave Win and an empty log. Three buttons in eleven states make 33 such pairs.
            const bool allowed = state == b.from;
            EXPECT_EQ(GameController::CurrentState, allowed ? b.to : state);
            EXPECT_EQ(log->States(), allowed ? States{b.to} : States{});
        }
    }
}

TEST_F(GameControllerTest, GameplayEventsMoveToTheirStateWhateverTheStateAndPayload) {
    struct Case {
        GameEvent event;
        GameState to;
    };
    const Case cases[] = {{GameEvent::TriggerEndpoint, GameState::BreakEgg},
                          {GameEvent::EndFight, GameState::EndFight},
                          {GameEvent::StartFight, GameState::Fighting},
                          {GameEvent::GetBonus, GameState::Win},
                          {GameEvent::FinishBreakEggOrFinishGame, GameState::Transition},
                          {GameEvent::GameOver, GameState::GameOver},
                          {GameEvent::LoadSceneFinished, GameState::PrePlay},
                          {GameEvent::FinishBreakEgg, GameState::Evolve}};
    StartController();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(ToString(c.event)));
        // No case leads to None, so starting there makes the change visible in each one.
        GameController::CurrentState = GameState::None;
        log->posted.clear();
        // The same int payload goes with every event, and it must not sway the target state.
        Post(c.event, EventParam(3));
        EXPECT_EQ(GameController::CurrentState, c.to);
        EXPECT_EQ(log->States(), States{c.to});
    }
    // StartFight occurs once in the table, so the whole loop must leave exactly one record with
    // this text, and that is checked only where PvDebug is enabled.
    if (PvDebug::enabled) {
        const auto& records = world.logs().Records();
        EXPECT_EQ(std::count_if(records.begin(), records.end(),
                                [](const engine::LogRecord& r) { return r.text == "[Ovorun] F"; }),
                  1)
            << "a fight start is logged";
    }
}

// Reads the prompt count late in the frame that entered PrePlay.
class LateProbe : public engine::Component {
public:
    // seen starts at -1, so only the first LateUpdate stores the count and later frames cannot
    // overwrite it.
    void LateUpdate() override {
        if (seen < 0) seen = services->shows;
    }
    flowtest::ServiceRecorder* services = nullptr;
    int seen = -1;
};

TEST_F(GameControllerTest, OnARatingLevelThePromptOpensAtTheEndOfTheFrameThatEnteredPrePlay) {
    gm->Data.User.Level = 7;
    engine::GameObject& object = engine::GameObject::Create("GameController");
    object.AddComponent<GameController>();
    // The probe joins the same object before any frame has run, so its first LateUpdate falls in
    // the frame whose Start enters PrePlay.
    LateProbe& probe = object.AddComponent<LateProbe>();
    probe.services = &services;

    world.Frames(1);  // Start enters PrePlay
    EXPECT_EQ(GameController::CurrentState, GameState::PrePlay);
    EXPECT_EQ(probe.seen, 0) << "not before the frame has ended";
    // The probe still read 0 in LateUpdate, yet the count is 1 when that single frame returns, so
    // the prompt opens between those two points.
    EXPECT_EQ(services.shows, 1);
    world.Frames(3);
    EXPECT_EQ(services.shows, 1) << "once per PrePlay";
}

TEST_F(GameControllerTest, ThePromptComesOnlyOnRatingLevelsUntilThePlayerHasRated) {
    struct Case {
        int level;
        bool rated;
        int shows;
    };
    GameController& gc = StartController();
    // Level 12 prompts and level 8 does not. Level 7 prompts in the test above, so its 0 here can
    // only come from the rated flag.
    for (const Case c : {Case{12, false, 1}, Case{8, false, 0}, Case{7, true, 0}}) {
        SCOPED_TRACE("level " + std::to_string(c.level) + (c.rated ? " rated" : ""));
        gm->Data.User.Level = c.level;
        gm->Data.User.Rated = c.rated;
        services.shows = 0;
        gc.TransitionState(GameState::PrePlay);
        // The transition alone must not open the prompt; the count may rise only once frames run.
        EXPECT_EQ(services.shows, 0);
        world.Frames(2);
        EXPECT_EQ(services.shows, c.shows);
    }
}

TEST_F(GameControllerTest, EnteringPrePlayFoldsTheSavesOfTheLastRunIntoTheStoreFile) {
    GameController& gc = StartController();
    engine::KeyValueStore& store = *world.engine().store();
    ASSERT_TRUE(store.Flush());  // the start's own save and fold are done
    // Four saves, at levels 2 to 5, give the write-ahead log something to hold; the last one,
    // level 5, is what the load at the end must return.
    for (int level = 2; level < 6; ++level) {
        gm->Data.User.Level = level;
        ASSERT_TRUE(Database::SaveData());
    }
    ASSERT_TRUE(store.Flush());
    const std::filesystem::path wal = store.file().string() + "-wal";
    // Without data in the log before the transition, the size of 0 checked afterwards would prove
    // nothing.
    ASSERT_GT(std::filesystem::file_size(wal), 0u);
    gc.TransitionState(GameState::PrePlay);
    ASSERT_TRUE(store.Flush());  // the fold runs on the store's writer thread
    EXPECT_EQ(std::filesystem::file_size(wal), 0u) << "the log is folded in and truncated";
    EXPECT_EQ(Database::Load(*world.engine().store())->User.Level, 5);
}

TEST_F(GameControllerTest, LosingAndWinningReportTheLevel) {
    GameController& gc = StartController();
    gm->Data.User.Level = 3;
    gc.TransitionState(GameState::GameOver);
    gm->Data.User.Level = 12;
    gc.TransitionState(GameState::Win);
    // Play adds no report, so the list must hold just the loss with level 3 and the win with level
    // 12, each with the level set at the time of its transition.
    gc.TransitionState(GameState::Play);
    EXPECT_EQ(services.events, (std::vector<std::string>{"lose_level|level|3", "win_level|level|12"}));
}

TEST_F(GameControllerTest, EnteringTheCurrentStateAgainIsCarriedOutInFull) {
    GameController& gc = StartController();
    gc.TransitionState(GameState::GameOver);
    // A repeat is not filtered out: it posts the state again and reports the lost level a second
    // time.
    gc.TransitionState(GameState::GameOver);
    EXPECT_EQ(log->States(), (States{GameState::GameOver, GameState::GameOver}));
    EXPECT_EQ(services.events.size(), 2u);
}

TEST_F(GameControllerTest, OnlyTheFirstTapOnTheEggStartsTheBeaterButEveryTapIsFelt) {
    engine::Input& input = engine::Input::Install(world.engine());
    GameController& gc = StartController();
    gc.TransitionState(GameState::BreakEgg);
    log->posted.clear();
    engine::TouchScript taps(input);
    // The taps are scripted for frames 1, 4, 7, 10, 13 and 16, so the drag at 20 is the seventh
    // touch and all of them fit into the 30 frames run below.
    for (int i = 0; i < 6; ++i) taps.Tap(1 + 3 * i, {200.0f, 300.0f});
    taps.Drag(20, {10.0f, 10.0f}, {80.0f, 10.0f}, 4);  // one more touch: only its first frame counts

    world.Frames(30);
    EXPECT_EQ(log->Count(GameEvent::EggBeater), 1);
    EXPECT_TRUE(gc.isStartBreakEgg);
    // Six taps and one drag make seven light haptics, although the beater was started once.
    EXPECT_EQ(TakeHaptics(), std::vector<engine::HapticKind>(7, engine::HapticKind::LightImpact));

    // Going through PrePlay and back into BreakEgg lets a tap start the beater again. The log is
    // not cleared in between, so the count goes from 1 to 2.
    gc.TransitionState(GameState::PrePlay);
    gc.TransitionState(GameState::BreakEgg);
    // The script's frame has moved on with the frames already run, so the new tap is placed
    // relative to it.
    taps.Tap(taps.frame() + 1, {200.0f, 300.0f});
    world.Frames(2);
    EXPECT_EQ(log->Count(GameEvent::EggBeater), 2) << "a new run breaks a new egg";
}

TEST_F(GameControllerTest, TapsOutsideBreakEggDoNotBreakIt) {
    engine::Input& input = engine::Input::Install(world.engine());
    StartController();
    engine::TouchScript taps(input);
    // The controller is still in PrePlay, so this tap must neither post EggBeater nor play a
    // haptic.
    taps.Tap(1, {200.0f, 300.0f});
    world.Frames(3);
    EXPECT_EQ(log->Count(GameEvent::EggBeater), 0);
    EXPECT_TRUE(Haptics().played().empty());
}

TEST_F(GameControllerTest, ViewingTheEggATapOnItFocusesItWithAMediumHaptic) {
    struct Case {
        const char* name;
        const char* tag;
        bool onTarget;
        bool focuses;
    };
    const Case cases[] = {{"the egg", "Egg", true, true},
                          {"another object", "Rock", true, false},
                          {"empty sky", "Egg", false, false}};
    // The tap has to hit the target's collider, which needs a physics world; the other tap tests
    // do not add one.
    world.engine().AddModule(std::make_unique<engine::PhysicsWorld>());
    engine::Input& input = engine::Input::Install(world.engine());
    GameController& gc = StartController();
    // The camera is created after the controller has started, so a reference found at start could
    // not be this one; the check on cameraMain depends on that order.
    engine::GameObject& eye = engine::GameObject::Create("Main Camera");
    eye.SetTag(engine::Camera::kMainCameraTag);
    eye.transform().SetPosition({0.0f, 1.0f, -10.0f});
    engine::Camera& camera = eye.AddComponent<engine::Camera>();
    engine::GameObject& target = engine::GameObject::Create("Target");
    target.transform().SetPosition({0.5f, 1.5f, 0.0f});
    target.AddComponent<engine::SphereCollider>(0.5f);

    gc.TransitionState(GameState::ViewEgg);
    ASSERT_EQ(gc.cameraMain.get(), &camera) << "the camera is looked up again on entering ViewEgg";
    engine::TouchScript taps(input);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        target.SetTag(c.tag);
        log->posted.clear();
        TakeHaptics();
        // Projects the target to the screen so that the tap lands on it. The empty sky case keeps
        // the Egg tag but taps (5, 5), which shows that the tag alone is not enough.
        const engine::Vector3 onScreen = camera.WorldToScreenPoint(target.transform().position());
        taps.Tap(taps.frame() + 1,
                 c.onTarget ? engine::Vector2(onScreen.x, onScreen.y) : engine::Vector2(5.0f, 5.0f));
        world.Frames(3);

        if (c.focuses) {
            ASSERT_EQ(log->Count(GameEvent::FocusEgg), 1);
            // The event has to carry the transform of the object that was hit.
            EXPECT_EQ(log->posted[0].param.AsTransform().get(), &target.transform());
            EXPECT_EQ(TakeHaptics(), std::vector<engine::HapticKind>{engine::HapticKind::MediumImpact});
        } else {
            EXPECT_EQ(log->Count(GameEvent::FocusEgg), 0);
            EXPECT_TRUE(TakeHaptics().empty());
        }
    }
    EXPECT_EQ(world.Errors(), 0);
}

}  // namespace
