/*
 * Checks that joints hold a chain of bodies together, first while the bodies are kinematic and
 * then after they are released to fall. The same run is made with character joints and with
 * hinges, and the gaps between joined ends are measured at the end. A second test checks that a
 * joint on an object with no Rigidbody is logged.
 */
#include <gtest/gtest.h>

#include "engine/physics/CharacterJoint.h"
#include "engine/physics/HingeJoint.h"
#include "tests/engine/physics/PhysicsFixture.h"

using namespace engine;

namespace {

class PhysicsJoints : public physicstest::PhysicsTest {};

// A boss-like chain: links 1 m apart along x, each joined at the midpoint to the one before; the first
// hangs from its place in the world.
TEST_F(PhysicsJoints, AKinematicChainHoldsThenGoesLimpWithoutComingApart) {
    for (bool hinge : {false, true}) {
        SCOPED_TRACE(hinge ? "hinge" : "character joint");
        testsupport::TestWorld local;
        local.engine().AddModule(std::make_unique<PhysicsWorld>());
        std::vector<Rigidbody*> links;
        for (int i = 0; i < 4; ++i) {
            GameObject& go = GameObject::Create("Link");
            go.transform().SetPosition({static_cast<float>(i), 5, 0});
            go.AddComponent<BoxCollider>(Vector3(0.8f, 0.3f, 0.3f));
            auto& rb = go.AddComponent<Rigidbody>();
            rb.SetIsKinematic(true);
            // The casts give both branches one type, so the shared setup below can go through
            // Joint.
            Joint& joint = hinge ? static_cast<Joint&>(go.AddComponent<HingeJoint>())
                                 : static_cast<Joint&>(go.AddComponent<CharacterJoint>());
            // Link i is centred at x = i, so its anchor is at i - 0.5, halfway to link i - 1.
            joint.SetAnchor({-0.5f, 0, 0});
            if (hinge) joint.SetAxis({0, 0, 1});
            // A null body ties the first link to the world, at (-0.5, 5, 0).
            joint.SetConnectedBody(links.empty() ? nullptr : links.back());
            links.push_back(&rb);
        }
        for (int i = 0; i < 20; ++i) local.engine().Tick(0.02f);
        // Exact equality is meant: the joints must not shift a kinematic link at all.
        for (int i = 0; i < 4; ++i) EXPECT_EQ(links[i]->transform().position(), Vector3(i, 5, 0));

        for (Rigidbody* rb : links) rb->SetIsKinematic(false);
        float lowest = 5.0f;
        for (int i = 0; i < 100; ++i) {
            local.engine().Tick(0.02f);
            // The lowest point is kept because the swinging end may have risen again by the last
            // step. Hanging straight down, the last centre would be 3.5 m below the pivot, at y =
            // 1.5.
            lowest = std::min(lowest, links.back()->transform().position().y);
        }
        EXPECT_LT(lowest, 2.0f);  // the free end swung down
        for (int i = 1; i < 4; ++i) {
            // Each link's left end stays on the right end of the one before.
            Vector3 left = links[i]->transform().TransformPoint({-0.5f, 0, 0});
            Vector3 right = links[i - 1]->transform().TransformPoint({0.5f, 0, 0});
            EXPECT_LT(Vec3::Distance(left, right), 0.05f) << "link " << i;
        }
        // The world end of the first joint has no body to compare with, so its starting point is
        // written out.
        Vector3 pivot = links[0]->transform().TransformPoint({-0.5f, 0, 0});
        EXPECT_LT(Vec3::Distance(pivot, {-0.5f, 5, 0}), 0.05f);
    }
}

TEST_F(PhysicsJoints, AJointWithoutABodyOfItsOwnIsReported) {
    GameObject& go = GameObject::Create("Loose");
    go.AddComponent<HingeJoint>();
    Steps(1);
    EXPECT_TRUE(world.logs().Contains("needs a Rigidbody"));
}

}  // namespace
