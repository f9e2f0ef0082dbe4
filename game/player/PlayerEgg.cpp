// The egg breaking at the end of the road: the beater knocks the first two
// shell pieces off one after the other, the evolve phase begins, the rest burst
// away one per frame and the shell disappears.

#include "engine/math/Math.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/time/Routine.h"
#include "game/core/EventDispatcherExtension.h"
#include "game/core/PvDebug.h"
#include "game/player/PlayerController.h"
#include "game/player/ShellPiece.h"

namespace ovorun {
namespace {

constexpr float kTapGap = 0.3f;
constexpr float kShellLinger = 1.25f;

constexpr ImpulseRange kKnockSide{-20, 20};   // the two pieces the beater knocks off
constexpr ImpulseRange kBurstSide{-50, 50};   // the rest, x and y
constexpr ImpulseRange kBurstDepth{-25, 50};  // the rest, z: mostly away from the camera

// The piece `index` of the shell, or null when it has fewer.
engine::Transform* Piece(const engine::Ref<engine::GameObject>& shell, int index) {
    engine::GameObject* go = shell.get();
    if (!go || index >= go->transform().childCount()) return nullptr;
    return &go->transform().GetChild(index);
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

    ThrowShellPiece(Piece(brokenEgg, 0), kKnockSide, kKnockSide, kKnockSide);
    PostEvent(this, GameEvent::EggTap);
    co_await engine::Wait(kTapGap);
    ThrowShellPiece(Piece(brokenEgg, 1), kKnockSide, kKnockSide, kKnockSide);
    PostEvent(this, GameEvent::EggTap);
    co_await engine::Wait(kTapGap);
    co_await engine::Wait(kTapGap);
    PostEvent(this, GameEvent::FinishBreakEgg);

    // Each later piece goes at the end of its own frame, so the burst spreads one per frame.
    for (int k = 2; Piece(brokenEgg, k); ++k) {
        co_await engine::EndOfFrame();
        if (!Piece(brokenEgg, k)) break;
        ThrowShellPiece(Piece(brokenEgg, k), kBurstSide, kBurstSide, kBurstDepth);
        PostEvent(this, GameEvent::EggTap);
    }
    co_await engine::Wait(kShellLinger);
    if (engine::GameObject* shell = brokenEgg.get()) shell->SetActive(false);
}

}  // namespace ovorun
