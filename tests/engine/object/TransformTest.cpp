/*
 * Checks how transforms combine position, rotation and scale through the hierarchy, and what
 * changes of parent do to poses, scenes and child links. Most expected values are worked out by
 * hand and compared through ExpectNear, which allows for rounding and prints both vectors on
 * failure.
 */
#include <gtest/gtest.h>

#include "engine/object/GameObject.h"
#include "engine/object/Scene.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {

void ExpectNear(const Vector3& a, const Vector3& b) {
    EXPECT_TRUE(Vec3::Approximately(a, b, 1e-4f)) << a.x << "," << a.y << "," << a.z << " vs " << b.x << ","
                                                   << b.y << "," << b.z;
}

class TransformTest : public ::testing::Test {
protected:
    testsupport::TestWorld world;
};

TEST_F(TransformTest, ChildWorldPoseFollowsParent) {
    Transform& parent = GameObject::Create("P").transform();
    Transform& child = GameObject::Create("C", &parent).transform();
    child.SetLocalPosition({0, 0, 2});
    parent.SetPosition({10, 0, 0});
    parent.SetRotation(Quat::Euler(0, 90, 0));
    // The child's local (0, 0, 2) is scaled to (0, 0, 4), turned by the yaw to (4, 0, 0) and moved
    // by the parent's position to (14, 0, 0).
    parent.SetLocalScale({2, 2, 2});
    // Forward of a parent turned 90° about up is world right.
    ExpectNear(child.position(), {14, 0, 0});
    ExpectNear(child.forward(), Vec3::right);
    ExpectNear(parent.right(), Vec3::back);
    ExpectNear(child.lossyScale(), {2, 2, 2});
    ExpectNear(parent.InverseTransformPoint(child.position()), {0, 0, 2});
}

TEST_F(TransformTest, ReparentingKeepsWorldPoseOrLocalOnRequest) {
    Transform& a = GameObject::Create("A").transform();
    Transform& b = GameObject::Create("B").transform();
    Transform& t = GameObject::Create("T").transform();
    a.SetPosition({5, 0, 0});
    b.SetPosition({0, 3, 0});
    b.SetRotation(Quat::Euler(0, 0, 90));
    t.SetParent(&a);
    // A world position set after parenting, so the numbers below don't depend on what the first
    // SetParent kept.
    t.SetPosition({1, 1, 1});
    t.SetParent(&b, true);
    ExpectNear(t.position(), {1, 1, 1});
    // Passing false keeps the local numbers and lets the world position jump. Under b the offset
    // (1, -2, 1) turned back by 90° is (-2, -1, 1), which under a lands at (3, -1, 1).
    t.SetParent(&a, false);
    ExpectNear(t.localPosition(), b.InverseTransformPoint({1, 1, 1}));
    EXPECT_EQ(t.parent(), &a);
    EXPECT_EQ(b.childCount(), 0);
}

TEST_F(TransformTest, EulerAnglesApplyZThenXThenY) {
    struct Case {
        Vector3 euler;
        Vector3 forward;
        Vector3 up;
    };
    // The mixed cases pin the order. For (90, 90, 0) the X turn tips up to forward, then the Y
    // turn takes forward to right; with Y first, up would end at forward.
    const Case cases[] = {
        {{0, 90, 0}, Vec3::right, Vec3::up},
        {{90, 0, 0}, Vec3::down, Vec3::forward},
        {{0, 0, 90}, Vec3::forward, Vec3::left},
        {{90, 90, 0}, Vec3::down, Vec3::right},
        {{0, 90, 90}, Vec3::right, Vec3::forward},
    };
    for (const Case& c : cases) {
        Quaternion q = Quat::Euler(c.euler);
        ExpectNear(q * Vec3::forward, c.forward);
        ExpectNear(q * Vec3::up, c.up);
        // The round trip compares directions and not angles, because at an X of 90° different
        // angle triples describe the same rotation.
        ExpectNear(Quat::Euler(Quat::EulerAngles(q)) * Vec3::forward, c.forward);
    }
    // Angles come back without a sign, so -10 returns as 350.
    ExpectNear(Quat::EulerAngles(Quat::Euler(30, 200, -10)), {30, 200, 350});
}

TEST_F(TransformTest, FindWalksChildPaths) {
    Transform& root = GameObject::Create("Body").transform();
    Transform& head = GameObject::Create("Head", &root).transform();
    Transform& hat = GameObject::Create("Hat", &head).transform();
    EXPECT_EQ(root.Find("Head"), &head);
    EXPECT_EQ(root.Find("Head/Hat"), &hat);
    // Each path segment matches direct children only, so a grandchild needs its full path.
    EXPECT_EQ(root.Find("Hat"), nullptr);
    EXPECT_EQ(root.Find("Head/Nope"), nullptr);
}

TEST_F(TransformTest, ParentingIntoAnotherSceneMovesTheSubtree) {
    GameObject& keeper = GameObject::Create("Keeper");
    DontDestroyOnLoad(keeper);
    GameObject& item = GameObject::Create("Item");
    GameObject& part = GameObject::Create("Part", &item.transform());
    item.transform().SetParent(&keeper.transform());
    // The part's own parent did not change, yet it has to follow its root into the keeper's scene.
    EXPECT_EQ(&part.scene(), &keeper.scene());
}

TEST_F(TransformTest, CyclesAreRefused) {
    Transform& a = GameObject::Create("A").transform();
    Transform& b = GameObject::Create("B", &a).transform();
    // Here a is already the parent of b, so accepting this would close a loop. The call has to
    // leave both links as they were.
    a.SetParent(&b);
    EXPECT_EQ(a.parent(), nullptr);
    EXPECT_EQ(b.parent(), &a);
}

}  // namespace
