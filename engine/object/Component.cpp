/*
 * Gives a component access to its object's data and to the engine's services for lifecycle,
 * coroutines and delayed calls. Little is kept here: identity queries go to the owning GameObject,
 * and timing requests go to the current Engine with this component as the owner. gameObject_ is
 * null until the object attaches the component, so none of the forwarding calls may be used in a
 * component's constructor.
 */
#include "engine/object/Component.h"

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/Lifecycle.h"
#include "engine/time/Invoker.h"
#include "engine/time/Routine.h"

namespace engine {

Component::~Component() = default;

Transform& Component::transform() const { return gameObject_->transform(); }
const std::string& Component::name() const { return gameObject_->name(); }
const std::string& Component::tag() const { return gameObject_->tag(); }
bool Component::CompareTag(std::string_view tag) const { return gameObject_->CompareTag(tag); }
bool Component::IsDestroying() const { return gameObject_->IsDestroying(); }

void Component::SetEnabled(bool value) {
    if (enabled_ == value) return;
    // Stored before the lifecycle call, so code run from there already reads the new value.
    enabled_ = value;
    if (value) {
        // A component that has never been awake goes through Wake rather than straight to Enable.
        if (!awoken_) Lifecycle::Wake(*this);
        else Lifecycle::Enable(*this);
    } else {
        Lifecycle::Disable(*this);
    }
}

RoutineHandle Component::StartCoroutine(Routine routine) {
    // Only the object's active state counts here, so a disabled component on an active object can
    // still start a routine. On failure the caller gets a default handle.
    if (!gameObject_->activeInHierarchy()) {
        Log::Error("Coroutine couldn't be started because the game object '{}' is inactive!", gameObject_->name());
        return {};
    }
    return Engine::Current().routines().Start(*this, std::move(routine));
}

// The handle alone selects the routine; StopAllCoroutines goes by owner instead.
void Component::StopCoroutine(const RoutineHandle& handle) { Engine::Current().routines().Stop(handle); }
void Component::StopAllCoroutines() { Engine::Current().routines().StopAll(*this); }

void Component::Invoke(std::string_view methodName, float delay, std::function<void()> call) {
    Engine& e = Engine::Current();
    // The due time is absolute: at clock time 12.5 a delay of 2 gives 14.5. A repeat rate of 0
    // marks a single call.
    e.invoker().Add(*this, methodName, e.clock().time + delay, 0.0f, std::move(call));
}

void Component::InvokeRepeating(std::string_view methodName, float delay, float repeatRate,
                                std::function<void()> call) {
    if (repeatRate <= 0.0f) {
        // The error does not stop the call from being scheduled below.
        Log::Error("InvokeRepeating '{}': the repeat rate must be above 0; it runs once.", methodName);
    }
    Engine& e = Engine::Current();
    e.invoker().Add(*this, methodName, e.clock().time + delay, repeatRate, std::move(call));
}

void Component::CancelInvoke(std::string_view methodName) { Engine::Current().invoker().Cancel(*this, methodName); }
void Component::CancelInvoke() { Engine::Current().invoker().CancelAll(*this); }
bool Component::IsInvoking(std::string_view methodName) const {
    return Engine::Current().invoker().IsInvoking(*this, methodName);
}

}  // namespace engine
