/*
 * Checks how the event dispatcher registers, calls and removes listeners. The fixture creates
 * listener components in a test world, and each writes its label to one shared trace, so a test
 * posts an event and compares the trace with the expected call order. The harder cases change the
 * listener list or post again from inside a callback, or destroy a listener that is still
 * registered. Others check what is logged and which payload arrives.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "game/core/EventDispatcher.h"
#include "game/core/EventDispatcherExtension.h"
#include "game/core/EventParam.h"
#include "game/core/GameEvent.h"
#include "tests/support/TestWorld.h"

using namespace ovorun;
using engine::LogLevel;
using Names = std::vector<std::string>;

namespace {

// Writes its label to the shared trace on every call, keeps the payload, and
// runs `onCall` (if any) to act from inside a post.
class Listener : public engine::Component {
public:
    // The label is recorded before onCall runs, so the calls made by a nested post appear after it
    // in the trace.
    void On(const EventParam& param) {
        trace->push_back(label);
        last = param;
        if (onCall) onCall();
    }
    // Binds afresh on each call. Removal is given such a new callback, so it has to match by
    // object and method and not by the identity of the one registered.
    EventCallback Callback() { return engine::Bind<&Listener::On>(this); }

    std::string label;
    // Points at the fixture's trace. Make sets it, and it must be set before the first post
    // because On uses it unchecked.
    Names* trace = nullptr;
    EventParam last;
    std::function<void()> onCall;
};

class EventDispatcherTest : public ::testing::Test {
protected:
    // The component belongs to its game object; the returned reference is good only until that
    // object is destroyed.
    Listener& Make(const std::string& label) {
        Listener& l = engine::GameObject::Create(label).AddComponent<Listener>();
        l.label = label;
        l.trace = &trace;
        return l;
    }
    // Listen and Post are static, so a lambda without captures can call them from inside a
    // callback.
    static void Listen(GameEvent id, Listener& l) { RegisterListener(&l, id, l.Callback()); }
    static void Post(GameEvent id, const EventParam& param = {}) { PostEvent(nullptr, id, param); }
    // Empties the trace as it returns it, so each check sees only the calls made since the
    // previous one.
    Names Take() { return std::exchange(trace, {}); }

    testsupport::TestWorld world;
    Names trace;
};

TEST_F(EventDispatcherTest, DuplicateRegistrationIsCalledTwiceAndOneRemovalTakesTheLastOne) {
    Listener& a = Make("a");
    Listener& b = Make("b");
    Listen(GameEvent::GameOver, a);
    Listen(GameEvent::GameOver, b);
    Listen(GameEvent::GameOver, a);
    Post(GameEvent::GameOver, 1);
    EXPECT_EQ(Take(), (Names{"a", "b", "a"}));

    // Taking out the first "a" would leave b, a. The expected a, b shows that the latest
    // registration goes.
    RemoveListener(&a, GameEvent::GameOver, a.Callback());
    Post(GameEvent::GameOver, 1);
    EXPECT_EQ(Take(), (Names{"a", "b"}));
}

TEST_F(EventDispatcherTest, RemovingWhatIsNotRegisteredDoesNothingAndLogsNothing) {
    Listener& a = Make("a");
    Listener& stranger = Make("stranger");
    Listen(GameEvent::GameOver, a);
    // Drops whatever the setup logged, so the check for no records covers the removals alone.
    world.logs().Clear();

    const struct {
        const char* what;
        std::function<void()> remove;
    } cases[] = {
        {"a callback never registered",
         [&] { RemoveListener(&stranger, GameEvent::GameOver, stranger.Callback()); }},
        {"an event nobody listens to", [&] { RemoveListener(&a, GameEvent::HitBoom, a.Callback()); }},
        {"an id outside the enum", [&] { RemoveListener(&a, static_cast<GameEvent>(99), a.Callback()); }},
        {"a negative id",
         [&] { EventDispatcher::Instance()->RemoveListener(static_cast<GameEvent>(-1), a.Callback()); }},
        {"an empty callback", [&] { RemoveListener(&a, GameEvent::GameOver, EventCallback()); }},
    };
    // After each removal that matches nothing, the one real listener must still be called exactly
    // once.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.remove();
        EXPECT_TRUE(world.logs().Records().empty());
        Post(GameEvent::GameOver, 1);
        EXPECT_EQ(Take(), (Names{"a"}));
    }
}

TEST_F(EventDispatcherTest, PostingWithNoListenerLogsOnceAndCarriesOn) {
    Listener& a = Make("a");
    Listen(GameEvent::GameOver, a);
    RemoveListener(&a, GameEvent::GameOver, a.Callback());

    // An event whose last listener was removed must behave like one that never had any: a single
    // error and no call. The message joins the event name directly to "of", without a space.
    const struct {
        GameEvent id;
        const char* expected;
    } cases[] = {
        {GameEvent::GameOver, "Can't find callback function ofGameOver"},                // emptied
        {GameEvent::TriggerEndpoint, "Can't find callback function ofTriggerEndpoint"},  // never had one
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        world.logs().Clear();
        Post(c.id);
        ASSERT_EQ(world.logs().Records().size(), 1u);
        EXPECT_EQ(world.logs().Records()[0].level, LogLevel::Error);
        EXPECT_EQ(world.logs().Records()[0].text, c.expected);
    }
    EXPECT_TRUE(Take().empty());

    // A failed post leaves the event usable; a new registration is called as usual.
    Listen(GameEvent::GameOver, a);
    Post(GameEvent::GameOver, 1);
    EXPECT_EQ(Take(), (Names{"a"}));
}

TEST_F(EventDispatcherTest, ANestedPostFinishesBeforeTheNextOuterListener) {
    Listener& a = Make("a");
    Listener& b = Make("b");
    Listener& c = Make("c");
    // Posting from inside a's callback runs c at once, before the outer post moves on to b.
    a.onCall = [] { Post(GameEvent::EndFight); };
    Listen(GameEvent::StartFight, a);
    Listen(GameEvent::StartFight, b);
    Listen(GameEvent::EndFight, c);

    Post(GameEvent::StartFight);
    EXPECT_EQ(Take(), (Names{"a", "c", "b"}));
}

TEST_F(EventDispatcherTest, APostWalksTheListAsItStoodWhenThePostBegan) {
    Listener& a = Make("a");
    Listener& b = Make("b");
    Listener& c = Make("c");
    Listener& d = Make("d");
    bool once = false;
    a.onCall = [&] {
        // The first call sets the flag and goes on; later calls return here. Without it the second
        // post would register d again.
        if (std::exchange(once, true)) return;
        RemoveListener(&b, GameEvent::Shield, b.Callback());
        Listen(GameEvent::Shield, d);
    };
    Listen(GameEvent::Shield, a);
    Listen(GameEvent::Shield, b);
    Listen(GameEvent::Shield, c);

    Post(GameEvent::Shield);
    EXPECT_EQ(Take(), (Names{"a", "b", "c"})) << "b was removed after the post began, d added";
    Post(GameEvent::Shield);
    EXPECT_EQ(Take(), (Names{"a", "c", "d"}));
}

TEST_F(EventDispatcherTest, AFreedListenerIsNeverCalledAndIsDroppedAfterThePost) {
    Listener& a = Make("a");
    Listener& b = Make("b");
    Listen(GameEvent::Magnet, a);
    Listen(GameEvent::Magnet, b);
    engine::Ref<Listener> bRef(b);
    // The object goes away when the next frame runs, not in this call, hence the Frames(1) before
    // the reference is tested.
    engine::Destroy(b.gameObject());
    world.Frames(1);
    ASSERT_FALSE(bRef);

    EventDispatcher& dispatcher = *EventDispatcher::Instance();
    // Destruction does not tell the dispatcher, so the dead entry still counts. The post then
    // skips it, drops it and logs no error.
    EXPECT_EQ(dispatcher.ListenerCount(GameEvent::Magnet), 2) << "kept until a post finds it dead";
    Post(GameEvent::Magnet);
    EXPECT_EQ(Take(), (Names{"a"}));
    EXPECT_EQ(dispatcher.ListenerCount(GameEvent::Magnet), 1);
    EXPECT_EQ(world.Errors(), 0);
}

TEST_F(EventDispatcherTest, RemovingForANullListenerDoesNothingEvenWhenRegistered) {
    Listener& l = Make("l");
    Listen(GameEvent::EggTap, l);
    // The callback itself would match, so it is the null listener alone that stops the removal.
    RemoveListener(nullptr, GameEvent::EggTap, l.Callback());
    Post(GameEvent::EggTap);
    EXPECT_EQ(Take(), (Names{"l"}));
    EXPECT_EQ(EventDispatcher::Instance()->ListenerCount(GameEvent::EggTap), 1);
}

TEST_F(EventDispatcherTest, AListenerRemovesItselfWhileItsObjectIsBeingDestroyed) {
    Listener& l = Make("l");
    Listen(GameEvent::Continue, l);
    // No frame runs between this and the removal, so the component still exists and its callback
    // can still be matched, as when an object unregisters during its own teardown.
    engine::Destroy(l.gameObject());
    RemoveListener(&l, GameEvent::Continue, l.Callback());
    EXPECT_EQ(EventDispatcher::Instance()->ListenerCount(GameEvent::Continue), 0);
}

TEST_F(EventDispatcherTest, PayloadsArriveAsPostedInTheKindTheirEventCarries) {
    Listener& a = Make("a");
    Listen(GameEvent::GameOver, a);
    Listen(GameEvent::HitObstacle, a);
    EXPECT_EQ(PayloadOf(GameEvent::GameOver), PayloadKind::Int);
    EXPECT_EQ(PayloadOf(GameEvent::HitObstacle), PayloadKind::Vector3);

    Post(GameEvent::GameOver, 7);
    ASSERT_TRUE(a.last.IsInt());
    EXPECT_EQ(a.last.AsInt(), 7);

    Post(GameEvent::HitObstacle, engine::Vector3(1.0f, -2.0f, 3.5f));
    ASSERT_TRUE(a.last.IsVector3());
    EXPECT_EQ(a.last.AsVector3(), engine::Vector3(1.0f, -2.0f, 3.5f));
}

TEST(EventParamDeathTest, ReadingAnotherKindAssertsInDebugAndYieldsTheDefaultOtherwise) {
    const EventParam rotation(90.0f);
    // With assertions on, the statement must die with this message. In a release build gtest runs
    // it in place, and the inner check expects an int read from a float payload to give 0.
    EXPECT_DEBUG_DEATH(EXPECT_EQ(rotation.AsInt(), 0), "does not hold");
}

}  // namespace
