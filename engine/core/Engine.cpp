/*
 * Builds the engine's subsystems, drives them one frame at a time and tears them down. Tick
 * advances the clock, then runs fixed steps, updates, routines, timers, tweens and rendering, and
 * leaves destruction to the end. Components are registered in behaviours_, queued for Start, and
 * from there join the frame passes their callback flags name. Code that runs in the middle of a
 * pass may add or remove components, so the lists are only appended to or nulled then, and are
 * closed up between passes. Queues hold object ids rather than pointers, so an entry whose object
 * has gone resolves to null.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <cassert>

#include "engine/core/Random.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/Lifecycle.h"
#include "engine/object/SceneManager.h"
#include "engine/pool/PoolManager.h"
#include "engine/services/DisplaySettings.h"
#include "engine/services/Haptics.h"
#include "engine/services/Reachability.h"
#include "engine/services/WallClock.h"
#include "engine/store/DataFolderLock.h"
#include "engine/store/KeyValueStore.h"
#include "engine/time/Invoker.h"
#include "engine/time/Routine.h"
#include "engine/time/Timer.h"
#include "engine/tween/TweenManager.h"

namespace engine {
namespace {
Engine* current = nullptr;
// Starts at 1, so an epoch of 0 never belongs to an engine.
uint64_t nextEpoch = 1;
}  // namespace

// The new engine becomes current before its subsystems are built and remembers the one it
// displaced. The destructor puts that one back, so nested engines have to be destroyed in reverse
// order.
Engine::Engine(EngineConfig config) : config_(std::move(config)), epoch_(nextEpoch++), previous_(current) {
    current = this;
    clock_.fixedDeltaTime = config_.fixedDeltaTime;
    scenes_ = std::make_unique<SceneManager>(*this);
    routines_ = std::make_unique<RoutineScheduler>();
    invoker_ = std::make_unique<Invoker>();
    timers_ = std::make_unique<TimerManager>();
    tweens_ = std::make_unique<TweenManager>();
    pools_ = std::make_unique<PoolManager>();
    // Room for a level's worth of updating components, so the first level's frames don't grow them.
    for (CallbackList& list : framePasses_) {
        list.members.reserve(1024);
        list.scratch.reserve(1024);
        list.joining.reserve(256);
    }
    Random::Global().InitState(config_.seed);
    // Defaults that really work here; the app and tests replace them.
    ProvideOwned<DisplaySettings>(std::make_unique<HeadlessDisplay>());
    ProvideOwned<Reachability>(std::make_unique<SystemReachability>());
    ProvideOwned<Haptics>(std::make_unique<RecordingHaptics>());
    ProvideOwned<WallClock>(std::make_unique<SystemWallClock>());
}

// Quit comes first, while subsystems, modules and store still exist for the handlers it calls. The
// store closes here in the body, whereas folderLock_ goes with the members afterwards, so the lock
// outlasts the store. Owned services are released after the map that holds raw pointers to them.
Engine::~Engine() {
    Quit();
    tweens_->Clear();
    routines_->Clear();
    invoker_->Clear();
    timers_->Clear();
    pools_->Clear();
    modules_.clear();
    store_.reset();
    services_.clear();
    observers_.clear();
    ownedServices_.clear();
    current = previous_;
}

Engine& Engine::Current() {
    assert(current && "no engine exists");
    return *current;
}

bool Engine::HasCurrent() { return current != nullptr; }

KeyValueStore* Engine::store() {
    // A failed opening is remembered too: later calls return the same null without trying again.
    if (storeTried_) return store_.get();
    storeTried_ = true;
    const std::filesystem::path folder = dataFolder();
    // The lock comes first: a second game must not even fold in the first one's log.
    StoreFault lockFault = StoreFault::None;
    if (!CreatePrivateFolders(folder)) folderLock_ = DataFolderLock::Acquire(folder, lockFault);
    if (lockFault == StoreFault::InUse) {
        // Its progress is shown, read-only, rather than Level 1 that would then
        // overwrite the other game's saves.
        Log::Error("Data folder '{}' is in use by another Ovorun (it holds '{}'); this game shows the saved "
                   "progress but can't save any.",
                   folder.string(), DataFolderLock::kFileName);
        store_ = KeyValueStore::Open(folder / "ovorun.db", KeyValueStore::Access::ReadOnly);
        storeFault_ = StoreFault::InUse;
        return store_.get();
    }
    // Without a lock file (a read-only folder) the store finds out and says why.
    KeyValueStore::Opening opening = KeyValueStore::OpenReporting(folder / "ovorun.db");
    store_ = std::move(opening.store);
    storeFault_ = opening.fault;
    return store_.get();
}

// Opens the store if nobody has yet. A fault from opening takes precedence; only without one is
// the open store asked about later failures.
StoreFault Engine::storeFault() {
    KeyValueStore* opened = store();
    if (storeFault_ != StoreFault::None || !opened) return storeFault_;
    return opened->fault();
}

Random& Engine::random() { return Random::Global(); }

std::filesystem::path Engine::dataFolder() const { return DataFolder(config_.dataDir); }

EngineModule& Engine::AddModule(std::unique_ptr<EngineModule> module) {
    modules_.push_back(std::move(module));
    return *modules_.back();
}

void Engine::RunFrames(int frames) {
    for (int i = 0; i < frames; ++i) TickHeadless();
}

void Engine::RunFor(float seconds) {
    // The small slack keeps rounding in the summed frame times from costing one extra frame.
    double end = clock_.unscaledTime + seconds - 1e-9;
    while (clock_.unscaledTime < end) TickHeadless();
}

template <typename F>
void Engine::ForEachBehaviour(F&& f) {
    // Components added during the pass wait for the next frame.
    const size_t count = behaviours_.size();
    // Walks by index because a callback may register a component and reallocate the vector; an
    // unregistered one leaves null.
    for (size_t i = 0; i < count; ++i) {
        Component* c = behaviours_[i];
        if (c && c->started_ && c->enabledCalled_) f(*c);
    }
}

namespace {
// Pass k holds the components whose callback flag is bit k.
constexpr int kFixedUpdatePass = 0, kUpdatePass = 1, kLateUpdatePass = 2;
// The passes find a component's callbacks by shifting 1 by the pass number, so the flag values
// must stay in step with these numbers.
static_assert(kFixedUpdateCallback == 1 << kFixedUpdatePass && kUpdateCallback == 1 << kUpdatePass &&
              kLateUpdateCallback == 1 << kLateUpdatePass);
// A slot below -1 is a place in the joining list.
constexpr int JoiningSlot(size_t index) { return -2 - static_cast<int>(index); }
// Inverse of JoiningSlot: place 0 is stored as -2 and place 3 as -5, which leaves -1 to mean "in
// neither list".
constexpr size_t JoiningIndex(int slot) { return static_cast<size_t>(-2 - slot); }
}  // namespace

template <typename F>
void Engine::RunFramePass(int pass, F&& f) {
    // A component that joins during the Update pass misses that pass but is merged in time for
    // LateUpdate of the same frame.
    MergeJoining(pass);
    // Members never move during the pass: joins wait, leaves only clear a slot.
    const std::vector<Component*>& members = framePasses_[pass].members;
    const size_t count = members.size();
    for (size_t i = 0; i < count; ++i) {
        if (Component* c = members[i]) {
            assert(c->started_ && c->enabledCalled_);
            f(*c);
        }
    }
}

// Closes the holes and merges the joiners in registration order. Members are already sorted, so
// only the joiners need sorting: members 1, null, 5 with joiners 4, 2 become 1, 2, 4, 5. Must not
// run while the same pass is being walked.
void Engine::MergeJoining(int pass) {
    CallbackList& list = framePasses_[pass];
    if (list.joining.empty() && !list.holes) return;
    std::erase(list.joining, nullptr);
    const auto bySequence = [](const Component* a, const Component* b) {
        return a->behaviourSequence_ < b->behaviourSequence_;
    };
    std::sort(list.joining.begin(), list.joining.end(), bySequence);
    list.scratch.clear();
    auto joining = list.joining.begin();
    for (Component* c : list.members) {
        if (!c) continue;
        while (joining != list.joining.end() && bySequence(*joining, c)) list.scratch.push_back(*joining++);
        list.scratch.push_back(c);
    }
    list.scratch.insert(list.scratch.end(), joining, list.joining.end());
    list.joining.clear();
    // Swapping keeps the capacity of both buffers for later merges.
    list.members.swap(list.scratch);
    list.scratch.clear();
    list.holes = false;
    // Positions have shifted and joiners still carry negative slots; LeaveFramePasses relies on
    // these indexes to clear the right entry.
    for (size_t i = 0; i < list.members.size(); ++i) list.members[i]->callbackSlot_[pass] = static_cast<int>(i);
}

// Joining twice is harmless, as a pass whose slot is already taken is skipped. A mask of 6 has
// bits 1 and 2 set, so it joins Update and LateUpdate.
void Engine::JoinFramePasses(Component& component) {
    for (int pass = 0; pass < 3; ++pass) {
        if (!(component.frameCallbacks_ & (1 << pass)) || component.callbackSlot_[pass] != -1) continue;
        std::vector<Component*>& joining = framePasses_[pass].joining;
        component.callbackSlot_[pass] = JoiningSlot(joining.size());
        joining.push_back(&component);
    }
}

void Engine::LeaveFramePasses(Component& component) {
    for (int pass = 0; pass < 3; ++pass) {
        int& slot = component.callbackSlot_[pass];
        if (slot >= 0) {
            framePasses_[pass].members[slot] = nullptr;
            framePasses_[pass].holes = true;
        } else if (slot < -1) {
            // Needs no holes flag: a joining list that isn't empty already makes the next
            // MergeJoining do its work.
            framePasses_[pass].joining[JoiningIndex(slot)] = nullptr;
        }
        slot = -1;
    }
}

// Turns the flag back into its pass number, 2 giving pass 1, and counts joiners as well because
// the next pass merges them first.
int Engine::FramePassSize(FrameCallback callback) const {
    int pass = 0;
    while (pass < 2 && callback != (1 << pass)) ++pass;
    const CallbackList& list = framePasses_[pass];
    const auto live = [](const std::vector<Component*>& v) {
        return static_cast<int>(std::count_if(v.begin(), v.end(), [](const Component* c) { return c; }));
    };
    return live(list.members) + live(list.joining);
}

void Engine::Tick(float unscaledDeltaTime) {
    Engine* outer = current;
    current = this;

    Clock& c = clock_;
    // A negative frame time counts as zero and a long hitch is cut to the maximum, so unscaled
    // time also advances by the clamped amount.
    float unscaled = std::clamp(unscaledDeltaTime, 0.0f, c.maximumDeltaTime);
    c.unscaledDeltaTime = unscaled;
    c.deltaTime = unscaled * c.timeScale;
    c.unscaledTime += unscaled;
    c.time += c.deltaTime;
    ++c.frameCount;

    scenes_->Update();
    for (auto& m : modules_) m->OnInput();

    fixedAccumulator_ += c.deltaTime;
    int steps = 0;
    // Runs as many whole steps as the saved time covers and carries the rest over: 0.05 s at a
    // step of 0.02 gives two steps and leaves 0.01. The tolerance lets a step run when rounding
    // left the sum a hair short.
    while (fixedAccumulator_ + 1e-9 >= c.fixedDeltaTime && c.fixedDeltaTime > 0.0f) {
        fixedAccumulator_ -= c.fixedDeltaTime;
        // With the default cap of 8, eight steps run; if a ninth is due, the remaining time is
        // discarded.
        if (steps++ >= config_.maxFixedStepsPerFrame) {
            fixedAccumulator_ = 0.0;  // drop the backlog rather than spiral
            break;
        }
        c.inFixedStep = true;
        c.fixedTime += c.fixedDeltaTime;
        // Newly enabled components get Start before their first FixedUpdate.
        RunStarts();
        RunFramePass(kFixedUpdatePass, [](Component& b) { b.FixedUpdate(); });
        for (auto& m : modules_) m->OnPhysicsStep(c.fixedDeltaTime);
        routines_->ResumeFixed(c.frameCount);
        c.inFixedStep = false;
    }

    // Repeated here because a short frame may have had no fixed step, and steps may have enabled
    // more components. Anything queued after this waits for the next frame, and gets no LateUpdate
    // in this one.
    RunStarts();
    RunFramePass(kUpdatePass, [](Component& b) { b.Update(); });
    routines_->ResumeFrame(c.time, c.unscaledTime, c.frameCount);
    invoker_->Update(c.time);
    timers_->Update(c.time, c.unscaledTime);
    tweens_->Update(c.deltaTime, c.unscaledDeltaTime);
    RunFramePass(kLateUpdatePass, [](Component& b) { b.LateUpdate(); });
    for (auto& m : modules_) m->OnCameraUpdate();
    for (auto& m : modules_) m->OnRender();
    routines_->ResumeEndOfFrame(c.frameCount);
    for (auto& m : modules_) m->OnEndOfFrame();
    // Destroying components leaves holes in behaviours_, so compaction follows it.
    ProcessDestroys();
    CompactBehaviours();

    current = outer;
}

void Engine::RunStarts() {
    // Start may enable further components; they start in the same pass.
    for (size_t i = 0; i < startQueue_.size(); ++i) {
        auto* c = static_cast<Component*>(Object::Resolve(startQueue_[i]));
        if (!c) continue;
        // Cleared even when the component is skipped as disabled, so that it can be queued again
        // later.
        c->startQueued_ = false;
        if (c->started_ || !c->enabledCalled_) continue;
        c->started_ = true;
        // Joins before Start runs, so a Start that disables or frees its own component takes it
        // out of the passes again. The component isn't touched after the call, as it may be gone.
        JoinFramePasses(*c);
        c->Start();
    }
    startQueue_.clear();
}

void Engine::QueueStart(Component& component) {
    if (component.startQueued_ || component.started_) return;
    component.startQueued_ = true;
    startQueue_.push_back(component.id());
}

void Engine::RegisterBehaviour(Component& component) {
    // The sequence number is never reused and fixes the calling order; the slot is only a position
    // and changes on compaction.
    component.behaviourSequence_ = nextBehaviourSequence_++;
    component.behaviourSlot_ = static_cast<int>(behaviours_.size());
    behaviours_.push_back(&component);
}

// Leaves null instead of erasing, since a walk over behaviours_ may be under way. A second call
// finds the slot at -1 and stops.
void Engine::UnregisterBehaviour(Component& component) {
    LeaveFramePasses(component);
    if (component.behaviourSlot_ < 0) return;
    behaviours_[component.behaviourSlot_] = nullptr;
    component.behaviourSlot_ = -1;
    behavioursHoles_ = true;
}

void Engine::CompactBehaviours() {
    if (!behavioursHoles_) return;
    size_t out = 0;
    for (Component* c : behaviours_) {
        if (!c) continue;
        // The write position never passes the read position, so the list is packed in place with
        // its order kept.
        c->behaviourSlot_ = static_cast<int>(out);
        behaviours_[out++] = c;
    }
    behaviours_.resize(out);
    behavioursHoles_ = false;
}

// The flag keeps an object from being queued twice; the object itself stays until ProcessDestroys.
void Engine::QueueDestroy(GameObject& object) {
    if (object.destroying_) return;
    object.destroying_ = true;
    destroyQueue_.push_back(object.id());
}

void Engine::QueueDestroy(Component& component) { destroyQueue_.push_back(component.id()); }

void Engine::ProcessDestroys() {
    // OnDestroy handlers may destroy more; those go in the same pass.
    for (size_t i = 0; i < destroyQueue_.size(); ++i) {
        Object* o = Object::Resolve(destroyQueue_[i]);
        if (!o) continue;
        if (auto* go = dynamic_cast<GameObject*>(o)) Lifecycle::DestroyNow(*go);
        else if (auto* c = dynamic_cast<Component*>(o)) Lifecycle::DestroyNow(*c);
    }
    destroyQueue_.clear();
}

// Builds nest as a stack: AddToBuild adds to the innermost one, so one must be open.
void Engine::BeginBuild() { builds_.emplace_back(); }

void Engine::AddToBuild(Component& component) {
    component.pendingBuild_ = true;
    builds_.back().push_back(component.id());
}

void Engine::EndBuild() {
    assert(!builds_.empty());
    // The batch is taken off the stack before anything wakes, so waking code can open builds of
    // its own.
    std::vector<ObjectId> batch = std::move(builds_.back());
    builds_.pop_back();
    for (const auto& h : batch)
        if (auto* c = static_cast<Component*>(Object::Resolve(h))) c->pendingBuild_ = false;
    // Waking is a second loop so that no component wakes while another of its batch is still
    // marked pending. Ids are resolved afresh because one Wake may free a later component.
    for (const auto& h : batch)
        if (auto* c = static_cast<Component*>(Object::Resolve(h))) Lifecycle::Wake(*c);
}

void Engine::SetApplicationPause(bool paused) {
    ForEachBehaviour([paused](Component& b) { b.OnApplicationPause(paused); });
}

void Engine::SetApplicationFocus(bool focused) {
    ForEachBehaviour([focused](Component& b) { b.OnApplicationFocus(focused); });
}

void Engine::Quit() {
    if (quitting_) return;
    Engine* outer = current;
    current = this;
    const size_t count = behaviours_.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = behaviours_[i];
        // Asks only for awoken_, so disabled components and those not yet started hear of the quit
        // too.
        if (c && c->awoken_) c->OnApplicationQuit();
    }
    // Set after the notifications: isQuitting() is still false in OnApplicationQuit and true while
    // the scenes unload.
    quitting_ = true;
    destroyQueue_.clear();
    scenes_->UnloadAll();
    // A phone may end the process right after quitting: what the game saved is durable first.
    if (store_) store_->Flush();
    current = outer;
}

}  // namespace engine
