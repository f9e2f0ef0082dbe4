#pragma once
// The obstacles' tests: the runner's fixture (a real runner standing at the origin, kinematic,
// with its capsule from y 0 to 2) plus ways to build a trap as the level's templates do, so
// every Awake and OnEnable sees the fields the test sets.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/math/Math.h"
#include "engine/object/GameObject.h"
#include "engine/object/Template.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "tests/game/player/PlayerFixture.h"

namespace obstacletest {

using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;

// Far enough from the runner that no contact with it happens by itself.
inline constexpr Vector3 kAway{100.0f, 1.0f, 0.0f};

class ObstacleTest : public playertest::PlayerTest {
protected:
    GameObject& Make(const std::string& name, const Vector3& at, std::function<void(GameObject&)> build,
                     const Quaternion& rotation = engine::Quat::identity) {
        return engine::Instantiate(engine::Template(name, std::move(build)), at, rotation);
    }
    // The body a moving trap has in the level: dynamic, weightless, held in place by its
    // constraints so only its own motion moves it.
    static engine::Rigidbody& Solid(GameObject& go, const Vector3& size = engine::Vec3::one) {
        go.AddComponent<engine::BoxCollider>(size);
        auto& body = go.AddComponent<engine::Rigidbody>();
        body.SetUseGravity(false);
        body.SetConstraints(engine::RigidbodyConstraints::FreezeAll);
        return body;
    }
    static GameObject& Child(GameObject& parent, const char* name,
                             const Vector3& local = engine::Vec3::zero) {
        GameObject& go = GameObject::Create(name, &parent.transform());
        go.transform().SetLocalPosition(local);
        return go;
    }
    // Overlapping the runner's capsule a little, in front of it.
    Vector3 AtRunner() const { return player->transform().position() + Vector3(0.0f, 1.0f, 0.9f); }
    engine::Collider& RunnerCollider() const { return *player->GetComponent<engine::Collider>(); }
    Vector3 HitPosition() const { return log->Last(ovorun::GameEvent::HitObstacle)->param.AsVector3(); }
};

}  // namespace obstacletest
