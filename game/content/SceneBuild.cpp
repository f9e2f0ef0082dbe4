/*
 * Assembles the game objects that scene recipes are made of. Visual and Effect both start from
 * Child, which creates an object under a parent and places it in that parent's space, and then add
 * their own components. Box works on an object that already exists. Nothing is remembered between
 * calls, and the returned references let the caller go on configuring what was built.
 */
#include "game/content/SceneBuild.h"

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Primitives.h"

namespace ovorun::content {

std::shared_ptr<engine::Material> Colored(std::string name, const engine::Color& color) {
    auto m = std::make_shared<engine::Material>(std::move(name));
    m->SetColor(color);
    return m;
}

std::shared_ptr<engine::Material> Colored(std::string name, uint8_t r, uint8_t g, uint8_t b) {
    return Colored(std::move(name), engine::Color::FromBytes(r, g, b));
}

std::shared_ptr<engine::Material> CharacterLook(std::shared_ptr<engine::Material> material) {
    constexpr float kCharacterRim = 0.45f;
    // Changes the caller's own material, not a copy, so everything sharing it gains the rim. Null
    // passes straight through, which lets calls be chained without a check.
    if (material) material->SetRim(kCharacterRim);
    return material;
}

engine::GameObject& Child(engine::GameObject& parent, std::string name, const engine::Vector3& localPosition) {
    engine::GameObject& go = engine::GameObject::Create(std::move(name), &parent.transform());
    go.transform().SetLocalPosition(localPosition);
    return go;
}

engine::GameObject& Visual(engine::GameObject& parent, std::string name, std::shared_ptr<engine::Mesh> mesh,
                           std::shared_ptr<engine::Material> material, const engine::Vector3& localPosition,
                           const engine::Vector3& size) {
    engine::GameObject& go = Child(parent, std::move(name), localPosition);
    // The scale sits on the child itself, so anything parented under it is scaled too. Hang
    // further objects on an unscaled Child instead, as the islands do with their hills.
    go.transform().SetLocalScale(size);
    go.AddComponent<engine::MeshFilter>(mesh ? std::move(mesh) : engine::Primitives::Cube());
    go.AddComponent<engine::MeshRenderer>(std::move(material));
    return go;
}

engine::ParticleSystem& Effect(engine::GameObject& parent, std::string name, const engine::Color& color, bool loop,
                               int burst, const engine::Vector3& localPosition) {
    engine::GameObject& go = Child(parent, std::move(name), localPosition);
    auto& fx = go.AddComponent<engine::ParticleSystem>();
    fx.main.duration = loop ? 1.0f : 0.6f;
    fx.main.loop = loop;
    fx.main.startLifetime = engine::MinMax(0.3f, 0.7f);
    fx.main.startSpeed = engine::MinMax(1.0f, 3.0f);
    fx.main.startSize = engine::MinMax(0.1f, 0.3f);
    fx.main.startColor = color;
    // Streaming needs far less: 30 per second living at most 0.7 s is about 21 alive at once. The
    // rest is room for bursts.
    fx.main.maxParticles = 200;
    fx.main.playOnAwake = false;
    fx.shape.shape = engine::ParticleShape::Sphere;
    fx.shape.radius = 0.6f;
    // A one-shot effect has no steady stream, so with `burst` at 0 it emits nothing.
    fx.emission.rateOverTime = loop ? 30.0f : 0.0f;
    if (burst > 0) fx.emission.bursts.push_back({0.0f, burst});
    fx.sizeOverLifetime.enabled = true;
    fx.ReserveParticles();  // built with the scene: a fight's first hit effect allocates nothing
    return fx;
}

engine::BoxCollider& Box(engine::GameObject& go, const engine::Vector3& size, const engine::Vector3& center,
                         bool trigger) {
    auto& box = go.AddComponent<engine::BoxCollider>(size);
    box.SetCenter(center);
    box.SetIsTrigger(trigger);
    return box;
}

}  // namespace ovorun::content
