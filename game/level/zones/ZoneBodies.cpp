/*
 * Turns trigger events about colliders into arrivals and departures of bodies. The shared list
 * holds one entry per collider, so a body can appear in it several times. Enter and Exit check the
 * other entries to tell a first arrival or a last departure, while visiting and counting take only
 * a body's first entry.
 */
#include "game/level/zones/ZoneBodies.h"

#include "engine/object/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/level/obstacles/InteractableItem.h"

namespace ovorun {

bool CarriesInteractableItem(const engine::GameObject& object) {
    return object.GetComponent<InteractableItem>() != nullptr;
}

engine::Rigidbody* ZoneBodies::Enter(const engine::Component& zone, engine::Collider& other,
                                     bool onlyInteractable) {
    engine::Rigidbody* body = other.attachedRigidbody();
    if (!body) return nullptr;
    // A zone that rides on a body of its own hears its own colliders too; they are not visitors.
    if (body == zone.GetComponentInParent<engine::Rigidbody>()) return nullptr;
    if (onlyInteractable && !CarriesInteractableItem(other.gameObject())) return nullptr;
    for (const Entry& e : inside_)
        if (e.collider.get() == &other) return nullptr;  // already counted
    // Has to be worked out before the push_back, or the new entry itself would make the body look
    // already inside.
    const bool newcomer = !Contains(*body);
    inside_.push_back({engine::Ref<engine::Collider>(other), engine::Ref<engine::Rigidbody>(body)});
    return newcomer ? body : nullptr;
}

engine::Rigidbody* ZoneBodies::Exit(engine::Collider& other) {
    for (size_t i = 0; i < inside_.size(); ++i) {
        if (inside_[i].collider.get() != &other) continue;
        // Taken before the erase, after which index i no longer names this entry. Contains then
        // sees only the remaining colliders: with two inside, the first exit returns null and the
        // second returns the body.
        engine::Rigidbody* body = inside_[i].body.get();
        inside_.erase(inside_.begin() + static_cast<std::ptrdiff_t>(i));
        return body && !Contains(*body) ? body : nullptr;
    }
    return nullptr;
}

bool ZoneBodies::Contains(const engine::Rigidbody& body) const {
    for (const Entry& e : inside_)
        if (e.body.get() == &body) return true;
    return false;
}

int ZoneBodies::BodyCount() const {
    int count = 0;
    // Entries whose body is gone are skipped here, as this const method cannot prune them.
    for (size_t i = 0; i < inside_.size(); ++i) count += inside_[i].body && IsFirstEntryOf(i);
    return count;
}

// ForEach relies on this running first, because it dereferences each entry's body without a null
// test.
void ZoneBodies::DropDead() {
    // A freed collider sends no exit; its entry just goes.
    std::erase_if(inside_, [](const Entry& e) { return !e.collider || !e.body; });
}

bool ZoneBodies::IsFirstEntryOf(size_t index) const {
    const engine::Rigidbody* body = inside_[index].body.get();
    // For entries of bodies A, A, B, only indexes 0 and 2 pass.
    for (size_t i = 0; i < index; ++i)
        if (inside_[i].body.get() == body) return false;
    return true;
}

bool ZoneBodies::Usable(const engine::Rigidbody& body) {
    return body.isActiveAndEnabled();
}

}  // namespace ovorun
