#pragma once
// Shared set-up of the runner's tests: a fresh engine with physics and input,
// the game manager and the run's state machine, the runner built from its
// template (default tuning) with the level's start and fight points, recorders
// standing in for the play screen and analytics, and a log of every game event
// posted. SetUp lets the first frame run (every Start) and then clears the
// recorders, so a test sees only what it causes.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Delegate.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/object/GameObject.h"
#include "engine/object/Template.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/time/Time.h"
#include "game/content/PlayerTemplate.h"
#include "game/content/Tuning.h"
#include "game/core/CoreServices.h"
#include "game/core/EventDispatcherExtension.h"
#include "game/core/GameManager.h"
#include "game/flow/GameController.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerHud.h"
#include "tests/support/TestWorld.h"

namespace playertest {

using ovorun::EventParam;
using ovorun::GameEvent;
using ovorun::GameState;

// The play screen's side of the runner: every call, as text ("Hp 27", "Part Leg 3",
// "Power Body: 3|Hands: 3|Legs: 3|Head: 3", "KeyLayer").
struct HudRecorder : ovorun::PlayerHud {
    std::vector<std::string> calls;

    void ShowKeyLayer() override { calls.push_back("KeyLayer"); }
    void SetPartSprite(Part part, int type) override {
        static constexpr const char* names[] = {"Leg", "Arm", "Body", "Head"};
        calls.push_back(std::string("Part ") + names[static_cast<int>(part)] + " " + std::to_string(type));
    }
    void UpdatePlayerHp(int hp) override { calls.push_back("Hp " + std::to_string(hp)); }
    void SetPowerLabels(std::string_view body, std::string_view hands, std::string_view legs,
                        std::string_view head) override {
        calls.push_back("Power " + std::string(body) + "|" + std::string(hands) + "|" + std::string(legs) +
                        "|" + std::string(head));
    }
};

struct AnalyticsRecorder : ovorun::AnalyticsLog {
    std::vector<std::string> events;  // "name|parameter|value"
    void LogEvent(std::string_view name, std::string_view param, std::string_view value) override {
        events.push_back(std::string(name) + "|" + std::string(param) + "|" + std::string(value));
    }
};

struct Posted {
    GameEvent id;
    EventParam param;
    float time;  // scaled seconds when it was posted
};

// Hears every game event from its creation on (so no post finds no listener).
class EventLog : public engine::Component {
public:
    void Awake() override { ListenAll(std::make_integer_sequence<int, ovorun::kGameEventCount>{}); }

    int Count(GameEvent id) const {
        int n = 0;
        for (const Posted& p : posted) n += p.id == id;
        return n;
    }
    // The last post of `id`, or null.
    const Posted* Last(GameEvent id) const {
        for (auto it = posted.rbegin(); it != posted.rend(); ++it)
            if (it->id == id) return &*it;
        return nullptr;
    }
    std::vector<GameEvent> Ids() const {
        std::vector<GameEvent> ids;
        for (const Posted& p : posted) ids.push_back(p.id);
        return ids;
    }

    std::vector<Posted> posted;

private:
    template <GameEvent Id>
    void On(const EventParam& param) {
        posted.push_back({Id, param, engine::Time::time()});
    }
    template <int... I>
    void ListenAll(std::integer_sequence<int, I...>) {
        (ovorun::RegisterListener(this, static_cast<GameEvent>(I),
                                  engine::Bind<&EventLog::On<static_cast<GameEvent>(I)>>(this)),
         ...);
    }
};

class PlayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Build();
        world.Frames(1);  // every Start; the controller enters PrePlay
        Clear();
    }

    // Everything but the first frame: the player's Start has not run yet.
    void Build() {
        engine::Engine& e = world.engine();
        e.AddModule(std::make_unique<engine::PhysicsWorld>());
        engine::Input::Install(e);
        e.Provide<ovorun::AnalyticsLog>(&analytics);
        e.Provide<ovorun::PlayerHud>(&hud);

        gm = &engine::GameObject::Create("GameManager").AddComponent<ovorun::GameManager>();
        log = &engine::GameObject::Create("EventLog").AddComponent<EventLog>();
        gc = &engine::GameObject::Create("GameController").AddComponent<ovorun::GameController>();

        startPos = &engine::GameObject::Create("StartPos").transform();
        startPos->SetPositionAndRotation({3.0f, 0.0f, 50.0f}, engine::Quat::Euler(0.0f, 90.0f, 0.0f));
        fightPosition = &engine::GameObject::Create("FightPosition").transform();
        fightPosition->SetPosition({1.0f, 0.0f, 200.0f});

        root = &engine::Instantiate(ovorun::PlayerTemplate(ovorun::Tuning{}, {*startPos, *fightPosition}));
        wrapper = &root->transform();
        player = root->GetComponentInChildren<ovorun::PlayerController>();
        ASSERT_NE(player, nullptr);
    }

    void Clear() {
        log->posted.clear();
        hud.calls.clear();
        analytics.events.clear();
        world.logs().Clear();
    }

    void SetState(GameState state) { ovorun::GameController::Instance()->TransitionState(state); }
    void Post(GameEvent id, const EventParam& param = {}) { ovorun::PostEvent(nullptr, id, param); }

    engine::Animator& Creature() { return *player->characterAnimator; }
    engine::Animator& Egg() { return *player->_eggAnim; }
    engine::Transform& Model() { return player->character->transform(); }

    // Declared before the world so they outlive every object that may call them.
    HudRecorder hud;
    AnalyticsRecorder analytics;
    testsupport::TestWorld world;

    ovorun::GameManager* gm = nullptr;
    ovorun::GameController* gc = nullptr;
    EventLog* log = nullptr;
    engine::Transform* startPos = nullptr;
    engine::Transform* fightPosition = nullptr;
    engine::GameObject* root = nullptr;  // the wrapper
    engine::Transform* wrapper = nullptr;
    ovorun::PlayerController* player = nullptr;
};

}  // namespace playertest
