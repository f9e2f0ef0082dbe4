/*
 * Checks which pairs of colliders report contacts, to whom, and in what order Enter, Stay and Exit
 * arrive. ContactLog components on the objects collect the events, and tests compare the whole
 * text, count single events or read the last collider, normal and relative velocity. Expected
 * texts name the other side by its tag and put a star after a Stay that repeats over many steps.
 * Tests that loop over cases build a separate world for each, so objects from one case cannot
 * touch those of the next.
 */
#include <gtest/gtest.h>

#include "tests/engine/physics/PhysicsFixture.h"

using namespace engine;
using physicstest::Body;
using physicstest::ContactLog;

namespace {

class PhysicsContacts : public physicstest::PhysicsTest {};

// One side of a pair in the table below. A Static piece gets no Rigidbody, so its gravity flag has
// no effect.
struct Piece {
    const char* tag;
    Body body;
    bool trigger;
    Vector3 position;
    Vector3 size;
    Vector3 movePerStep{0.0f};  // kinematic pieces are moved by their transform
    bool gravity = true;
};

// Which pairs the reference engine reports, and that each side hears of the other.
TEST_F(PhysicsContacts, PairsReportWhatTheReferenceEngineReports) {
    struct Case {
        const char* name;
        Piece a, b;
        int steps;
        const char* logA;
        const char* logB;
    };
    const Vector3 one = Vec3::one;
    // The table covers two rules. A pair with a trigger reports only if at least one side has a
    // Rigidbody; a pair without one reports only if a side is dynamic. In the first case the
    // runner goes from z = -3 to 3 in 60 steps of 0.1, and two unit boxes overlap while their
    // centres are less than 1 apart, so the text runs from Enter to Exit.
    const Case cases[] = {
        {"kinematic runner passes through a coin",
         {"Player", Body::Kinematic, false, {0, 0, -3}, one, {0, 0, 0.1f}},
         {"Coin", Body::Static, true, {0, 0, 0}, one},
         60,
         "TriggerEnter:Coin TriggerStay:Coin* TriggerExit:Coin",
         "TriggerEnter:Player TriggerStay:Player* TriggerExit:Player"},
        {"dynamic body falls and rests on static ground for 100 steps",
         {"Ball", Body::Dynamic, false, {0, 1.5f, 0}, one},
         {"Ground", Body::Static, false, {0, -0.5f, 0}, {10, 1, 10}},
         100,
         "CollisionEnter:Ground CollisionStay:Ground*",
         "CollisionEnter:Ball CollisionStay:Ball*"},
        {"dynamic body falls through a thin static trigger",
         {"Boss", Body::Dynamic, false, {0, 2, 0}, {0.5f, 0.5f, 0.5f}},
         {"Bonus", Body::Static, true, {0, 0, 0}, {4, 0.2f, 4}},
         60,
         "TriggerEnter:Bonus TriggerStay:Bonus* TriggerExit:Bonus",
         "TriggerEnter:Boss TriggerStay:Boss* TriggerExit:Boss"},
        {"kinematic trigger over a kinematic body",
         {"Saw", Body::Kinematic, true, {0, 0, 0}, one},
         {"Player", Body::Kinematic, false, {0.5f, 0, 0}, one},
         10,
         "TriggerEnter:Player TriggerStay:Player*",
         "TriggerEnter:Saw TriggerStay:Saw*"},
        {"static trigger over a static wall",
         {"Zone", Body::Static, true, {0, 0, 0}, one},
         {"Wall", Body::Static, false, {0.5f, 0, 0}, one},
         10,
         "",
         ""},
        {"kinematic body inside a static wall",
         {"Trap", Body::Kinematic, false, {0, 0, 0}, one},
         {"Wall", Body::Static, false, {0.5f, 0, 0}, one},
         10,
         "",
         ""},
        {"two kinematic bodies overlapping",
         {"Trap", Body::Kinematic, false, {0, 0, 0}, one},
         {"Player", Body::Kinematic, false, {0.5f, 0, 0}, one},
         10,
         "",
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::TestWorld local;
        local.engine().AddModule(std::make_unique<PhysicsWorld>());
        auto make = [](const Piece& p) -> GameObject& {
            GameObject& go = GameObject::Create(p.tag);
            go.SetTag(p.tag);
            go.transform().SetPosition(p.position);
            go.AddComponent<BoxCollider>(p.size).SetIsTrigger(p.trigger);
            if (p.body != Body::Static) {
                auto& rb = go.AddComponent<Rigidbody>();
                rb.SetIsKinematic(p.body == Body::Kinematic);
                rb.SetUseGravity(p.gravity);
            }
            return go;
        };
        GameObject& a = make(c.a);
        GameObject& b = make(c.b);
        // Both logs are in place before the first tick, because some pairs overlap from the start
        // and their Enter comes at once.
        auto& logA = a.AddComponent<ContactLog>();
        auto& logB = b.AddComponent<ContactLog>();
        for (int i = 0; i < c.steps; ++i) {
            // Moves are made before the tick so that the step sees the new place. Where
            // movePerStep is zero this writes back the same position, which must not stop a
            // falling body.
            a.transform().SetPosition(a.transform().position() + c.a.movePerStep);
            b.transform().SetPosition(b.transform().position() + c.b.movePerStep);
            local.engine().Tick(0.02f);
        }
        EXPECT_EQ(logA.Text(), c.logA);
        EXPECT_EQ(logB.Text(), c.logB);
    }
}

TEST_F(PhysicsContacts, AMovingKinematicBodyPushesADynamicOne) {
    GameObject& pusher = Box("Trap", {-2, 0, 0}, Vec3::one, Body::Kinematic);
    GameObject& crate = Box("Crate", {0, 0, 0}, Vec3::one, Body::Dynamic);
    crate.GetComponent<Rigidbody>()->SetUseGravity(false);
    auto& log = crate.AddComponent<ContactLog>();
    for (int i = 0; i < 40; ++i) {
        // 40 moves of 0.1 m take the pusher from x = -2 to 2. Its face meets the crate's when its
        // centre reaches -1, after about 10 steps, and from then on the crate has to be pushed
        // ahead.
        pusher.transform().Translate({0.1f, 0, 0}, Space::World);
        Steps(1);
    }
    EXPECT_GT(crate.transform().position().x, 1.5f);
    EXPECT_EQ(log.Count("CollisionEnter:Trap"), 1);
    // A kinematic body is not slowed by what it pushes, so it ends where its moves put it.
    EXPECT_NEAR(pusher.transform().position().x, -2.0f + 4.0f, 1e-4f);
}

TEST_F(PhysicsContacts, EachSideIsGivenTheOtherCollider) {
    GameObject& player = Box("Player", {0, 0, 0}, Vec3::one, Body::Kinematic);
    GameObject& coin = Box("Coin", {0.5f, 0, 0}, Vec3::one, Body::Static, true);
    auto& playerLog = player.AddComponent<ContactLog>();
    auto& coinLog = coin.AddComponent<ContactLog>();
    // The boxes overlap from the start, so a single step is enough to fill lastOther on both
    // sides.
    Steps(1);
    EXPECT_EQ(playerLog.lastOther, coin.GetComponent<Collider>());
    EXPECT_EQ(coinLog.lastOther, player.GetComponent<Collider>());
}

TEST_F(PhysicsContacts, ABodyOnAParentHearsOfItsChildCollidersContacts) {
    GameObject& runner = GameObject::Create("Runner");
    runner.AddComponent<Rigidbody>().SetIsKinematic(true);
    GameObject& shell = GameObject::Create("Shell", &runner.transform());
    // The only collider is on the child and the only Rigidbody on the parent. Both objects are
    // expected to log the same events, though the runner has no collider of its own.
    shell.AddComponent<SphereCollider>(0.5f);
    Box("Coin", {0.5f, 0, 0}, Vec3::one, Body::Static, true);
    auto& runnerLog = runner.AddComponent<ContactLog>();
    auto& shellLog = shell.AddComponent<ContactLog>();
    // The first step gives Enter and the second a single Stay, hence no star in the expected text.
    Steps(2);
    EXPECT_EQ(runnerLog.Text(), "TriggerEnter:Coin TriggerStay:Coin");
    EXPECT_EQ(shellLog.Text(), "TriggerEnter:Coin TriggerStay:Coin");
}

TEST_F(PhysicsContacts, DeactivatingEitherSideEndsTheContactForTheOther) {
    for (bool deactivateCoin : {true, false}) {
        SCOPED_TRACE(deactivateCoin ? "coin deactivated" : "runner deactivated");
        testsupport::TestWorld local;
        local.engine().AddModule(std::make_unique<PhysicsWorld>());
        GameObject& runner = GameObject::Create("Runner");
        // The tag differs from the object's name, and it is the tag that the coin's log shows.
        runner.SetTag("Player");
        runner.AddComponent<BoxCollider>();
        runner.AddComponent<Rigidbody>().SetIsKinematic(true);
        GameObject& coin = GameObject::Create("Coin");
        coin.SetTag("Coin");
        coin.AddComponent<SphereCollider>(0.5f).SetIsTrigger(true);
        auto& runnerLog = runner.AddComponent<ContactLog>();
        auto& coinLog = coin.AddComponent<ContactLog>();
        local.engine().Tick(0.02f);
        (deactivateCoin ? coin : runner).SetActive(false);
        local.engine().Tick(0.02f);
        // The second tick gives a repeated Exit or a stray Stay the chance to appear; the text
        // compared below allows neither.
        local.engine().Tick(0.02f);
        ContactLog& survivor = deactivateCoin ? runnerLog : coinLog;
        EXPECT_EQ(survivor.Text(), deactivateCoin ? "TriggerEnter:Coin TriggerExit:Coin"
                                                  : "TriggerEnter:Player TriggerExit:Player");
        // Back again: a fresh contact.
        (deactivateCoin ? coin : runner).SetActive(true);
        local.engine().Tick(0.02f);
        // One Enter from the first contact and one from after the reactivation. Counting is enough
        // here, since the text up to the Exit was checked above.
        EXPECT_EQ(survivor.Count(deactivateCoin ? "TriggerEnter:Coin" : "TriggerEnter:Player"), 2);
    }
}

TEST_F(PhysicsContacts, RestingAndRollingBodiesEnterOnceAndNeverFlicker) {
    Box("Ground", {0, -0.5f, 0}, {40, 1, 40});
    // The ground's top is at y = 0, so a unit crate centred at 0.5, like the ball of radius 0.5,
    // starts out just touching and has no drop to bounce from.
    GameObject& crate = Box("Crate", {-3, 0.5f, 0}, Vec3::one, Body::Dynamic);
    GameObject& ball = GameObject::Create("Ball");
    ball.SetTag("Ball");
    ball.transform().SetPosition({3, 0.5f, 0});
    ball.AddComponent<SphereCollider>(0.5f);
    ball.AddComponent<Rigidbody>().SetVelocity({0, 0, 2});
    auto& crateLog = crate.AddComponent<ContactLog>();
    auto& ballLog = ball.AddComponent<ContactLog>();
    Steps(150);
    // Comparing the whole text catches flicker: a contact lost for one step would add an Exit and
    // a second Enter.
    EXPECT_EQ(crateLog.Text(), "CollisionEnter:Ground CollisionStay:Ground*");
    EXPECT_EQ(ballLog.Text(), "CollisionEnter:Ground CollisionStay:Ground*");
    // Shows that the ball really rolled, so its unbroken contact is not just that of a body at
    // rest.
    EXPECT_GT(ball.transform().position().z, 2.0f);
}

TEST_F(PhysicsContacts, CollisionCarriesTheImpactSeenFromEachSide) {
    GameObject& ground = Box("Ground", {0, -0.5f, 0}, {10, 1, 10});
    // The box starts with its underside 1.5 m above the ground and lands at about 5.4 m/s after
    // some 28 steps. The 50 steps therefore include the impact, and the speed limit of 3 leaves a
    // wide margin.
    GameObject& ball = Box("Ball", {0, 2, 0}, Vec3::one, Body::Dynamic);
    auto& groundLog = ground.AddComponent<ContactLog>();
    auto& ballLog = ball.AddComponent<ContactLog>();
    Steps(50);
    ASSERT_EQ(ballLog.Count("CollisionEnter:Ground"), 1);
    EXPECT_NEAR(ballLog.lastNormal.y, 1.0f, 1e-3f);  // from the ground towards the ball
    EXPECT_NEAR(groundLog.lastNormal.y, -1.0f, 1e-3f);
    EXPECT_GT(ballLog.lastRelativeVelocity.y, 3.0f);  // the ground, seen from a falling ball, comes up
    EXPECT_LT(groundLog.lastRelativeVelocity.y, -3.0f);
}

TEST_F(PhysicsContacts, IgnoredLayerPairsNeverTouch) {
    Box("Ground", {0, -0.5f, 0}, {10, 1, 10});
    GameObject& ghost = Box("Ghost", {0, 1, 0}, Vec3::one, Body::Dynamic);
    ghost.SetLayer(9);
    // The pair is set as (9, Default) and read back below as (Default, 9), so the order of the two
    // layers must not matter.
    Physics::IgnoreLayerCollision(9, Layers::Default);
    auto& log = ghost.AddComponent<ContactLog>();
    Steps(60);
    EXPECT_EQ(log.Text(), "");
    // With nothing to stop it the ghost falls about 7 m in 1.2 s. An empty log alone would not
    // prove that it went through the ground.
    EXPECT_LT(ghost.transform().position().y, -1.0f);
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(Layers::Default, 9));
}

TEST_F(PhysicsContacts, AHandlerMayDeactivateWhatItTouches) {
    // A coin picked up on entry: the runner still gets its exit, and nothing is called on freed objects.
    struct Picker final : Component {
        // This changes the set of active colliders while contact events are being handed out, so
        // delivery has to cope with a collider dropping out midway.
        void OnTriggerEnter(Collider& other) override { other.gameObject().SetActive(false); }
    };
    GameObject& runner = Box("Player", {0, 0, 0}, Vec3::one, Body::Kinematic);
    runner.AddComponent<Picker>();
    // Picker and the log sit on the same object. Whichever is called first, the log must still get
    // its Enter for a coin that Picker switches off.
    auto& log = runner.AddComponent<ContactLog>();
    GameObject& coin = Box("Coin", {0.3f, 0, 0}, Vec3::one, Body::Static, true);
    Box("Coin", {-0.3f, 0, 0}, Vec3::one, Body::Static, true);
    // Both coins overlap the runner from the start, so two pickups fall in the same step. The
    // further steps leave time for both exits.
    Steps(3);
    // The reference is still valid here because the coin was deactivated and not destroyed.
    EXPECT_FALSE(coin.activeSelf());
    EXPECT_EQ(log.Count("TriggerEnter:Coin"), 2);
    EXPECT_EQ(log.Count("TriggerExit:Coin"), 2);
    EXPECT_EQ(world.Errors(), 0);
}

}  // namespace
