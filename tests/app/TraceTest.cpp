/*
 * Checks the JSON lines that a Trace component writes about a run. The first tests call the
 * formatting helpers directly, with no component. Later ones add a Trace to a game object in a
 * TestWorld, reach it by direct calls or through the engine's events and recorders, then read back
 * what it wrote. The test opens and closes the output file itself, and closes it before reading.
 * The last test passes no file and looks at counters and observer lists instead.
 */
#include "app/Trace.h"

#include <gtest/gtest.h>

#include <fstream>
#include <limits>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/object/GameObject.h"
#include "game/core/GameState.h"
#include "game/core/RunRecorder.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestWorld.h"

namespace apptest {
namespace {

using ovorun::EventParam;
using ovorun::app::PayloadJson;

TEST(Trace, HashesTextWithFnv1a) {
    EXPECT_EQ(ovorun::app::HashText(""), 0xcbf29ce484222325ull);
    // One byte goes through a single xor and then a multiply, so doing those two steps in the
    // other order (plain FNV-1) would fail here.
    EXPECT_EQ(ovorun::app::HashText("a"), 0xaf63dc4c8601ec8cull);
}

TEST(Trace, WritesEveryPayloadKindAsJson) {
    testsupport::TestWorld world;
    engine::GameObject& parent = engine::GameObject::Create("Road");
    // The parent gives the reference a path to write: names from the root down, joined by a slash,
    // so this one reads Road/Coin.
    engine::GameObject& child = engine::GameObject::Create("Coin", &parent.transform());
    const engine::Ref<engine::Transform> coin(child.transform());
    // A whole float keeps its decimal point (1.0) while an int has none. A parameter holding
    // nothing is null, but an empty transform reference is still a string.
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

// The trace writes its JSON by hand (so that it allocates nothing); it must match what
// nlohmann::json dumps for the same values, byte for byte.
TEST(Trace, WritesNumbersAndNamesAsNlohmannJsonDumpsThem) {
    const float inf = std::numeric_limits<float>::infinity();
    // nlohmann::json widens a float to double, so 0.1f must come out with the double's longer
    // digits. The list also covers signed zero, sizes around the switch to exponent form, and
    // infinities and NaN, which are dumped as null.
    for (const float f : {0.1f, -0.0f, 0.0f, 1.0f, 0.5f, 1e20f, 1e-7f, 3.4e38f, 123456789.0f, -2.25f, 1e15f, 1e16f,
                          0.0001f, 0.00001f, inf, -inf, std::numeric_limits<float>::quiet_NaN()}) {
        EXPECT_EQ(PayloadJson(EventParam(f)), nlohmann::json(f).dump()) << f;
        // Doubling 3.4e38f overflows to infinity, so this vector also mixes finite numbers with a
        // null.
        EXPECT_EQ(PayloadJson(EventParam(engine::Vector3(f, -f, 2.0f * f))),
                  nlohmann::json::array({f, -f, 2.0f * f}).dump())
            << f;
    }
    testsupport::TestWorld world;
    // The quotes in the root's name put an escape in the parent part of each path too, not just in
    // the last name.
    engine::GameObject& root = engine::GameObject::Create("Road \"A\"");
    // Quotes, backslashes, control characters, UTF-8 and a broken byte (replaced, never thrown).
    for (const std::string& name : std::vector<std::string>{"back\\slash", "tab\tnew\nline\r\b\f", std::string("nul\0x", 5),
                                                           "\x01\x1f\x7f", "cr\xc3\xa9" "ature", "broken\xff"}) {
        engine::GameObject& child = engine::GameObject::Create(name, &root.transform());
        const std::string path = root.name() + "/" + name;
        EXPECT_EQ(PayloadJson(EventParam(engine::Ref<engine::Transform>(child.transform()))),
                  nlohmann::json(path).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace))
            << name;
    }
}

TEST(Trace, StampsEachLineWithFrameAndTime) {
    testsupport::TempDir dir;
    const auto path = dir.path() / "t.jsonl";
    {
        testsupport::TestWorld world;
        std::FILE* out = std::fopen(path.c_str(), "w");
        auto& trace = engine::GameObject::Create("Trace").AddComponent<ovorun::app::Trace>(out);
        world.Frames(3);
        // Posted without a parameter, which is why the line expected below ends in a null payload.
        ovorun::PostEvent(nullptr, ovorun::GameEvent::EggTap);
        // This save text is two characters long, hence "bytes":2 below.
        trace.OnSaved("{}");
        trace.AdRequested("Win game", 1, true);
        // Closing flushes the buffered lines; the read below could miss them otherwise.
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
    // Searching backwards from position 0 can match only at the very start, so the frame stamp
    // must open the first line.
    EXPECT_EQ(text.rfind("{\"frame\":", 0), 0u) << text;
}

// Each recorder call becomes one line of its own type with its fields, in the order told.
TEST(Trace, WritesOneLinePerRecordedFact) {
    using ovorun::RunRecorder;
    // A fraction and a negative show the number style of these lines: whole values drop the
    // decimal point, [1,2.5,-3], unlike the 1.0 of an event payload.
    const engine::Vector3 at(1.0f, 2.5f, -3.0f);
    // Each pair holds a call and the end of the line it must give. The text begins after the frame
    // and time stamp and includes the closing brace, so an extra trailing field would fail.
    const std::vector<std::pair<std::function<void(RunRecorder&)>, std::string>> cases = {
        {[&](RunRecorder& r) { r.Placed("Doors", "Portal", at, 4); },
         "\"type\":\"placed\",\"pool\":\"Doors\",\"template\":\"Portal\",\"at\":[1,2.5,-3],\"block\":4}"},
        {[&](RunRecorder& r) { r.Removed("Coins", "Coin", at); },
         "\"type\":\"removed\",\"pool\":\"Coins\",\"template\":\"Coin\",\"at\":[1,2.5,-3]}"},
        {[](RunRecorder& r) { r.DetourSwitched("A2", true); }, "\"type\":\"detour\",\"module\":\"A2\",\"on\":true}"},
        {[](RunRecorder& r) { r.PartGrown("arms", -1, 3); },
         "\"type\":\"part\",\"part\":\"arms\",\"kind\":-1,\"power\":3}"},
        {[](RunRecorder& r) { r.Evolved(7, 8, 9, -2, 22); },
         "\"type\":\"evolved\",\"legs\":7,\"arms\":8,\"body\":9,\"head\":-2,\"total\":22}"},
        {[](RunRecorder& r) { r.BossHit(4, 26); }, "\"type\":\"bossHit\",\"damage\":4,\"hp\":26}"},
        {[&](RunRecorder& r) { r.Kicked(330.0f, 0.5f, at); },
         "\"type\":\"kick\",\"strength\":330,\"gauge\":0.5,\"impulse\":[1,2.5,-3]}"},
        {[&](RunRecorder& r) { r.Landed(2, "200", 200, at); },
         "\"type\":\"landing\",\"block\":2,\"label\":\"200\",\"value\":200,\"at\":[1,2.5,-3]}"},
        {[](RunRecorder& r) { r.CameraSwitched("CM \"fight\"", 2); },
         "\"type\":\"camera\",\"camera\":\"CM \\\"fight\\\"\",\"index\":2}"},
    };
    testsupport::TempDir dir;
    const auto path = dir.path() / "t.jsonl";
    {
        testsupport::TestWorld world;
        std::FILE* out = std::fopen(path.c_str(), "w");
        engine::GameObject::Create("Trace").AddComponent<ovorun::app::Trace>(out);
        // Record hands the call to the recorders that are observing, so the trace is reached
        // without being named here.
        for (const auto& [tell, line] : cases) ovorun::Record(tell);
        std::fclose(out);
    }
    std::ifstream in(path);
    std::string line;
    for (const auto& [tell, expected] : cases) {
        ASSERT_TRUE(std::getline(in, line)) << expected;
        EXPECT_NE(line.find(expected), std::string::npos) << line;
    }
    // Nothing may follow the expected lines: one call gives one line, and adding the component
    // writes none of its own.
    EXPECT_FALSE(std::getline(in, line)) << line;
}

// The trace records beside the real services and never takes their place.
TEST(Trace, ObservesBesideTheProvidersAndStopsWhenDestroyed) {
    struct Ads : ovorun::AdEvents {
        int shown = 0;
        void AdRequested(std::string_view, int, bool) override { ++shown; }
    } ads;
    testsupport::TestWorld world;
    engine::Engine& e = world.engine();
    e.Provide<ovorun::AdEvents>(&ads);
    auto& trace = engine::GameObject::Create("Trace").AddComponent<ovorun::app::Trace>();
    EXPECT_EQ(e.Service<ovorun::AdEvents>(), &ads);
    // Nobody provides an AnalyticsLog here, and the trace must not fill the gap, or game code
    // would take it for the real service.
    EXPECT_EQ(e.Service<ovorun::AnalyticsLog>(), nullptr);

    // The test compares against this count, so lines counted earlier do not matter.
    const int64_t before = trace.lines();
    e.Notify<ovorun::AdEvents>([](ovorun::AdEvents& a) { a.AdRequested("Win game", 1, true); });
    e.Notify<ovorun::AnalyticsLog>([](ovorun::AnalyticsLog& a) { a.LogEvent("win_level", "level", "2"); });
    // The trace remembers the coin total but writes no line for it, so it is absent from the count
    // of two below.
    e.Notify<ovorun::BonusHud>([](ovorun::BonusHud& hud) { hud.SetCoinCollected(120); });
    EXPECT_EQ(ads.shown, 1);
    EXPECT_EQ(trace.lines() - before, 2);  // the ad request and the analytics event
    EXPECT_EQ(trace.coinCollected(), 120);

    // The lists are read one frame after Destroy. The trace must have left all five, or a later
    // Notify would call into a destroyed component.
    engine::Destroy(trace.gameObject());
    world.Frames(1);
    for (int n : {e.ObserverCount<ovorun::SaveObserver>(), e.ObserverCount<ovorun::AnalyticsLog>(),
                  e.ObserverCount<ovorun::AdEvents>(), e.ObserverCount<ovorun::BonusHud>(),
                  e.ObserverCount<ovorun::RunRecorder>()})
        EXPECT_EQ(n, 0);
    EXPECT_EQ(e.Service<ovorun::AdEvents>(), &ads);
}

}  // namespace
}  // namespace apptest
