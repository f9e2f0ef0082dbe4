#pragma once
// Small building blocks shared by the scene and template recipes: a coloured
// material, a child object at a local position, a visible scaled mesh and a box
// collider. Recipes use these so every piece of content is put together the same way.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/math/Math.h"
#include "engine/render/Color.h"

namespace engine {
class BoxCollider;
class GameObject;
class Material;
class Mesh;
class ParticleSystem;
}  // namespace engine

namespace ovorun::content {

std::shared_ptr<engine::Material> Colored(std::string name, const engine::Color& color);
std::shared_ptr<engine::Material> Colored(std::string name, uint8_t r, uint8_t g, uint8_t b);
// `material` with the rim light of everything alive or collectable (the runner, monsters, the boss,
// items), so it stands out from a road or sea of its own colour.
std::shared_ptr<engine::Material> CharacterLook(std::shared_ptr<engine::Material> material);

engine::GameObject& Child(engine::GameObject& parent, std::string name,
                          const engine::Vector3& localPosition = engine::Vector3(0.0f));

// A child showing `mesh` (a cube when null) scaled to `size` with `material`.
engine::GameObject& Visual(engine::GameObject& parent, std::string name, std::shared_ptr<engine::Mesh> mesh,
                           std::shared_ptr<engine::Material> material,
                           const engine::Vector3& localPosition = engine::Vector3(0.0f),
                           const engine::Vector3& size = engine::Vector3(1.0f));

// A particle effect on a child: a soft sphere of `color` sparks, stopped until played. `loop`
// effects stream (30 per second); `burst` sparks go off at each play.
engine::ParticleSystem& Effect(engine::GameObject& parent, std::string name, const engine::Color& color, bool loop,
                               int burst, const engine::Vector3& localPosition = engine::Vector3(0.0f));

engine::BoxCollider& Box(engine::GameObject& go, const engine::Vector3& size,
                         const engine::Vector3& center = engine::Vector3(0.0f), bool trigger = false);

}  // namespace ovorun::content
