#pragma once
// A fresh engine with physics, exact fixed steps, and helpers for a zone volume
// and a ball-shaped body inside it.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/object/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "tests/support/TestWorld.h"

namespace zonetest {

class ZoneTest : public ::testing::Test {
protected:
    ZoneTest() { world.engine().AddModule(std::make_unique<engine::PhysicsWorld>()); }

    // One frame of exactly the fixed time is one physics step.
    void Steps(int count) {
        for (int i = 0; i < count; ++i) world.engine().Tick(0.02f);
    }

    // A 10 × 10 × 10 volume (before the zone reshapes it) with a solid box collider the zone must
    // turn into a trigger.
    template <typename Zone>
    Zone& MakeZone(const engine::Vector3& position = engine::Vec3::zero,
                   const engine::Vector3& eulerDegrees = engine::Vec3::zero) {
        engine::GameObject& go = engine::GameObject::Create("Zone");
        go.transform().SetPosition(position);
        go.transform().SetEulerAngles(eulerDegrees);
        go.transform().SetLocalScale(engine::Vector3(10.0f));
        go.AddComponent<engine::BoxCollider>();
        return go.AddComponent<Zone>();
    }

    // A dynamic ball of radius 0.25 without gravity, so only the zone moves it.
    engine::Rigidbody& MakeBall(const engine::Vector3& position, float mass = 1.0f, bool gravity = false) {
        engine::GameObject& go = engine::GameObject::Create("Ball");
        go.transform().SetPosition(position);
        go.AddComponent<engine::SphereCollider>(0.25f);
        engine::Rigidbody& body = go.AddComponent<engine::Rigidbody>();
        body.SetMass(mass);
        body.SetUseGravity(gravity);
        return body;
    }

    testsupport::TestWorld world;
};

inline ::testing::AssertionResult Near(const engine::Vector3& actual, const engine::Vector3& expected,
                                       float tolerance = 1e-3f) {
    if (engine::Vec3::Approximately(actual, expected, tolerance)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is not (" << expected.x << ", "
           << expected.y << ", " << expected.z << ")";
}

}  // namespace zonetest
