/*
 * Owns game objects in one flat list, children included, while the hierarchy lives in their
 * transforms. Adopt and Release keep each object's sceneSlot_ equal to its index in that list.
 */
#include "engine/object/Scene.h"

#include "engine/object/GameObject.h"

namespace engine {

Scene::Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}

Scene::~Scene() = default;

GameObject& Scene::CreateGameObject(std::string name) {
    auto owned = std::unique_ptr<GameObject>(new GameObject(std::move(name), *this));
    GameObject& go = *owned;
    Adopt(std::move(owned));
    return go;
}

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> roots;
    for (const auto& go : objects_)
        if (!go->transform().parent()) roots.push_back(go.get());
    return roots;
}

void Scene::MoveIn(GameObject& subtreeRoot) {
    // Only ownership moves; the object keeps its address and id. Children have list entries of
    // their own, so each is moved separately.
    if (&subtreeRoot.scene() != this) Adopt(subtreeRoot.scene().Release(subtreeRoot));
    for (Transform* child : subtreeRoot.transform().children()) MoveIn(child->gameObject());
}

void Scene::Adopt(std::unique_ptr<GameObject> object) {
    object->scene_ = this;
    object->sceneSlot_ = objects_.size();
    objects_.push_back(std::move(object));
}

// Swap-remove keeps release O(1); the scene's object order is not a contract
// (update order is the engine's creation order).
std::unique_ptr<GameObject> Scene::Release(GameObject& object) {
    size_t slot = object.sceneSlot_;
    std::unique_ptr<GameObject> owned = std::move(objects_[slot]);
    // Releasing slot 1 of 5 moves the object from slot 4 into 1 and updates its sceneSlot_. The
    // last slot needs no move, as its pointer is already taken.
    if (slot + 1 != objects_.size()) {
        objects_[slot] = std::move(objects_.back());
        objects_[slot]->sceneSlot_ = slot;
    }
    objects_.pop_back();
    return owned;
}

}  // namespace engine
