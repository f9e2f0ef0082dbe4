#pragma once
// One live component of type T for the whole run (CRTP: T derives from
// Singleton<T>). Instance() returns the cached one, else the one a loaded scene
// holds, else creates "(singleton) <name>"; whichever it is survives scene
// loads. A second copy woken later (a scene reloaded with its own copy)
// destroys its object: the first instance wins. Once the app quits nothing is
// created again and Instance() returns null.
//
// Type name: each T supplies `static constexpr const char* TypeName()` giving
// its plain class name ("GameManager"); it names the created object and the logs.
//
// The class-wide state belongs to one engine, but tests make many engines in
// one process: every access compares the current engine's epoch with the one
// the state was made under and starts afresh when they differ. One integer
// compare, and no engine needs to know which singletons exist.

#include <concepts>
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/object/Component.h"
#include "engine/object/FindObjects.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"

namespace ovorun {

template <typename T>
class Singleton : public engine::Component {
public:
    // Null once the app is quitting (logged each time) or when no engine exists.
    static T* Instance();
    // True when an instance is alive and the app is not quitting; never creates.
    static bool HasInstance();
    // This type received the quit notification, or the engine is tearing down.
    static bool ApplicationIsQuitting();

    // Derived classes that keep the first-instance-wins rule call this first.
    void Awake() override;
    void OnApplicationQuit() override;

protected:
    Singleton() = default;

private:
    static void FollowCurrentEngine();

    static inline engine::Ref<T> _instance;
    // Recursive, as the lock it stands for: a new instance's Awake may reach
    // Instance() again (GameManager saving its document through it).
    static inline std::recursive_mutex _lock;
    static inline bool applicationIsQuitting = false;
    static inline uint64_t epoch_ = 0;
};

template <typename T>
void Singleton<T>::FollowCurrentEngine() {
    // Engines are made and switched on the main thread only, so no lock here.
    const uint64_t current = engine::Engine::Current().epoch();
    if (epoch_ == current) return;
    epoch_ = current;
    _instance.reset();
    applicationIsQuitting = false;
}

template <typename T>
bool Singleton<T>::ApplicationIsQuitting() {
    if (!engine::Engine::HasCurrent()) return true;
    FollowCurrentEngine();
    // The engine's flag too: a type that never had an instance gets no quit
    // notification, yet must not be created while the scenes are torn down.
    return applicationIsQuitting || engine::Engine::Current().isQuitting();
}

template <typename T>
bool Singleton<T>::HasInstance() {
    return !ApplicationIsQuitting() && _instance.get() != nullptr;
}

template <typename T>
T* Singleton<T>::Instance() {
    static_assert(
        requires {
            { T::TypeName() } -> std::convertible_to<std::string_view>;
        },
        "a singleton supplies static TypeName() with its class name");

    if (ApplicationIsQuitting()) {
        engine::Log::Warning(
            "[Singleton] Instance '{}' already destroyed on application quit. Won't create again - returning "
            "null.",
            T::TypeName());
        return nullptr;
    }

    std::lock_guard<std::recursive_mutex> guard(_lock);
    if (T* alive = _instance.get()) return alive;

    T* found = engine::FindObjectOfType<T>();
    _instance = found;
    if (found) {
        engine::DontDestroyOnLoad(found->gameObject());
        int count = 0;
        engine::ForEachComponentOfType<T>(false, [&count](T&) { return ++count < 2; });
        if (count > 1) {
            engine::Log::Error(
                "[Singleton] Something went really wrong  - there should never be more than 1 singleton! "
                "Reopening the scene might fix it.");
        }
        return found;
    }

    engine::Log::Debug("Create");
    engine::GameObject& object = engine::GameObject::Create("(singleton) " + std::string(T::TypeName()));
    T& created = object.AddComponent<T>();
    _instance = &created;
    engine::DontDestroyOnLoad(object);
    return _instance.get();
}

template <typename T>
void Singleton<T>::Awake() {
    FollowCurrentEngine();
    T* self = static_cast<T*>(this);
    T* existing = _instance.get();
    if (existing && existing != self) {
        engine::Destroy(gameObject());
        return;  // the doomed copy stays where it is: moving it would carry its scene root along
    }
    _instance = self;
    engine::DontDestroyOnLoad(gameObject());
}

template <typename T>
void Singleton<T>::OnApplicationQuit() {
    FollowCurrentEngine();
    applicationIsQuitting = true;
}

}  // namespace ovorun
