/*
 * Drives the boss from three events and a per-frame update. Start picks the model and derives the
 * attack rhythm; entering Fighting starts a delay and then the attack loop, which restarts after a
 * revival. CharacterDie only opens the last-kick phase, and Update then runs its timer and gauge
 * until EndFightHandler starts the kick routine and posts EndFight. From then on Update watches
 * the falling body for one extra tap. The flags lastKickTrigger, endFight and lastTouchTrigger
 * make each of these phases happen once.
 */
#include "game/level/boss/EnemyController.h"

#include <algorithm>
#include <array>
#include <utility>

#include "engine/anim/Animator.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Delegate.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/object/FindObjects.h"
#include "engine/object/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/time/Time.h"
#include "game/core/EventDispatcherExtension.h"
#include "game/core/GameManager.h"
#include "game/core/RunRecorder.h"
#include "game/feedback/PvVibrate.h"
#include "game/flow/GameController.h"
#include "game/level/bonus/Bonus.h"
#include "game/level/boss/BossHud.h"
#include "game/level/boss/EnemyFX.h"
#include "game/player/CharacterShape.h"
#include "game/player/Runner.h"

namespace ovorun {
namespace {

using engine::Bind;

// In the order they are registered and removed.
std::array<std::pair<GameEvent, EventCallback>, 3> Listeners(EnemyController* e) {
    // Start and OnDestroy both build their list here, so a listener added to it is registered and
    // removed alike.
    return {{
        {GameEvent::PlayerAttack, Bind<&EnemyController::TakeDamageFromOtherHandler>(e)},
        {GameEvent::TransitionState, Bind<&EnemyController::OnStateChanged>(e)},
        {GameEvent::PlayerRevival, Bind<&EnemyController::PlayerRevivalHandler>(e)},
    }};
}

BossHud* Hud() {
    return engine::Engine::Current().Service<BossHud>();
}

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (engine::GameObject* o = object.get()) o->SetActive(active);
}

// True only in the frame the first finger goes down, so holding a finger on the screen counts as a
// single tap.
bool TouchBegan() {
    return engine::Input::touchCount() > 0 && engine::Input::GetTouch(0).phase == engine::TouchPhase::Began;
}

bool Fighting() {
    return GameController::CurrentState == GameState::Fighting;
}

}  // namespace

float EnemyController::KickStrength(float playerPower, int level) {
    // The second check sees the already lifted value, so level 1 can gain both lifts: power 5
    // gives 50, then 170, then 230. On other levels the same power gives 110. Power 22 gives 220
    // on any level, with no lift.
    float k = playerPower * 10.0f;
    if (level == 1 && k <= 210.0f) k += 120.0f;
    if (k <= 210.0f) k += 60.0f;
    return k;
}

float EnemyController::KickScale(float gauge) {
    // A gauge of 20 still kicks at 0.4, 65 gives 0.65 and a full 100 is capped at 0.9, so even an
    // untouched gauge sends the boss flying.
    return std::clamp(gauge / kGaugeMax, 0.4f, 0.9f);
}

// A smaller result means a faster boss. From level 5 on, the player's power matters too: 8 against
// a recommended 10 gives 0.3, while 10 or more gives 0.4.
float EnemyController::AttackPause(int level, float playerPower, int recommendPower) {
    if (level <= 2) return 1.5f;
    if (level <= 4) return 0.75f;
    return playerPower < static_cast<float>(recommendPower) ? 0.3f : 0.4f;
}

void EnemyController::Start() {
    // Read before GetEnemy, which chooses the model by level. SetRagdoll in turn needs the
    // animator and bodies that GetEnemy collects. Without a GameManager the level stays at 1.
    if (GameManager* gm = GameManager::Instance()) level_ = gm->Data.User.Level;
    GetEnemy();
    SetRagdoll(false);
    maxAttackSpeed = AttackPause(level_, _playerPower, _recommendPlayerPower);
    // An underpowered player also takes one more damage per attack, but from level 6, one level
    // later than the faster rhythm.
    if (_playerPower < static_cast<float>(_recommendPlayerPower) && level_ >= 6) attackDamage += 1;
    isWin = false;
    endFight = false;

    if (mod == EnemyMod::Normal) {
        CharacterShape* shape = enemyShape.get();
        if (!shape && normalMe) shape = normalMe->GetComponentInChildren<CharacterShape>(true);
        if (shape) {
            // Multiples of three use the rainbow model, so levels 1, 5 and 7 take the first branch
            // and 2, 4 and 8 the second.
            if (level_ % 2 != 0)
                shape->RandomShape();
            else
                shape->RandomSyncShape();
        }
    }

    for (const auto& [id, callback] : Listeners(this)) RegisterListener(this, id, callback);
    listening_ = true;
}

void EnemyController::OnDestroy() {
    if (!listening_) return;
    // RemoveListener itself skips the work while the app tears down.
    for (const auto& [id, callback] : Listeners(this)) RemoveListener(this, id, callback);
    listening_ = false;
}

// Points everything that depends on the model at the chosen one: effects, animator, ragdoll
// bodies, the body to kick, the camera target and the bonus zone's enemy. If the model is missing
// it stops early and leaves the remaining references as they were.
void EnemyController::GetEnemy() {
    mod = level_ % 3 == 0 ? EnemyMod::Rainbow : EnemyMod::Normal;
    const bool rainbow = mod == EnemyMod::Rainbow;
    SetActive(normalMe, !rainbow);
    SetActive(rainbowBlue, rainbow);
    enemy = rainbow ? rainbowBlue : normalMe;
    _enemyFX = rainbow ? rainbowFx : meFx;

    engine::GameObject* model = enemy.get();
    if (!model) {
        engine::Log::Error("[EnemyController] The {} boss model is missing; the boss cannot fight.",
                           rainbow ? "rainbow" : "normal");
        return;
    }
    character = model;
    characterAnimator = model->GetComponent<engine::Animator>();

    // Cleared first so that a repeated call does not list the bodies of an earlier model.
    listRigidInChild.clear();
    listRigidInChild.reserve(50);
    for (engine::Rigidbody* body : model->GetComponentsInChildren<engine::Rigidbody>(true))
        listRigidInChild.emplace_back(body);

    _characterRigid = nullptr;
    engine::Transform& root = model->transform();
    // The kicked body is found by its place in the hierarchy: the first child of the model's first
    // child. Reordering the model's children changes which body is kicked, or leaves none.
    if (root.childCount() > 0 && root.GetChild(0).childCount() > 0)
        _characterRigid = root.GetChild(0).GetChild(0).gameObject().GetComponent<engine::Rigidbody>();
    if (!_characterRigid) engine::Log::Error("[EnemyController] The boss model has no body part to kick.");

    if (engine::VirtualCamera* cam = virtualCam.get())
        cam->Follow = _characterRigid ? &_characterRigid->transform() : nullptr;
    // The zone lights its blocks by this body's x, so it must get the part that actually flies and
    // not the model's root.
    if (Bonus* zone = engine::FindObjectOfType<Bonus>())
        zone->enemy = _characterRigid ? &_characterRigid->gameObject() : nullptr;

    if (EnemyFX* fx = _enemyFX.get()) {
        _leftAttackFX = fx->leftFx;
        _rightAttackFX = fx->rightFx;
        _headAnimFX = fx->headFx;
    }
}

void EnemyController::SetRagdoll(bool limp) {
    if (engine::Animator* anim = characterAnimator.get()) anim->SetEnabled(!limp);
    for (const engine::Ref<engine::Rigidbody>& ref : listRigidInChild)
        if (engine::Rigidbody* body = ref.get()) body->SetIsKinematic(!limp);
}

void EnemyController::Update() {
    if (lastKickTrigger) LastKickStep(engine::Time::deltaTime());
    if (GameController::CurrentState == GameState::EndFight) FlightStep();
}

// One frame of the last-kick phase. The gauge drains first and a tap is added after: at 50 with dt
// 0.1 it falls to 47, and a tap lifts it to 57. Three taps per second just balance the drain.
void EnemyController::LastKickStep(float dt) {
    // The hit animation is triggered once, while the LastKick event goes out on every frame of the
    // phase.
    if (!isTakeDamage) {
        if (engine::Animator* anim = characterAnimator.get()) anim->SetTrigger(EnemyAnim::TakeHit);
        isTakeDamage = true;
    }
    PostEvent(this, GameEvent::LastKick);
    _lastKickTime -= dt;
    if (lastShotGauge > 0.0f) lastShotGauge = std::max(0.0f, lastShotGauge - kGaugeFallPerSecond * dt);
    // The frame in which the time runs out still drains the gauge but accepts no tap.
    if (_lastKickTime > 0.0f && TouchBegan())
        lastShotGauge = std::min(kGaugeMax, lastShotGauge + kGaugePerTap);
    if (BossHud* hud = Hud()) hud->SetLastShotGauge(lastShotGauge);

    if (_lastKickTime < 0.0f && !endFight) {
        EndFightHandler();
        lastKickTrigger = false;
        // Keeps CharacterDie from opening a second last-kick phase when further hits arrive after
        // the kick.
        endFight = true;
    }
}

void EnemyController::FlightStep() {
    engine::Rigidbody* body = _characterRigid.get();
    // Acts only while the body is falling; at rest or still rising it returns. After the one extra
    // push, lastTouchTrigger ends this step for good.
    if (!body || lastTouchTrigger || body->velocity().y >= 0.0f) return;
    if (!lastKickTrigger && !promptShown_) {
        promptShown_ = true;  // once, not every falling frame
        if (BossHud* hud = Hud()) hud->ShowLastTouchPrompt(true);
    }
    if (TouchBegan()) LastTouch();
}

void EnemyController::LastTouch() {
    PvVibrate::Haptic(HapticTypes::MediumImpact);
    if (engine::Rigidbody* body = _characterRigid.get()) {
        const engine::Transform& self = transform();
        // The push follows this object's own axes and not those of the tumbling body, so its
        // direction does not depend on how the ragdoll is turned.
        body->AddForce(self.up() * kLastTouchPush - self.right() * kLastTouchPush,
                       engine::ForceMode::Impulse);
    }
    lastTouchTrigger = true;
    promptShown_ = false;
    if (BossHud* hud = Hud()) hud->ShowLastTouchPrompt(false);
}

void EnemyController::CharacterAttack() {
    // Stops the running loop first, so that two loops never attack at double pace.
    if (attack_) StopCoroutine(attack_);
    attack_ = StartCoroutine(RoutineAttackPlayer());
}

void EnemyController::CharacterDie() {
    // Every hit on a beaten boss lands here again; the last kick starts only once.
    if (lastKickTrigger || endFight) return;
    // Nothing is kicked yet: from the next Update on, LastKickStep counts the phase down.
    lastKickTrigger = true;
    if (BossHud* hud = Hud()) hud->ShowLastShotGauge(true);
}

void EnemyController::UpdateCharacterHPtoUI() {
    if (BossHud* hud = Hud()) hud->UpdateEnemyHp(hp);
}

void EnemyController::EndFightHandler() {
    if (const Runner* player = engine::FindObjectOfType<Runner>()) {
        // Refreshed before AddDamage starts, because the kick strength is computed from
        // _playerPower. If no Runner is found, the values already held are used.
        _playerPower = player->GetPlayerPower();
        _recommendPlayerPower = player->RecommendPower();
    } else {
        engine::Log::Warning(
            "[EnemyController] No player at the end of the fight; the kick uses the boss's values.");
    }
    StartCoroutine(AddDamage());
    PostEvent(this, GameEvent::EndFight);
}

void EnemyController::StartPrepare() {
    // A second Fighting or a revival while a wait or loop runs must not start a parallel one.
    if (prepare_) StopCoroutine(prepare_);
    if (attack_) StopCoroutine(attack_);
    prepare_ = StartCoroutine(PrepareToAttack());
}

engine::Routine EnemyController::TakeDamage() {
    if (engine::Animator* anim = characterAnimator.get()) anim->SetTrigger(EnemyAnim::Damage);
    co_await engine::Wait(2.0f * maxAttackSpeed);
}

engine::Routine EnemyController::PrepareToAttack() {
    co_await engine::Wait(kPrepareDelay);
    CharacterAttack();
}

engine::Routine EnemyController::RoutineAttackPlayer() {
    // Checked only between cycles, so a cycle begun before the fight ends still runs through and
    // switches its effect off. With a pause of 1.5 a cycle takes 1.575 seconds, wind-up included.
    // The damage event goes out at the start of the cycle, ahead of the effect.
    while (Fighting() && hp >= 1) {
        if (engine::Animator* anim = characterAnimator.get()) anim->SetTrigger(CharacterAnim::Attack);
        PostEvent(this, GameEvent::EnemyAttack, attackDamage);
        co_await engine::Wait(kAttackWindUp);
        SetActive(_leftAttackFX, true);
        co_await engine::Wait(maxAttackSpeed);
        SetActive(_leftAttackFX, false);
    }
}

engine::Routine EnemyController::AddDamage() {
    PostEvent(this, GameEvent::EnemyCollideKick);
    SetActive(_headAnimFX, true);
    const float k = KickStrength(_playerPower, level_);
    co_await engine::Wait(0.5f);
    // Must come before the impulse: a kinematic body does not react to forces, and a running
    // animator would hold the pose.
    SetRagdoll(true);
    const float c = KickScale(lastShotGauge);
    const engine::Transform& self = transform();
    // Power 5 on level 2 with the gauge at 50 gives k = 110 and c = 0.5, so the impulse is 160 *
    // 0.5 = 80 against right and 210 * 0.5 = 105 up.
    const engine::Vector3 impulse = -(k + 50.0f) * c * self.right() + (k + 100.0f) * c * self.up();
    if (engine::Rigidbody* body = _characterRigid.get()) body->AddForce(impulse, engine::ForceMode::Impulse);
    Record([&](RunRecorder& r) { r.Kicked(k, c, impulse); });
}

void EnemyController::TakeDamageFromOtherHandler(const EventParam& payload) {
    if (!payload.IsInt()) {
        engine::Log::Warning("[EnemyController] A player attack without a damage value is ignored.");
        return;
    }
    TakeDamageFromOther(payload.AsInt());
    // Recorded after the hit is applied, so hp is the value left by it.
    Record([&](RunRecorder& r) { r.BossHit(payload.AsInt(), hp); });
}

void EnemyController::OnStateChanged(const EventParam&) {
    // Leaving the fight needs no stop here. The attack loop checks the state itself, and a delay
    // still pending then starts a loop that ends at its first check.
    if (!Fighting()) return;
    StartPrepare();
    StartCoroutine(TakeDamage());
}

void EnemyController::PlayerRevivalHandler(const EventParam&) {
    if (Fighting()) StartPrepare();
}

}  // namespace ovorun
