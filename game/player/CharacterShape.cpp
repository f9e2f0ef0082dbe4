/*
 * Switches a creature's part objects on and off by group: legs, arms, body and head. Start hides
 * them on the player, each Change method shows one group of a kind and raises that group's flag,
 * and FillDefaultShape reads the flags to decide where default parts are needed. The random
 * methods go through the same Change methods, so they raise the flags too.
 */
#include "game/player/CharacterShape.h"

#include "engine/core/Random.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"

namespace ovorun {
namespace {

using PartRef = engine::Ref<engine::GameObject> Shape::*;

// Pointers to Shape's members, so one SetParts can serve each group on whichever shape it is
// given.
constexpr PartRef kLegs[] = {&Shape::leftLeg, &Shape::rightLeg};
constexpr PartRef kArms[] = {&Shape::leftArm, &Shape::rightArm};
constexpr PartRef kBody[] = {&Shape::body};
constexpr PartRef kHead[] = {&Shape::head};
// Start hides only what is listed here. A part added to Shape must join this list as well as its
// group, or the player would start with it showing.
constexpr PartRef kAllParts[] = {&Shape::leftLeg,  &Shape::rightLeg, &Shape::leftArm,
                                 &Shape::rightArm, &Shape::head,     &Shape::body};

// Unset parts are skipped, so a kind may lack a piece; its group still counts as shown.
template <size_t N>
void SetParts(const Shape& shape, const PartRef (&parts)[N], bool active) {
    for (PartRef part : parts)
        if (engine::GameObject* go = (shape.*part).get()) go->SetActive(active);
}

// The kind's shape, or null (logged) when `type` indexes no kind.
const Shape* ShapeAt(const std::vector<Shape>& characters, int type, const char* group) {
    // With ten kinds set, 0 to 9 pass, while 10, the value of CharacterType::Default, is refused.
    // The caller then leaves its flag down, and the default parts can still fill that group.
    if (type < 0 || type >= static_cast<int>(characters.size())) {
        engine::Log::Error("CharacterShape: no {} for kind {} ({} kinds set)", group, type,
                           characters.size());
        return nullptr;
    }
    return &characters[static_cast<size_t>(type)];
}

}  // namespace

void CharacterShape::Start() {
    // Only the runner grows its parts from the gates; other creatures keep their model.
    if (!CompareTag("Player")) return;
    for (const Shape& shape : characters) SetParts(shape, kAllParts, false);
    SetParts(defaultShape, kAllParts, false);
}

void CharacterShape::ChangeLegsShape(int type) {
    if (const Shape* shape = ShapeAt(characters, type, "legs")) {
        SetParts(*shape, kLegs, true);
        isLegEnable = true;
    }
}

void CharacterShape::ChangeArmsShape(int type) {
    if (const Shape* shape = ShapeAt(characters, type, "arms")) {
        SetParts(*shape, kArms, true);
        isArmEnable = true;
    }
}

void CharacterShape::ChangeBodyShape(int type) {
    if (const Shape* shape = ShapeAt(characters, type, "body")) {
        SetParts(*shape, kBody, true);
        isBodyEnable = true;
    }
}

void CharacterShape::ChangeHeadShape(int type) {
    if (const Shape* shape = ShapeAt(characters, type, "head")) {
        SetParts(*shape, kHead, true);
        isHeadEnable = true;
    }
}

void CharacterShape::FillDefaultShape() {
    // The flags stay as they are: the default parts stand in, no kind was shown.
    if (!isArmEnable) SetParts(defaultShape, kArms, true);
    if (!isLegEnable) SetParts(defaultShape, kLegs, true);
    if (!isBodyEnable) SetParts(defaultShape, kBody, true);
    if (!isHeadEnable) SetParts(defaultShape, kHead, true);
}

void CharacterShape::RandomShape() {
    if (characters.empty()) return;
    const int kinds = static_cast<int>(characters.size());
    engine::Random& random = engine::Random::Global();
    // Four separate draws from the shared generator, in the order arms, legs, head, body.
    // Reordering them changes which kinds a given random sequence produces.
    ChangeArmsShape(random.Range(0, kinds));
    ChangeLegsShape(random.Range(0, kinds));
    ChangeHeadShape(random.Range(0, kinds));
    ChangeBodyShape(random.Range(0, kinds));
}

void CharacterShape::RandomSyncShape() {
    if (characters.empty()) return;
    // One draw serves all four groups, which is what keeps the parts of a single kind together.
    const int type = engine::Random::Global().Range(0, static_cast<int>(characters.size()));
    ChangeArmsShape(type);
    ChangeLegsShape(type);
    ChangeHeadShape(type);
    ChangeBodyShape(type);
}

}  // namespace ovorun
