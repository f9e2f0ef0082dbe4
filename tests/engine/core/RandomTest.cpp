/*
 * Checks the random generator in two ways: one test compares raw 32-bit output with fixed numbers,
 * and the others check repeatability, bounds and spread over many draws. Each generator is given a
 * constant seed before its first draw, so the statistical thresholds give the same verdict on each
 * run.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <set>

#include "engine/core/Random.h"

using namespace engine;

TEST(RandomTest, MatchesTheGeneratorsPublishedOutputs) {
    // PCG32 with state 42 on stream 54; a change here would replay old seeds differently.
    Random random(42);
    for (uint32_t expected : {0xa15c02b7u, 0x7b47f409u, 0xba1d3330u, 0x83d2f293u, 0xbfa4784bu, 0xcbed606eu})
        EXPECT_EQ(random.NextUInt(), expected);
}

TEST(RandomTest, SameSeedGivesSameSequence) {
    Random a, b;
    a.InitState(7);
    b.InitState(7);
    // Int, float and sphere draws are mixed, so the two generators stay in step only if each kind
    // of call uses up the same amount of state in both.
    for (int i = 0; i < 100; ++i) {
        ASSERT_EQ(a.Range(-1000, 1000), b.Range(-1000, 1000));
        ASSERT_EQ(a.Range(-2.0f, 3.0f), b.Range(-2.0f, 3.0f));
        ASSERT_EQ(a.OnUnitSphere(), b.OnUnitSphere());
    }
    a.InitState(7);
    Random other(8);
    int same = 0;
    // Unrelated 32-bit streams agree on a draw about once in four billion, so two matches in 100
    // is already generous. If the seed had no effect, all 100 would match.
    for (int i = 0; i < 100; ++i) same += a.NextUInt() == other.NextUInt();
    EXPECT_LT(same, 3);
}

TEST(RandomTest, IntRangeHitsEveryValueButNeverTheUpperBound) {
    struct Case {
        int min, max;
    };
    Random random(1);
    for (Case c : {Case{0, 2}, Case{-3, 3}, Case{5, 6}, Case{-10, -7}}) {
        std::set<int> seen;
        for (int i = 0; i < 1000; ++i) {
            const int r = random.Range(c.min, c.max);
            ASSERT_GE(r, c.min);
            ASSERT_LT(r, c.max);
            seen.insert(r);
        }
        // Because max is exclusive, {-3, 3} must produce exactly six values, -3 to 2.
        EXPECT_EQ(static_cast<int>(seen.size()), c.max - c.min) << c.min << ".." << c.max;
    }
    // The width of this range, 4294967295, does not fit in an int, so it exercises the span
    // arithmetic at its limit.
    for (int i = 0; i < 1000; ++i) ASSERT_LT(random.Range(INT_MIN, INT_MAX), INT_MAX);
}

TEST(RandomTest, FloatRangeStaysWithinBothEnds) {
    struct Case {
        float min, max;
    };
    Random random(2);
    // The last pair is reversed on purpose. Near 1e6 floats are 0.0625 apart, so there the one
    // percent margin rounds away and both ends must actually be drawn.
    for (Case c : {Case{0.0f, 1.0f}, Case{-5.0f, 5.0f}, Case{0.1f, 0.3f}, Case{1e6f, 1e6f + 1.0f}, Case{3.0f, 1.0f}}) {
        const float lo = std::fmin(c.min, c.max);
        const float hi = std::fmax(c.min, c.max);
        float least = hi;
        float most = lo;
        for (int i = 0; i < 10000; ++i) {
            const float r = random.Range(c.min, c.max);
            ASSERT_GE(r, lo);
            ASSERT_LE(r, hi);
            least = std::fmin(least, r);
            most = std::fmax(most, r);
        }
        // Spread over the whole range, not stuck in part of it.
        EXPECT_LE(least, lo + (hi - lo) * 0.01f);
        EXPECT_GE(most, hi - (hi - lo) * 0.01f);
    }
    for (int i = 0; i < 10000; ++i) {
        const float v = random.Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
    }
}

TEST(RandomTest, DegenerateRangesGiveMin) {
    Random random(3);
    EXPECT_EQ(random.Range(5, 5), 5);
    // Reversed int bounds return min, unlike the reversed float pair above, which is still spread
    // between its ends.
    EXPECT_EQ(random.Range(5, 3), 5);
    EXPECT_EQ(random.Range(INT_MAX, INT_MIN), INT_MAX);
    EXPECT_EQ(random.Range(2.5f, 2.5f), 2.5f);
}

TEST(RandomTest, UnitShapesKeepTheirLengthAndCoverAllDirections) {
    Random random(4);
    std::set<int> circleQuadrants, sphereOctants, surfaceOctants;
    // Packs the three signs into bits 0 to 2: (-1, 2, -3) gives 1 | 0 | 4 = 5.
    auto octant = [](glm::vec3 p) { return (p.x < 0) | (p.y < 0) << 1 | (p.z < 0) << 2; };
    for (int i = 0; i < 2000; ++i) {
        const glm::vec2 c = random.InsideUnitCircle();
        const glm::vec3 s = random.InsideUnitSphere();
        const glm::vec3 o = random.OnUnitSphere();
        ASSERT_LE(glm::length(c), 1.0f + 1e-6f);
        ASSERT_LE(glm::length(s), 1.0f + 1e-6f);
        ASSERT_NEAR(glm::length(o), 1.0f, 1e-5f);
        circleQuadrants.insert((c.x < 0) | (c.y < 0) << 1);
        sphereOctants.insert(octant(s));
        surfaceOctants.insert(octant(o));
    }
    EXPECT_EQ(circleQuadrants.size(), 4u);
    EXPECT_EQ(sphereOctants.size(), 8u);
    EXPECT_EQ(surfaceOctants.size(), 8u);
}

TEST(RandomTest, GlobalIsOneSharedInstance) {
    Random::Global().InitState(9);
    const uint32_t first = Random::Global().NextUInt();
    EXPECT_EQ(first, Random(9).NextUInt());
}
