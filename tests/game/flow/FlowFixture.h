#pragma once
// Shared set-up of the flow tests: a fresh engine with a game manager (the
// saved level, the haptic setting), recorders standing in for analytics and
// the rating popup, and a listener that keeps every flow event posted.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Delegate.h"
#include "engine/object/GameObject.h"
#include "game/core/CoreServices.h"
#include "game/core/EventDispatcherExtension.h"
#include "game/core/GameManager.h"
#include "tests/support/TestWorld.h"

namespace flowtest {

using ovorun::EventParam;
using ovorun::GameEvent;

struct ServiceRecorder : ovorun::AnalyticsLog, ovorun::RatePrompt {
    std::vector<std::string> events;  // "name|parameter|value"
    int shows = 0;

    void LogEvent(std::string_view name, std::string_view param, std::string_view value) override {
        events.push_back(std::string(name) + "|" + std::string(param) + "|" + std::string(value));
    }
    void Show() override { ++shows; }
};

struct Posted {
    GameEvent id;
    EventParam param;
};

// Listens to the events the flow classes post, from its creation on.
class EventLog : public engine::Component {
public:
    void Awake() override {
        Listen<GameEvent::TransitionState>();
        Listen<GameEvent::EggBeater>();
        Listen<GameEvent::FocusEgg>();
        Listen<GameEvent::LoadSceneFinished>();
    }

    std::vector<ovorun::GameState> States() const {
        std::vector<ovorun::GameState> states;
        for (const Posted& p : posted)
            if (p.id == GameEvent::TransitionState) states.push_back(p.param.AsState());
        return states;
    }
    int Count(GameEvent id) const {
        int n = 0;
        for (const Posted& p : posted) n += p.id == id;
        return n;
    }

    std::vector<Posted> posted;

private:
    template <GameEvent Id>
    void On(const EventParam& param) {
        posted.push_back({Id, param});
    }
    template <GameEvent Id>
    void Listen() {
        ovorun::RegisterListener(this, Id, engine::Bind<&EventLog::On<Id>>(this));
    }
};

class FlowTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.engine().Provide<ovorun::AnalyticsLog>(&services);
        world.engine().Provide<ovorun::RatePrompt>(&services);
        gm = &engine::GameObject::Create("GameManager").AddComponent<ovorun::GameManager>();
        log = &engine::GameObject::Create("EventLog").AddComponent<EventLog>();
        // Both outlive scene loads, as the game's own services do.
        ovorun::GameManager::Instance();
        engine::DontDestroyOnLoad(log->gameObject());
        world.Frames(1);
    }

    template <typename T>
    T& Make(const std::string& name) {
        T& made = engine::GameObject::Create(name).AddComponent<T>();
        world.Frames(1);  // Start
        return made;
    }
    void Post(GameEvent id, const EventParam& param = {}) { ovorun::PostEvent(nullptr, id, param); }

    testsupport::TestWorld world;
    ServiceRecorder services;
    ovorun::GameManager* gm = nullptr;
    EventLog* log = nullptr;
};

}  // namespace flowtest
