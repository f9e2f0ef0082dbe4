/*
 * Answers two questions about an event id: its name and the kind of payload that goes with it.
 * Both answers come from arrays indexed by the event's number and built at compile time, so a
 * lookup is one bounds check and one read. Names are matched by position, payload kinds by event.
 */
#include "game/core/GameEvent.h"

#include <array>
#include <cstddef>
#include <initializer_list>

#include "game/core/EventParam.h"

namespace ovorun {
namespace {

// A changed event count stops the build here until kNames and, for an event that carries
// something, the payload sets are brought up to date.
static_assert(kGameEventCount == 43);

// Must follow the enum's order: ClaimCoin is 2, so its name is entry 2. A missing last entry would
// still compile and leave that name empty.
constexpr std::array<std::string_view, kGameEventCount> kNames{
    "TransitionState",
    "TriggerEndpoint",
    "ClaimCoin",
    "ClaimItem",
    "PassingPort",
    "PlayerAttack",
    "EndFight",
    "StartFight",
    "EnemyAttack",
    "GetBonus",
    "GotoBreakEgg",
    "LastCameraActive",
    "FinishBreakEggOrFinishGame",
    "GameOver",
    "EggBeater",
    "SelectEggToUnlock",
    "CameraFocusTarget",
    "LastKick",
    "LoadSceneFinished",
    "PlayerEvolve",
    "PlayerDamaged",
    "HitObstacle",
    "HitBoom",
    "EggTap",
    "ClaimKey",
    "Continue",
    "PlayerRevival",
    "FinishBreakEgg",
    "PlayerRotate",
    "GotoViewEgg",
    "PlayerFallingToWater",
    "EquipPetItem",
    "EquipHatItem",
    "EquipWingItem",
    "FocusEgg",
    "EnemyCollideKick",
    "UnEquipPetItem",
    "UnEquipHatItem",
    "UnEquipWingItem",
    "FirstPort",
    "Shield",
    "Magnet",
    "GetRewardItem",
};

// Filled by name rather than by position so a reordering cannot shift a kind
// onto the wrong event; events not named here carry nothing.
constexpr std::array<PayloadKind, kGameEventCount> MakePayloadTable() {
    std::array<PayloadKind, kGameEventCount> table{};
    // Value initialisation leaves zeros, and the enum's zero need not be None.
    for (PayloadKind& k : table) k = PayloadKind::None;
    const auto set = [&table](std::initializer_list<GameEvent> ids, PayloadKind kind) {
        for (GameEvent id : ids) table[static_cast<size_t>(id)] = kind;
    };
    using E = GameEvent;
    set({E::TransitionState}, PayloadKind::State);
    set({E::PlayerAttack, E::EnemyAttack, E::LastCameraActive, E::GameOver, E::SelectEggToUnlock,
         E::PlayerEvolve, E::PlayerDamaged, E::EquipPetItem, E::EquipHatItem, E::EquipWingItem,
         E::UnEquipPetItem, E::UnEquipHatItem, E::UnEquipWingItem},
        PayloadKind::Int);
    set({E::PlayerRotate}, PayloadKind::Float);
    set({E::HitObstacle}, PayloadKind::Vector3);
    set({E::ClaimCoin, E::CameraFocusTarget, E::ClaimKey, E::FocusEgg}, PayloadKind::Transform);
    set({E::ClaimItem, E::PassingPort}, PayloadKind::IntVector3);
    set({E::GetBonus}, PayloadKind::IntTransform);
    return table;
}

constexpr std::array<PayloadKind, kGameEventCount> kPayloads = MakePayloadTable();

constexpr bool InRange(GameEvent id) {
    // The unsigned cast folds both bounds into one comparison: -1 becomes 4294967295 and fails
    // just as 43 does.
    return static_cast<uint32_t>(id) < static_cast<uint32_t>(kGameEventCount);
}

}  // namespace

std::string_view ToString(GameEvent id) {
    return InRange(id) ? kNames[static_cast<size_t>(id)] : std::string_view("Unknown");
}

PayloadKind PayloadOf(GameEvent id) {
    return InRange(id) ? kPayloads[static_cast<size_t>(id)] : PayloadKind::None;
}

}  // namespace ovorun
