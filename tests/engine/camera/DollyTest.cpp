/*
 * Checks positions by distance along a dolly path and the carts that ride it. The tests share one
 * L-shaped track whose lengths can be worked out by hand, used open or closed into a loop. An open
 * path holds at its ends while a looped one wraps in both directions, and a cart's own position
 * follows the same rule as it adds up speed over time. The last test puts a virtual camera on the
 * cart's object, so path, cart, shot and brain have to agree within a single frame.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/camera/DollyCart.h"
#include "engine/camera/DollyPath.h"
#include "tests/engine/camera/CameraRig.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {

// An L: 10 along +z, then 10 along +x; closing it adds the 14.14 diagonal back.
const std::vector<Vector3> kL = {{0, 0, 0}, {0, 0, 10}, {10, 0, 10}};
// The two legs of 10 plus the closing side, sqrt(10² + 10²) = 14.142136.
constexpr float kLoopLength = 20.0f + 14.142136f;

// The arguments after the component type go to the path's constructor. The tests create their
// TestWorld before calling this.
DollyPath& MakePath(bool looped, PathInterpolation interpolation = PathInterpolation::Linear) {
    return GameObject::Create("Track").AddComponent<DollyPath>(kL, looped, interpolation);
}

TEST(DollyPath, DistancesAlongOpenAndLoopedPaths) {
    testsupport::TestWorld world;
    struct Case {
        bool looped;
        float distance;
        Vector3 expected;
    };
    // On the open path, distance 15 uses up the first leg of 10 and goes 5 along the second, to
    // (5, 0, 10). On the loop, -5 is 5 units back from the start along the diagonal, and 5 /
    // sqrt(2) = 3.5355 on both x and z.
    const Case cases[] = {
        {false, 5.0f, {0, 0, 5}},
        {false, 15.0f, {5, 0, 10}},
        {false, 25.0f, {10, 0, 10}},  // past the end: held there
        {false, -3.0f, {0, 0, 0}},
        {true, 20.0f + 7.0710678f, {5, 0, 5}},       // half way down the closing diagonal
        {true, kLoopLength + 5.0f, {0, 0, 5}},       // once round and on
        {true, -5.0f, {3.5355339f, 0, 3.5355339f}},  // backwards onto the closing diagonal
    };
    DollyPath& open = MakePath(false);
    DollyPath& loop = MakePath(true);
    EXPECT_FLOAT_EQ(open.PathLength(), 20.0f);
    EXPECT_NEAR(loop.PathLength(), kLoopLength, 1e-4f);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.looped ? "looped " : "open ") << c.distance);
        const DollyPath& path = c.looped ? loop : open;
        EXPECT_TRUE(Vec3::Approximately(path.EvaluatePosition(c.distance), c.expected, 1e-3f));
    }
    EXPECT_TRUE(Vec3::Approximately(open.EvaluateTangent(15.0f), Vec3::right));
}

TEST(DollyPath, SmoothPathPassesThroughItsWaypointsInItsObjectsSpace) {
    testsupport::TestWorld world;
    DollyPath& path = MakePath(false, PathInterpolation::Smooth);
    // A yaw of 90 turns the track's local +z into world +x, so waypoints left in local space would
    // not match.
    path.transform().SetPositionAndRotation({100, 0, 0}, Quat::Euler(0, 90, 0));
    EXPECT_GT(path.PathLength(), 20.0f);  // a curve through the corner is longer than the corner
    EXPECT_LT(path.PathLength(), 21.0f);
    for (const Vector3& local : kL) {
        // This point hides the TestWorld of the same name inside the loop.
        Vector3 world = path.transform().TransformPoint(local);
        float closest = 1e9f;
        // Samples are 0.01 apart along the path, so a curve that runs through the waypoint has a
        // sample within about that distance of it, which is the limit below.
        for (float d = 0.0f; d <= path.PathLength(); d += 0.01f)
            closest = std::min(closest, Vec3::Distance(path.EvaluatePosition(d), world));
        EXPECT_LT(closest, 0.01f);
    }
    EXPECT_TRUE(Vec3::Approximately(path.EvaluatePosition(0.0f), {100, 0, 0}));
}

TEST(DollyCart, RidesAtItsSpeedStoppingAtAnOpenEndAndGoingRoundALoop) {
    struct Case {
        const char* name;
        bool looped;
        float start;
        float speed;
        DollyCart::UpdateMethod method;
        float seconds;
        float expected;
    };
    // The cart's stored position is itself clamped or wrapped. At speed 5 for 10 s it would reach
    // 50 but stops at 20; from 10 at -5 for 4 s it would reach -10 but stops at 0; round the loop,
    // 40 becomes 40 - 34.14 = 5.86.
    const Case cases[] = {
        {"forward", false, 0.0f, 5.0f, DollyCart::UpdateMethod::Update, 2.0f, 10.0f},
        {"in fixed steps", false, 0.0f, 5.0f, DollyCart::UpdateMethod::FixedUpdate, 2.0f, 10.0f},
        {"stops at the end", false, 0.0f, 5.0f, DollyCart::UpdateMethod::Update, 10.0f, 20.0f},
        {"backwards stops at the start", false, 10.0f, -5.0f, DollyCart::UpdateMethod::Update, 4.0f, 0.0f},
        {"still at speed 0", false, 3.0f, 0.0f, DollyCart::UpdateMethod::Update, 2.0f, 3.0f},
        {"round the loop", true, 0.0f, 10.0f, DollyCart::UpdateMethod::Update, 4.0f, 40.0f - kLoopLength},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::TestWorld world;
        DollyPath& path = MakePath(c.looped);
        DollyCart& cart = GameObject::Create("Cart").AddComponent<DollyCart>();
        cart.path = &path;
        cart.position = c.start;
        cart.speed = c.speed;
        cart.updateMethod = c.method;
        world.RunFor(c.seconds);
        // Fixed steps of 0.02 s may be one step behind the frames: 0.1 units at this speed.
        EXPECT_NEAR(cart.position, c.expected, 0.11f);
        // Whatever small error the position has, the object must sit exactly where the path puts
        // that position.
        EXPECT_TRUE(Vec3::Approximately(cart.transform().position(), path.EvaluatePosition(cart.position)));
    }
}

TEST(DollyCart, SpeedSetWhileRidingTakesHold) {
    testsupport::TestWorld world;
    DollyPath& path = MakePath(false);
    DollyCart& cart = GameObject::Create("Cart").AddComponent<DollyCart>();
    cart.path = &path;
    cart.speed = 6.0f;
    world.RunFor(1.0f);
    cart.speed = 0.0f;
    world.RunFor(1.0f);
    EXPECT_NEAR(cart.position, 6.0f, 1e-3f);
    cart.speed = 2.0f;
    world.RunFor(1.0f);
    // Travel is added up step by step: 6 + 0 + 2 = 8. Taking the latest speed over the whole 3 s
    // would give 6.
    EXPECT_NEAR(cart.position, 8.0f, 1e-3f);
}

TEST(DollyCart, AVirtualCameraOnTheCartRidesItAndStillAims) {
    testsupport::TestWorld world;
    auto rig = cameratest::MakeRig();
    DollyPath& path = MakePath(false);
    GameObject& cartObject = GameObject::Create("Evolve Cart");
    DollyCart& cart = cartObject.AddComponent<DollyCart>();
    cart.path = &path;
    cart.speed = 4.0f;
    VirtualCamera& shot = cartObject.AddComponent<VirtualCamera>();
    Transform& hero = GameObject::Create("Hero").transform();
    hero.SetPosition({20, 0, 0});
    shot.LookAt = &hero;
    // The hero is level with the track, so the aim has to turn sideways only, and that axis is
    // made rigid.
    shot.AddComposer().HorizontalDamping = 0.0f;
    for (int frame = 0; frame < 90; ++frame) {
        world.Frames(1);
        // Checked on every frame because the order within a frame matters: a shot read before the
        // cart moved would lag by 4 / 60 = 0.07 units.
        ASSERT_TRUE(Vec3::Approximately(rig.pose().position(), path.EvaluatePosition(cart.position)));
    }
    // 90 frames are 1.5 s, so at speed 4 the cart is about 6 along.
    EXPECT_GT(cart.position, 5.0f);
    Vector3 toHero = Vec3::Normalized(hero.position() - rig.pose().position());
    EXPECT_LT(Vec3::Angle(rig.pose().forward(), toHero), 0.5f);
}

}  // namespace
