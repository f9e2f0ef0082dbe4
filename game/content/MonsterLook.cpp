#include "game/content/MonsterLook.h"

#include <array>

#include "engine/math/Math.h"
#include "engine/object/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/Primitives.h"
#include "game/content/SceneBuild.h"
#include "game/player/CharacterType.h"

namespace ovorun::content {

using engine::Color;
using engine::Vector3;

engine::Color KindColor(int kind) {
    // One clear colour per kind so a glance tells which gate built which part.
    static const std::array<Color, kCharacterKinds> colors = {
        Color::FromBytes(86, 170, 60),    // Dino
        Color::FromBytes(40, 110, 110),   // Gozilla
        Color::FromBytes(220, 180, 40),   // Guardian
        Color::FromBytes(230, 215, 180),  // Mommy
        Color::FromBytes(140, 70, 180),   // Mutant
        Color::FromBytes(130, 85, 50),    // Giant
        Color::FromBytes(70, 110, 220),   // ToyBonnie
        Color::FromBytes(250, 230, 60),   // ToyChica
        Color::FromBytes(150, 60, 60),    // Withered
        Color::FromBytes(40, 160, 240),   // Huggy
    };
    if (kind < 0 || kind >= kCharacterKinds) return Color::FromBytes(170, 170, 170);
    return colors[static_cast<size_t>(kind)];
}

std::shared_ptr<engine::Material> KindMaterial(int kind) {
    const bool known = kind >= 0 && kind < kCharacterKinds;
    return Colored(known ? std::string(ToString(static_cast<CharacterType>(kind))) : "Unknown kind",
                   KindColor(kind));
}

MonsterRig MakeRig(engine::GameObject& parent, engine::GameObject* upperParent) {
    engine::GameObject& lowerBody = Child(parent, "LowerBody");
    engine::GameObject& upper = Child(upperParent ? *upperParent : parent, "Body", {0.0f, 0.6f, 0.0f});
    return {&Child(lowerBody, "LegL", {-0.22f, 0.55f, 0.0f}), &Child(lowerBody, "LegR", {0.22f, 0.55f, 0.0f}),
            &Child(upper, "ArmL", {-0.48f, 0.6f, 0.0f}),      &Child(upper, "ArmR", {0.48f, 0.6f, 0.0f}),
            &Child(upper, "Torso", {0.0f, 0.35f, 0.0f}),      &Child(upper, "Head", {0.0f, 0.95f, 0.0f})};
}

Shape MakeShape(const std::string& kind, const std::shared_ptr<engine::Material>& material, const MonsterRig& rig) {
    const auto cube = engine::Primitives::Cube();
    const Vector3 limb(0.22f, 0.55f, 0.22f);
    const Vector3 arm(0.16f, 0.5f, 0.16f);
    Shape s;
    s.leftLeg = Visual(*rig.legL, kind + " LegL", cube, material, {0.0f, -0.275f, 0.0f}, limb);
    s.rightLeg = Visual(*rig.legR, kind + " LegR", cube, material, {0.0f, -0.275f, 0.0f}, limb);
    s.leftArm = Visual(*rig.armL, kind + " ArmL", cube, material, {0.0f, -0.25f, 0.0f}, arm);
    s.rightArm = Visual(*rig.armR, kind + " ArmR", cube, material, {0.0f, -0.25f, 0.0f}, arm);
    s.body = Visual(*rig.torso, kind + " Body", engine::Primitives::Capsule(), material, Vector3(0.0f),
                    {0.7f, 0.4f, 0.55f});
    s.head = Visual(*rig.head, kind + " Head", engine::Primitives::Sphere(), material, Vector3(0.0f), Vector3(0.5f));
    return s;
}

}  // namespace ovorun::content
