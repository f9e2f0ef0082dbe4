#pragma once
// The boss at the end of the road: picks its model for the level, attacks the
// runner on a level-dependent rhythm while the fight lasts, loses on the
// shared hit-point rule, then runs the 2.5-second last-kick phase (taps charge
// a gauge) and is kicked over the bonus zone as a ragdoll, with one optional
// extra push while it falls. Models, effects, camera and the scene values
// (hp, attackDamage, the two power values) are set by the scene.

#include <vector>

#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/time/Routine.h"
#include "game/core/EventParam.h"
#include "game/level/boss/EnemyMod.h"
#include "game/player/Character.h"

namespace engine {
class Rigidbody;
class VirtualCamera;
}  // namespace engine

namespace ovorun {

class CharacterShape;
class EnemyFX;

// Animator triggers of the boss beyond the shared ones.
struct EnemyAnim {
    static constexpr const char* TakeHit = "takeHit";
    static constexpr const char* Damage = CharacterAnim::TakeDamage;
};

class EnemyController : public Character {
public:
    static constexpr float kLastKickDuration = 2.5f;  // seconds
    static constexpr float kGaugeMax = 100.0f;
    static constexpr float kGaugeFallPerSecond = 30.0f;
    static constexpr float kGaugePerTap = 10.0f;
    static constexpr float kLastTouchPush = 300.0f;  // impulse along up and against right
    static constexpr float kPrepareDelay = 1.9f;     // seconds from Fighting to the first attack
    static constexpr float kAttackWindUp = 0.075f;   // seconds from the trigger to the effect

    float _lastKickTime = kLastKickDuration;
    bool lastKickTrigger = false;
    bool lastTouchTrigger = false;
    float _playerPower = 0.0f;
    int _recommendPlayerPower = 0;
    bool isWin = false;
    bool endFight = false;
    engine::Ref<CharacterShape> enemyShape;  // null: the normal model's own, if it has one
    engine::Ref<engine::GameObject> _leftAttackFX, _rightAttackFX, _headAnimFX;
    std::vector<engine::Ref<engine::Rigidbody>> listRigidInChild;
    engine::Ref<engine::Rigidbody> _characterRigid;
    EnemyMod mod = EnemyMod::Normal;
    engine::Ref<engine::GameObject> normalMe, rainbowBlue;
    engine::Ref<EnemyFX> meFx, rainbowFx;
    engine::Ref<EnemyFX> _enemyFX;
    engine::Ref<engine::VirtualCamera> virtualCam;
    engine::Ref<engine::GameObject> enemy;
    bool isTakeDamage = false;
    // The last-shot gauge, 0..100; the play screen only shows it.
    float lastShotGauge = 0.0f;

    // Kick strength for a player power on a level: weak players get a lift (more on level 1).
    static float KickStrength(float playerPower, int level);
    // Share of the kick the gauge gives: gauge / 100 within [0.4, 0.9].
    static float KickScale(float gauge);
    // Seconds between two attacks for these start values.
    static float AttackPause(int level, float playerPower, int recommendPower);

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void GetEnemy();
    // On: animator off and every body of the model simulated; off: the reverse.
    void SetRagdoll(bool limp);

    void CharacterAttack() override;
    void CharacterDie() override;
    void UpdateCharacterHPtoUI() override;

    void EndFightHandler();
    void LastTouch();

    engine::Routine TakeDamage();
    engine::Routine PrepareToAttack();
    engine::Routine RoutineAttackPlayer();
    engine::Routine AddDamage();

    void TakeDamageFromOtherHandler(const EventParam& payload);
    void OnStateChanged(const EventParam& payload);
    void PlayerRevivalHandler(const EventParam& payload);

private:
    void StartPrepare();
    void LastKickStep(float dt);
    void FlightStep();

    int level_ = 1;
    bool listening_ = false;
    bool promptShown_ = false;
    engine::RoutineHandle prepare_;
    engine::RoutineHandle attack_;
};

}  // namespace ovorun
