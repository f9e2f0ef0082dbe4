/*
 * Sends the lifecycle messages and keeps each component's awoken_ and enabledCalled_ flags in step
 * with them. Activation runs down the tree from PropagateActive through Wake to Enable. Destroying
 * an object takes three passes over its subtree: disable, notify, then free, so the handlers run
 * before the last pass releases memory. Handlers may call back into this class, so a flag changes
 * before its message is sent.
 */
#include "engine/object/Lifecycle.h"

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/Scene.h"
#include "engine/time/Invoker.h"
#include "engine/time/Routine.h"

namespace engine {

void Lifecycle::Wake(Component& c) {
    // A component whose object is on its way out never wakes again.
    if (c.pendingBuild_ || c.gameObject_->IsDestroying() || !c.gameObject_->activeInHierarchy()) return;
    // The flag goes up before the call, so a nested Wake from inside Awake can't run it twice.
    if (!c.awoken_) {
        c.awoken_ = true;
        c.Awake();
        // Awake may have deactivated or destroyed its own object.
        if (!c.gameObject_->activeInHierarchy()) return;
    }
    Enable(c);
}

void Lifecycle::Enable(Component& c) {
    if (c.enabledCalled_ || !c.enabled_ || !c.awoken_ || c.pendingBuild_) return;
    if (!c.gameObject_->activeInHierarchy()) return;
    // Set first, so a nested Enable returns at once. Joining the frame passes also precedes
    // OnEnable: if the handler disables the component, LeaveFramePasses then runs after the join,
    // not before it.
    c.enabledCalled_ = true;
    if (!c.started_) Engine::Current().QueueStart(c);
    else Engine::Current().JoinFramePasses(c);
    c.OnEnable();
}

void Lifecycle::Disable(Component& c) {
    if (!c.enabledCalled_) return;
    c.enabledCalled_ = false;
    Engine::Current().LeaveFramePasses(c);
    c.OnDisable();
}

void Lifecycle::PropagateActive(GameObject& root) {
    bool parentActive = !root.transform_->parent() || root.transform_->parent()->gameObject().activeInHierarchy_;
    bool now = parentActive && root.activeSelf_;
    // An unchanged result ends the walk. When a parent turns active, a child with activeSelf_
    // false still computes false, so its whole subtree is skipped.
    if (now == root.activeInHierarchy_) return;
    root.activeInHierarchy_ = now;
    if (now) {
        // Copy: Awake or OnEnable may add components to this object.
        for (size_t i = 0; i < root.components_.size(); ++i) {
            Component& c = *root.components_[i];
            if (&c != root.transform_) Wake(c);
            // A handler switched this object off again, and the nested call has already dealt with
            // its components and children.
            if (!root.activeInHierarchy_) return;
        }
    } else {
        for (size_t i = 0; i < root.components_.size(); ++i) {
            Component& c = *root.components_[i];
            if (&c == root.transform_) continue;
            Disable(c);
            // Deactivation ends routines but leaves the invoker's calls pending; those are
            // cancelled on destruction.
            Engine::Current().routines().StopAll(c);
        }
    }
    // Children are visited by index: a handler may reparent or create children.
    for (size_t i = 0; i < root.transform_->children().size(); ++i) {
        PropagateActive(root.transform_->children()[i]->gameObject());
    }
}

void Lifecycle::EndRoutines(Component& c) {
    Engine& engine = Engine::Current();
    engine.routines().StopAll(c);
    engine.invoker().CancelAll(c);
}

void Lifecycle::DisableTree(GameObject& object) {
    for (auto& c : object.components_) Disable(*c);
    for (Transform* child : object.transform_->children()) DisableTree(child->gameObject());
}

void Lifecycle::NotifyDestroyTree(GameObject& object) {
    // Raised before the first OnDestroy, so Wake refuses components of this object from here on.
    object.destroying_ = true;
    for (size_t i = 0; i < object.components_.size(); ++i) {
        Component& c = *object.components_[i];
        if (&c == object.transform_) continue;
        EndRoutines(c);
        if (c.awoken_) {
            c.awoken_ = false;  // OnDestroy once
            c.OnDestroy();
        }
    }
    for (size_t i = 0; i < object.transform_->children().size(); ++i)
        NotifyDestroyTree(object.transform_->children()[i]->gameObject());
}

void Lifecycle::FreeTree(GameObject& object) {
    // Children first, so nothing below a freed transform is ever left pointing up at it.
    while (!object.transform_->children().empty()) FreeTree(object.transform_->children().back()->gameObject());
    Engine& engine = Engine::Current();
    for (auto& c : object.components_) {
        if (c.get() != object.transform_) {
            // Repeats EndRoutines because an OnDestroy handler may have started new routines or
            // invokes since.
            engine.routines().StopAll(*c);
            engine.invoker().CancelAll(*c);
            engine.UnregisterBehaviour(*c);
        }
    }
    object.transform_->DetachFromParent();
    std::unique_ptr<GameObject> owned = object.scene_->Release(object);
    owned.reset();
}

void Lifecycle::DestroyNow(GameObject& object) {
    // OnDisable and OnDestroy may destroy this same object, so the handle is tested after each
    // pass before the reference is used again.
    Ref<GameObject> guard(object);
    DisableTree(object);
    if (!guard) return;
    NotifyDestroyTree(object);
    if (!guard) return;
    FreeTree(object);
}

void Lifecycle::DestroyNow(Component& component) {
    GameObject& go = *component.gameObject_;
    if (&component == go.transform_) {
        Log::Error("Can't destroy the Transform of '{}'; destroy the game object instead.", go.name());
        return;
    }
    Ref<Component> guard(component);
    Disable(component);
    if (!guard) return;
    EndRoutines(component);
    if (component.awoken_) {
        component.awoken_ = false;
        component.OnDestroy();
    }
    if (!guard) return;
    Engine::Current().UnregisterBehaviour(component);
    // Searched only now, since handlers may have added or removed components and shifted
    // positions. Erasing the entry frees the component.
    for (auto it = go.components_.begin(); it != go.components_.end(); ++it) {
        if (it->get() == &component) {
            go.components_.erase(it);
            break;
        }
    }
}

}  // namespace engine
