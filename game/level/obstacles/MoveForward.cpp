/*
 * OnEnable puts the moving part at its start marker and starts Stroke, which loops a tween out and
 * a tween back until a needed reference is gone. OnDisable ends both the coroutine and the part's
 * tween. Collisions are handled apart from the stroke and do not interrupt it.
 */
#include "game/level/obstacles/MoveForward.h"

#include "engine/log/Log.h"
#include "engine/math/Math.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "game/core/EventDispatcherExtension.h"
#include "game/player/Runner.h"

namespace ovorun {
namespace {

constexpr float kOutSeconds = 1.0f;
// Slightly longer than the 1 s move, so the outward tween is done before the return begins; the
// part rests about 0.05 s.
constexpr float kOutWait = 1.05f;
constexpr float kBackSeconds = 1.25f;
constexpr float kPushUp = 10.0f;  // newtons over one physics step
constexpr float kPushBack = 50.0f;

}  // namespace

void MoveForward::OnEnable() {
    engine::GameObject* part = trap.get();
    engine::GameObject* from = startPos.get();
    if (!part || !from || !endPos) {
        engine::Log::Warning("Ram '{}' lacks its moving part or a stroke marker; it stands still.",
                             gameObject().name());
        return;
    }
    // The moving part, not this object, starts the stroke: the markers are the part's positions.
    part->transform().SetLocalPosition(from->transform().localPosition());
    StartCoroutine(Stroke());
}

void MoveForward::OnDisable() {
    StopAllCoroutines();
    // The tween runs apart from the coroutine, so stopping the coroutine alone would leave the
    // part moving.
    if (engine::GameObject* part = trap.get()) engine::Tweens::Kill(part->transform());
}

engine::Routine MoveForward::Stroke() {
    while (true) {
        co_await engine::EndOfFrame();
        engine::GameObject* part = trap.get();
        if (!part || !startPos || !endPos) co_return;
        engine::DOLocalMove(part->transform(), endPos->transform().localPosition(), kOutSeconds);
        co_await engine::Wait(kOutWait);
        // The references may have emptied during the wait, so they are checked again.
        part = trap.get();
        if (!part || !startPos) co_return;
        engine::DOLocalMove(part->transform(), startPos->transform().localPosition(), kBackSeconds);
        co_await engine::Wait(kBackSeconds);
    }
}

void MoveForward::OnCollisionEnter(engine::Collision& collision) {
    if (!collision.collider().CompareTag("Player")) return;
    Runner* runner = collision.gameObject().GetComponentInParent<Runner>();
    if (!runner || runner->IsDead()) return;
    PostEvent(this, GameEvent::HitObstacle, EventParam(runner->RunnerPosition()));
    // With forward at (0, 0, 1) the push is (0, 10, -50).
    runner->Knock(engine::Vec3::up * kPushUp - transform().forward() * kPushBack);
    runner->TakeDamage();
}

}  // namespace ovorun
