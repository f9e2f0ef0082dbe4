// The fight and the road's dangers: attack values from the power brought to the
// fight, alternating punches, hit points and death, the revive with its short
// protection, the shield and the magnet.

#include <fmt/format.h>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/math/Math.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/TransformTweens.h"
#include "game/core/EventDispatcherExtension.h"
#include "game/core/GameManager.h"
#include "game/core/PvDebug.h"
#include "game/flow/GameController.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerHud.h"

namespace ovorun {
namespace {

constexpr int kPowerPerDamage = 14;
constexpr int kMinDamage = 1;
constexpr int kMaxBaseDamage = 6;
constexpr float kSlowAttack = 0.4f;  // seconds between punches
constexpr float kFastAttack = 0.2f;
constexpr int kFirstLevelMinDamage = 3;  // the first level's fight is never a slog
constexpr float kFightRise = 2.6f;
constexpr float kRunToFightSeconds = 1.5f;
constexpr int kStartHp = 30;            // hit points of a fresh fight
constexpr float kRevivalHeight = 4.2f;  // dropped back onto the road from above the last hit
constexpr float kRevivalSkip = 10.0f;   // units past the obstacle that killed the runner
constexpr float kRevivalProtection = 2.0f;

void SetActive(const engine::Ref<engine::GameObject>& object, bool value) {
    if (engine::GameObject* go = object.get()) go->SetActive(value);
}

}  // namespace

void PlayerController::SetAttackValues() {
    const int base = engine::Mathf::Clamp(_playerPower / kPowerPerDamage, kMinDamage, kMaxBaseDamage);
    attackDamage = base;
    if (base == kMinDamage || _playerPower < recommendPower) {
        attackSpeedRef = kSlowAttack;
    } else {
        // Strong enough for the boss: one more damage and quick punches.
        attackDamage = base + 1;
        attackSpeedRef = kFastAttack;
    }
    const GameManager* gm = GameManager::Instance();
    if (gm && gm->Data.User.Level == 1) {
        if (attackDamage <= 2) attackDamage = kFirstLevelMinDamage;
        if (attackSpeedRef > kFastAttack) attackSpeedRef = kFastAttack;
    }
}

engine::Routine PlayerController::RunToFightPosition() {
    engine::Animator* creature = CreatureAnimator();
    if (creature) {
        creature->ResetTrigger(PlayerAnim::Evolve);
        creature->SetBool(PlayerAnim::Run, true);
    }
    if (const engine::Transform* target = fightPosition.get()) {
        const engine::Vector3 to = target->position();
        engine::DOMove(transform(), {to.x, transform().position().y + kFightRise, to.z}, kRunToFightSeconds);
    } else {
        engine::Log::Error("PlayerController on '{}': fightPosition is not set", gameObject().name());
    }
    co_await engine::Wait(kRunToFightSeconds);
    if (engine::Animator* a = CreatureAnimator()) a->SetBool(PlayerAnim::Run, false);
    _startFight = true;
}

void PlayerController::CharacterAttack() {
    if (!_canAttack) return;
    PostEvent(this, GameEvent::PlayerAttack, EventParam(attackDamage));
    engine::Animator* creature = CreatureAnimator();
    if (creature) {
        creature->SetTrigger(CharacterAnim::Attack);
        creature->SetBool(PlayerAnim::KickNormal, false);
    }
    if (_isPunchRight) {
        StartCoroutine(DelayAppear(rightAttackFX));
        SetActive(leftAttackFX, false);
    } else {
        SetActive(rightAttackFX, false);
        StartCoroutine(DelayAppear(leftAttackFX));
    }
    if (creature) creature->SetBool(PlayerAnim::IsPunchRight, _isPunchRight);
    _isPunchRight = !_isPunchRight;
}

engine::Routine PlayerController::DelayAppear(engine::Ref<engine::GameObject> obj) {
    // Hidden now and shown once the frame is drawn, so a flash still showing replays from its start.
    SetActive(obj, false);
    co_await engine::EndOfFrame();
    SetActive(obj, true);
}

void PlayerController::TakeEnemyDamaged(const EventParam& payload) {
    TakeDamageFromOther(payload.AsInt());
}

void PlayerController::UpdateCharacterHPtoUI() {
    if (PlayerHud* hud = engine::Engine::Current().Service<PlayerHud>()) hud->UpdatePlayerHp(hp);
}

void PlayerController::CharacterDie() {
    PostEvent(this, GameEvent::GameOver, EventParam(hp));
    if (engine::Animator* creature = CreatureAnimator()) {
        creature->SetBool(CharacterAnim::Death, true);
        creature->SetBool(PlayerAnim::Run, false);
    }
    _canAttack = false;
    isDeath = true;
}

void PlayerController::TakeDamage() {
    if (immortalAfterRevival)
        ShieldUnactive();  // the protection takes this hit and is gone
    else if (!isDeath)
        CharacterDie();
}

void PlayerController::SaveStatesToRevival(const EventParam& payload) {
    revivalPos = payload.AsVector3();
    if (PvDebug::Wanted()) PvDebug::Log(fmt::format("Revival point ({}, {}, {})", revivalPos.x, revivalPos.y, revivalPos.z));
}

void PlayerController::ContinueHandler(const EventParam&) {
    engine::Animator* creature = CreatureAnimator();
    if (hp > 0) {
        // A death on the road: back onto the road past the obstacle.
        if (creature) creature->SetBool(PlayerAnim::Run, true);
        if (FirstEvolve)
            if (engine::Animator* eggAnim = _eggAnim.get()) eggAnim->SetBool(PlayerAnim::Roll, false);
        PvDebug::Log("Revival");
        transform().SetPosition({revivalPos.x, kRevivalHeight, revivalPos.z});
        if (engine::Rigidbody* body = rigid.get()) {
            body->SetIsKinematic(_isGround);
            body->SetUseGravity(true);
        }
        if (creature) creature->SetBool(CharacterAnim::Death, false);
        isDeath = false;
        _canAttack = true;
        if (engine::Transform* wrapper = playerWrapper.get())
            wrapper->SetPosition(wrapper->position() + wrapper->forward() * kRevivalSkip);
    } else if (hp < 0) {
        // A lost fight: back into the fight with full hit points. The play screen never
        // offers this revive (it asks for hit points above 0), so only a caller that
        // posts Continue by itself reaches it.
        hp = kStartHp;
        _canAttack = true;
        maxAttackSpeed = attackSpeedRef;
        if (creature) {
            creature->SetTrigger(PlayerAnim::Revival);
            creature->SetBool(CharacterAnim::Death, false);
        }
        isDeath = false;
        GameController::CurrentState = GameState::Fighting;
    } else {
        // Zero hit points is no death at all (a fight kills below zero): nothing to revive.
        PvDebug::LogWarning("Continue ignored: the runner is not dead");
        return;
    }
    PostEvent(this, GameEvent::PlayerRevival);
    StartCoroutine(ImmortalAfterRevival());
}

engine::Routine PlayerController::ImmortalAfterRevival() {
    ShieldActive();
    co_await engine::Wait(kRevivalProtection);
    ShieldUnactive();
}

void PlayerController::LastKickHandler(const EventParam&) {
    _canAttack = false;
    if (engine::Animator* creature = CreatureAnimator()) creature->SetTrigger(PlayerAnim::Kick);
}

void PlayerController::ShieldActive() {
    if (engine::ParticleSystem* fx = shield.get()) fx->Play();
    immortalAfterRevival = true;
}

void PlayerController::ShieldUnactive() {
    immortalAfterRevival = false;
    if (engine::ParticleSystem* fx = shield.get()) fx->Stop();
}

void PlayerController::MagnetActive() {
    SetActive(Magnet, true);
}

void PlayerController::MagnetUnActive() {
    SetActive(Magnet, false);
}

void PlayerController::ShieldHandler(const EventParam&) {
    ShieldActive();
}

void PlayerController::MagnetHandler(const EventParam&) {
    MagnetActive();
}

}  // namespace ovorun
