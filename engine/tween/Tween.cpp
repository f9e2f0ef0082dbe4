/*
 * Implements the handle as a thin layer over a record held by the current engine's tween manager.
 * Calls look the record up through Resolve and do nothing when it is null, so a handle never
 * stores a record pointer. Setters write into the record and return the handle, while Restart,
 * Complete and Kill go to the manager once CheckTarget has passed.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/tween/TweenManager.h"

namespace engine {

// Null for a default handle, without a current engine, or when Find has no match. HasCurrent is
// tested before Current is used. The manager pointer is set even if Find then fails, so callers
// test the record first.
TweenRecord* Tween::Resolve(TweenManager** manager) const {
    if (serial_ == 0 || !Engine::HasCurrent()) return nullptr;
    TweenManager& m = Engine::Current().tweens();
    if (manager) *manager = &m;
    return m.Find(*this);
}

Tween Tween::SetEase(Ease ease) const {
    if (TweenRecord* r = Resolve()) r->ease = ease;
    return *this;
}

Tween Tween::SetDelay(float seconds) const {
    if (TweenRecord* r = Resolve()) {
        r->delay = std::max(seconds, 0.0f);
        // A tween still waiting starts the new delay from zero: after 1.5 of 2 seconds,
        // SetDelay(3) waits 3 more. A started one only stores it.
        if (!r->started) r->delayLeft = r->delay;
    }
    return *this;
}

Tween Tween::SetLoops(int loops, LoopType type) const {
    if (TweenRecord* r = Resolve()) {
        r->loops = loops < 0 ? -1 : std::max(loops, 1);
        r->loopType = type;
    }
    return *this;
}

Tween Tween::SetUpdate(bool unscaledTime) const {
    if (TweenRecord* r = Resolve()) r->unscaled = unscaledTime;
    return *this;
}

Tween Tween::SetId(TweenId id) const {
    if (TweenRecord* r = Resolve()) r->id = std::move(id);
    return *this;
}

Tween Tween::SetTarget(const Object& target) const {
    return SetTarget(target.id());
}

Tween Tween::SetTarget(ObjectId target) const {
    if (TweenRecord* r = Resolve()) r->target = target;
    return *this;
}

Tween Tween::SetRelative(bool relative) const {
    // Ignored after the start, when the end value has already been worked out from this flag.
    if (TweenRecord* r = Resolve(); r && !r->started) r->relative = relative;
    return *this;
}

Tween Tween::SetAutoKill(bool autoKill) const {
    if (TweenRecord* r = Resolve()) r->autoKill = autoKill;
    return *this;
}

Tween Tween::OnStart(std::function<void()> callback) const {
    // A tween holds one callback per event, so a second call replaces the first.
    if (TweenRecord* r = Resolve()) r->onStart = std::move(callback);
    return *this;
}

Tween Tween::OnUpdate(std::function<void()> callback) const {
    if (TweenRecord* r = Resolve()) r->onUpdate = std::move(callback);
    return *this;
}

Tween Tween::OnStepComplete(std::function<void()> callback) const {
    if (TweenRecord* r = Resolve()) r->onStepComplete = std::move(callback);
    return *this;
}

Tween Tween::OnComplete(std::function<void()> callback) const {
    if (TweenRecord* r = Resolve()) r->onComplete = std::move(callback);
    return *this;
}

Tween Tween::OnKill(std::function<void()> callback) const {
    if (TweenRecord* r = Resolve()) r->onKill = std::move(callback);
    return *this;
}

void Tween::Pause() const {
    if (TweenRecord* r = Resolve()) r->playing = false;
}

void Tween::Play() const {
    if (TweenRecord* r = Resolve(); r && !r->complete) r->playing = true;
}

void Tween::Restart(bool includeDelay) const {
    TweenManager* m = nullptr;
    if (TweenRecord* r = Resolve(&m); r && m->CheckTarget(*r)) m->Restart(*r, includeDelay);
}

void Tween::Complete() const {
    TweenManager* m = nullptr;
    if (TweenRecord* r = Resolve(&m); r && m->CheckTarget(*r)) m->Complete(*r, true);
}

void Tween::Kill(bool complete) const {
    TweenManager* m = nullptr;
    if (TweenRecord* r = Resolve(&m); r && m->CheckTarget(*r)) m->Kill(*r, complete);
}

bool Tween::IsActive() const {
    TweenRecord* r = Resolve();
    // A record can outlive its target, so the target is checked too; a tween without one is active
    // as long as its record exists.
    return r && (!r->target || Object::IsAlive(r->target));
}

bool Tween::IsPlaying() const {
    TweenRecord* r = Resolve();
    // IsActive comes first because it is false whenever r is null, which guards the dereference.
    return IsActive() && r->playing && !r->complete;
}

bool Tween::IsComplete() const {
    TweenRecord* r = Resolve();
    return IsActive() && r->complete;
}

float Tween::Elapsed(bool includeLoops) const {
    if (!IsActive()) return 0.0f;
    const TweenRecord& r = *Resolve();
    if (!includeLoops) return r.complete ? r.duration : r.position;
    // With loops of 2 seconds, 0.5 into the second loop gives 1 * 2 + 0.5 = 2.5.
    return static_cast<float>(r.completedLoops) * r.duration + r.position;
}

}  // namespace engine
