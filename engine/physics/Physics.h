#pragma once
// Scene queries and physics settings of the current engine's PhysicsWorld: ray casts, overlap spheres,
// the layer collision table and gravity. Queries see the world as of the last change (pending changes
// are applied first) and allocate nothing unless they return a new vector. Without a PhysicsWorld they
// log an error and find nothing.

#include <limits>
#include <vector>

#include "engine/math/Math.h"
#include "engine/math/Ray.h"
#include "engine/object/Layers.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class Collider;

class Physics {
public:
    // Closest hit within maxDistance on the layers of `mask`; triggers only when hitTriggers.
    static bool Raycast(const Ray& ray, RaycastHit& hit,
                        float maxDistance = std::numeric_limits<float>::infinity(),
                        LayerMask mask = Layers::DefaultRaycastLayers, bool hitTriggers = false);
    static bool Raycast(const Ray& ray, float maxDistance = std::numeric_limits<float>::infinity(),
                        LayerMask mask = Layers::DefaultRaycastLayers, bool hitTriggers = false);
    // Every hit, nearest first; fills `hits` (cleared first) and returns how many.
    static int RaycastAll(const Ray& ray, std::vector<RaycastHit>& hits,
                          float maxDistance = std::numeric_limits<float>::infinity(),
                          LayerMask mask = Layers::DefaultRaycastLayers, bool hitTriggers = false);

    // Colliders touching or inside the sphere, in creation order; triggers included unless told.
    static std::vector<Collider*> OverlapSphere(const Vector3& center, float radius,
                                                LayerMask mask = Layers::Everything, bool hitTriggers = true);
    // The same into `results` (cleared first), without allocating once it has grown; returns the count.
    static int OverlapSphere(const Vector3& center, float radius, std::vector<Collider*>& results,
                             LayerMask mask = Layers::Everything, bool hitTriggers = true);

    // Layers collide with every layer unless told otherwise; symmetric.
    static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layer1, int layer2);

    static Vector3 gravity();
    static void SetGravity(const Vector3& gravity);
};

}  // namespace engine
