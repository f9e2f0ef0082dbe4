#pragma once
// The worn items on the runner's creature: the hat on the head, the wings on
// the back, the pet on the ground beside the runner, each in its container
// (ItemContainer, WingContainer, PetContainer) with the catalogue's display
// models, and the hat's and wings' attach points kept on the parts they sit on
// as those change kind and grow.

namespace engine {
class GameObject;
}

namespace ovorun::content {

struct MonsterRig;

// `runner` is the object that runs (its origin on the ground); `egg` is hung on
// the creature's back at the first gate, so the wings sit on it until a body grows.
void HangCreatureItems(engine::GameObject& runner, const MonsterRig& pivots, engine::GameObject& egg);

}  // namespace ovorun::content
