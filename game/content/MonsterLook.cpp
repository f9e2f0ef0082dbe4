#include "game/content/MonsterLook.h"

#include <array>
#include <map>
#include <utility>
#include <vector>

#include "engine/math/Math.h"
#include "engine/object/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/content/ModelBake.h"
#include "game/content/MonsterParts.h"
#include "game/content/SceneBuild.h"
#include "game/player/CharacterType.h"

namespace ovorun::content {

using engine::Color;
using engine::Vector3;

engine::Color KindColor(int kind) {
    // One clear colour per kind so a glance tells which gate built which part. Picked so every
    // pair stays apart in lightness or hue under protanopia, deuteranopia and tritanopia too
    // (checked with tools/colour_blind): the greens, ambers and yellows step in lightness, the
    // purple is a light lavender beside the deep blue, the red leans to raspberry.
    static const std::array<Color, kCharacterKinds> colors = {
        Color::FromBytes(70, 155, 85),    // Dino
        Color::FromBytes(30, 95, 100),    // Gozilla
        Color::FromBytes(225, 120, 15),   // Guardian
        Color::FromBytes(232, 226, 210),  // Mommy
        Color::FromBytes(165, 95, 230),   // Mutant
        Color::FromBytes(100, 55, 25),    // Giant
        Color::FromBytes(35, 60, 215),    // ToyBonnie
        Color::FromBytes(255, 210, 0),    // ToyChica
        Color::FromBytes(230, 55, 150),   // Withered
        Color::FromBytes(100, 220, 250),  // Huggy
    };
    if (kind < 0 || kind >= kCharacterKinds) return Color::FromBytes(170, 170, 170);
    return colors[static_cast<size_t>(kind)];
}

std::shared_ptr<engine::Material> KindMaterial(int kind) {
    const bool known = kind >= 0 && kind < kCharacterKinds;
    return CharacterLook(Colored(known ? std::string(ToString(static_cast<CharacterType>(kind))) : "Unknown kind",
                                 KindColor(kind)));
}

MonsterRig MakeRig(engine::GameObject& parent, engine::GameObject* upperParent) {
    engine::GameObject& lowerBody = Child(parent, "LowerBody");
    engine::GameObject& upper = Child(upperParent ? *upperParent : parent, "Body", {0.0f, 0.6f, 0.0f});
    return {&Child(lowerBody, "LegL", {-0.22f, 0.55f, 0.0f}), &Child(lowerBody, "LegR", {0.22f, 0.55f, 0.0f}),
            &Child(upper, "ArmL", {-0.48f, 0.6f, 0.0f}),      &Child(upper, "ArmR", {0.48f, 0.6f, 0.0f}),
            &Child(upper, "Torso", {0.0f, 0.35f, 0.0f}),      &Child(upper, "Head", {0.0f, 0.95f, 0.0f})};
}

namespace {

// `color` moved `amount` of the way to the grey of level `towards` (0 black, 1 white).
engine::Color Shade(const engine::Color& color, float towards, float amount) {
    return Color::Lerp(color, Color(towards, towards, towards, 1.0f), amount).WithAlpha(1.0f);
}

// The materials of every paint but the skin: shades of the kind's colour, and
// the eyes, bones and trims every kind shares. Made once per process.
std::shared_ptr<engine::Material> PaintMaterial(int paint, const std::string& kind) {
    static std::map<std::pair<int, std::string>, std::shared_ptr<engine::Material>> made;
    const bool shaded = paint == kLight || paint == kDark;
    std::shared_ptr<engine::Material>& slot = made[{paint, shaded ? kind : std::string()}];
    if (slot) return slot;
    int index = -1;
    for (int k = 0; k < kCharacterKinds; ++k)
        if (kind == ToString(static_cast<CharacterType>(k))) index = k;
    const Color base = KindColor(index);
    switch (paint) {
        case kLight:
            slot = Colored(kind + " Light", Shade(base, 1.0f, 0.45f));
            break;
        case kDark:
            slot = Colored(kind + " Dark", Shade(base, 0.0f, 0.42f));
            break;
        case kBone:
            slot = Colored("Monster Bone", Color::FromBytes(250, 240, 215));
            break;
        case kEyeWhite:
            slot = Colored("Monster Eye White", Color::FromBytes(252, 252, 250));
            slot->SetEmission(0.15f);
            break;
        case kPupil:
            slot = Colored("Monster Pupil", Color::FromBytes(24, 20, 32));
            break;
        case kShine:
            slot = Colored("Monster Shine", Color::white);
            slot->SetEmission(1.0f);
            break;
        case kMouth:
            slot = Colored("Monster Mouth", Color::FromBytes(90, 20, 36));
            break;
        case kPink:
            slot = Colored("Monster Pink", Color::FromBytes(255, 140, 170));
            break;
        case kBeak:
            slot = Colored("Monster Beak", Color::FromBytes(255, 140, 20));
            break;
        case kRibbon:
            slot = Colored("Monster Ribbon", Color::FromBytes(225, 35, 45));
            break;
        case kGlove:
        default:
            slot = Colored("Monster Glove", Color::FromBytes(255, 210, 40));
            break;
    }
    return slot;
}

struct BakedKind {
    BakedMesh legL, legR, armL, armR, body, head;
};

// Every kind's parts are baked once and shared by the runner, the bosses and the island.
const BakedKind& BakedOf(const std::string& kind) {
    static std::map<std::string, BakedKind> baked;
    auto found = baked.find(kind);
    if (found != baked.end()) return found->second;
    const MonsterRecipe recipe = MonsterRecipeOf(kind);
    BakedKind b;
    b.legR = Bake(kind + " LegR", recipe.leg);
    b.legL = Bake(kind + " LegL", recipe.leg, true);
    b.armR = Bake(kind + " ArmR", recipe.arm);
    b.armL = recipe.armLeft.empty() ? Bake(kind + " ArmL", recipe.arm, true) : Bake(kind + " ArmL", recipe.armLeft);
    b.body = Bake(kind + " Body", recipe.body);
    b.head = Bake(kind + " Head", recipe.head);
    return baked.emplace(kind, std::move(b)).first->second;
}

engine::GameObject& PartOn(engine::GameObject& pivot, const std::string& name, const BakedMesh& baked,
                           const std::shared_ptr<engine::Material>& skin, const std::string& kind) {
    engine::GameObject& go = Child(pivot, name);
    go.AddComponent<engine::MeshFilter>(baked.mesh);
    std::vector<std::shared_ptr<engine::Material>> materials;
    materials.reserve(baked.paints.size());  // every creature's every part, at each scene load
    for (int paint : baked.paints) materials.push_back(paint == kSkin ? skin : PaintMaterial(paint, kind));
    go.AddComponent<engine::MeshRenderer>().SetSharedMaterials(std::move(materials));
    return go;
}

}  // namespace

Shape MakeShape(const std::string& kind, const std::shared_ptr<engine::Material>& material, const MonsterRig& rig) {
    const BakedKind& baked = BakedOf(kind);
    Shape s;
    s.leftLeg = PartOn(*rig.legL, kind + " LegL", baked.legL, material, kind);
    s.rightLeg = PartOn(*rig.legR, kind + " LegR", baked.legR, material, kind);
    s.leftArm = PartOn(*rig.armL, kind + " ArmL", baked.armL, material, kind);
    s.rightArm = PartOn(*rig.armR, kind + " ArmR", baked.armR, material, kind);
    s.body = PartOn(*rig.torso, kind + " Body", baked.body, material, kind);
    s.head = PartOn(*rig.head, kind + " Head", baked.head, material, kind);
    return s;
}

void ShowShape(const Shape& shape, bool shown) {
    for (const engine::Ref<engine::GameObject>* part :
         {&shape.leftLeg, &shape.rightLeg, &shape.leftArm, &shape.rightArm, &shape.body, &shape.head})
        if (engine::GameObject* go = part->get()) go->SetActive(shown);
}

}  // namespace ovorun::content
