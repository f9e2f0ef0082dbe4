#pragma once
// The popups as the player meets them: a game manager with its saved
// document, the real panel manager with the game's layers and templates, the
// UI module routing fingers, and recorders standing in for haptics, the
// store page opener and analytics. Taps go through the pointer, at the
// centre of the element as it was last drawn.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Delegate.h"
#include "engine/input/Input.h"
#include "engine/object/GameObject.h"
#include "engine/services/ExternalUrl.h"
#include "engine/services/Haptics.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/UIModule.h"
#include "game/content/ui/PanelTemplates.h"
#include "game/core/CoreServices.h"
#include "game/core/Database.h"
#include "game/core/EventGlobalManager.h"
#include "game/core/GameManager.h"
#include "game/ui/GUIManager.h"
#include "tests/support/TestWorld.h"

namespace metatest {

struct AnalyticsRecorder : ovorun::AnalyticsLog {
    std::vector<std::string> events;  // "name|parameter|value"
    void LogEvent(std::string_view name, std::string_view parameter, std::string_view value) override {
        events.push_back(std::string(name) + "|" + std::string(parameter) + "|" + std::string(value));
    }
};

// Counts the settings relay's raises.
class SettingsWatch : public engine::Component {
public:
    void Awake() override {
        ovorun::EventGlobalManager::Instance()->OnUpdateSetting.AddListener(
            engine::Bind<&SettingsWatch::Heard>(this));
    }
    void Heard() { ++raises; }
    int raises = 0;
};

class PopupTest : public ::testing::Test {
protected:
    // A popup's scale-in (0.3 s) is over after this many frames.
    static constexpr int kSettleFrames = 30;

    void SetUp() override {
        engine::Engine& e = world.engine();
        input = &engine::Input::Install(e);
        ui = &engine::UIModule::Install(e);
        e.Provide<engine::Haptics>(&haptics);
        e.Provide<engine::ExternalUrl>(&urls);
        e.Provide<ovorun::AnalyticsLog>(&analytics);
        gm = &engine::GameObject::Create("GameManager").AddComponent<ovorun::GameManager>();
        ovorun::GameManager::Instance();
        e.BeginBuild();  // as the start scene builds it: the manager wakes with its layers in place
        engine::GameObject& root = engine::GameObject::Create("GUIManager");
        gui = &root.AddComponent<ovorun::GUIManager>();
        ovorun::BuildPanelManager(root, *gui);
        e.EndBuild();
        gui->Init();
        gui->FinishLoading();  // the overlay is the loading manager's business, not the popups'
        settings = &engine::GameObject::Create("SettingsWatch").AddComponent<SettingsWatch>();
        world.Frames(1);
    }

    const engine::UIItem* Item(std::string_view name) const { return ui->FindItem(name); }
    bool OnScreen(std::string_view name) const { return Item(name) != nullptr; }

    // A finger down and up at the element's centre (or at `share` of its width, from the left).
    void Tap(std::string_view name, float share = 0.5f) {
        const std::optional<engine::Vector2> at = ScreenPoint(name, share);
        if (!at) return;
        input->PointerDown(1, *at);
        world.Frames(1);
        input->PointerUp(1, *at);
        world.Frames(1);
    }

    // The point of an element a finger would press: pixels, origin bottom-left.
    std::optional<engine::Vector2> ScreenPoint(std::string_view name, float share = 0.5f) {
        const engine::UIItem* item = Item(name);
        if (!item) {
            ADD_FAILURE() << "'" << name << "' is not on screen";
            return std::nullopt;
        }
        const float x = item->min.x + share * (item->max.x - item->min.x);
        const float yDown = 0.5f * (item->min.y + item->max.y);
        return engine::Vector2{x, static_cast<float>(ui->drawList().screenHeight) - yDown};
    }

    // The document as the store holds it now (what the last save wrote).
    ovorun::GameData Saved() {
        std::optional<ovorun::GameData> saved = ovorun::Database::Load(*world.engine().store());
        EXPECT_TRUE(saved.has_value());
        return saved.value_or(ovorun::GameData{});
    }

    testsupport::TestWorld world;
    engine::Input* input = nullptr;
    engine::UIModule* ui = nullptr;
    engine::RecordingHaptics haptics;
    engine::RecordingExternalUrl urls;
    AnalyticsRecorder analytics;
    ovorun::GameManager* gm = nullptr;
    ovorun::GUIManager* gui = nullptr;
    SettingsWatch* settings = nullptr;
};

}  // namespace metatest
