#pragma once
// What the catalogue's items look like: the display model of every hat, pair
// of wings and pet, its name, and its picture for the shop's tiles and the
// popups (drawn from the model itself, so the two never disagree).
//
// A model's attach point is at its origin and it faces +Z like the creature:
//   hat    the origin is the middle of its underside, where it sits on the
//          head; about one creature head (0.55 units) wide
//   wings  the origin is the point between the shoulders; the wings spread
//          along X about 1.3 units in all and flap (WingFlap)
//   pet    the origin is between its feet; about 0.55 units tall, it hops
//          along (PetStep)
// Meshes and materials are made once per process and shared by every copy.

#include <string>
#include <string_view>

#include "engine/object/Template.h"
#include "game/meta/ItemCatalog.h"

namespace engine {
class Engine;
}

namespace ovorun::content {

// An unknown number gives an empty template and a logged error.
engine::Template ItemModel(ItemType type, int number);
// "Crown", "Bat", "Puppy"...; empty (logged) for an unknown number.
std::string_view ItemDisplayName(ItemType type, int number);

// The key of the item's picture for Image::picture; empty for an unknown number.
std::string ItemPictureKey(ItemType type, int number);
// Asks the engine's pictures for every item's (at start-up, behind the loading
// panel); the window draws them over the next frames, headless nothing is drawn.
void RequestItemPictures(engine::Engine& engine);

}  // namespace ovorun::content
