/*
 * Forwards each call to the tween manager of the engine that is current at that moment, and keeps
 * no state of its own.
 */
#include "engine/tween/Tweens.h"

#include "engine/core/Engine.h"
#include "engine/tween/TweenManager.h"

namespace engine {
namespace {
TweenManager& Manager() {
    return Engine::Current().tweens();
}
}  // namespace

Tween Tweens::Add(std::unique_ptr<TweenValue> value, float duration) {
    return Manager().Add(std::move(value), duration);
}

int Tweens::Kill(const Object& target, bool complete) {
    // Passes the id, not the object: tweens remember only the id and can test later whether its
    // object is alive.
    return Manager().Kill(target.id(), complete);
}
int Tweens::Kill(const TweenId& id, bool complete) {
    return Manager().Kill(id, complete);
}
int Tweens::KillAll(bool complete) {
    return Manager().KillAll(complete);
}
bool Tweens::IsTweening(const Object& target) {
    return Manager().IsTweening(target.id());
}
bool Tweens::IsTweening(const TweenId& id) {
    return Manager().IsTweening(id);
}
int Tweens::PlayingCount() {
    return Manager().PlayingCount();
}

}  // namespace engine
