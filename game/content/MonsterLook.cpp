#include "game/content/MonsterLook.h"

#include <array>
#include <utility>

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

namespace {

enum class Form { Sphere, Cube, Cylinder, Capsule };

std::shared_ptr<engine::Mesh> MeshOf(Form form) {
    switch (form) {
        case Form::Cube:
            return engine::Primitives::Cube();
        case Form::Cylinder:
            return engine::Primitives::Cylinder(12);
        case Form::Capsule:
            return engine::Primitives::Capsule(12);
        case Form::Sphere:
        default:
            return engine::Primitives::Sphere(12);
    }
}

// How a kind's parts differ, besides their colour: so a creature made of mixed parts shows it.
// Sizes are width, height and depth in the rig's units.
struct KindForm {
    Form head;
    Vector3 headSize;
    Form body;
    Vector3 bodySize;
    float limbThickness;  // times the common limb
    Form limb;
};

KindForm FormOf(const std::string& kind) {
    static const std::array<std::pair<const char*, KindForm>, kCharacterKinds> forms = {{
        {"Dino", {Form::Capsule, {0.45f, 0.6f, 0.6f}, Form::Capsule, {0.75f, 0.8f, 0.7f}, 1.1f, Form::Cube}},
        {"Gozilla", {Form::Cube, {0.5f, 0.45f, 0.6f}, Form::Cube, {0.8f, 0.8f, 0.6f}, 1.3f, Form::Cube}},
        {"Guardian", {Form::Cylinder, {0.45f, 0.45f, 0.45f}, Form::Cube, {0.75f, 0.75f, 0.5f}, 1.0f, Form::Cylinder}},
        {"Mommy", {Form::Sphere, {0.5f, 0.55f, 0.5f}, Form::Capsule, {0.65f, 0.9f, 0.55f}, 0.9f, Form::Capsule}},
        {"Mutant", {Form::Sphere, {0.65f, 0.5f, 0.5f}, Form::Sphere, {0.85f, 0.8f, 0.7f}, 1.4f, Form::Capsule}},
        {"Giant", {Form::Cube, {0.45f, 0.45f, 0.45f}, Form::Cylinder, {0.8f, 0.9f, 0.7f}, 1.5f, Form::Cylinder}},
        {"ToyBonnie", {Form::Capsule, {0.4f, 0.7f, 0.4f}, Form::Sphere, {0.7f, 0.75f, 0.6f}, 0.8f, Form::Capsule}},
        {"ToyChica", {Form::Sphere, {0.55f, 0.5f, 0.55f}, Form::Sphere, {0.75f, 0.7f, 0.65f}, 0.9f, Form::Cylinder}},
        {"Withered", {Form::Cube, {0.4f, 0.5f, 0.4f}, Form::Cylinder, {0.55f, 0.9f, 0.5f}, 0.7f, Form::Cube}},
        {"Huggy", {Form::Sphere, {0.55f, 0.55f, 0.5f}, Form::Capsule, {0.6f, 1.0f, 0.5f}, 0.7f, Form::Capsule}},
    }};
    for (const auto& [name, form] : forms)
        if (kind == name) return form;
    return {Form::Sphere, Vector3(0.5f), Form::Capsule, {0.7f, 0.8f, 0.55f}, 1.0f, Form::Cube};
}

}  // namespace

Shape MakeShape(const std::string& kind, const std::shared_ptr<engine::Material>& material, const MonsterRig& rig) {
    const KindForm form = FormOf(kind);
    const auto limbMesh = MeshOf(form.limb);
    const float tall = form.limb == Form::Cube ? 1.0f : 0.5f;  // a cube's height for the two-unit meshes
    const Vector3 leg(0.22f * form.limbThickness, 0.55f * tall, 0.22f * form.limbThickness);
    const Vector3 arm(0.16f * form.limbThickness, 0.5f * tall, 0.16f * form.limbThickness);
    // Sizes are in the rig's units; cylinders and capsules are two units tall, the rest one.
    const auto height = [](Form f) { return f == Form::Cylinder || f == Form::Capsule ? 2.0f : 1.0f; };
    Shape s;
    s.leftLeg = Visual(*rig.legL, kind + " LegL", limbMesh, material, {0.0f, -0.275f, 0.0f}, leg);
    s.rightLeg = Visual(*rig.legR, kind + " LegR", limbMesh, material, {0.0f, -0.275f, 0.0f}, leg);
    s.leftArm = Visual(*rig.armL, kind + " ArmL", limbMesh, material, {0.0f, -0.25f, 0.0f}, arm);
    s.rightArm = Visual(*rig.armR, kind + " ArmR", limbMesh, material, {0.0f, -0.25f, 0.0f}, arm);
    s.body = Visual(*rig.torso, kind + " Body", MeshOf(form.body), material, Vector3(0.0f),
                    {form.bodySize.x, form.bodySize.y / height(form.body), form.bodySize.z});
    s.head = Visual(*rig.head, kind + " Head", MeshOf(form.head), material, Vector3(0.0f),
                    {form.headSize.x, form.headSize.y / height(form.head), form.headSize.z});
    return s;
}

void ShowShape(const Shape& shape, bool shown) {
    for (const engine::Ref<engine::GameObject>* part :
         {&shape.leftLeg, &shape.rightLeg, &shape.leftArm, &shape.rightArm, &shape.body, &shape.head})
        if (engine::GameObject* go = part->get()) go->SetActive(shown);
}

}  // namespace ovorun::content
