/*
 * Checks delayed calls, timers and relays in a test world whose time the tests move on with
 * RunFor. Callbacks record a count, a frame number or a letter, and the record is compared after a
 * stretch of time. A relay needs no time: Dispatch calls its listeners directly.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/object/GameObject.h"
#include "engine/time/Relay.h"
#include "engine/time/Time.h"
#include "engine/time/Timer.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {

class DelayedCallTest : public ::testing::Test {
protected:
    testsupport::TestWorld world;
};

TEST_F(DelayedCallTest, InvokeFiresOnceAndRepeatingKeepsItsRate) {
    struct Plain : Component {};
    Component& c = GameObject::Create("A").AddComponent<Plain>();
    std::vector<int64_t> once, repeat;
    c.Invoke("Once", 0.5f, [&] { once.push_back(Time::frameCount()); });
    c.InvokeRepeating("Tick", 0.1f, 0.25f, [&] { repeat.push_back(Time::frameCount()); });
    EXPECT_TRUE(c.IsInvoking("Once"));
    world.RunFor(1.0f);
    // Half a second is 30 frames, so 60 make a second. Ticks start at 0.1 s, frame 6, and follow
    // every 0.25 s, 15 frames: 21, 36, 51. The next, 66, falls after this run.
    EXPECT_EQ(once, (std::vector<int64_t>{30}));
    EXPECT_EQ(repeat, (std::vector<int64_t>{6, 21, 36, 51}));
    EXPECT_FALSE(c.IsInvoking("Once"));
    c.CancelInvoke("Tick");
    world.RunFor(1.0f);
    EXPECT_EQ(repeat.size(), 4u);
}

TEST_F(DelayedCallTest, CancelByNameLeavesOthersAndDestroyCancelsAll) {
    struct Plain : Component {};
    GameObject& go = GameObject::Create("A");
    Component& c = go.AddComponent<Plain>();
    int a = 0, b = 0;
    c.Invoke("A", 0.1f, [&] { ++a; });
    c.Invoke("B", 0.1f, [&] { ++b; });
    c.CancelInvoke("A");
    world.RunFor(0.2f);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 1);
    // Pending when its object is destroyed, so b stays at 1.
    c.Invoke("B", 0.5f, [&] { ++b; });
    Destroy(go);
    world.RunFor(1.0f);
    EXPECT_EQ(b, 1);
}

TEST_F(DelayedCallTest, TimersUseScaledOrRealTimeAndEndWithTheirOwner) {
    int scaled = 0, real = 0, owned = 0;
    Timer::Register(0.5f, [&] { ++scaled; });
    Timer::Register(0.5f, [&] { ++real; }, true);
    struct Plain : Component {};
    GameObject& go = GameObject::Create("Owner");
    Timer::Register(0.5f, [&] { ++owned; }, false, &go.AddComponent<Plain>());
    Destroy(go);
    // Scaled time stands still at 0, so only the real-time timer fires in this second.
    Time::SetTimeScale(0.0f);
    world.RunFor(1.0f);
    EXPECT_EQ(scaled, 0);
    EXPECT_EQ(real, 1);
    Time::SetTimeScale(1.0f);
    world.RunFor(1.0f);
    EXPECT_EQ(scaled, 1);
    EXPECT_EQ(owned, 0);

    TimerHandle h = Timer::Register(0.1f, [&] { ++scaled; });
    Timer::Cancel(h);
    world.RunFor(0.5f);
    EXPECT_EQ(scaled, 1);
}

struct Listener {
    std::vector<char>* out;
    char name;
    void Hear() { out->push_back(name); }
};

TEST_F(DelayedCallTest, RelayCallsInOrderAndRefusesDuplicates) {
    std::vector<char> heard;
    Listener a{&heard, 'a'}, b{&heard, 'b'};
    Relay relay;
    EXPECT_TRUE(relay.AddListener(Bind<&Listener::Hear>(&a)));
    EXPECT_TRUE(relay.AddListener(Bind<&Listener::Hear>(&b)));
    // Each Bind makes a new value, but one for the same object and method counts as equal, which
    // is also how RemoveListener finds its listener.
    EXPECT_FALSE(relay.AddListener(Bind<&Listener::Hear>(&a)));
    relay.Dispatch();
    relay.RemoveListener(Bind<&Listener::Hear>(&a));
    relay.Dispatch();
    EXPECT_EQ(heard, (std::vector<char>{'a', 'b', 'b'}));
}

}  // namespace
