/*
 * Reuses instances of templates instead of building a new one for every spawn. Each slot pairs a
 * recipe with a queue of waiting instances, and one list records the spawned ones with their slot.
 * Spawning takes from the queue or builds, despawning puts the instance back under the pool's
 * group object, and both send a message to its components. Instances can be destroyed from
 * outside, so entries may read null and are checked or dropped. Message handlers may call back
 * into the pool, which is why the order of steps matters.
 */
#include "engine/pool/SpawnPool.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/object/GameObject.h"

namespace engine {

namespace {
constexpr size_t kTellingReserved = 64;  // components of one instance's tree, nested spawns included
}  // namespace

SpawnPool::SpawnPool(std::string name) : name_(std::move(name)) {
    telling_.reserve(kTellingReserved);
}

bool SpawnPool::AddTemplate(Template recipe) {
    // Lookup by name stops at the first match, so a second template of that name could never be
    // spawned by it.
    if (FindSlot(recipe.name()) >= 0) {
        Log::Error("Pool '{}' already has a template named '{}'; the new one is ignored.", name_,
                   recipe.name());
        return false;
    }
    slots_.push_back({std::move(recipe), {}});
    return true;
}

bool SpawnPool::HasTemplate(std::string_view templateName) const {
    return FindSlot(templateName) >= 0;
}

std::vector<std::string> SpawnPool::TemplateNames() const {
    std::vector<std::string> names;
    names.reserve(slots_.size());
    for (const Slot& s : slots_) names.push_back(s.recipe.name());
    return names;
}

const Template* SpawnPool::TemplateAt(int ordinal) const {
    if (ordinal < 0 || ordinal >= templateCount()) {
        Log::Error("Pool '{}' has no template at ordinal {}: it has {}.", name_, ordinal, templateCount());
        return nullptr;
    }
    return &slots_[ordinal].recipe;
}

Transform* SpawnPool::Spawn(std::string_view templateName, const Vector3& position,
                            const Quaternion& rotation, Transform* parent) {
    int slot = FindSlot(templateName);
    if (slot < 0) {
        Log::Error("Pool '{}' can't spawn '{}': it has no template of that name.", name_, templateName);
        return nullptr;
    }
    return SpawnFromSlot(slot, position, rotation, parent);
}

Transform* SpawnPool::Spawn(int templateOrdinal, const Vector3& position, const Quaternion& rotation,
                            Transform* parent) {
    if (templateOrdinal < 0 || templateOrdinal >= templateCount()) {
        Log::Error("Pool '{}' can't spawn template ordinal {}: it has {} template(s).", name_,
                   templateOrdinal, templateCount());
        return nullptr;
    }
    return SpawnFromSlot(templateOrdinal, position, rotation, parent);
}

Transform* SpawnPool::SpawnFromSlot(int slot, const Vector3& position, const Quaternion& rotation,
                                    Transform* parent) {
    DropFreed();
    // Without a parent the instance goes under the pool's group, which is kept across scene loads.
    Transform& under = parent ? *parent : Group();
    Transform* instance = TakeWaiting(slots_[slot]);
    if (instance) {
        // Local values are kept, so a reused instance has the scale a new one would.
        instance->SetParent(&under, false);
        // The pose is set after the parent: as SetParent keeps local values, the other order could
        // shift the instance in the world.
        instance->SetPositionAndRotation(position, rotation);
    } else {
        instance = &Instantiate(slots_[slot].recipe, position, rotation, &under).transform();
        Built(slots_[slot]);
    }
    // A recipe may leave its root inactive; a spawned instance is always active.
    instance->gameObject().SetActive(true);
    // Listed before the message goes out, so an OnSpawned handler can already despawn it. Built
    // has made room for this entry.
    spawned_.push_back({Ref<Transform>(instance), slot});
    Tell(*instance, &Component::OnSpawned);
    return instance;
}

// Hands out the instance that has waited longest. Entries found dead on the way are popped for
// good, and null tells SpawnFromSlot to build a new one.
Transform* SpawnPool::TakeWaiting(Slot& slot) {
    while (!slot.waiting.empty()) {
        Transform* t = slot.waiting.front().get();
        slot.waiting.pop_front();
        // One queued for destruction is as good as gone.
        if (t && !t->gameObject().IsDestroying()) return t;
    }
    return nullptr;
}

bool SpawnPool::Despawn(Transform& instance) {
    DropFreed();
    auto it = std::find_if(spawned_.begin(), spawned_.end(),
                           [&](const Taken& t) { return t.instance.id() == instance.id(); });
    if (it == spawned_.end()) {
        Log::Error("Pool '{}' can't despawn '{}': it is not a spawned instance of this pool.", name_,
                   instance.gameObject().name());
        return false;
    }
    // Copied now because the erase below invalidates the iterator.
    int slot = it->slot;
    // Out of the spawned list first, so a handler despawning it again is refused.
    spawned_.erase(it);
    // Handlers run while the instance still has its old parent and has not yet been deactivated
    // here.
    Tell(instance, &Component::OnDespawned);
    instance.gameObject().SetActive(false);
    // Moved out from under its old parent, so that destroying that parent does not take the
    // waiting instance along.
    instance.SetParent(&Group(), false);
    // Queued last: a handler that spawns the same template during the message cannot be given this
    // half-retired instance.
    slots_[slot].waiting.push_back(Ref<Transform>(instance));
    return true;
}

void SpawnPool::DespawnAll() {
    DropFreed();
    // A snapshot: handlers may despawn others or spawn new ones meanwhile. By index: a handler
    // that empties this pool again adds its own snapshot above this one.
    const size_t first = despawning_.size();
    for (const Taken& t : spawned_) despawning_.push_back(t.instance);
    const size_t last = despawning_.size();
    // Each entry is checked again, since an earlier handler may have destroyed or despawned it.
    // Instances spawned meanwhile are not in the snapshot and stay spawned.
    for (size_t i = first; i < last; ++i)
        if (Transform* t = despawning_[i].get(); t && IsSpawned(*t)) Despawn(*t);
    // Cuts off only this call's part: a nested call that started at index 3 leaves entries 0 to 2
    // for the outer loop.
    despawning_.resize(first);
}

// `count` is a total, not an addition: with 2 spawned and 3 waiting, a count of 8 builds 3, and 5
// or less builds none. Preloaded instances get no OnSpawned until they are spawned.
int SpawnPool::Preload(std::string_view templateName, int count) {
    int slot = FindSlot(templateName);
    if (slot < 0) {
        Log::Error("Pool '{}' can't preload '{}': it has no template of that name.", name_, templateName);
        return 0;
    }
    DropFreed();
    Slot& s = slots_[slot];
    // DropFreed cleans only the spawned list, so dead entries in the queue have to be left out of
    // the count here.
    int have = static_cast<int>(std::count_if(spawned_.begin(), spawned_.end(),
                                              [&](const Taken& t) { return t.slot == slot; })) +
               static_cast<int>(s.waiting.CountIf([](const Ref<Transform>& r) { return static_cast<bool>(r); }));
    int built = 0;
    for (; have + built < count; ++built) {
        GameObject& go = Instantiate(s.recipe, Vec3::zero, Quat::identity, &Group());
        go.SetActive(false);
        s.waiting.push_back(Ref<Transform>(go.transform()));
        Built(s);
    }
    return built;
}

bool SpawnPool::IsSpawned(const Transform& instance) const {
    return std::any_of(spawned_.begin(), spawned_.end(),
                       [&](const Taken& t) { return t.instance.id() == instance.id(); });
}

std::vector<Transform*> SpawnPool::Spawned() const {
    std::vector<Transform*> live;
    Spawned(live);
    return live;
}

// Refills the caller's vector, so one kept between calls reuses its memory.
void SpawnPool::Spawned(std::vector<Transform*>& out) const {
    out.clear();
    out.reserve(spawned_.size());
    for (const Taken& t : spawned_)
        if (Transform* p = t.instance.get()) out.push_back(p);
}

int SpawnPool::SpawnedCount() const {
    // Being const, this cannot drop freed entries and counts the live ones instead.
    return static_cast<int>(std::count_if(spawned_.begin(), spawned_.end(),
                                          [](const Taken& t) { return static_cast<bool>(t.instance); }));
}

int SpawnPool::DespawnedCount() const {
    int n = 0;
    for (const Slot& s : slots_)
        n += static_cast<int>(s.waiting.CountIf([](const Ref<Transform>& r) { return static_cast<bool>(r); }));
    return n;
}

// Only looks: unlike Group, it never creates the object, so it gives null before the first use.
Transform* SpawnPool::group() const {
    GameObject* g = group_.get();
    return g ? &g->transform() : nullptr;
}

int SpawnPool::FindSlot(std::string_view templateName) const {
    for (size_t i = 0; i < slots_.size(); ++i)
        if (slots_[i].recipe.name() == templateName) return static_cast<int>(i);
    return -1;
}

Transform& SpawnPool::Group() {
    GameObject* g = group_.get();
    // A group already on its way out is replaced too, or instances put under it would be destroyed
    // with it.
    if (!g || g->IsDestroying()) {
        g = &GameObject::Create(name_);
        DontDestroyOnLoad(*g);
        group_ = Ref<GameObject>(g);
    }
    return g->transform();
}

void SpawnPool::Built(Slot& slot) {
    // Room for every instance ever built, waiting or spawned, so that moving them between the
    // two lists, however many at once, never allocates.
    ++slot.instances;
    // These counts never go down when instances are destroyed, so they are an upper bound on the
    // live ones.
    ++instances_;
    slot.waiting.reserve(static_cast<size_t>(slot.instances));
    // Doubling keeps regrowth rare: starting empty, the first instance reserves 2 places, the
    // third 6 and the seventh 14.
    if (spawned_.capacity() < instances_) spawned_.reserve(2 * instances_);
    if (despawning_.capacity() < instances_) despawning_.reserve(2 * instances_);
}

void SpawnPool::DropFreed() {
    std::erase_if(spawned_, [](const Taken& t) { return !t.instance; });
}

void SpawnPool::Tell(Transform& root, void (Component::*message)()) {
    // Collected first: a handler may add components, which then wait for the next message.
    // By index: a nested message appends to the same buffer and may move it.
    const size_t first = telling_.size();
    root.gameObject().GetComponentsInChildren(telling_, true);
    const size_t last = telling_.size();
    for (size_t i = first; i < last; ++i) (telling_[i]->*message)();
    // Drops this message's components and keeps those of an outer message still being sent, whose
    // loop goes on by index.
    telling_.resize(first);
}

}  // namespace engine
