#pragma once
// The runner from egg to monster: forward motion and steering in Play, attack
// input in Fighting, everything the egg touches on the road, the gates' growth,
// the fight with its damage and death, the revive, the road egg's break and the
// run's result. One class, as the game's design has it; the implementation is
// split by concern:
//   PlayerController.cpp  start, listeners, state changes, power, result
//   PlayerSteering.cpp    Movement, attack input, speed changes, jumps, bridges
//   PlayerPickups.cpp     trigger table, DNA dominance, gates, punch reactions
//   PlayerEvolution.cpp   first evolution, part growth, upsize, evolve sequence
//   PlayerCombat.cpp      attack values, attacks, damage, death, revive, buffs
//   PlayerEgg.cpp         the road egg's break sequence
// No heap allocation in the per-frame step.

#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "engine/math/Math.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/time/Routine.h"
#include "engine/tween/Tween.h"
#include "game/core/EventParam.h"
#include "game/player/Character.h"
#include "game/player/CharacterType.h"
#include "game/player/DNA.h"
#include "game/player/Runner.h"

namespace engine {
class Animator;
class MeshRenderer;
class ParticleSystem;
class Collider;
class Collision;
}  // namespace engine

namespace ovorun {

class CharacterEvolve;
class CharacterShape;

// Animator parameters of the runner; "roll" is the egg's, the rest the creature's.
struct PlayerAnim {
    static constexpr const char* Finish = "finish";
    static constexpr const char* IsPunchRight = "isPunchRight";
    static constexpr const char* Evolve = "evolve";
    static constexpr const char* Run = "run";
    static constexpr const char* Kick = "kick";
    static constexpr const char* Jump = "jump";
    static constexpr const char* KickNormal = "kickNormal";
    static constexpr const char* IsGround = "isGround";
    static constexpr const char* Evolved = "evolved";
    static constexpr const char* Roll = "roll";
    static constexpr const char* StartEvolve = "startEvolve";
    static constexpr const char* FinishEvolve = "finishEvolve";
    static constexpr const char* Revival = "revival";
};

class PlayerController : public Character, public Runner {
public:
    // ---- Scene references (set by the player template) ----
    engine::Ref<engine::Transform> playerWrapper;  // carries PlayerWrapper
    engine::Ref<engine::GameObject> trail;
    engine::Ref<engine::GameObject> eggVisual;
    engine::Ref<engine::GameObject> egg;
    engine::Ref<engine::GameObject> eggModel;
    engine::Ref<engine::GameObject> brokenEgg;  // its children are the shell pieces
    engine::Ref<engine::GameObject> rigCharacter;
    engine::Ref<engine::MeshRenderer> _eggMesh;
    engine::Ref<engine::Animator> _eggAnim;
    engine::Ref<CharacterEvolve> characterEvolve;
    engine::Ref<CharacterShape> _characterShape;
    engine::Ref<engine::ParticleSystem> evolveFx;
    engine::Ref<engine::ParticleSystem> evolveFxType2;
    engine::Ref<engine::GameObject> Magnet;
    engine::Ref<engine::ParticleSystem> shield;
    engine::Ref<engine::GameObject> leftAttackFX;
    engine::Ref<engine::GameObject> rightAttackFX;
    engine::Ref<engine::Transform> fightPosition;
    engine::Ref<engine::Transform> startPos;
    engine::Ref<DNA> defaultDna;

    // ---- Steering ----
    float runSpeed = 10.0f;     // world units per second (tuning)
    float horizonSpeed = 2.0f;  // steering gain (tuning)
    float _xLimit = 5.75f;
    float leftLimit = 0.0f;
    float rightLimit = 0.0f;
    engine::Vector3 _forward{0.0f};
    float angle = 0.0f;  // lean, degrees in [-60, 60]
    bool _onBridgeSite = false;
    bool _onBridge = false;
    bool rightBridge = false;
    bool triggerLastPort = false;
    bool _isSpeedChange = false;
    bool _isGround = true;
    float attackSpeedRef = 0.2f;
    bool _startFight = false;

    // Which model leans: the creature once the first gate attached the egg to it.
    static inline bool FirstEvolve = false;

    // ---- Pickups and gates ----
    std::array<int, kCharacterKinds> _dnaCount{};
    std::vector<engine::Ref<DNA>> listDnaCollected;
    int _maxDnaType = -1;
    engine::Ref<DNA> displayDna;
    std::array<int, kCharacterKinds> _typeCount{};
    int _portCounting = 0;
    bool _isEnd = false;
    int _bodyPower = 3;
    int _handPower = 3;
    int _legsPower = 3;
    int _headPower = 3;
    engine::Vector3 _originalEggLocalScale{1.0f};
    engine::Vector3 _originalCharacterLocalScale{1.0f};
    engine::Tween tw1, tw2, tw3;

    // ---- Combat and result ----
    int _playerPower = 0;
    int recommendPower = 0;
    bool _canAttack = true;
    bool _isPunchRight = false;
    bool isDeath = false;
    bool immortalAfterRevival = false;
    engine::Vector3 revivalPos{0.0f};
    bool _isOpenEgg = false;

    // ---- Lifecycle ----
    void Start() override;
    void OnDestroy() override;
    void Update() override;  // Controller(): Movement in Play, attack input in Fighting

    // ---- Steering (PlayerSteering.cpp) ----
    void Movement(float dt);
    void AttackInput(float dt);
    // Starts a 2-second speed change unless one is running (no stacking).
    void ChangeSpeed(float ratio) override;
    engine::Routine BoostSpeed(float ratio);
    void JumpForce() override;
    engine::Routine AddForce();

    // ---- Contacts (PlayerPickups.cpp and PlayerSteering.cpp) ----
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    void OnCollisionEnter(engine::Collision& collision) override;
    void OnCollisionExit(engine::Collision& collision) override;
    void ClaimReaction();
    void CharacterTriggerPortHandler();
    engine::Routine WaterReaction();

    // ---- Evolution (PlayerEvolution.cpp) ----
    void EvolveFirstTime();
    void EnableLeg(int type, int power);
    void EnableArm(int type, int power);
    void EnableBody(int type, int power);
    void EnableHead(int type, int power);
    void CharacterUpsize();
    void PlayerEvolveHandler(const EventParam& payload);
    engine::Routine EvolveCharacter();

    // ---- Combat (PlayerCombat.cpp) ----
    float GetPlayerPower() const override { return static_cast<float>(_playerPower); }
    float GetRealPlayerPower() const {
        return static_cast<float>(_bodyPower + _handPower + _legsPower + _headPower);
    }
    void UpgradePlayerPower(int powerIncrease) { _playerPower += powerIncrease; }
    // Attack values on entering Fighting (integer arithmetic, the level-1 rule).
    void SetAttackValues();
    void CharacterAttack() override;
    void CharacterDie() override;
    void UpdateCharacterHPtoUI() override;
    // A lethal obstacle on the road: the protection absorbs it once, else death.
    void TakeDamage() override;
    void EnableAll();
    void CheckWinAndBackToGame();
    engine::Routine RunToFightPosition();
    engine::Routine ImmortalAfterRevival();
    engine::Routine FinishGameAndShowPower();
    engine::Routine DelayAppear(engine::Ref<engine::GameObject> obj);
    void ShieldActive();
    void ShieldUnactive();
    void MagnetActive();
    void MagnetUnActive();

    // ---- Runner reads and knocks (the level's view of the runner) ----
    bool IsDead() const override { return isDeath; }
    engine::Vector3 RunnerPosition() const override;
    int RecommendPower() const override { return recommendPower; }
    int GateKind() const override;  // PlayerPickups.cpp, beside the gate it foretells
    void Knock(const engine::Vector3& force) override;

    // ---- Event handlers ----
    void OnStateChanged(const EventParam& payload);
    void TakeEnemyDamaged(const EventParam& payload);
    void EggBeaterHandler(const EventParam& payload);
    void LastKickHandler(const EventParam& payload);
    // Revives after a death on the road (hit points left: back on the road 10 units on), or after
    // a lost fight (hit points below 0: 30 again, straight back into Fighting). The play screen
    // offers only the road revive; the fight branch serves callers that post Continue themselves.
    void ContinueHandler(const EventParam& payload);
    void SaveStatesToRevival(const EventParam& payload);
    void ShieldHandler(const EventParam& payload);
    void MagnetHandler(const EventParam& payload);

    // ---- Road egg (PlayerEgg.cpp) ----
    engine::Routine BreakEggHandler();

private:
    // The egg the running pickup punch acts on and the scale it lands on (ClaimReaction).
    engine::Ref<engine::Transform> _punchedEgg;
    engine::Vector3 _punchedEggRest{1.0f};

    // The egg's and the runner's scale effects land before a new one starts.
    void CompleteScaleTweens() {
        tw1.Kill(true);
        tw3.Kill(true);
        tw2.Kill(true);
    }
    void RegisterListeners();
    // The damage of the Explosion on a "Boom" object or its parents; none without one.
    static std::optional<int> ExplosionDamage(const engine::GameObject& object);
    engine::Animator* CreatureAnimator() const { return characterAnimator.get(); }
};

}  // namespace ovorun
