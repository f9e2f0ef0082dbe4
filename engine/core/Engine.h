#pragma once
// The engine: owns the scenes, the clock, routines, delayed calls, timers,
// tweens, pools, the random source and the store, and runs one frame per Tick
// in this order:
//   scene activation → input → fixed steps (FixedUpdate, physics, contacts,
//   fixed routines) → Update → routines → delayed calls and timers → tweens →
//   LateUpdate → camera → render → end-of-frame routines → deferred destroys.
// Headless, Tick runs with a fixed frame time as fast as the machine allows.
// Exactly one engine is current at a time (the last constructed); game code
// reaches it through Engine::Current() and the static facades (Time, Timer...).

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/EngineModule.h"
#include "engine/core/ObserverList.h"
#include "engine/object/Object.h"
#include "engine/store/StoreFault.h"
#include "engine/time/Time.h"

namespace engine {

class Component;
enum FrameCallback : uint8_t;
class GameObject;
class SceneManager;
class RoutineScheduler;
class Invoker;
class TimerManager;
class TweenManager;
class PoolManager;
class DataFolderLock;
class Random;
class KeyValueStore;

struct EngineConfig {
    float fixedDeltaTime = 0.02f;
    float headlessFrameTime = 1.0f / 60.0f;
    int maxFixedStepsPerFrame = 8;  // catch-up cap after a hitch
    uint64_t seed = 0;
    std::optional<std::filesystem::path> dataDir;  // default: the player's data folder
};

class Engine {
public:
    explicit Engine(EngineConfig config = {});
    // Quits, then closes the store, which waits for its writer to commit the last save.
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static bool HasCurrent();

    // One frame of `unscaledDeltaTime` real seconds.
    void Tick(float unscaledDeltaTime);
    // One frame of the fixed headless frame time; n frames.
    void TickHeadless() { Tick(config_.headlessFrameTime); }
    void RunFrames(int frames);
    // Ticks headless frames until `seconds` of unscaled time have passed.
    void RunFor(float seconds);

    const EngineConfig& config() const { return config_; }
    Clock& clock() { return clock_; }
    SceneManager& scenes() { return *scenes_; }
    RoutineScheduler& routines() { return *routines_; }
    Invoker& invoker() { return *invoker_; }
    TimerManager& timers() { return *timers_; }
    TweenManager& tweens() { return *tweens_; }
    PoolManager& pools() { return *pools_; }
    // The one random source of the process, seeded by each new engine.
    Random& random();
    // The player's store, opened on first use in the data folder; null (logged)
    // when it cannot be opened, read-only (logged) when it can't be written.
    // The first use also takes the folder's lock for the engine's life: while
    // another game holds it, the store opens read-only.
    KeyValueStore* store();
    // Why progress can't be saved (None while it can): from opening the store,
    // or from the last failed commit its writer thread has reported.
    StoreFault storeFault();
    std::filesystem::path dataFolder() const;

    // Optional subsystems (physics, input, camera, render, audio) hook the frame here.
    EngineModule& AddModule(std::unique_ptr<EngineModule> module);
    template <typename T>
    T* GetModule() const {
        for (const auto& m : modules_)
            if (auto* t = dynamic_cast<T*>(m.get())) return t;
        return nullptr;
    }

    // Services by interface type: the subsystem that implements one provides it;
    // callers treat a missing one as "not available". One interface has one
    // provider; observers (the trace, tests) watch beside it through Observe and
    // never stand in for it: Service<T>() returns the provider only.
    template <typename T>
    void Provide(T* service) {
        services_[std::type_index(typeid(T))] = service;
    }
    // Provides a service the engine keeps alive until it goes.
    template <typename T, typename Impl>
    Impl& ProvideOwned(std::unique_ptr<Impl> service) {
        Impl& ref = *service;
        Provide<T>(&ref);
        ownedServices_.push_back(std::shared_ptr<void>(std::move(service)));
        return ref;
    }
    template <typename T>
    T* Service() const {
        auto it = services_.find(std::type_index(typeid(T)));
        return it == services_.end() ? nullptr : static_cast<T*>(it->second);
    }

    // Observers of interface T hear every Notify<T>, after the provider, in the
    // order they began observing. Observing twice is once; null is ignored. The
    // interface is named explicitly (Observe<AnalyticsLog>(this)) so an object
    // implementing several is registered under the one meant.
    template <typename T>
    void Observe(std::type_identity_t<T>* observer) {
        if (observer) observers_[std::type_index(typeid(T))].Add(static_cast<void*>(observer));
    }
    // Safe during a notification: a removed observer is not called again.
    template <typename T>
    void StopObserving(std::type_identity_t<T>* observer) {
        auto it = observers_.find(std::type_index(typeid(T)));
        if (it != observers_.end()) it->second.Remove(static_cast<void*>(observer));
    }
    // Calls f(T&) on the provider, if any, then on every observer. Allocates
    // nothing; observers added during the call hear the next one.
    template <typename T, typename F>
    void Notify(F&& f) {
        if (T* provider = Service<T>()) f(*provider);
        auto it = observers_.find(std::type_index(typeid(T)));
        if (it == observers_.end()) return;
        it->second.ForEach([&f](void* observer) { f(*static_cast<T*>(observer)); });
    }
    // Someone would hear Notify<T>: lets a caller skip building what nobody reads.
    template <typename T>
    bool HasAudience() const {
        if (Service<T>()) return true;
        auto it = observers_.find(std::type_index(typeid(T)));
        return it != observers_.end() && it->second.count() > 0;
    }
    template <typename T>
    int ObserverCount() const {
        auto it = observers_.find(std::type_index(typeid(T)));
        return it == observers_.end() ? 0 : it->second.count();
    }

    // The app's pause, focus and quit notifications, sent to every woken component.
    void SetApplicationPause(bool paused);
    void SetApplicationFocus(bool focused);
    // Sends the quit notification, unloads every scene, then waits for the
    // store's writer to commit what was saved. Idempotent.
    void Quit();
    bool isQuitting() const { return quitting_; }

    // Distinct for every engine of the process: class-wide state that must not
    // outlive its engine (singletons) compares it to reset itself.
    uint64_t epoch() const { return epoch_; }

    // Object lifecycle plumbing used by GameObject, Component and SceneManager.
    void RegisterBehaviour(Component& component);
    void UnregisterBehaviour(Component& component);
    // A component joins the frame passes it has callbacks for once it is started
    // and enabled, and leaves them when disabled or freed.
    void JoinFramePasses(Component& component);
    void LeaveFramePasses(Component& component);
    // How many components the next pass of that callback visits (a profiling figure).
    int FramePassSize(FrameCallback callback) const;
    void QueueStart(Component& component);
    void QueueDestroy(GameObject& object);
    void QueueDestroy(Component& component);
    void BeginBuild();
    void EndBuild();
    bool building() const { return !builds_.empty(); }
    void AddToBuild(Component& component);
    void ProcessDestroys();

private:
    void RunStarts();
    // Started, enabled components that have one frame callback, in registration
    // order. Joins wait in `joining` and are merged in before the next pass, so a
    // pass never grows; leaving clears the slot, so a pass never calls it again.
    struct CallbackList {
        std::vector<Component*> members;  // by registration sequence; null where one left
        std::vector<Component*> joining;  // any order; null where one left again
        std::vector<Component*> scratch;  // merge buffer, keeps its capacity
        bool holes = false;
    };
    template <typename F>
    void ForEachBehaviour(F&& f);
    template <typename F>
    void RunFramePass(int pass, F&& f);
    void MergeJoining(int pass);
    void CompactBehaviours();

    EngineConfig config_;
    Clock clock_;
    double fixedAccumulator_ = 0.0;
    uint64_t epoch_;
    Engine* previous_;
    bool quitting_ = false;

    std::unique_ptr<SceneManager> scenes_;
    std::unique_ptr<RoutineScheduler> routines_;
    std::unique_ptr<Invoker> invoker_;
    std::unique_ptr<TimerManager> timers_;
    std::unique_ptr<TweenManager> tweens_;
    std::unique_ptr<PoolManager> pools_;
    std::unique_ptr<DataFolderLock> folderLock_;  // released after the store closes
    std::unique_ptr<KeyValueStore> store_;
    bool storeTried_ = false;
    StoreFault storeFault_ = StoreFault::None;  // from opening
    std::vector<std::unique_ptr<EngineModule>> modules_;
    std::unordered_map<std::type_index, void*> services_;
    // Node-based: a list stays where it is while others are added mid-notification.
    std::unordered_map<std::type_index, ObserverList> observers_;
    std::vector<std::shared_ptr<void>> ownedServices_;

    std::vector<Component*> behaviours_;
    bool behavioursHoles_ = false;
    uint64_t nextBehaviourSequence_ = 0;
    CallbackList framePasses_[3];  // FixedUpdate, Update, LateUpdate
    std::vector<ObjectId> startQueue_;
    std::vector<ObjectId> destroyQueue_;
    std::vector<std::vector<ObjectId>> builds_;
};

}  // namespace engine
