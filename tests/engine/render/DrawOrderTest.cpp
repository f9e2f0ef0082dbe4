/*
 * Checks the order of draws and the test that leaves out what lies outside the view. The sort
 * tests hand small lists to sorters that reorder them in place, then compare the indices that come
 * out. The rest builds a camera frustum for overlap checks and follows a box through a model
 * matrix to world bounds and view depth.
 */
#include "engine/render/DrawOrder.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/math/Math.h"

using namespace engine;

namespace {

std::vector<uint32_t> Order(const std::vector<DrawItem>& items) {
    std::vector<uint32_t> order;
    for (const DrawItem& item : items) order.push_back(item.index);
    return order;
}

DrawItem Item(uint32_t index, float depth, uint32_t program = 0, uintptr_t material = 0) {
    return {.depth = depth, .index = index, .program = program, .material = material};
}

TEST(DrawOrder, OpaqueGoesNearToFarAcrossProgramsAndGroupsProgramsAtOneDepth) {
    std::vector<DrawItem> items = {
        Item(0, 80.0f, 1), Item(1, 3.0f, 2), Item(2, 20.0f, 1), Item(3, 3.05f, 1), Item(4, 0.5f, 2),
    };
    SortOpaque(items);
    // 4 and 1, 3 share the near bands: there one program after the other, program 1 first.
    EXPECT_EQ(Order(items), (std::vector<uint32_t>{4, 3, 1, 2, 0}));
}

TEST(DrawOrder, OneMaterialAtATimeWithinAProgramAndEqualKeysKeepTheFrameOrder) {
    // The depths are close enough to group, so material decides first: 1 and 3 go ahead of 0 and
    // 2. Within material 1 the nearer 3 (10.05) precedes 1 (10.1), while 0 and 2 have equal keys
    // and stay as listed.
    std::vector<DrawItem> items = {
        Item(0, 10.0f, 0, 2), Item(1, 10.1f, 0, 1), Item(2, 10.0f, 0, 2), Item(3, 10.05f, 0, 1),
    };
    SortOpaque(items);
    EXPECT_EQ(Order(items), (std::vector<uint32_t>{3, 1, 0, 2}));
}

TEST(DrawOrder, TransparentGoesFarToNearWhateverTheProgramAndTiesKeepTheFrameOrder) {
    std::vector<DrawItem> items = {Item(0, 5.0f, 1), Item(1, 50.0f, 2), Item(2, 5.0f, 2), Item(3, 12.0f, 1)};
    SortTransparent(items);
    EXPECT_EQ(Order(items), (std::vector<uint32_t>{1, 3, 0, 2}));
}

// A camera at the origin looking along +Z (the engine's forward, left-handed as the camera's own
// matrices are), 60 degrees high, square, 0.3 to 100.
struct View {
    Matrix4 view{1.0f};
    Matrix4 projection = glm::perspectiveLH_NO(glm::radians(60.0f), 1.0f, 0.3f, 100.0f);
    // Must stay the last member: initialisers run in declaration order, and this one reads both
    // matrices.
    Frustum frustum = Frustum::FromViewProjection(projection * view);
};

TEST(DrawOrder, FrustumKeepsWhatTouchesTheViewAndDropsWhatLiesWhollyOutside) {
    const View v;
    struct Case {
        const char* what;
        Vector3 centre;
        Vector3 extents;
        bool seen;
    };
    // At z = 10 the view's half width is 10 x tan 30, about 5.77, so the box centred at x = 6.5
    // still reaches in with its edge at 5.5. The last box is centred beyond the far plane but
    // spans z from -200 to 700.
    const Case cases[] = {
        {"ahead", {0, 0, 10}, {1, 1, 1}, true},
        {"behind", {0, 0, -10}, {1, 1, 1}, false},
        {"around the camera", {0, 0, 0}, {1, 1, 1}, true},
        {"far to the right", {30, 0, 10}, {1, 1, 1}, false},
        {"a corner in the right edge", {6.5f, 0, 10}, {1, 1, 1}, true},
        {"below", {0, -30, 10}, {1, 1, 1}, false},
        {"past the far plane", {0, 0, 110}, {1, 1, 1}, false},
        {"a plane under everything", {0, -2, 250}, {400, 0, 450}, true},
    };
    for (const Case& c : cases) EXPECT_EQ(v.frustum.Overlaps({c.centre, c.extents}), c.seen) << c.what;
}

TEST(DrawOrder, MovedBoundsHoldTheTurnedScaledBoxAndDepthReachesItsFarSide) {
    // Applied right to left: the scale makes the half size 4 along x, the turn lays that along z,
    // and the move comes last.
    const Matrix4 model = glm::translate(Matrix4(1.0f), Vector3(0, 0, 20)) *
                          glm::rotate(Matrix4(1.0f), glm::radians(90.0f), Vector3(0, 1, 0)) *
                          glm::scale(Matrix4(1.0f), Vector3(4, 1, 1));
    const Bounds world = TransformBounds({Vector3(0.0f), Vector3(1.0f)}, model);
    EXPECT_NEAR(world.center.z, 20.0f, 1e-4f);
    EXPECT_NEAR(world.extents.x, 1.0f, 1e-4f);  // the long side now runs along z
    EXPECT_NEAR(world.extents.z, 4.0f, 1e-4f);

    // The view is the identity, so depth equals world z and the box covers 16 to 24.
    const DrawDepth depth = DepthOf(View{}.view, world);
    EXPECT_NEAR(depth.centre, 20.0f, 1e-4f);
    EXPECT_NEAR(depth.reach, 4.0f, 1e-4f);
}

}  // namespace
