// The runner's motion: the forward run, steering within the road's band, the
// lean that follows the steering, attack taps in the fight, speed zones, jumps
// and the bridge decks.

#include <cassert>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/input/Input.h"
#include "engine/input/Touch.h"
#include "engine/math/Math.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/time/Routine.h"
#include "engine/time/Time.h"
#include "game/core/GameState.h"
#include "game/flow/GameController.h"
#include "game/player/PlayerController.h"

namespace ovorun {
namespace {

using engine::Mathf::Clamp;
using engine::Quat::AngleAxis;

constexpr float kMaxSteerBlend = 0.2f;  // share of the gap to the steering target closed per frame
constexpr float kMaxLean = 60.0f;       // degrees
constexpr float kCreatureLeanDivisor = 1.5f;
constexpr float kLeanBlend = 0.5f;  // the lean closes half its gap each frame
// The deck's inner edge: on a bridge the runner keeps one unit off the road's centre line.
constexpr float kDeckInnerEdge = 1.0f;
constexpr float kBoostSeconds = 2.0f;
constexpr float kJumpImpulse = 45.0f;
constexpr float kJumpCounterImpulse = -20.0f;
constexpr float kJumpCounterDelay = 0.5f;
constexpr float kBridgeDropImpulse = 50.0f;

void SetActive(const engine::Ref<engine::GameObject>& object, bool value) {
    if (engine::GameObject* go = object.get()) go->SetActive(value);
}

void LeanTowards(engine::GameObject* model, const engine::Quaternion& target) {
    if (!model) return;
    engine::Transform& t = model->transform();
    t.SetLocalRotation(engine::Quat::Lerp(t.localRotation(), target, kLeanBlend));
}

bool IsBridgeDeck(const engine::GameObject& object) {
    return object.CompareTag("SpecialRoadLeft") || object.CompareTag("SpecialRoadRight");
}

}  // namespace

void PlayerController::Update() {
    switch (GameController::CurrentState) {
        case GameState::Play:
            Movement(engine::Time::deltaTime());
            break;
        case GameState::Fighting:
            AttackInput(engine::Time::deltaTime());
            break;
        default:
            break;
    }
}

void PlayerController::Movement(float dt) {
    engine::Transform* wrapper = playerWrapper.get();
    assert(wrapper && "the player template sets the wrapper");
    if (!wrapper) return;

    _forward = wrapper->forward();
    wrapper->SetPosition(wrapper->position() + _forward * runSpeed * dt);
    const float m = engine::Vec3::Magnitude(_forward);
    const float v = runSpeed;

    engine::GameObject* leaning = FirstEvolve ? character.get() : eggVisual.get();
    const float h = engine::Input::GetAxis("Horizontal");
    if (triggerLastPort || engine::Mathf::Approximately(h * horizonSpeed * dt, 0.0f)) {
        angle = 0.0f;
        LeanTowards(leaning, engine::Quat::identity);
        return;
    }

    engine::Transform& self = transform();
    engine::Vector3 local = self.localPosition();
    const float x = local.x;
    // A bigger creature is wider, so its centre keeps further from the road's edges.
    const float limit = _xLimit - (wrapper->localScale().x - 1.0f);
    if (!_onBridgeSite) {
        leftLimit = -limit;
        rightLimit = limit;
    } else if (_onBridge) {
        // On a deck: only that side of the gap.
        leftLimit = rightBridge ? kDeckInnerEdge : -limit;
        rightLimit = rightBridge ? limit : -kDeckInnerEdge;
    } else {
        // Beside a bridge, before its deck: the half of the road away from the bridge's side.
        leftLimit = rightBridge ? -limit : 0.0f;
        rightLimit = rightBridge ? 0.0f : limit;
    }

    const float target = Clamp(x + h * horizonSpeed * dt, leftLimit, rightLimit);
    const float blend = Clamp(horizonSpeed * dt, 0.0f, kMaxSteerBlend);
    local.x = x + (target - x) * blend;
    self.SetLocalPosition(local);

    angle = Clamp(std::atan2(target - x, m * v * dt) * 180.0f / 3.1415927f, -kMaxLean, kMaxLean);
    if (FirstEvolve)
        LeanTowards(leaning, AngleAxis(angle / kCreatureLeanDivisor, engine::Vec3::up));
    else
        LeanTowards(leaning, AngleAxis(-angle, engine::Vec3::forward));
}

void PlayerController::AttackInput(float dt) {
    if (!_startFight) return;
    maxAttackSpeed -= dt;
    if (engine::Input::touchCount() > 0 && engine::Input::GetTouch(0).phase == engine::TouchPhase::Began &&
        maxAttackSpeed < 0.0f) {
        CharacterAttack();
        maxAttackSpeed = attackSpeedRef;
    }
}

void PlayerController::ChangeSpeed(float ratio) {
    if (!_isSpeedChange) StartCoroutine(BoostSpeed(ratio));
}

engine::Routine PlayerController::BoostSpeed(float ratio) {
    SetActive(trail, true);
    _isSpeedChange = true;
    runSpeed *= ratio;
    co_await engine::Wait(kBoostSeconds);
    _isSpeedChange = false;
    runSpeed /= ratio;
    SetActive(trail, false);
}

void PlayerController::JumpForce() {
    engine::Animator* creature = CreatureAnimator();
    if (FirstEvolve && creature) creature->SetTrigger(PlayerAnim::Jump);
    SetActive(trail, true);
    if (engine::Rigidbody* body = rigid.get()) body->SetIsKinematic(false);
    _isGround = false;
    if (creature) creature->SetBool(PlayerAnim::IsGround, false);
    if (engine::Rigidbody* body = rigid.get()) body->SetUseGravity(true);
    StartCoroutine(AddForce());
}

engine::Routine PlayerController::AddForce() {
    const engine::Vector3 up = transform().up();
    if (engine::Rigidbody* body = rigid.get()) body->AddForce(up * kJumpImpulse, engine::ForceMode::Impulse);
    co_await engine::Wait(kJumpCounterDelay);
    // Pulls the arc down early so the jump lands within the jump zone.
    if (engine::Rigidbody* body = rigid.get())
        body->AddForce(up * kJumpCounterImpulse, engine::ForceMode::Impulse);
}

void PlayerController::Knock(const engine::Vector3& force) {
    if (engine::Rigidbody* body = rigid.get()) {
        body->SetIsKinematic(false);
        body->AddForce(force, engine::ForceMode::Force);
    }
}

engine::Vector3 PlayerController::RunnerPosition() const {
    return transform().position();
}

void PlayerController::OnCollisionEnter(engine::Collision& collision) {
    const engine::GameObject& other = collision.gameObject();
    if (other.CompareTag("Road")) {
        SetActive(trail, false);
        _onBridge = false;
        _isGround = true;
        if (engine::Animator* creature = CreatureAnimator()) creature->SetBool(PlayerAnim::IsGround, true);
        // Back on the road the runner follows its transform again.
        if (engine::Rigidbody* body = rigid.get(); body && !body->isKinematic()) body->SetIsKinematic(true);
    } else if (IsBridgeDeck(other)) {
        rightBridge = other.CompareTag("SpecialRoadRight");
        _onBridge = true;
    }
}

void PlayerController::OnCollisionExit(engine::Collision& collision) {
    // Off a deck's end: pushed down so the runner drops back onto the road instead of floating.
    if (!IsBridgeDeck(collision.gameObject())) return;
    if (engine::Rigidbody* body = rigid.get())
        body->AddForce(engine::Vec3::down * kBridgeDropImpulse, engine::ForceMode::Impulse);
}

void PlayerController::OnTriggerExit(engine::Collider& other) {
    if (other.CompareTag("BridgeWrapperLeft") || other.CompareTag("BridgeWrapperRight"))
        _onBridgeSite = false;
}

}  // namespace ovorun
