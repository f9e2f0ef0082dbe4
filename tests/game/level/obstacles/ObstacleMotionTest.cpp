/*
 * Runs the moving obstacles through simulated time and compares their poses with values worked out
 * by hand. The objects come from Make, whose builder sets fields and rigid bodies before the
 * components wake, and the tests then alternate world.Frames with checks, so the expected numbers
 * hang on 1/60 s frames and 0.02 s physics steps. Where a component draws random values, the tests
 * check the range or read the drawn value back and compute from it. A hit is imitated by setting
 * stop, and a trip through a pool by switching the object off and on.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/object/FindObjects.h"
#include "engine/physics/Collision.h"
#include "engine/physics/SphereCollider.h"
#include "engine/time/Time.h"
#include "game/level/obstacles/AutoRotate.h"
#include "game/level/obstacles/BuzzSawBlade.h"
#include "game/level/obstacles/BuzzSawBladeRotator.h"
#include "game/level/obstacles/BuzzSawBladeSpawner.h"
#include "game/level/obstacles/MovableObs.h"
#include "game/level/obstacles/MoveForward.h"
#include "game/level/obstacles/Pendulum.h"
#include "game/level/obstacles/RotationHelper.h"
#include "game/level/obstacles/RotatorOb.h"
#include "game/level/obstacles/RotatorYAxis.h"
#include "game/level/obstacles/RotatorZAxis.h"
#include "game/level/obstacles/WallMovable.h"
#include "tests/game/level/obstacles/ObstacleFixture.h"

using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;
namespace Quat = engine::Quat;
namespace Vec3 = engine::Vec3;
using obstacletest::kAway;

namespace {

class ObstacleMotionTest : public obstacletest::ObstacleTest {};

// Counts the block's clamp contacts and the direction it has when each arrives.
class ClampLog : public engine::Component {
public:
    // One entry per clamp contact, in order of arrival, holding the direction the block still had
    // at that moment.
    std::vector<int> directionAtContact;
    // Looks up MovableObs on its own object, so it has to sit on the block itself. The value
    // recorded is the one before the turn, because the block reverses at a later step.
    void OnCollisionEnter(engine::Collision& c) override {
        if (c.collider().CompareTag("Clamp"))
            directionAtContact.push_back(GetComponent<ovorun::MovableObs>()->direction);
    }
};

TEST_F(ObstacleMotionTest, ASlidingBlockMovesAlongItsRightAndReversesOncePerClampContact) {
    // The clamps stand 4 units to either side of the block's starting point at x 100.
    for (float x : {96.0f, 104.0f}) {
        GameObject& clamp = GameObject::Create("Clamp");
        clamp.SetTag("Clamp");
        clamp.transform().SetPosition({x, 1.0f, 0.0f});
        clamp.AddComponent<engine::BoxCollider>();
    }
    ovorun::MovableObs* block = nullptr;
    GameObject& go = Make(
        "Block", kAway,
        [&](GameObject& root) {
            block = &root.AddComponent<ovorun::MovableObs>();
            block->isHorizontal = true;
            // Turned by 180 degrees, the block's right is -x, so an offset of -1 along it moves
            // the block from x 100 to 101.
            block->offset = -1.0f;  // along its right, which faces -x
            block->rigid = Solid(root);
            root.AddComponent<ClampLog>();
        },
        Quat::Euler(0.0f, 180.0f, 0.0f));
    EXPECT_NEAR(go.transform().position().x, kAway.x + 1.0f, 1e-4f) << "the offset is taken when created";

    world.Frames(1);
    // The component picks a whole number from 5 to 9, so the expected movement below is computed
    // from the value read here.
    const float speed = block->speed;
    EXPECT_GE(speed, 5.0f);
    EXPECT_LE(speed, 9.0f);
    EXPECT_EQ(speed, std::floor(speed));

    // One physics step (frames and steps are 1/60 s and 0.02 s, so a frame holds at most one).
    const float before = go.transform().position().x;
    // A 1/60 s frame is shorter than a 0.02 s step, so the next frame holds either no step or one.
    // The fixed clock tells which, and rounding removes the floating-point remainder; with no step
    // the block must not have moved.
    const double fixedBefore = engine::Time::clock().fixedTime;
    world.Frames(1);
    const int steps = static_cast<int>(std::lround((engine::Time::clock().fixedTime - fixedBefore) / 0.02));
    EXPECT_NEAR(go.transform().position().x, before - speed * 0.02f * steps, 1e-4f) << "right is -x";

    // Keeps one entry per run of equal directions: 1, 1, -1, -1, 1 becomes 1, -1, 1.
    std::vector<int> directions;
    // 600 frames are 10 s. Even at speed 5 the block covers 50 units, against some 6 between the
    // two contact points, so there is ample room for the three contacts required below.
    for (int i = 0; i < 600; ++i) {
        world.Frames(1);
        if (directions.empty() || directions.back() != block->direction)
            directions.push_back(block->direction);
        const float x = go.transform().position().x;
        // With unit boxes the block touches a clamp when its centre is at 97 or 103. The limits
        // leave half a unit for overshoot before it turns, and at the top speed of 9 one step is
        // 0.18.
        ASSERT_GT(x, 96.5f);
        ASSERT_LT(x, 103.5f);
    }
    const ClampLog& contacts = *go.GetComponent<ClampLog>();
    ASSERT_GE(contacts.directionAtContact.size(), 3u);
    // The list of directions starts with the first one, before any contact, so it is one longer:
    // three contacts give four entries. A block that flipped twice during one contact would break
    // this count.
    EXPECT_EQ(directions.size(), contacts.directionAtContact.size() + 1) << "one reversal per contact";
    for (size_t i = 0; i < contacts.directionAtContact.size(); ++i)
        EXPECT_EQ(contacts.directionAtContact[i], directions[i]) << "it turns at the step after the contact";

    block->stop = true;
    const Vector3 held = go.transform().position();
    world.Frames(10);
    EXPECT_TRUE(Vec3::Approximately(go.transform().position(), held)) << "stopped by its hit";
}

TEST_F(ObstacleMotionTest, APendulumSwingsByTheSineOfGameTimeAndFreezesAfterAHit) {
    struct Case {
        bool isHorizontal;
        bool randomStart;
        float yaw;
    };
    std::vector<ovorun::Pendulum*> pendulums;
    for (const Case& c : {Case{true, false, 0.0f}, Case{false, false, 90.0f}, Case{true, true, 0.0f}}) {
        // The list grows inside the builder, after this position has been computed, so the
        // pendulums stand at z offsets 0, 5 and 10 and do not touch.
        Make("Pendulum", kAway + Vector3(0.0f, 0.0f, 5.0f * pendulums.size()), [&](GameObject& root) {
            auto& p = root.AddComponent<ovorun::Pendulum>();
            p.isHorizontal = c.isHorizontal;
            p.randomStart = c.randomStart;
            p.rigid = Solid(root);
            pendulums.push_back(&p);
        });
    }
    world.Frames(1);
    ovorun::Pendulum& random = *pendulums[2];
    // With randomStart the speed is a whole number from 30 to 69 and _random lies above 0 and up
    // to 1. Their product is the phase used below.
    EXPECT_GE(random.speed, 30.0f);
    EXPECT_LE(random.speed, 69.0f);
    EXPECT_EQ(random.speed, std::floor(random.speed));
    EXPECT_GT(random._random, 0.0f);
    EXPECT_LE(random._random, 1.0f);

    // The counts add up, so the poses are compared 7, 47 and 142 frames after the first one.
    for (int frames : {7, 40, 95}) {
        world.Frames(frames);
        // The swing follows the game clock and not the time since the pendulum was made, so those
        // without a random start swing in step.
        const float t = engine::Time::time();
        for (ovorun::Pendulum* p : pendulums) {
            const float phase = p->randomStart ? p->_random * p->speed : 0.0f;
            // The angle is 75 degrees times the sine of the time in radians, so the swing peaks at
            // 75 when t is about 1.57. The phase shifts it: _random 0.5 and speed 40 add 20
            // radians. A pendulum that is not horizontal swings at a yaw of 90.
            const Quaternion expected =
                Quat::Euler(0.0f, p->isHorizontal ? 0.0f : 90.0f, 75.0f * std::sin(t + phase));
            EXPECT_TRUE(Quat::Approximately(p->transform().localRotation(), expected, 0.01f)) << "t " << t;
        }
    }

    ovorun::Pendulum& hit = *pendulums[0];
    const Quaternion frozen = hit.transform().localRotation();
    // After a hit the body must turn kinematic and the pendulum must stand at its initial local
    // position, with the rotation it had when stop was set.
    hit.stop = true;
    world.Frames(20);
    EXPECT_TRUE(hit.rigid->isKinematic());
    EXPECT_TRUE(Quat::Approximately(hit.transform().localRotation(), frozen));
    EXPECT_TRUE(Vec3::Approximately(hit.transform().localPosition(), hit.initialPos));

    // Back from the pool it swings again, with a live body.
    hit.gameObject().SetActive(false);
    // Switching it on again has to undo both effects of the hit, the stop flag and the kinematic
    // body; otherwise a reused pendulum would hang still.
    hit.gameObject().SetActive(true);
    EXPECT_FALSE(hit.stop);
    EXPECT_FALSE(hit.rigid->isKinematic());
    world.Frames(1);
    EXPECT_FALSE(Quat::Approximately(hit.transform().localRotation(), frozen));
}

TEST_F(ObstacleMotionTest, RotatorsTurnAtTheirRates) {
    struct Case {
        const char* name;
        Quaternion start;
        std::function<void(GameObject&)> add;
        Quaternion afterOneSecond;
        bool hit = false;  // it has already hit the runner
    };
    // The tilt makes an object's own X and Y differ from the world's. Multiplying the turn on the
    // right applies it about the object's own axis, so a rotator that used the world's X or Y
    // would end elsewhere.
    const Quaternion tilt = Quat::Euler(0.0f, 0.0f, 30.0f);
    const Case cases[] = {
        {"Y rotator: 100 x speed degrees a second about its own Y", tilt,
         [](GameObject& go) { go.AddComponent<ovorun::RotatorYAxis>().speed = 0.5f; },
         tilt * Quat::AngleAxis(50.0f, Vec3::up)},
        {"Z rotator: 300 degrees a second by default", tilt,
         [](GameObject& go) { go.AddComponent<ovorun::RotatorZAxis>(); },
         tilt * Quat::AngleAxis(300.0f, Vec3::forward)},
        {"Y rotator after a hit: still", tilt,
         [](GameObject& go) { go.AddComponent<ovorun::RotatorYAxis>().speed = 0.5f; }, tilt, true},
        {"Z rotator after a hit: still turning", tilt,
         [](GameObject& go) { go.AddComponent<ovorun::RotatorZAxis>(); },
         tilt * Quat::AngleAxis(300.0f, Vec3::forward), true},
        {"saw blade: 10 degrees a second about its own X", tilt,
         [](GameObject& go) { go.AddComponent<ovorun::BuzzSawBladeRotator>(); },
         tilt * Quat::AngleAxis(10.0f, Vec3::right)},
        {"stepper: 60 steps a second, past 90 degrees of X", Quat::identity,
         [](GameObject& go) { go.AddComponent<ovorun::RotatorOb>().x = 2.0f; },
         Quat::Euler(120.0f, 0.0f, 0.0f)},
        {"auto-rotate on X keeps the other angles", Quat::Euler(0.0f, 40.0f, 0.0f),
         [](GameObject& go) {
             // Past 90 degrees of X the same rotation has a second set of Euler angles: (120, 40,
             // 0) is also (60, 220, 180). A component that read its angles back and added to them
             // could go astray here.
             auto& r = go.AddComponent<ovorun::AutoRotate>();
             r.Speed = 120.0f;
             r.Axis = ovorun::RotateAxis::X;
         },
         Quat::Euler(120.0f, 40.0f, 0.0f)},
        {"auto-rotate on Z (the default) from zero", Quat::Euler(0.0f, 0.0f, 70.0f),
         [](GameObject& go) { go.AddComponent<ovorun::AutoRotate>().Speed = -45.0f; },
         Quat::Euler(0.0f, 0.0f, -45.0f)},
        {"auto-rotate on Y, as the road's coins spin, past half a turn", Quat::identity,
         [](GameObject& go) {
             auto& r = go.AddComponent<ovorun::AutoRotate>();
             r.Speed = 200.0f;
             r.Axis = ovorun::RotateAxis::Y;
         },
         Quat::Euler(0.0f, 200.0f, 0.0f)},
        {"turner: linear, a quarter of its turn about its own X each second", tilt,
         [](GameObject& go) {
             // 180 degrees over 4 s at a constant rate is 45 degrees after the one second that the
             // loop runs.
             auto& r = go.AddComponent<ovorun::RotationHelper>();
             r.duration = 4.0f;
             r.rotation = 180;
         },
         tilt * Quat::AngleAxis(45.0f, Vec3::right)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& go = Make("Rotator", kAway, c.add, c.start);
        // Set before the first frame, so a rotator that obeys stop has not turned at all. The Z
        // rotator is expected to ignore it and turn its full 300 degrees.
        if (c.hit) go.GetComponent<ovorun::MovableObstacle>()->stop = true;
        // 60 frames make one second, which is also 60 steps of 2 degrees for the stepper, hence
        // its 120.
        world.Frames(60);
        EXPECT_TRUE(Quat::Approximately(go.transform().localRotation(), c.afterOneSecond, 0.05f))
            << "off by " << Quat::Angle(go.transform().localRotation(), c.afterOneSecond);
        engine::Destroy(go);
    }

    // The turner starts each turn again from where it started.
    GameObject& turner = Make(
        "Turner", kAway,
        [](GameObject& go) {
            auto& r = go.AddComponent<ovorun::RotationHelper>();
            r.duration = 1.0f;
            r.rotation = 90;
        },
        tilt);
    // 90 frames are one and a half turns of 1 s. Starting again from the tilt gives half of 90,
    // which is 45 degrees; adding the second turn to the first would give 135.
    world.Frames(90);
    EXPECT_TRUE(Quat::Approximately(turner.transform().localRotation(),
                                    tilt * Quat::AngleAxis(45.0f, Vec3::right), 0.05f));
}

TEST_F(ObstacleMotionTest, AWallRisesRestsAndSinksAndMayHoldAtTheTop) {
    // Makes a wall y above kAway. Make runs the builder before it returns, so the pointer is set
    // by the time it is dereferenced.
    const auto wall = [&](bool isRandom, float y) -> ovorun::WallMovable& {
        ovorun::WallMovable* w = nullptr;
        Make("Wall", kAway + Vector3(0.0f, y, 0.0f), [&](GameObject& root) {
            root.transform().SetLocalScale({1.0f, 3.0f, 1.0f});
            w = &root.AddComponent<ovorun::WallMovable>();
            w->isRandom = isRandom;
        });
        return *w;
    };
    ovorun::WallMovable& steady = wall(false, 0.0f);
    // The travel equals the wall's vertical scale of 3, and its low position is where it was
    // placed, y 1, so its top position is 4.
    EXPECT_FLOAT_EQ(steady.height, 3.0f);
    EXPECT_FLOAT_EQ(steady.posYDown, 1.0f);
    const auto y = [&] { return steady.transform().position().y; };
    // 2 units a second over 3 units: 1.5 s up, 0.25 s at the top, 1.5 s down, 0.25 s at the bottom.
    struct Sample {
        int frame;  // since the wall was made
        float y;
    };
    int frame = 0;
    // Frame 45 is 0.75 s, 1.5 units up from 1. Frames 95 and 105 fall in the rest at the top, from
    // 1.5 to 1.75 s. At 150 it has sunk for 0.75 s, at 200 it rests at the bottom, and at 240 it
    // has risen again for 0.5 s, to 2.
    for (const Sample& s : {Sample{45, 2.5f}, Sample{95, 4.0f}, Sample{105, 4.0f}, Sample{150, 2.5f},
                            Sample{200, 1.0f}, Sample{240, 2.0f}}) {
        world.Frames(s.frame - frame);
        frame = s.frame;
        EXPECT_NEAR(y(), s.y, 0.07f) << "frame " << s.frame;
    }

    // Returned to a pool mid-rest, it comes back moving rather than stuck waiting.
    ovorun::WallMovable& pooled = wall(false, 10.0f);
    // This wall moves between 11 and 14; 95 frames are 1.58 s, inside its rest at the top.
    world.Frames(95);
    ASSERT_TRUE(pooled.isWaiting);
    pooled.gameObject().SetActive(false);
    pooled.gameObject().SetActive(true);
    // 45 frames are 0.75 s: the 0.25 s rest from its beginning, then 0.5 s of sinking at 2 units a
    // second, from 14 to 13.
    world.Frames(45);  // its rest again, then sinking
    EXPECT_NEAR(pooled.transform().position().y, 13.0f, 0.07f);

    // A random wall rests 0.25 s at the top, or holds 1.5 s more, and then 1.25 s at a time.
    ovorun::WallMovable& random = wall(true, 20.0f);
    // The length in frames of each stay at the top. A stay is stored when the wall leaves, so one
    // still going on when the loop ends is not counted.
    std::vector<int> topFrames;
    int run = 0;
    for (int i = 0; i < 60 * 40; ++i) {
        world.Frames(1);
        const bool atTop = random.transform().position().y >= 24.0f - 1e-4f;
        if (atTop)
            ++run;
        else if (run > 0)
            topFrames.push_back(std::exchange(run, 0));
    }
    ASSERT_GE(topFrames.size(), 4u);
    bool held = false;
    for (int n : topFrames) {
        const float seconds = n / 60.0f;
        // How many extra holds fit the stay: 1.75 s gives 0, 3 s gives 1, 4.25 s gives 2. A plain
        // rest of 0.25 s gives -1.2, so it cannot pass for a hold, and any other length must come
        // out close to a whole number.
        const float holds = (seconds - 0.25f - 1.5f) / 1.25f;
        const bool shortRest = std::abs(seconds - 0.25f) < 0.05f;
        const bool hold = holds > -0.05f && std::abs(holds - std::round(holds)) < 0.05f;
        EXPECT_TRUE(shortRest || hold) << seconds << " s at the top";
        held = held || hold;
    }
    // At least one hold has to turn up in the 40 s, or the test would pass on a wall that makes
    // nothing but plain rests.
    EXPECT_TRUE(held);
}

TEST_F(ObstacleMotionTest, TheSawSpawnerThrowsEachBladeAfterItsDelayAndDropsItLater) {
    const engine::Template blade("Blade", [](GameObject& root) {
        root.AddComponent<ovorun::BuzzSawBlade>();
        root.AddComponent<engine::SphereCollider>(0.5f).SetIsTrigger(true);
        auto& body = root.AddComponent<engine::Rigidbody>();
        body.SetUseGravity(false);
        // The frozen height and the missing gravity keep a thrown blade level until the spawner
        // drops it.
        body.SetConstraints(engine::RigidbodyConstraints::FreezePositionY);
    });
    ovorun::BuzzSawBladeSpawner* spawner = nullptr;
    Make(
        "Spawner", kAway,
        [&](GameObject& root) {
            spawner = &root.AddComponent<ovorun::BuzzSawBladeSpawner>();
            spawner->_blade = blade;
        },
        Quat::Euler(0.0f, 90.0f, 0.0f));  // throws along +x

    const auto blades = [] { return engine::FindObjectsOfType<ovorun::BuzzSawBlade>(); };
    world.Frames(55);
    EXPECT_TRUE(blades().empty()) << "the first comes after a second";
    world.Frames(10);  // 1.08 s
    ASSERT_EQ(blades().size(), 1u);
    // _newBlade refers to the latest blade, so the first one is remembered here before the second
    // replaces it.
    ovorun::BuzzSawBlade* first = spawner->_newBlade.get();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(Vec3::Approximately(first->transform().position(), kAway));
    engine::Rigidbody& firstBody = *first->GetComponent<engine::Rigidbody>();
    // A new blade waits motionless at the spawner and is thrown about a second later, when the
    // next one comes.
    EXPECT_TRUE(Vec3::Approximately(firstBody.velocity(), Vec3::zero));

    world.Frames(60);  // 2.08 s: the second is out, and the first (not the second) is thrown
    ASSERT_EQ(blades().size(), 2u);
    ovorun::BuzzSawBlade* second = spawner->_newBlade.get();
    ASSERT_NE(second, first);
    EXPECT_TRUE(Vec3::Approximately(firstBody.velocity(), {25.0f, 0.0f, 0.0f}, 1e-3f));
    EXPECT_TRUE(Vec3::Approximately(second->GetComponent<engine::Rigidbody>()->velocity(), Vec3::zero));
    EXPECT_FALSE(firstBody.useGravity());

    // 295 frames in all, 4.92 s: blades have come at about 1, 2, 3 and 4 s.
    world.Frames(170);  // 4.9 s: thrown at about 2 s, so still flying level
    EXPECT_EQ(blades().size(), 4u);
    EXPECT_FALSE(firstBody.useGravity());
    world.Frames(12);  // 5.1 s: dropped 3 s after its throw; the second not yet
    EXPECT_TRUE(firstBody.useGravity());
    // Gravity alone would not bring it down while its height is frozen, so the drop has to lift
    // the constraints as well.
    EXPECT_EQ(firstBody.constraints(), engine::RigidbodyConstraints::None);
    EXPECT_FALSE(second->GetComponent<engine::Rigidbody>()->useGravity());
    EXPECT_EQ(blades().size(), 5u) << "blades are never taken back";
}

TEST_F(ObstacleMotionTest, TheRamStrokesItsPartBetweenTheMarkersAndStaysPut) {
    GameObject* ram = nullptr;
    GameObject& root = Make("Ram", kAway, [&](GameObject& go) {
        auto& mover = go.AddComponent<ovorun::MoveForward>();
        // The part is built at z 2, away from both markers, so finding it at 1 shows that the ram
        // moved it to the start marker.
        ram = &Child(go, "Ram", {0.0f, 0.0f, 2.0f});
        mover.trap = *ram;
        mover.startPos = Child(go, "Start", {0.0f, 0.0f, 1.0f});
        mover.endPos = Child(go, "End", {0.0f, 0.0f, 5.0f});
    });
    const auto z = [&] { return ram->transform().localPosition().z; };
    EXPECT_FLOAT_EQ(z(), 1.0f) << "the part starts at the start marker";

    // Out over 1 s with the default ease (out-quad), rest, back over 1.25 s, rest, again.
    struct Sample {
        int frame;
        float z;
        float tolerance;
    };
    int frame = 0;
    // Half-way through the stroke out-quad has covered 1 - 0.5 x 0.5 = 0.75 of the 4 units, which
    // is z 4. Frame 31 and not 30 carries it, because the first frame starts the stroke. Frame 100
    // falls in the return, where the wide tolerance asks just for a position between the markers.
    for (const Sample& s : {Sample{31, 4.0f, 1e-3f}, Sample{63, 5.0f, 1e-4f}, Sample{100, 3.0f, 1.0f},
                            Sample{139, 1.0f, 1e-4f}, Sample{201, 5.0f, 1e-4f}, Sample{277, 1.0f, 1e-3f}}) {
        world.Frames(s.frame - frame);
        frame = s.frame;
        EXPECT_NEAR(z(), s.z, s.tolerance) << "frame " << s.frame;
    }
    EXPECT_TRUE(Vec3::Approximately(root.transform().position(), kAway));

    root.SetActive(false);
    const float parked = z();
    world.Frames(60);
    EXPECT_FLOAT_EQ(z(), parked) << "no stroke while disabled";
}

}  // namespace
