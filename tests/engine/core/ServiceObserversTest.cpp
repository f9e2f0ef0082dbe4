#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "tests/support/TestWorld.h"

namespace {

// A service interface and a second one, so registration under the wrong one shows.
class Chime {
public:
    virtual ~Chime() = default;
    virtual void Ring(int n) = 0;
};
class Bell {
public:
    virtual ~Bell() = default;
    virtual void Toll() = 0;
};

// Writes "<name><n>" to a shared record; `onRing` lets a case act in the middle of a notification.
class Listener final : public Chime, public Bell {
public:
    Listener(std::string name, std::vector<std::string>& heard) : name_(std::move(name)), heard_(heard) {}
    void Ring(int n) override {
        heard_.push_back(name_ + std::to_string(n));
        if (onRing) onRing();
    }
    void Toll() override { heard_.push_back(name_ + "!"); }
    std::function<void()> onRing;

private:
    std::string name_;
    std::vector<std::string>& heard_;
};

class ServiceObserversTest : public ::testing::Test {
protected:
    void Ring(int n) {
        world.engine().Notify<Chime>([n](Chime& c) { c.Ring(n); });
    }
    engine::Engine& engine() { return world.engine(); }

    testsupport::TestWorld world;
    std::vector<std::string> heard;
    Listener provider{"P", heard}, a{"A", heard}, b{"B", heard}, c{"C", heard};
};

TEST_F(ServiceObserversTest, ProviderFirstThenObserversInOrderOfObserving) {
    engine().Observe<Chime>(&b);
    engine().Provide<Chime>(&provider);
    engine().Observe<Chime>(&a);
    engine().Observe<Chime>(&b);  // twice is once
    Ring(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"P1", "B1", "A1"}));
    // Observers never stand in for the provider.
    EXPECT_EQ(engine().Service<Chime>(), &provider);
    EXPECT_EQ(engine().ObserverCount<Chime>(), 2);
}

TEST_F(ServiceObserversTest, ObserversAloneAreNotifiedWhenNoProviderExists) {
    EXPECT_FALSE(engine().HasAudience<Chime>());
    Ring(0);  // nobody: nothing is called
    engine().Observe<Chime>(&a);
    EXPECT_TRUE(engine().HasAudience<Chime>());
    Ring(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"A1"}));
    EXPECT_EQ(engine().Service<Chime>(), nullptr);
}

TEST_F(ServiceObserversTest, AnObjectObservesOnlyTheInterfaceItNamed) {
    engine().Observe<Bell>(&a);
    Ring(1);
    engine().Notify<Bell>([](Bell& bell) { bell.Toll(); });
    EXPECT_EQ(heard, (std::vector<std::string>{"A!"}));
    engine().StopObserving<Chime>(&a);  // observing another interface: no effect
    EXPECT_EQ(engine().ObserverCount<Bell>(), 1);
}

TEST_F(ServiceObserversTest, RemovalDuringANotificationTakesEffectAtOnce) {
    for (Listener* l : {&a, &b, &c}) engine().Observe<Chime>(l);
    // A leaves and takes C with it; B, already next, still hears this one.
    a.onRing = [&] {
        engine().StopObserving<Chime>(&a);
        engine().StopObserving<Chime>(&c);
    };
    Ring(1);
    Ring(2);
    EXPECT_EQ(heard, (std::vector<std::string>{"A1", "B1", "B2"}));
    EXPECT_EQ(engine().ObserverCount<Chime>(), 1);
}

TEST_F(ServiceObserversTest, ObserverAddedDuringANotificationHearsTheNextOne) {
    engine().Observe<Chime>(&a);
    a.onRing = [&] {
        engine().Observe<Chime>(&b);
        engine().Observe<Bell>(&c);  // a list for another interface appears mid-pass
    };
    Ring(1);
    a.onRing = nullptr;
    Ring(2);
    EXPECT_EQ(heard, (std::vector<std::string>{"A1", "A2", "B2"}));
}

TEST_F(ServiceObserversTest, NestedNotificationAndRemovalKeepOrder) {
    engine().Provide<Chime>(&provider);
    for (Listener* l : {&a, &b}) engine().Observe<Chime>(l);
    // B rings again from inside the first pass, then leaves: the inner pass must not drop A.
    b.onRing = [&] {
        b.onRing = nullptr;
        Ring(2);
        engine().StopObserving<Chime>(&b);
    };
    Ring(1);
    Ring(3);
    EXPECT_EQ(heard, (std::vector<std::string>{"P1", "A1", "B1", "P2", "A2", "B2", "P3", "A3"}));
}

TEST_F(ServiceObserversTest, StopObservingWhatNeverObservedIsHarmless) {
    engine().StopObserving<Chime>(&a);
    engine().StopObserving<Chime>(nullptr);
    engine().Observe<Chime>(nullptr);
    engine().Observe<Chime>(&b);
    engine().StopObserving<Chime>(&a);
    Ring(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"B1"}));
}

}  // namespace
