/*
 * Checks the math helpers on small, hand-computed cases: axis handedness, look rotations and
 * scalar functions.
 */
#include <gtest/gtest.h>

#include "engine/math/Math.h"

using namespace engine;

TEST(MathTest, RightIsUpCrossForward) {
    EXPECT_EQ(Vec3::Cross(Vec3::up, Vec3::forward), Vec3::right);
}

TEST(MathTest, LookRotationPointsForwardAndKeepsUp) {
    // The last two directions are parallel to up, where a cross product with up is zero and gives
    // no right axis; the result must still have a level one.
    const Vector3 dirs[] = {{1, 0, 0}, {0, 0, -1}, {1, 1, 1}, {0, 1, 0}, {0, -1, 0}};
    for (const Vector3& d : dirs) {
        Quaternion q = Quat::LookRotation(d);
        EXPECT_TRUE(Vec3::Approximately(q * Vec3::forward, Vec3::Normalized(d))) << d.x << d.y << d.z;
        EXPECT_NEAR(Vec3::Dot(q * Vec3::right, Vec3::up), 0.0f, 1e-4f);
    }
}

TEST(MathTest, ScalarHelpersFollowTheReferenceEngine) {
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(350, 10), 20);
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(10, 350), -20);
    EXPECT_FLOAT_EQ(Mathf::Repeat(-1, 360), 359);
    EXPECT_FLOAT_EQ(Mathf::PingPong(3, 2), 1);
    // A range of zero width must give 0 rather than divide by zero.
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(2, 2, 5), 0);
    EXPECT_FLOAT_EQ(Mathf::Lerp(0, 10, 2), 10);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(0, 10, 3), 3);
    EXPECT_FLOAT_EQ(Mathf::Sign(0), 1);
    float v = 0;
    float x = 0;
    // Simulates ten seconds, over 33 times the smoothing time. The velocity v has to carry over
    // between calls.
    for (int i = 0; i < 600; ++i) x = Mathf::SmoothDamp(x, 10, v, 0.3f, 1.0f / 60.0f);
    EXPECT_NEAR(x, 10, 1e-3);
}
