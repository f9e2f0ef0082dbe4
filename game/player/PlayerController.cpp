// The runner's start and end: its listeners, what it does on each phase of the
// run, the power it brings to the fight and the run's result.

#include "game/player/PlayerController.h"

#include <fmt/format.h>
#include <array>
#include <utility>

#include "engine/anim/Animator.h"
#include "engine/core/Delegate.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/log/Log.h"
#include "engine/object/Transform.h"
#include "game/core/Database.h"
#include "game/core/EventDispatcherExtension.h"
#include "game/core/GameManager.h"
#include "game/core/RunRecorder.h"
#include "game/flow/GameController.h"
#include "game/player/CharacterShape.h"
#include "game/player/PlayerHud.h"

namespace ovorun {
namespace {

using engine::Bind;

constexpr int kRecommendPowerMin = 30;  // the boss's suggested power, drawn per run in [min, max)
constexpr int kRecommendPowerMax = 45;
constexpr int kPartsToUnlock = 4;  // gates of one kind that earn its egg
constexpr float kShowPowerDelay = 1.0f;

// In the order they are registered and removed.
std::array<std::pair<GameEvent, EventCallback>, 9> Listeners(PlayerController* p) {
    // The array's size must follow the list: with fewer than nine entries the rest would be
    // value-initialised pairs, and RegisterListeners would register those too.
    return {{
        {GameEvent::TransitionState, Bind<&PlayerController::OnStateChanged>(p)},
        {GameEvent::EnemyAttack, Bind<&PlayerController::TakeEnemyDamaged>(p)},
        {GameEvent::EggBeater, Bind<&PlayerController::EggBeaterHandler>(p)},
        {GameEvent::PlayerEvolve, Bind<&PlayerController::PlayerEvolveHandler>(p)},
        {GameEvent::LastKick, Bind<&PlayerController::LastKickHandler>(p)},
        {GameEvent::Continue, Bind<&PlayerController::ContinueHandler>(p)},
        {GameEvent::HitObstacle, Bind<&PlayerController::SaveStatesToRevival>(p)},
        {GameEvent::Shield, Bind<&PlayerController::ShieldHandler>(p)},
        {GameEvent::Magnet, Bind<&PlayerController::MagnetHandler>(p)},
    }};
}

// Lines the model up with its parent again, so a lean left over from steering doesn't carry into
// the next phase.
void FaceForward(const engine::Ref<engine::GameObject>& model) {
    if (engine::GameObject* go = model.get()) go->transform().SetLocalRotation(engine::Quat::identity);
}

}  // namespace

void PlayerController::Start() {
    RegisterListeners();
    // More pieces than a stretch of road between two gates holds: picking one up never allocates.
    constexpr size_t kDnaPiecesReserved = 64;
    listDnaCollected.reserve(kDnaPiecesReserved);
    // The egg joins the creature's rig at the first gate.
    if (engine::GameObject* rig = rigCharacter.get()) rig->transform().ReserveChildren(rig->transform().childCount() + 1);

    // Both animation guards in PlayerEvolveHandler depend on this being false until
    // RunToFightPosition ends.
    _startFight = false;
    _playerPower = 0;
    _isOpenEgg = false;
    attackSpeedRef = 0.2f;
    // The sign of hp later tells the deaths apart: a road death leaves it above 0, a lost fight
    // takes it below, and ContinueHandler branches on that.
    hp = 30;
    // Static, so it outlives the controller: without this reset a new run would begin with the
    // value the last one left.
    FirstEvolve = false;
    immortalAfterRevival = false;
    isDeath = false;
    if (engine::GameObject* eggObject = egg.get())
        _originalEggLocalScale = eggObject->transform().localScale();
    if (engine::Transform* wrapper = playerWrapper.get())
        _originalCharacterLocalScale = wrapper->localScale();
    else
        engine::Log::Error("PlayerController on '{}': playerWrapper is not set", gameObject().name());
    if (!_eggAnim)
        if (engine::GameObject* eggObject = egg.get())
            _eggAnim = eggObject->GetComponentInChildren<engine::Animator>(true);
    // The upper bound is excluded, so this gives 30 to 44. SetAttackValues compares it with
    // _playerPower: at power 42 the base damage is 42 / 14 = 3, and a boss of 40 makes that 4 with
    // quick punches, while a boss of 44 leaves 3 with slow ones.
    recommendPower = engine::Random::Global().Range(kRecommendPowerMin, kRecommendPowerMax);
    if (!_characterShape)
        if (engine::GameObject* model = character.get())
            _characterShape = model->GetComponent<CharacterShape>();
}

void PlayerController::RegisterListeners() {
    for (const auto& [id, callback] : Listeners(this)) RegisterListener(this, id, callback);
}

// Walks the same table as RegisterListeners, so an event added to Listeners is also removed here
// and no callback to a destroyed runner stays behind.
void PlayerController::OnDestroy() {
    for (const auto& [id, callback] : Listeners(this)) RemoveListener(this, id, callback);
}

// The payload is ignored and the phase is read from GameController, so CurrentState must already
// hold the new phase when TransitionState is posted.
void PlayerController::OnStateChanged(const EventParam&) {
    switch (GameController::CurrentState) {
        case GameState::Play:
            if (engine::Animator* eggAnim = _eggAnim.get()) eggAnim->SetBool(PlayerAnim::Roll, true);
            break;
        case GameState::BreakEgg:
            FaceForward(character);
            // Must come before Fighting: _playerPower is totalled here, and SetAttackValues works
            // from that total.
            EnableAll();
            break;
        case GameState::Evolve:
            if (engine::Animator* creature = CreatureAnimator())
                creature->SetTrigger(PlayerAnim::FinishEvolve);
            FaceForward(character);
            StartCoroutine(EvolveCharacter());
            break;
        case GameState::Fighting:
            FaceForward(character);
            // Replaces the attackSpeedRef that Start set, before the run to the boss begins.
            SetAttackValues();
            StartCoroutine(RunToFightPosition());
            break;
        case GameState::Win:
            // Clearing the flag makes this a one-time save; later wins skip it.
            if (GameManager* gm = GameManager::Instance(); gm && gm->Data.User.firstTimePlay) {
                gm->Data.User.firstTimePlay = false;
                Database::SaveData();
            }
            break;
        case GameState::Transition: {
            const engine::Transform* start = startPos.get();
            if (!start) {
                engine::Log::Error("PlayerController on '{}': startPos is not set", gameObject().name());
                break;
            }
            const engine::Transform* wrapper = playerWrapper.get();
            engine::Transform& self = transform();
            const engine::Vector3 from = start->position();
            const float wrapperY = wrapper ? wrapper->position().y : 0.0f;
            // Takes x and z from startPos but keeps the runner's own height, less half the
            // wrapper's world height: a runner at y 3 with its wrapper at y 2 lands at y 2.
            // Without a wrapper the height stays as it is.
            self.SetPosition({from.x, self.position().y - 0.5f * wrapperY, from.z});
            self.SetForward(start->forward());
            break;
        }
        default:
            break;
    }
}

void PlayerController::EnableAll() {
    if (CharacterShape* shape = _characterShape.get()) shape->FillDefaultShape();
    if (PlayerHud* hud = engine::Engine::Current().Service<PlayerHud>())
        hud->SetPowerLabels(fmt::format("Body: {}", _bodyPower), fmt::format("Hands: {}", _handPower),
                            fmt::format("Legs: {}", _legsPower), fmt::format("Head: {}", _headPower));
    // Assigned, not added, so calling this again doesn't count the parts twice, but anything
    // UpgradePlayerPower added earlier is lost. Four parts still at their starting 3 give 12.
    _playerPower = _bodyPower + _handPower + _legsPower + _headPower;
    Record([this](RunRecorder& r) { r.Evolved(_legsPower, _handPower, _bodyPower, _headPower, _playerPower); });
}

// Ends the run in one of two ways. The first kind, in index order, with exactly four gates has its
// egg selected, and the finish event is then left to the egg's own sequence. Three gates of one
// kind and one of another match nothing, so the run finishes after the short delay instead.
void PlayerController::CheckWinAndBackToGame() {
    for (int kind = 0; kind < kCharacterKinds; ++kind) {
        if (_typeCount[kind] == kPartsToUnlock) {
            PostEvent(this, GameEvent::SelectEggToUnlock, EventParam(kind));
            _isOpenEgg = true;
            return;
        }
    }
    // The flag stays set after an egg was selected, so a later call that matches no kind can't
    // start the finish on top of the unlock.
    if (!_isOpenEgg) StartCoroutine(FinishGameAndShowPower());
}

engine::Routine PlayerController::FinishGameAndShowPower() {
    co_await engine::Wait(kShowPowerDelay);
    PostEvent(this, GameEvent::FinishBreakEggOrFinishGame);
}

}  // namespace ovorun
