#pragma once
// The scriptable base of everything attached to a game object, with the
// reference engine's lifecycle. The engine calls, in this order for each
// component: Awake (once, when its object is first active), OnEnable (each time
// it becomes active and enabled), Start (once, before its first FixedUpdate or
// Update), then every frame FixedUpdate / Update / LateUpdate while active and
// enabled, OnDisable (each time it stops being active and enabled), and OnDestroy
// last (only if Awake ran). Components added while a template or scene is being
// built are woken together when the build ends, so Awake sees the whole tree.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/object/Object.h"

namespace engine {

class GameObject;
class Transform;
class Collider;
class Collision;
class Routine;
struct RoutineHandle;

// The per-frame callbacks a component type overrides: the engine visits a
// component only in the passes it has a callback for.
enum FrameCallback : uint8_t {
    kFixedUpdateCallback = 1 << 0,
    kUpdateCallback = 1 << 1,
    kLateUpdateCallback = 1 << 2,
    kAllFrameCallbacks = kFixedUpdateCallback | kUpdateCallback | kLateUpdateCallback,
};

class Component : public Object {
public:
    ~Component() override;

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;
    const std::string& name() const;
    const std::string& tag() const;
    bool CompareTag(std::string_view tag) const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool value);
    // True between OnEnable and OnDisable: the object is active and this is enabled.
    bool isActiveAndEnabled() const { return enabledCalled_; }
    bool IsDestroying() const;

    template <typename T>
    T* GetComponent() const;
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <typename T>
    T* GetComponentInParent() const;

    // Routines: timed sequences owned by this component. They run until they
    // finish, are stopped, or this component's object is deactivated or destroyed.
    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(const RoutineHandle& handle);
    void StopAllCoroutines();

    // Named delayed calls on scaled time; they end with this component.
    void Invoke(std::string_view methodName, float delay, std::function<void()> call);
    void InvokeRepeating(std::string_view methodName, float delay, float repeatRate, std::function<void()> call);
    void CancelInvoke(std::string_view methodName);
    void CancelInvoke();
    bool IsInvoking(std::string_view methodName) const;

    // Lifecycle, called by the engine only.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationQuit() {}
    // Object pools tell every component of an instance when it is taken and returned.
    virtual void OnSpawned() {}
    virtual void OnDespawned() {}
    // Physics contacts, delivered after the physics step.
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerStay(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    virtual void OnCollisionEnter(Collision& /*collision*/) {}
    virtual void OnCollisionStay(Collision& /*collision*/) {}
    virtual void OnCollisionExit(Collision& /*collision*/) {}
    // A pointer pressed on this object's collider.
    virtual void OnPointerDown() {}

protected:
    Component() = default;

private:
    friend class GameObject;
    friend class Engine;
    friend class Lifecycle;

    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool enabledCalled_ = false;
    bool pendingBuild_ = false;  // added inside a template or scene build not yet finished
    // Set by AddComponent from the concrete type; all of them for any other path.
    uint8_t frameCallbacks_ = kAllFrameCallbacks;
    int behaviourSlot_ = -1;
    uint64_t behaviourSequence_ = 0;  // registration order: the order of every frame pass
    int callbackSlot_[3] = {-1, -1, -1};  // place in each of the engine's callback lists
};

// A component as T, or null. For a final T an exact type check does it, which
// spares the hierarchy walk of dynamic_cast (lookups of Canvas, RectTransform,
// CanvasGroup run for every interface element every frame).
template <typename T>
T* ComponentCast(Component* component) {
    if constexpr (std::is_final_v<T>)
        return typeid(*component) == typeid(T) ? static_cast<T*>(component) : nullptr;
    else
        return dynamic_cast<T*>(component);
}

// Which frame callbacks T overrides, itself or through a base: taking the address
// names the class that declares the one found.
template <typename T>
constexpr uint8_t FrameCallbacksOf() {
    using Plain = void (Component::*)();
    uint8_t callbacks = 0;
    if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), Plain>) callbacks |= kFixedUpdateCallback;
    if constexpr (!std::is_same_v<decltype(&T::Update), Plain>) callbacks |= kUpdateCallback;
    if constexpr (!std::is_same_v<decltype(&T::LateUpdate), Plain>) callbacks |= kLateUpdateCallback;
    return callbacks;
}

}  // namespace engine
