#pragma once
// The physics module of an engine (Bullet inside). Install once: engine.AddModule(std::make_unique<
// PhysicsWorld>()). Each fixed step, after FixedUpdate, it pushes kinematic bodies and moved static
// colliders to the simulation, steps it once by the fixed time, writes dynamic bodies back to their
// transforms and then delivers the step's contact messages (Enter/Stay/Exit) to both objects of each
// pair. The same inputs give the same results: bodies are visited in creation order.

#include <memory>

#include "engine/core/EngineModule.h"
#include "engine/math/Math.h"

namespace engine {

namespace physicsdetail {
class BulletWorld;
}

class PhysicsWorld final : public EngineModule {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The current engine's physics module, or null when it has none.
    static PhysicsWorld* Current();

    // m/s², (0, -9.81, 0) by default; bodies with useGravity follow it.
    Vector3 gravity() const;
    void SetGravity(const Vector3& gravity);

    // Layer collision table (all pairs collide by default); changes re-pair the whole world.
    void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
    bool GetIgnoreLayerCollision(int layer1, int layer2) const;

    // One simulation step; the engine calls it inside each fixed step.
    void OnPhysicsStep(float fixedDeltaTime) override;

    // For engine/physics only.
    physicsdetail::BulletWorld& bullet() { return *world_; }

private:
    std::unique_ptr<physicsdetail::BulletWorld> world_;
};

}  // namespace engine
