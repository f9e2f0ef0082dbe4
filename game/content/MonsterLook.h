#pragma once
// How the monsters look, shared by the runner's creature, the boss and the
// island's monsters: one clear colour per kind, and the six parts of a kind
// (legs, arms, body, head) hung on a rig's pivots.

#include <memory>
#include <string>

#include "engine/render/Color.h"
#include "game/player/Shape.h"

namespace engine {
class GameObject;
class Material;
}  // namespace engine

namespace ovorun::content {

// The colour of kind `kind` (a CharacterType index); grey for an unknown index.
engine::Color KindColor(int kind);
std::shared_ptr<engine::Material> KindMaterial(int kind);

// The pivots a monster's parts hang on.
struct MonsterRig {
    engine::GameObject* legL;
    engine::GameObject* legR;
    engine::GameObject* armL;
    engine::GameObject* armR;
    engine::GameObject* torso;
    engine::GameObject* head;
};

// The rig's pivots at a creature's proportions (feet at the origin): the legs under `parent`,
// the upper body under `upperParent` (the same object when null).
MonsterRig MakeRig(engine::GameObject& parent, engine::GameObject* upperParent = nullptr);

// The six parts of one kind (or of the default shape) on the rig's pivots.
Shape MakeShape(const std::string& kind, const std::shared_ptr<engine::Material>& material, const MonsterRig& rig);

// Shows or hides all six parts of a shape.
void ShowShape(const Shape& shape, bool shown);

}  // namespace ovorun::content
