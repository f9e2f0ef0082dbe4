/*
 * Thin layer over the BulletWorld it owns: each call goes straight through, so users of the module
 * need no Bullet types.
 */
#include "engine/physics/PhysicsWorld.h"

#include "engine/core/Engine.h"
#include "engine/physics/internal/BulletWorld.h"

namespace engine {

PhysicsWorld::PhysicsWorld() : world_(std::make_unique<physicsdetail::BulletWorld>()) {}

// Defaulted here, where BulletWorld is a complete type; the header only declares it, and
// unique_ptr must see it whole to delete it.
PhysicsWorld::~PhysicsWorld() = default;

PhysicsWorld* PhysicsWorld::Current() {
    if (!Engine::HasCurrent()) return nullptr;
    return Engine::Current().GetModule<PhysicsWorld>();
}

Vector3 PhysicsWorld::gravity() const {
    return world_->gravity();
}
void PhysicsWorld::SetGravity(const Vector3& gravity) {
    world_->SetGravity(gravity);
}

void PhysicsWorld::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    world_->IgnoreLayerCollision(layer1, layer2, ignore);
}

bool PhysicsWorld::GetIgnoreLayerCollision(int layer1, int layer2) const {
    // Out-of-range layers answer "not ignored" before the table is asked.
    if (layer1 < 0 || layer1 >= Layers::Count || layer2 < 0 || layer2 >= Layers::Count) return false;
    return !world_->LayersCollide(layer1, layer2);
}

void PhysicsWorld::OnPhysicsStep(float fixedDeltaTime) {
    world_->Step(fixedDeltaTime);
}

}  // namespace engine
