/*
 * Holds non-owning pointers to cameras and brains in the order they were added. Adding an item
 * twice keeps its first place, and removing an absent one does nothing.
 */
#include "engine/camera/CameraRegistry.h"

#include <algorithm>
#include <memory>

#include "engine/core/Engine.h"

namespace engine {
namespace {

template <typename T>
void AddOnce(std::vector<T*>& list, T& item) {
    if (std::find(list.begin(), list.end(), &item) == list.end()) list.push_back(&item);
}

template <typename T>
void RemoveKeepingOrder(std::vector<T*>& list, T& item) {
    // Erasing shifts the later entries down, so iterators into this list are invalid afterwards.
    auto it = std::find(list.begin(), list.end(), &item);
    if (it != list.end()) list.erase(it);
}

}  // namespace

CameraRegistry& CameraRegistry::Of(Engine& engine) {
    // An existing service is returned first, so registered cameras and stamps carry over between
    // calls.
    if (CameraRegistry* registry = engine.Service<CameraRegistry>()) return *registry;
    return engine.ProvideOwned<CameraRegistry>(std::make_unique<CameraRegistry>());
}

void CameraRegistry::Add(VirtualCamera& camera) {
    AddOnce(cameras_, camera);
}
void CameraRegistry::Remove(VirtualCamera& camera) {
    RemoveKeepingOrder(cameras_, camera);
}
void CameraRegistry::Add(CameraBrain& brain) {
    AddOnce(brains_, brain);
}
void CameraRegistry::Remove(CameraBrain& brain) {
    RemoveKeepingOrder(brains_, brain);
}

}  // namespace engine
