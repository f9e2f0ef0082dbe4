// The egg breaking at the end of the road: the beater knocks the first two
// shell pieces off one after the other, the evolve phase begins, the rest burst
// away one per frame and the shell disappears.

#include "engine/core/Random.h"
#include "engine/math/Math.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/time/Routine.h"
#include "game/core/EventDispatcherExtension.h"
#include "game/core/PvDebug.h"
#include "game/player/PlayerController.h"

namespace ovorun {
namespace {

constexpr float kTapGap = 0.3f;
constexpr float kShellLinger = 1.25f;

struct ImpulseRange {
    int min;
    int max;  // excluded
};
constexpr ImpulseRange kKnockSide{-20, 20};   // the two pieces the beater knocks off
constexpr ImpulseRange kBurstSide{-50, 50};   // the rest, x and y
constexpr ImpulseRange kBurstDepth{-25, 50};  // the rest, z: mostly away from the camera

int Draw(const ImpulseRange& r) {
    return engine::Random::Global().Range(r.min, r.max);
}

// The piece `index` of the shell, or null when it has fewer.
engine::Transform* Piece(const engine::Ref<engine::GameObject>& shell, int index) {
    engine::GameObject* go = shell.get();
    if (!go || index >= go->transform().childCount()) return nullptr;
    return &go->transform().GetChild(index);
}

// Lets the piece fly: a dynamic body under gravity, one impulse of independent draws.
void Throw(engine::Transform* piece, const ImpulseRange& x, const ImpulseRange& y, const ImpulseRange& z) {
    if (!piece) return;
    // Drawn in this order so a seed replays the same burst.
    const float ix = static_cast<float>(Draw(x));
    const float iy = static_cast<float>(Draw(y));
    const float iz = static_cast<float>(Draw(z));
    engine::GameObject& go = piece->gameObject();
    engine::Rigidbody* body = go.GetComponent<engine::Rigidbody>();
    if (!body) body = &go.AddComponent<engine::Rigidbody>();
    body->SetIsKinematic(false);
    body->SetUseGravity(true);
    body->AddForce({ix, iy, iz}, engine::ForceMode::Impulse);
}

}  // namespace

void PlayerController::EggBeaterHandler(const EventParam&) {
    StartCoroutine(BreakEggHandler());
}

engine::Routine PlayerController::BreakEggHandler() {
    if (engine::GameObject* shell = brokenEgg.get()) {
        // The endpoint shows the shell; a body only flies while its object is active.
        shell->SetActive(true);
        if (shell->transform().childCount() < 2)
            PvDebug::LogWarning("The broken egg has fewer than two pieces; the missing ones are skipped");
    } else {
        PvDebug::LogWarning("The broken egg is not set; nothing to throw");
    }

    Throw(Piece(brokenEgg, 0), kKnockSide, kKnockSide, kKnockSide);
    PostEvent(this, GameEvent::EggTap);
    co_await engine::Wait(kTapGap);
    Throw(Piece(brokenEgg, 1), kKnockSide, kKnockSide, kKnockSide);
    PostEvent(this, GameEvent::EggTap);
    co_await engine::Wait(kTapGap);
    co_await engine::Wait(kTapGap);
    PostEvent(this, GameEvent::FinishBreakEgg);

    // Each later piece goes at the end of its own frame, so the burst spreads one per frame.
    for (int k = 2; Piece(brokenEgg, k); ++k) {
        co_await engine::EndOfFrame();
        if (!Piece(brokenEgg, k)) break;
        Throw(Piece(brokenEgg, k), kBurstSide, kBurstSide, kBurstDepth);
        PostEvent(this, GameEvent::EggTap);
    }
    co_await engine::Wait(kShellLinger);
    if (engine::GameObject* shell = brokenEgg.get()) shell->SetActive(false);
}

}  // namespace ovorun
