#pragma once
// Every gameplay event the dispatcher carries, its name for logs and the kind
// of payload its posters send. The numbering is stable: it indexes the
// dispatcher's table, so new events go at the end.

#include <cstdint>
#include <string_view>

namespace ovorun {

enum class PayloadKind : uint8_t;  // defined with EventParam

enum class GameEvent : int32_t {
    TransitionState,
    TriggerEndpoint,
    ClaimCoin,
    ClaimItem,
    PassingPort,
    PlayerAttack,
    EndFight,
    StartFight,
    EnemyAttack,
    GetBonus,
    GotoBreakEgg,
    LastCameraActive,
    FinishBreakEggOrFinishGame,
    GameOver,
    EggBeater,
    SelectEggToUnlock,
    CameraFocusTarget,
    LastKick,
    LoadSceneFinished,
    PlayerEvolve,
    PlayerDamaged,
    HitObstacle,
    HitBoom,
    EggTap,
    ClaimKey,
    Continue,
    PlayerRevival,
    FinishBreakEgg,
    PlayerRotate,
    GotoViewEgg,
    PlayerFallingToWater,
    EquipPetItem,
    EquipHatItem,
    EquipWingItem,
    FocusEgg,
    EnemyCollideKick,
    UnEquipPetItem,
    UnEquipHatItem,
    UnEquipWingItem,
    FirstPort,
    Shield,
    Magnet,
    GetRewardItem,
};

inline constexpr int32_t kGameEventCount = static_cast<int32_t>(GameEvent::GetRewardItem) + 1;

// The enumerator's name ("GameOver"); "Unknown" for a value outside the enum.
std::string_view ToString(GameEvent id);

// What posters of `id` send and listeners may read; None outside the enum.
PayloadKind PayloadOf(GameEvent id);

}  // namespace ovorun
