/*
 * Passes static calls on to the current engine's physics world, which is looked up anew on each
 * call, so no pointer is kept between calls. Queries and setters go through World, which logs an
 * error if there is no world; they then return false, 0 or an empty list, or do nothing. The two
 * getters ask PhysicsWorld directly and stay silent.
 */
#include "engine/physics/Physics.h"

#include "engine/log/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/internal/BulletWorld.h"

namespace engine {
namespace {

// The name passed in serves only the log message. Callers must test the result for null.
physicsdetail::BulletWorld* World(const char* query) {
    if (PhysicsWorld* w = PhysicsWorld::Current()) return &w->bullet();
    Log::Error("Physics.{}: the engine has no PhysicsWorld module; nothing is found.", query);
    return nullptr;
}

}  // namespace

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, LayerMask mask, bool hitTriggers) {
    auto* w = World("Raycast");
    // Without a world the call is cut short here, and `hit` keeps whatever it held before.
    return w && w->Raycast(ray, hit, maxDistance, mask, hitTriggers);
}

bool Physics::Raycast(const Ray& ray, float maxDistance, LayerMask mask, bool hitTriggers) {
    RaycastHit ignored;
    return Raycast(ray, ignored, maxDistance, mask, hitTriggers);
}

int Physics::RaycastAll(const Ray& ray, std::vector<RaycastHit>& hits, float maxDistance, LayerMask mask,
                        bool hitTriggers) {
    // Cleared before the world lookup, so that a missing world leaves an empty list and not the
    // hits of an earlier call.
    hits.clear();
    auto* w = World("RaycastAll");
    return w ? w->RaycastAll(ray, hits, maxDistance, mask, hitTriggers) : 0;
}

std::vector<Collider*> Physics::OverlapSphere(const Vector3& center, float radius, LayerMask mask,
                                              bool hitTriggers) {
    std::vector<Collider*> results;
    OverlapSphere(center, radius, results, mask, hitTriggers);
    return results;
}

int Physics::OverlapSphere(const Vector3& center, float radius, std::vector<Collider*>& results,
                           LayerMask mask, bool hitTriggers) {
    results.clear();
    auto* w = World("OverlapSphere");
    return w ? w->OverlapSphere(center, radius, results, mask, hitTriggers) : 0;
}

void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    if (auto* w = World("IgnoreLayerCollision")) w->IgnoreLayerCollision(layer1, layer2, ignore);
}

bool Physics::GetIgnoreLayerCollision(int layer1, int layer2) {
    // Without a world the answer is false, in line with the default that layers collide.
    PhysicsWorld* w = PhysicsWorld::Current();
    return w && w->GetIgnoreLayerCollision(layer1, layer2);
}

Vector3 Physics::gravity() {
    PhysicsWorld* w = PhysicsWorld::Current();
    // With no world to ask, the answer is ordinary earth gravity along negative y.
    return w ? w->gravity() : Vector3(0.0f, -9.81f, 0.0f);
}

void Physics::SetGravity(const Vector3& gravity) {
    if (auto* w = World("SetGravity")) w->SetGravity(gravity);
}

}  // namespace engine
