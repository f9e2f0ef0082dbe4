#pragma once
// A named node of a scene: tag, layer, active flag, one Transform and any number
// of components. Created through Create (in the active scene) or a scene; freed
// only by Destroy (at the end of the frame) or when its scene unloads.

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"

namespace engine {

class Scene;

class GameObject final : public Object {
public:
    // A new active object at the origin, in the active scene, optionally under `parent`.
    static GameObject& Create(std::string name = "GameObject", Transform* parent = nullptr);

    ~GameObject() override;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool value);
    bool IsDestroying() const { return destroying_; }

    Transform& transform() const { return *transform_; }
    Scene& scene() const { return *scene_; }

    template <typename T, typename... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>, "components derive from Component");
        static_assert(!std::is_same_v<T, Transform>, "every object already has its Transform");
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& component = *owned;
        component.frameCallbacks_ = FrameCallbacksOf<T>();
        Attach(std::move(owned));
        return component;
    }

    template <typename T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (auto* t = ComponentCast<T>(c.get())) return t;
        return nullptr;
    }
    template <typename T>
    void GetComponents(std::vector<T*>& out) const {
        for (const auto& c : components_)
            if (auto* t = ComponentCast<T>(c.get())) out.push_back(t);
    }
    template <typename T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        GetComponents(out);
        return out;
    }
    // Searches this object and then its descendants, depth first in sibling order;
    // inactive objects are skipped unless asked for.
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (Transform* child : transform_->children())
            if (T* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <typename T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return;
        GetComponents(out);
        for (Transform* child : transform_->children())
            child->gameObject().GetComponentsInChildren(out, includeInactive);
    }
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        GetComponentsInChildren(out, includeInactive);
        return out;
    }
    template <typename T>
    T* GetComponentInParent() const {
        for (Transform* t = transform_; t; t = t->parent())
            if (T* found = t->gameObject().GetComponent<T>()) return found;
        return nullptr;
    }

    const ObjectVector<std::unique_ptr<Component>>& components() const { return components_; }

private:
    friend class Scene;
    friend class Transform;
    friend class Lifecycle;
    friend class Engine;

    GameObject(std::string name, Scene& scene);
    void Attach(std::unique_ptr<Component> component);

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroying_ = false;
    Scene* scene_ = nullptr;
    size_t sceneSlot_ = 0;
    Transform* transform_ = nullptr;
    ObjectVector<std::unique_ptr<Component>> components_;
};

template <typename T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}
template <typename T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <typename T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return gameObject_->GetComponentsInChildren<T>(includeInactive);
}
template <typename T>
T* Component::GetComponentInParent() const {
    return gameObject_->GetComponentInParent<T>();
}

// Deferred destruction: the object (with its subtree) or component is freed at
// the end of the frame, or after `delay` seconds of scaled time.
void Destroy(GameObject& object, float delay = 0.0f);
void Destroy(Component& component, float delay = 0.0f);
// Moves the object's root into the scene that survives scene loads.
void DontDestroyOnLoad(GameObject& object);

}  // namespace engine
