#pragma once
// The bodies inside one zone's trigger, as its OnTriggerEnter / OnTriggerExit
// report them. A body with several colliders enters with its first collider
// and leaves with its last, so the zone acts on it once per step. Eligible: the
// collider has a rigid body (not the zone's own) and, when asked, its object
// carries the InteractableItem marker.

#include <vector>

#include "engine/object/Ref.h"

namespace engine {
class Collider;
class Component;
class GameObject;
class Rigidbody;
}  // namespace engine

namespace ovorun {

// Whether an object carries the InteractableItem marker (obstacles' marker component).
bool CarriesInteractableItem(const engine::GameObject& object);

class ZoneBodies {
public:
    // Room for this many colliders inside before entering allocates.
    explicit ZoneBodies(int capacity = 8) { inside_.reserve(capacity); }

    // Records the collider when eligible; returns its body when that body just came in, else null.
    engine::Rigidbody* Enter(const engine::Component& zone, engine::Collider& other, bool onlyInteractable);
    // Forgets the collider; returns its body when that body has no collider inside any more, else null.
    engine::Rigidbody* Exit(engine::Collider& other);

    // Calls visit(Rigidbody&) once for every live, active body inside. Allocates nothing.
    template <typename F>
    void ForEach(F&& visit) {
        DropDead();
        for (size_t i = 0; i < inside_.size(); ++i) {
            engine::Rigidbody* body = inside_[i].body.get();
            if (!IsFirstEntryOf(i) || !Usable(*body)) continue;
            visit(*body);
        }
    }

    bool Contains(const engine::Rigidbody& body) const;
    int BodyCount() const;

private:
    struct Entry {
        engine::Ref<engine::Collider> collider;
        engine::Ref<engine::Rigidbody> body;
    };
    void DropDead();
    bool IsFirstEntryOf(size_t index) const;
    static bool Usable(const engine::Rigidbody& body);

    std::vector<Entry> inside_;
};

}  // namespace ovorun
