// How the egg becomes a monster: the first gate hangs the egg on the creature,
// each gate shows one part group of a kind and sets its power, every gate makes
// the runner a size step bigger, and the evolve phase plays the big change.

#include <fmt/format.h>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/TransformTweens.h"
#include "game/core/EventDispatcherExtension.h"
#include "game/core/PvDebug.h"
#include "game/player/CharacterShape.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerHud.h"

namespace ovorun {
namespace {

// In the rig's local space, so it only fits once the egg is the rig's child.
constexpr engine::Vector3 kEggOnRig{0.0f, 0.008f, 0.0f};
constexpr float kUpsizeStep = 1.12f;
constexpr float kUpsizeSeconds = 0.5f;
constexpr float kEvolveDelay = 0.3f;
constexpr float kEvolveGrowth = 1.5f;
constexpr float kEvolveSeconds = 1.3f;
// Lies outside the kinds, which count from 0, so it can't be mistaken for one.
constexpr int kDefaultPart = -1;  // a gate that gives the default shape's part

// Only switches a part on; it hides nothing.
void Show(const engine::Ref<engine::GameObject>& part) {
    if (engine::GameObject* go = part.get()) go->SetActive(true);
}

void SetPartSprite(PlayerHud::Part part, int type) {
    if (PlayerHud* hud = engine::Engine::Current().Service<PlayerHud>()) hud->SetPartSprite(part, type);
}

}  // namespace

void PlayerController::EvolveFirstTime() {
    PostEvent(this, GameEvent::FirstPort);
    engine::GameObject* eggObject = egg.get();
    engine::GameObject* rig = rigCharacter.get();
    if (eggObject && rig) {
        engine::Transform& t = eggObject->transform();
        t.SetParent(&rig->transform(), true);
        // Read again after the change of parent, because the scale Start stored was relative to
        // the old one. Scale effects that return to this value would otherwise land on the wrong
        // size.
        _originalEggLocalScale = t.localScale();
        if (engine::GameObject* visual = eggVisual.get())
            visual->transform().SetLocalRotation(engine::Quat::identity);
        t.SetLocalPosition(kEggOnRig);
    } else {
        engine::Log::Error("PlayerController on '{}': the egg or rigCharacter is not set",
                           gameObject().name());
    }
    if (engine::Animator* eggAnim = _eggAnim.get()) eggAnim->SetBool(PlayerAnim::Roll, false);
    // Set even when the egg or rig is missing, so steering and the revive treat the creature as
    // the model in use from here on.
    FirstEvolve = true;
}

// The new power replaces the old one and is stored even when no shape is set. _playerPower doesn't
// change here: EnableAll adds the four parts up later, so a gate counts in the fight only if it
// comes before that. The other three Enable methods follow the same rule.
void PlayerController::EnableLeg(int type, int power) {
    if (PvDebug::Wanted()) PvDebug::Log(fmt::format("Legs of kind {}", type));
    SetPartSprite(PlayerHud::Part::Leg, type);
    if (CharacterShape* shape = _characterShape.get()) {
        if (type == kDefaultPart) {
            Show(shape->defaultShape.leftLeg);
            Show(shape->defaultShape.rightLeg);
        } else {
            shape->ChangeLegsShape(type);
        }
    }
    _legsPower = power;
}

void PlayerController::EnableArm(int type, int power) {
    if (PvDebug::Wanted()) PvDebug::Log(fmt::format("Arms of kind {}", type));
    SetPartSprite(PlayerHud::Part::Arm, type);
    if (CharacterShape* shape = _characterShape.get()) {
        if (type == kDefaultPart) {
            Show(shape->defaultShape.leftArm);
            Show(shape->defaultShape.rightArm);
        } else {
            shape->ChangeArmsShape(type);
        }
    }
    _handPower = power;
}

void PlayerController::EnableBody(int type, int power) {
    if (PvDebug::Wanted()) PvDebug::Log(fmt::format("Body of kind {}", type));
    SetPartSprite(PlayerHud::Part::Body, type);
    if (CharacterShape* shape = _characterShape.get()) {
        if (type == kDefaultPart)
            Show(shape->defaultShape.body);
        else
            shape->ChangeBodyShape(type);
    }
    _bodyPower = power;
}

void PlayerController::EnableHead(int type, int power) {
    if (PvDebug::Wanted()) PvDebug::Log(fmt::format("Head of kind {}", type));
    SetPartSprite(PlayerHud::Part::Head, type);
    if (CharacterShape* shape = _characterShape.get()) {
        if (type == kDefaultPart)
            Show(shape->defaultShape.head);
        else
            shape->ChangeHeadShape(type);
    }
    _headPower = power;
}

void PlayerController::CharacterUpsize() {
    // Must run before the reference scale is read below. A second gate 0.2 s after the first lands
    // the running growth, whose callback raises the reference from 1 to 1.12, so the new target is
    // 1.2544. Without this both gates would aim at 1.12.
    CompleteScaleTweens();
    engine::Transform* wrapper = playerWrapper.get();
    if (!wrapper) return;
    // The callback holds a Ref and not this, so a growth that ends after the runner is gone does
    // nothing.
    const engine::Ref<PlayerController> self(this);
    // The reference scale takes its step when the growth ends, also when a quicker next gate
    // completes it early (a completion fires OnComplete only), so k steps always give 1.12^k.
    tw3 = engine::DOScale(*wrapper, _originalCharacterLocalScale * kUpsizeStep, kUpsizeSeconds)
              .OnComplete([self] {
                  if (PlayerController* p = self.get()) p->_originalCharacterLocalScale *= kUpsizeStep;
              });
}

void PlayerController::PlayerEvolveHandler(const EventParam&) {
    engine::Animator* creature = CreatureAnimator();
    // RunToFightPosition keeps Run true on the way to the boss and sets _startFight in the same
    // step that clears it, so the two checks leave no gap in which the evolve animation could
    // break into the fight.
    if (_startFight || (creature && creature->GetBool(PlayerAnim::Run))) return;
    if (engine::ParticleSystem* fx = evolveFxType2.get()) {
        // Stopped first so that a quick second evolve restarts the effect.
        fx->Stop();
        fx->Play();
    }
    if (creature) {
        // RunToFightPosition resets this trigger too, so one still waiting can't fire during the
        // run to the boss.
        creature->ResetTrigger(PlayerAnim::Evolve);
        creature->SetTrigger(PlayerAnim::Evolve);
    }
}

// Grows from the scale the wrapper has after the wait, not from the reference scale, so the size
// gained at the gates is kept: two finished steps from 1 give 1.2544, and this takes it to 1.8816.
// The references are read after the wait, since the objects may have gone by then. The tween isn't
// stored in tw1 to tw3, so CompleteScaleTweens doesn't cut it short.
engine::Routine PlayerController::EvolveCharacter() {
    co_await engine::Wait(kEvolveDelay);
    MagnetUnActive();
    if (engine::ParticleSystem* fx = evolveFx.get()) fx->Play();
    if (engine::Transform* wrapper = playerWrapper.get())
        engine::DOScale(*wrapper, wrapper->localScale() * kEvolveGrowth, kEvolveSeconds);
}

}  // namespace ovorun
