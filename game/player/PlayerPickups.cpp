// What the runner touches on the road: the end of the road, coins, DNA pieces
// (whose dominant kind colours the egg), traps, the four growth gates, keys,
// water, the last stretch without steering and the bridge zones.

#include <array>
#include <optional>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/log/Log.h"
#include "engine/math/Math.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/pool/PoolManager.h"
#include "engine/pool/SpawnPool.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"
#include "game/core/EventDispatcherExtension.h"
#include "game/core/PvDebug.h"
#include "game/core/RunRecorder.h"
#include "game/level/obstacles/Explosion.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerHud.h"

namespace ovorun {
namespace {

constexpr int kGates = 4;  // legs, arms, body, head
constexpr int kEmptyGatePower = 3;
constexpr int kMinGatePower = 7;  // with DNA: a power in [7, 12)
constexpr int kGatePowerBound = 12;
constexpr float kEndpointRiseSeconds = 0.3f;
constexpr float kLastStretchSpeedUp = 15.0f;
constexpr float kLastStretchCentreSeconds = 1.3f;

void SetActive(const engine::Ref<engine::GameObject>& object, bool value) {
    if (engine::GameObject* go = object.get()) go->SetActive(value);
}

bool IsKind(int kind) {
    return kind >= 0 && kind < kCharacterKinds;
}

// The kind with the most pieces; a tie goes to the kind just collected, else to the lowest kind.
int DominantKind(const std::array<int, kCharacterKinds>& counts, int latest) {
    int best = 0;
    for (int k = 1; k < kCharacterKinds; ++k)
        if (counts[k] > counts[best]) best = k;
    return IsKind(latest) && counts[latest] == counts[best] ? latest : best;
}

// The egg's size as built: the broken shell's pieces are laid out for it.
constexpr engine::Vector3 kEggShellSize{0.9f, 1.2f, 0.9f};

void ReachEndpoint(PlayerController& p) {
    SetActive(p.Magnet, false);
    if (engine::ParticleSystem* shield = p.shield.get()) shield->gameObject().SetActive(false);
    if (p._isEnd) return;
    if (!PlayerController::FirstEvolve) p.EvolveFirstTime();
    engine::DOLocalMove(p.transform(), engine::Vector3(0.0f, 1.0f, 0.0f), kEndpointRiseSeconds);
    PostEvent(&p, GameEvent::TriggerEndpoint);
    p._isEnd = true;
    SetActive(p.eggModel, false);
    if (engine::GameObject* shell = p.brokenEgg.get()) {
        // The shell shows the colour of the kind the egg carried, the default kind's without DNA.
        for (engine::Transform* piece : shell->transform().children()) {
            if (!p.displayDna) p.displayDna = p.defaultDna;
            DNA* shown = p.displayDna.get();
            engine::MeshRenderer* renderer = piece->gameObject().GetComponent<engine::MeshRenderer>();
            if (shown && renderer) renderer->SetSharedMaterial(shown->eggMaterial);
        }
        // Since the first gate the egg hangs on the creature, not under eggModel: the shell takes
        // its place and size, and the egg is hidden, so the break leaves the creature bare.
        if (engine::MeshRenderer* egg = p._eggMesh.get()) {
            const engine::Transform& from = egg->transform();
            engine::Transform& to = shell->transform();
            const engine::Transform& holder = p.transform();
            to.SetPositionAndRotation(from.position(), from.rotation());
            to.SetLocalScale(from.lossyScale() / holder.lossyScale() / kEggShellSize);
            egg->SetEnabled(false);
        }
        shell->SetActive(true);
    }
    engine::Animator* creature = p.characterAnimator.get();
    if (creature) {
        creature->SetBool(PlayerAnim::Run, false);
        creature->SetBool(PlayerAnim::Finish, true);
    }
    if (engine::GameObject* model = p.character.get())
        model->transform().SetLocalRotation(engine::Quat::identity);
    if (creature) creature->SetTrigger(PlayerAnim::StartEvolve);
}

void RemovePiece(engine::GameObject& piece) {
    engine::SpawnPool* pool = engine::Engine::Current().pools().GetPool("Items");
    if (pool && pool->IsSpawned(piece.transform()))
        pool->Despawn(piece.transform());
    else
        piece.SetActive(false);  // placed with the level, or one of a pooled group
}

void ClaimItem(PlayerController& p, engine::Collider& other) {
    p.ClaimReaction();
    DNA* dna = other.gameObject().GetComponentInParent<DNA>();
    if (!dna) {
        engine::Log::Warning("Item '{}' carries no DNA; it is taken without counting.",
                             other.gameObject().name());
        other.gameObject().SetActive(false);
        return;
    }
    const int kind = static_cast<int>(dna->type);
    if (!IsKind(kind)) {
        engine::Log::Warning("DNA '{}' has no monster kind ({}); it is taken without counting.",
                             dna->gameObject().name(), kind);
        RemovePiece(dna->gameObject());
        return;
    }
    PostEvent(&p, GameEvent::ClaimItem, EventParam(kind, dna->transform().position()));
    ++p._dnaCount[kind];
    p.listDnaCollected.emplace_back(dna);
    p.displayDna = dna;
    p._maxDnaType = DominantKind(p._dnaCount, kind);
    // The egg shows the first piece of the dominant kind, so its look changes only with the kind.
    for (const engine::Ref<DNA>& piece : p.listDnaCollected) {
        DNA* collected = piece.get();
        if (collected && static_cast<int>(collected->type) == p._maxDnaType) {
            p.displayDna = piece;
            break;
        }
    }
    if (engine::MeshRenderer* mesh = p._eggMesh.get(); mesh && p.displayDna)
        mesh->SetSharedMaterial(p.displayDna->eggMaterial);
    RemovePiece(dna->gameObject());
}

void ClaimBoom(PlayerController& p, std::optional<int> damage) {
    if (damage) {
        // Every part loses the blast; powers may go below zero.
        p._bodyPower -= *damage;
        p._handPower -= *damage;
        p._legsPower -= *damage;
        p._headPower -= *damage;
        PostEvent(&p, GameEvent::PlayerDamaged, EventParam(kGates * *damage));
    }
    PostEvent(&p, GameEvent::HitBoom);
}

void PassGate(PlayerController& p, const engine::Transform& gate) {
    p.CharacterTriggerPortHandler();
    if (!PlayerController::FirstEvolve) p.EvolveFirstTime();
    const int type = p.GateKind();
    if (type >= 0) ++p._typeCount[type];
    const int power =
        type >= 0 ? engine::Random::Global().Range(kMinGatePower, kGatePowerBound) : kEmptyGatePower;
    static constexpr std::array<std::string_view, kGates> kPartNames = {"legs", "arms", "body", "head"};
    if (p._portCounting >= 0 && p._portCounting < kGates)
        Record([&](RunRecorder& r) { r.PartGrown(kPartNames[p._portCounting], type, power); });
    switch (p._portCounting++) {
        case 0:
            p.EnableLeg(type, power);
            break;
        case 1:
            p.EnableArm(type, power);
            break;
        case 2:
            p.EnableBody(type, power);
            break;
        case 3:
            p.EnableHead(type, power);
            break;
        default:
            break;
    }
    PostEvent(&p, GameEvent::PassingPort, EventParam(power, gate.position()));
    // Each gate grows one part from the pieces gathered since the previous gate; the last
    // gate's choice stays on show until the end of the road.
    if (p._portCounting != kGates) {
        p._dnaCount.fill(0);
        p.displayDna.reset();
        p.listDnaCollected.clear();
    }
}

}  // namespace

int PlayerController::GateKind() const {
    const DNA* shown = displayDna.get();
    return shown && IsKind(static_cast<int>(shown->type)) ? static_cast<int>(shown->type) : -1;
}

std::optional<int> PlayerController::ExplosionDamage(const engine::GameObject& object) {
    // The blast's collider may sit on a child of the mine.
    if (const Explosion* explosion = object.GetComponentInParent<Explosion>()) return explosion->damage;
    return std::nullopt;
}

void PlayerController::OnTriggerEnter(engine::Collider& other) {
    engine::GameObject& go = other.gameObject();
    if (go.CompareTag("Endpoint")) {
        ReachEndpoint(*this);
    } else if (go.CompareTag("Coin")) {
        PostEvent(this, GameEvent::ClaimCoin, EventParam(go.transform()));
    } else if (go.CompareTag("Item")) {
        ClaimItem(*this, other);
    } else if (go.CompareTag("Boom")) {
        ClaimBoom(*this, ExplosionDamage(go));
    } else if (go.CompareTag("Port")) {
        PassGate(*this, go.transform());
    } else if (go.CompareTag("Key")) {
        if (PlayerHud* hud = engine::Engine::Current().Service<PlayerHud>()) hud->ShowKeyLayer();
        PostEvent(this, GameEvent::ClaimKey, EventParam(go.transform()));
    } else if (go.CompareTag("Water")) {
        PvDebug::Log("Water");
        StartCoroutine(WaterReaction());
    } else if (go.CompareTag("OffController")) {
        // The last stretch: no more steering, a faster run to the centre line.
        triggerLastPort = true;
        runSpeed += kLastStretchSpeedUp;
        engine::DOLocalMoveX(transform(), 0.0f, kLastStretchCentreSeconds);
    } else if (go.CompareTag("SpecialRoadIN")) {
        _onBridge = true;
        // The climb onto a deck is physical.
        if (engine::Rigidbody* body = rigid.get(); body && body->isKinematic()) body->SetIsKinematic(false);
    } else if (go.CompareTag("BridgeWrapperLeft") || go.CompareTag("BridgeWrapperRight")) {
        rightBridge = go.CompareTag("BridgeWrapperRight");
        _onBridgeSite = true;
    }
}

void PlayerController::ClaimReaction() {
    CompleteScaleTweens();
    engine::GameObject* eggObject = egg.get();
    if (!eggObject) return;
    // Kept here rather than in the callback, whose captures then fit without an allocation; the
    // previous punch has just been completed, so these are free to take.
    _punchedEgg = engine::Ref<engine::Transform>(eggObject->transform());
    _punchedEggRest = _originalEggLocalScale;
    const engine::Ref<PlayerController> self(this);
    tw1 = engine::DOPunchScale(eggObject->transform(), _punchedEggRest * 0.6f, 0.2f, 1, 0.5f)
              .SetEase(engine::Ease::OutBack)
              .OnComplete([self] {
                  if (PlayerController* p = self.get())
                      if (engine::Transform* t = p->_punchedEgg.get()) t->SetLocalScale(p->_punchedEggRest);
              });
}

void PlayerController::CharacterTriggerPortHandler() {
    CompleteScaleTweens();
    engine::Transform* wrapper = playerWrapper.get();
    if (!wrapper) return;
    const engine::Ref<PlayerController> self(this);
    tw1 = engine::DOPunchScale(*wrapper, _originalCharacterLocalScale * 0.3f, 0.5f, 1, 0.5f)
              .SetEase(engine::Ease::OutBack)
              .OnStepComplete([self] {
                  if (PlayerController* p = self.get()) p->CharacterUpsize();
              });
}

engine::Routine PlayerController::WaterReaction() {
    if (engine::Rigidbody* body = rigid.get()) body->SetUseGravity(false);
    PostEvent(this, GameEvent::PlayerFallingToWater);
    co_await engine::EndOfFrame();
}

}  // namespace ovorun
