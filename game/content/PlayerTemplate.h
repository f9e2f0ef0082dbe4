#pragma once
// The runner as a level places it: the wrapper (PlayerWrapper) that carries the
// player object tagged "Player" (PlayerController, a kinematic body and its
// capsule), the egg, the creature model with its animator, per-kind parts and
// growth rig, the broken shell, the effects and the default DNA. Levels
// instantiate it once and give it their start and fight points.

#include "engine/object/Ref.h"
#include "engine/object/Template.h"
#include "engine/object/Transform.h"

namespace ovorun {

struct Tuning;

// The wrapper's layer meets only the checkpoint layer, on which a level puts its turn triggers.
inline constexpr const char* kWrapperLayer = "Wrapper";
inline constexpr const char* kCheckpointLayer = "Checkpoint";

// Scene objects of the level the runner refers to; either may be left unset (logged when used).
struct PlayerLevelPoints {
    engine::Ref<engine::Transform> startPos;       // where the next run begins, facing its forward
    engine::Ref<engine::Transform> fightPosition;  // where the runner stops to fight the boss
};

// The template's root is the wrapper; the PlayerController is on its child named "Player".
engine::Template PlayerTemplate(const Tuning& tuning, const PlayerLevelPoints& points = {});

}  // namespace ovorun
