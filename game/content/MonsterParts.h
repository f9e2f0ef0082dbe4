#pragma once
// The recipes of the monsters' parts (ModelBake.h), one set per kind and a
// plain set for anything else (the default parts that fill an unfinished
// creature, the boss's grey, the rainbow boss). Each kind's head and body has
// an outline of its own (a snout, horns, a helmet, ears, a beak...) so mixed
// creatures read by silhouette as well as by colour, and every head has eyes
// with pupils and a catch light.
//
// Each part is written in its pivot's space on MakeRig's rig, the creature
// facing +Z: a leg hangs from the hip (the ground is 0.55 below), an arm from
// the shoulder (the hand about 0.5 below), the body and the head are centred
// on their pivots. Tall features stay within about 0.12 above the skull, so a
// worn hat (PartAnchor) still sits on the head rather than on the ears.

#include <string_view>
#include <vector>

#include "game/content/ModelBake.h"

namespace ovorun::content {

// Paint numbers of the monsters' parts. Skin is always the first paint of a
// part, so the part's first material slot is its kind's own material.
enum MonsterPaint : int {
    kSkin = 0,   // the kind's material, as given to MakeShape
    kLight,      // a lighter shade of the kind's colour: bellies, muzzles
    kDark,       // a darker shade: spikes, stripes, brows
    kBone,       // horns, teeth, claws
    kEyeWhite,
    kPupil,
    kShine,      // the eyes' catch lights
    kMouth,
    kPink,       // noses, cheeks, tongues
    kBeak,       // orange: beaks, bird feet
    kRibbon,     // red: bows, bandanas
    kGlove,      // yellow: hands that stand out
    kMonsterPaints
};

struct MonsterRecipe {
    std::vector<Part> leg;   // the right leg; the left one is its mirror image
    std::vector<Part> arm;   // the right arm; the left one mirrors it unless armLeft is set
    std::vector<Part> armLeft;
    std::vector<Part> body;
    std::vector<Part> head;
};

// The recipe of `kind` (a CharacterType name); the plain recipe for any other name.
MonsterRecipe MonsterRecipeOf(std::string_view kind);

}  // namespace ovorun::content
