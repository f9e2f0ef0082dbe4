#include "app/Trace.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/object/GameObject.h"
#include "game/core/GameState.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestWorld.h"

namespace apptest {
namespace {

using ovorun::EventParam;
using ovorun::app::PayloadJson;

TEST(Trace, HashesTextWithFnv1a) {
    EXPECT_EQ(ovorun::app::HashText(""), 0xcbf29ce484222325ull);
    EXPECT_EQ(ovorun::app::HashText("a"), 0xaf63dc4c8601ec8cull);
}

TEST(Trace, WritesEveryPayloadKindAsJson) {
    testsupport::TestWorld world;
    engine::GameObject& parent = engine::GameObject::Create("Road");
    engine::GameObject& child = engine::GameObject::Create("Coin", &parent.transform());
    const engine::Ref<engine::Transform> coin(child.transform());
    const std::vector<std::pair<EventParam, std::string>> cases = {
        {EventParam(), "null"},
        {EventParam(3), "3"},
        {EventParam(0.5f), "0.5"},
        {EventParam(ovorun::GameState::Win), "\"Win\""},
        {EventParam(engine::Vector3(1.0f, 2.0f, 3.0f)), "[1.0,2.0,3.0]"},
        {EventParam(coin), "\"Road/Coin\""},
        {EventParam(200, coin), "[200,\"Road/Coin\"]"},
        {EventParam(engine::Ref<engine::Transform>()), "\"\""},
    };
    for (const auto& [param, json] : cases) EXPECT_EQ(PayloadJson(param), json);
}

TEST(Trace, StampsEachLineWithFrameAndTime) {
    testsupport::TempDir dir;
    const auto path = dir.path() / "t.jsonl";
    {
        testsupport::TestWorld world;
        std::FILE* out = std::fopen(path.c_str(), "w");
        auto& trace = engine::GameObject::Create("Trace").AddComponent<ovorun::app::Trace>(out);
        world.Frames(3);
        ovorun::PostEvent(nullptr, ovorun::GameEvent::EggTap);
        trace.OnSaved("{}");
        trace.ShowInterstitial("Win game", 1);
        std::fclose(out);
    }
    std::FILE* in = std::fopen(path.c_str(), "r");
    char buffer[4096] = {};
    const size_t n = std::fread(buffer, 1, sizeof buffer - 1, in);
    std::fclose(in);
    const std::string text(buffer, n);
    EXPECT_NE(text.find("\"type\":\"event\",\"id\":"), std::string::npos) << text;
    EXPECT_NE(text.find("\"name\":\"EggTap\",\"payload\":null}"), std::string::npos) << text;
    EXPECT_NE(text.find("\"type\":\"save\",\"bytes\":2,\"hash\":\""), std::string::npos) << text;
    EXPECT_NE(text.find("\"placement\":\"Win game\",\"id\":1"), std::string::npos) << text;
    EXPECT_EQ(text.rfind("{\"frame\":", 0), 0u) << text;
}

// The trace records beside the real services and never takes their place.
TEST(Trace, ObservesBesideTheProvidersAndStopsWhenDestroyed) {
    struct Ads : ovorun::InterstitialAds {
        int shown = 0;
        void ShowInterstitial(std::string_view, int) override { ++shown; }
    } ads;
    testsupport::TestWorld world;
    engine::Engine& e = world.engine();
    e.Provide<ovorun::InterstitialAds>(&ads);
    auto& trace = engine::GameObject::Create("Trace").AddComponent<ovorun::app::Trace>();
    EXPECT_EQ(e.Service<ovorun::InterstitialAds>(), &ads);
    EXPECT_EQ(e.Service<ovorun::AnalyticsLog>(), nullptr);

    const int64_t before = trace.lines();
    e.Notify<ovorun::InterstitialAds>([](ovorun::InterstitialAds& a) { a.ShowInterstitial("Win game", 1); });
    e.Notify<ovorun::AnalyticsLog>([](ovorun::AnalyticsLog& a) { a.LogEvent("win_level", "level", "2"); });
    e.Notify<ovorun::BonusHud>([](ovorun::BonusHud& hud) { hud.SetCoinCollected(120); });
    EXPECT_EQ(ads.shown, 1);
    EXPECT_EQ(trace.lines() - before, 2);  // the ad request and the analytics event
    EXPECT_EQ(trace.coinCollected(), 120);

    engine::Destroy(trace.gameObject());
    world.Frames(1);
    for (int n : {e.ObserverCount<ovorun::SaveObserver>(), e.ObserverCount<ovorun::AnalyticsLog>(),
                  e.ObserverCount<ovorun::InterstitialAds>(), e.ObserverCount<ovorun::BonusHud>()})
        EXPECT_EQ(n, 0);
    EXPECT_EQ(e.Service<ovorun::InterstitialAds>(), &ads);
}

}  // namespace
}  // namespace apptest
