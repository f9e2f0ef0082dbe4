#pragma once
// One named pool: the templates it can spawn and their instances, each either
// spawned (handed out, active) or waiting (inactive, under the pool's group
// object). Spawning reuses a waiting instance before it builds a new one.
// Instances are held weakly: one freed with its scene is dropped silently.

#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Math.h"
#include "engine/object/Ref.h"
#include "engine/object/Template.h"
#include "engine/pool/RingQueue.h"

namespace engine {

class Component;
class GameObject;
class Transform;

class SpawnPool {
public:
    explicit SpawnPool(std::string name);
    SpawnPool(const SpawnPool&) = delete;
    SpawnPool& operator=(const SpawnPool&) = delete;

    const std::string& name() const { return name_; }

    // A template name appears once per pool; a duplicate is logged and ignored (false).
    bool AddTemplate(Template recipe);
    bool HasTemplate(std::string_view templateName) const;
    int templateCount() const { return static_cast<int>(slots_.size()); }
    // In adding order; a template's ordinal is its place here.
    std::vector<std::string> TemplateNames() const;
    // Null (logged) when the ordinal is out of range.
    const Template* TemplateAt(int ordinal) const;

    // Parents the instance (under `parent`, else under the group object), places
    // it at the world pose, activates it, then tells every component of its tree
    // OnSpawned. Null (logged) for an unknown template.
    Transform* Spawn(std::string_view templateName, const Vector3& position, const Quaternion& rotation,
                     Transform* parent = nullptr);
    Transform* Spawn(int templateOrdinal, const Vector3& position, const Quaternion& rotation,
                     Transform* parent = nullptr);
    // Tells every component OnDespawned, deactivates the instance and puts it
    // back under the group object. False (logged) for anything this pool did not spawn.
    bool Despawn(Transform& instance);
    void DespawnAll();
    // Builds waiting instances until the template has `count` in all (spawned or
    // waiting), so repeating it is harmless. New instances wake once (Awake,
    // OnEnable, OnDisable) but are never told OnSpawned. Returns how many it built.
    int Preload(std::string_view templateName, int count);

    bool IsSpawned(const Transform& instance) const;
    // Spawned instances in spawn order; the pointers are valid for the caller's frame.
    std::vector<Transform*> Spawned() const;
    // The same into `out` (cleared first), so a per-frame caller can reuse one buffer.
    void Spawned(std::vector<Transform*>& out) const;
    int SpawnedCount() const;
    // Waiting instances of every template.
    int DespawnedCount() const;
    // The pool's group object, or null until the pool first needs it.
    Transform* group() const;

private:
    struct Slot {
        Template recipe;
        RingQueue<Ref<Transform>> waiting;  // oldest despawned first
        int instances = 0;                  // built so far
    };
    struct Taken {
        Ref<Transform> instance;
        int slot;
    };

    int FindSlot(std::string_view templateName) const;
    Transform* SpawnFromSlot(int slot, const Vector3& position, const Quaternion& rotation,
                             Transform* parent);
    Transform* TakeWaiting(Slot& slot);
    Transform& Group();
    void DropFreed();
    void Built(Slot& slot);
    void Tell(Transform& root, void (Component::*message)());

    std::string name_;
    std::vector<Slot> slots_;
    std::vector<Taken> spawned_;  // spawn order
    Ref<GameObject> group_;
    // Components being told a message, kept between calls so that spawning allocates nothing once
    // it has grown. A handler that spawns from this pool again tells its own above the caller's.
    std::vector<Component*> telling_;
    // DespawnAll's snapshot, kept the same way.
    std::vector<Ref<Transform>> despawning_;
    size_t instances_ = 0;  // built so far, in every slot
};

}  // namespace engine
