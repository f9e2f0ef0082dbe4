// The ten kinds' parts as recipes. Each kind leans on one or two features a
// player can name from the outline alone, seen from behind while running and
// from the side in a fight: the Dino's snout and back plates, the Gozilla's
// flat toothy head and big dorsal spikes, the Guardian's helmet, visor and
// shoulder pads, the Mommy's bandages and reaching arms, the Mutant's lumps,
// three eyes and one club arm, the Giant's tusks and barrel belly, the
// ToyBonnie's ears and big feet, the ToyChica's beak, bib and wing arms, the
// Withered's open jaw and bare endoskeleton limbs, the Huggy's grin and long
// arms with yellow hands. Everything is built from soft forms (squeezed balls,
// capsules, cones) so the creatures read chunky and round.

#include "game/content/MonsterParts.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <tuple>
#include <utility>
#include <string_view>

#include "engine/math/Math.h"

namespace ovorun::content {
namespace {

namespace Quat = engine::Quat;
using engine::Vector3;

// For points only. A turn needs different signs under the same reflection, which Pair works out
// for itself.
Vector3 Mirrored(const Vector3& v) {
    return {-v.x, v.y, v.z};
}

// Appends parts to one list; every list starts with a skin part (see kSkin).
struct Build {
    // Holds a reference to the caller's list and owns nothing, so the list must outlive the
    // builder. The recipes build straight into the fields of their local `r`, either through a
    // temporary or through a named builder when loops add more parts later.
    explicit Build(std::vector<Part>& into) : parts(into) {}
    std::vector<Part>& parts;

    // Returns the builder so that calls chain, and parts stay in the order they were added. The
    // outline is left empty, so a Slab cannot be described through this call.
    Build& Add(Form form, int paint, Vector3 position, Vector3 size, Vector3 rotation = Vector3(0.0f)) {
        parts.push_back({form, paint, position, size, rotation, {}});
        return *this;
    }
    Build& Ball(int paint, Vector3 position, Vector3 size) { return Add(Form::Sphere, paint, position, size); }
    // One float gives an even ball: 0.2 becomes a box of 0.2 on all three axes.
    Build& Ball(int paint, Vector3 position, float size) { return Ball(paint, position, Vector3(size)); }
    // The part and its mirror image through x = 0.
    Build& Pair(Form form, int paint, Vector3 position, Vector3 size, Vector3 rotation = Vector3(0.0f)) {
        // Reflecting through x = 0 keeps a turn about X and reverses turns about Y and Z. The
        // Guardian's ear discs go in at x = 0.29 turned 90 about Z, and come out again at x =
        // -0.29 turned -90. Nothing checks for x = 0, where an unturned part would simply be added
        // twice in the same place.
        Add(form, paint, position, size, rotation);
        return Add(form, paint, Mirrored(position), size, {rotation.x, -rotation.y, -rotation.z});
    }
    // A form whose height runs from `from` to `to` (limbs, horns, spikes); `depth` is
    // its thickness across the turn, `width` along the other side.
    Build& Rod(Form form, int paint, Vector3 from, Vector3 to, float width, float depth = -1.0f) {
        // The forms stand along Y, so the part is made as tall as the distance between the points,
        // centred halfway, and turned so that +Y points at `to`. For a Cone that puts the base at
        // `from` and the apex at `to`, so swapping the ends turns a spike round.
        const Vector3 d = to - from;
        const float length = glm::length(d);
        // Ends that nearly coincide give no direction to divide out, so no part is added and the
        // chain carries on.
        if (length < 1e-5f) return *this;
        const Vector3 dir = d / length;
        const Vector3 up(0.0f, 1.0f, 0.0f);
        // The cosine of the angle between +Y and the rod: 1 is straight up, 0 is level, -1 is
        // straight down.
        const float c = glm::dot(up, dir);
        // Normalising (1 + c, up x dir) gives the shortest turn from up to dir. A rod along +Z has
        // c = 0 and cross (1, 0, 0), so it becomes a quarter turn about X. Straight down both
        // terms vanish and cannot be normalised, hence the fixed half turn within about 0.8
        // degrees of it. A rod pointing nearly down takes its twist from the way it leans, so
        // check unequal width and depth by eye: a diagonal lean can swap them.
        engine::Quaternion turn = c < -0.9999f ? Quat::AngleAxis(180.0f, {1.0f, 0.0f, 0.0f})
                                               : glm::normalize(engine::Quaternion(1.0f + c, glm::cross(up, dir)));
        // A negative depth, the default, makes the rod as thick as it is wide. The part stores
        // Euler angles, so the quaternion is converted here.
        return Add(form, paint, (from + to) * 0.5f, {width, length, depth < 0.0f ? width : depth},
                   Quat::EulerAngles(turn));
    }
    Build& RodPair(Form form, int paint, Vector3 from, Vector3 to, float width, float depth = -1.0f) {
        // Mirrors the end points and lets Rod find the second turn afresh, so no angles need their
        // signs changed as they do in Pair.
        Rod(form, paint, from, to, width, depth);
        return Rod(form, paint, Mirrored(from), Mirrored(to), width, depth);
    }
    // A capsule lying along X (brows, mouths, bandages on the face).
    Build& Bar(int paint, Vector3 position, float length, float thickness, float tilt = 0.0f) {
        // The capsule's long side is Y, so 90 degrees about Z lays it along X, and `length` goes
        // in the box's height. A positive tilt lifts the +x end, so a left and right pair of bars
        // needs opposite tilts.
        return Add(Form::Capsule, paint, position, {thickness, length, thickness}, {0.0f, 0.0f, 90.0f + tilt});
    }
    // One eye looking forward: the white, a pupil in front of it and a catch light
    // up and to the same side on every eye, as if lit by one lamp.
    Build& Eye(Vector3 at, float size) {
        // The offsets scale with `size`, so the layers keep their order at any size. The white's
        // front is 0.5 of the size ahead of `at`, the pupil's is 0.36 + 0.18 = 0.54, and the catch
        // light's is 0.54 + 0.11 = 0.65.
        Ball(kEyeWhite, at, size);
        Ball(kPupil, at + Vector3(0.0f, -0.03f * size, 0.36f * size), {0.6f * size, 0.66f * size, 0.36f * size});
        return Ball(kShine, at + Vector3(0.12f * size, 0.14f * size, 0.54f * size), 0.22f * size);
    }
    Build& Eyes(Vector3 at, float size) {
        // Mirrors the place but not the eye itself. Building the second eye with Pair would put
        // its catch light on the opposite side.
        Eye(at, size);
        return Eye(Mirrored(at), size);
    }
};

// The z of the front of a ball of `size` centred at `centre`, at (x, y), less `inset`:
// where a feature sits on the surface.
float Front(Vector3 centre, Vector3 size, float x, float y, float inset = 0.0f) {
    // u and v run from -1 to 1 across the ball, and the ellipsoid's equation gives the depth left
    // at that point. For the plain skull at (0.12, 0.1), u = 0.387 and v = 0.133, so z = 0.29 *
    // 0.912 = 0.265, and an inset of 0.05 leaves 0.215. Outside the ball's outline the root is
    // clamped to 0 and the result is the centre's z less the inset. The width and height must not
    // be zero.
    const float u = 2.0f * (x - centre.x) / size.x, v = 2.0f * (y - centre.y) / size.y;
    return centre.z + 0.5f * size.z * std::sqrt(std::max(0.0f, 1.0f - u * u - v * v)) - inset;
}

// Claws or toes: `count` small cones spread across x, from `root` towards `reach`.
void Claws(Build& b, int paint, Vector3 root, Vector3 reach, int count, float spread, float width) {
    // Three claws with a spread of 0.1 have roots at x = -0.05, 0 and 0.05, and their tips fan out
    // to -0.065, 0 and 0.065. A count of 1 is handled apart because count - 1 would divide by
    // zero.
    for (int i = 0; i < count; ++i) {
        const float x = count == 1 ? 0.0f : spread * (static_cast<float>(i) / static_cast<float>(count - 1) - 0.5f);
        b.Rod(Form::Cone, paint, root + Vector3(x, 0.0f, 0.0f), reach + Vector3(x * 1.3f, 0.0f, 0.0f), width);
    }
}

// ---- The plain creature: what no kind has grown yet -------------------------------

MonsterRecipe Plain() {
    MonsterRecipe r;
    // Features placed with Front must be given the same centre and size as the skull ball, so both
    // are named once and a resized skull carries its eyes and mouth along.
    const Vector3 skull(0.0f, 0.06f, 0.0f), skullSize(0.62f, 0.6f, 0.58f);
    Build(r.head)
        .Ball(kSkin, skull, skullSize)
        .Eyes({0.12f, 0.1f, Front(skull, skullSize, 0.12f, 0.1f, 0.05f)}, 0.17f)
        .Bar(kMouth, {0.0f, -0.08f, Front(skull, skullSize, 0.0f, -0.08f, 0.015f)}, 0.14f, 0.045f);
    // Positions are relative to the pivot the part hangs on in MakeRig, here the torso's, so the
    // same numbers mean different heights in each list.
    Build(r.body).Ball(kSkin, Vector3(0.0f), {0.74f, 0.86f, 0.66f});
    // Arms and legs are written for the right side with the shoulder or hip at the origin, so +x
    // points away from the body. BakedOf mirrors them for the left.
    Build(r.arm)
        .Rod(Form::Capsule, kSkin, {0.02f, 0.0f, 0.0f}, {0.04f, -0.42f, 0.02f}, 0.2f)
        .Ball(kSkin, {0.05f, -0.45f, 0.03f}, 0.22f);
    // The hip pivot is 0.55 above the ground, so soles belong near y = -0.55. This foot's
    // underside is at -0.48 - 0.08 = -0.56. The other kinds keep theirs between -0.55 and -0.57,
    // and a longer leg would sink into the floor.
    Build(r.leg)
        .Add(Form::Capsule, kSkin, {0.0f, -0.22f, 0.0f}, {0.26f, 0.46f, 0.26f})
        .Ball(kSkin, {0.0f, -0.48f, 0.06f}, {0.3f, 0.16f, 0.38f});
    return r;
}

// ---- The kinds -------------------------------------------------------------------------

MonsterRecipe Dino() {
    MonsterRecipe r;
    const Vector3 skull(0.0f, 0.06f, -0.02f), skullSize(0.56f, 0.54f, 0.56f);
    // Named rather than temporary because the loop below adds more parts to the same list.
    Build head{r.head};
    head.Ball(kSkin, skull, skullSize)
        .Ball(kSkin, {0.0f, -0.02f, 0.24f}, {0.46f, 0.32f, 0.46f})  // the snout
        .Ball(kLight, {0.0f, -0.11f, 0.24f}, {0.4f, 0.14f, 0.4f})
        .Pair(Form::Sphere, kDark, {0.07f, 0.05f, 0.45f}, Vector3(0.05f))
        .Bar(kMouth, {0.0f, -0.06f, 0.46f}, 0.2f, 0.035f)
        .Eyes({0.13f, 0.2f, Front(skull, skullSize, 0.13f, 0.2f, 0.05f)}, 0.17f);
    // The first entry alone names std::tuple, and the braced ones convert to the type deduced from
    // it. The first plate runs from (0, 0.27, -0.06) to (0, 0.382, -0.132). Rods in the YZ plane
    // turn about X only, so the plates stay 0.05 thin from side to side.
    for (const auto& [y, z, tall] : {std::tuple{0.31f, -0.06f, 0.12f}, {0.26f, -0.2f, 0.13f}, {0.14f, -0.3f, 0.11f}})
        head.Rod(Form::Cone, kDark, {0.0f, y - 0.04f, z}, {0.0f, y + tall * 0.6f, z - tall * 0.6f}, 0.05f, 0.13f);
    Build body{r.body};
    body.Ball(kSkin, Vector3(0.0f), {0.74f, 0.84f, 0.7f})
        .Ball(kLight, {0.0f, -0.06f, 0.27f}, {0.5f, 0.6f, 0.2f})
        .Rod(Form::Cone, kSkin, {0.0f, -0.24f, -0.26f}, {0.0f, -0.36f, -0.56f}, 0.22f);  // a stub of a tail
    for (float y : {0.24f, 0.04f, -0.16f})
        body.Rod(Form::Cone, kDark, {0.0f, y, -0.3f}, {0.0f, y + 0.1f, -0.46f}, 0.06f, 0.18f);
    Build arm{r.arm};
    arm.Rod(Form::Capsule, kSkin, Vector3(0.0f), {0.02f, -0.32f, 0.06f}, 0.2f).Ball(kSkin, {0.03f, -0.36f, 0.08f}, 0.2f);
    // The roots start inside the hand ball, which hides the cones' flat bases; only the tips reach
    // past it. Moving or shrinking the hand means moving these points too.
    Claws(arm, kBone, {0.03f, -0.4f, 0.14f}, {0.03f, -0.46f, 0.22f}, 3, 0.1f, 0.05f);
    Build leg{r.leg};
    leg.Ball(kSkin, {0.0f, -0.17f, 0.0f}, {0.32f, 0.4f, 0.34f})
        .Add(Form::Capsule, kSkin, {0.0f, -0.38f, 0.0f}, {0.22f, 0.3f, 0.22f})
        .Ball(kSkin, {0.0f, -0.49f, 0.08f}, {0.32f, 0.14f, 0.42f});
    Claws(leg, kBone, {0.0f, -0.5f, 0.25f}, {0.0f, -0.52f, 0.35f}, 3, 0.16f, 0.06f);
    return r;
}

MonsterRecipe Gozilla() {
    MonsterRecipe r;
    const Vector3 skull(0.0f, 0.02f, 0.0f), skullSize(0.62f, 0.42f, 0.58f);
    Build head{r.head};
    head.Ball(kSkin, skull, skullSize)
        .Ball(kSkin, {0.0f, -0.12f, 0.1f}, {0.58f, 0.22f, 0.52f})  // the jaw
        .Bar(kDark, {0.0f, 0.14f, 0.22f}, 0.52f, 0.1f)            // the brow
        .Eyes({0.14f, 0.07f, Front(skull, skullSize, 0.14f, 0.07f, 0.03f)}, 0.14f)
        .Bar(kMouth, {0.0f, -0.07f, 0.35f}, 0.4f, 0.04f);
    // The cones are left unturned, so these teeth point up from the jaw. The outer ones step back
    // to follow the curve of the muzzle: z is 0.33 in the middle and 0.33 - 0.048 = 0.282 at x =
    // 0.16.
    for (float x : {-0.16f, -0.08f, 0.0f, 0.08f, 0.16f})
        head.Add(Form::Cone, kBone, {x, -0.04f, 0.33f - std::abs(x) * 0.3f}, {0.05f, 0.08f, 0.05f});
    head.RodPair(Form::Cone, kLight, {0.1f, 0.18f, -0.12f}, {0.14f, 0.28f, -0.26f}, 0.06f, 0.14f);
    Build body{r.body};
    body.Ball(kSkin, Vector3(0.0f), {0.82f, 0.84f, 0.7f})
        .Ball(kLight, {0.0f, -0.06f, 0.27f}, {0.56f, 0.6f, 0.2f})
        .Rod(Form::Cone, kSkin, {0.0f, -0.2f, -0.24f}, {0.0f, -0.4f, -0.6f}, 0.3f);
    // `tall` sets both the rise and the backward reach of a row. The middle row's centre spike
    // runs from (0, 0.02, -0.26) to (0, 0.2, -0.484), with a shorter spike on either side ending
    // at z = -0.36.
    for (const auto& [y, tall] : {std::pair{0.28f, 0.24f}, {0.06f, 0.28f}, {-0.16f, 0.2f}}) {
        body.Rod(Form::Cone, kLight, {0.0f, y - 0.04f, -0.26f}, {0.0f, y + tall * 0.5f, -0.26f - tall * 0.8f}, 0.08f, 0.2f);
        body.RodPair(Form::Cone, kLight, {0.14f, y - 0.06f, -0.22f}, {0.17f, y + tall * 0.3f, -0.22f - tall * 0.5f},
                     0.06f, 0.13f);
    }
    Build arm{r.arm};
    arm.Rod(Form::Capsule, kSkin, Vector3(0.0f), {0.03f, -0.38f, 0.02f}, 0.26f).Ball(kSkin, {0.04f, -0.44f, 0.04f}, 0.26f);
    Claws(arm, kBone, {0.04f, -0.48f, 0.12f}, {0.04f, -0.56f, 0.2f}, 3, 0.12f, 0.06f);
    Build leg{r.leg};
    leg.Add(Form::Capsule, kSkin, {0.0f, -0.24f, 0.0f}, {0.32f, 0.48f, 0.32f})
        .Ball(kSkin, {0.0f, -0.5f, 0.06f}, {0.38f, 0.14f, 0.44f});
    Claws(leg, kBone, {0.0f, -0.51f, 0.24f}, {0.0f, -0.53f, 0.34f}, 3, 0.2f, 0.07f);
    return r;
}

MonsterRecipe Guardian() {
    MonsterRecipe r;
    const Vector3 skull(0.0f, 0.06f, 0.0f), skullSize(0.58f, 0.62f, 0.58f);
    // The eyes have a fixed z because they sit on the visor and not on the skull: the visor's
    // front is at 0.285 and the whites reach 0.335. The plume tops out at 0.31 + 0.06 = 0.37,
    // level with the skull's 0.06 + 0.31.
    Build(r.head)
        .Ball(kSkin, skull, skullSize)
        .Bar(kDark, {0.0f, 0.08f, 0.2f}, 0.5f, 0.17f)                 // the visor
        .Eyes({0.1f, 0.08f, 0.27f}, 0.13f)
        .Ball(kLight, {0.0f, -0.11f, 0.18f}, {0.34f, 0.2f, 0.24f})    // the chin guard
        .Ball(kRibbon, {0.0f, 0.31f, -0.06f}, {0.08f, 0.12f, 0.5f})  // the plume, no taller than the helmet
        .Pair(Form::Cylinder, kDark, {0.29f, 0.06f, 0.0f}, {0.14f, 0.06f, 0.14f}, {0.0f, 0.0f, 90.0f});
    // A Torus lies flat around Y, so its box height is the height of the band. The belt is 0.04
    // wider and deeper than the body, which leaves it 0.02 proud on each side.
    Build(r.body)
        .Add(Form::Capsule, kSkin, Vector3(0.0f), {0.78f, 0.84f, 0.64f})
        .Add(Form::Gem, kRibbon, {0.0f, 0.1f, 0.32f}, {0.2f, 0.24f, 0.1f})  // the emblem
        .Add(Form::Torus, kDark, {0.0f, -0.2f, 0.0f}, {0.82f, 0.12f, 0.68f});
    Build(r.arm)
        .Rod(Form::Capsule, kSkin, Vector3(0.0f), {0.02f, -0.4f, 0.0f}, 0.2f)
        .Ball(kDark, {0.04f, 0.02f, 0.0f}, {0.34f, 0.24f, 0.32f})  // the shoulder pad
        .Ball(kLight, {0.03f, -0.44f, 0.02f}, 0.24f);
    Build(r.leg)
        .Add(Form::Cylinder, kSkin, {0.0f, -0.22f, 0.0f}, {0.24f, 0.44f, 0.24f})
        .Ball(kLight, {0.0f, -0.2f, 0.08f}, 0.14f)
        .Ball(kDark, {0.0f, -0.46f, 0.05f}, {0.3f, 0.2f, 0.4f});
    return r;
}

MonsterRecipe Mommy() {
    MonsterRecipe r;
    const Vector3 skull(0.0f, 0.06f, 0.0f), skullSize(0.58f, 0.62f, 0.56f);
    // The eyes are two separate Eye calls because they differ in size, and each has its own inset
    // to suit.
    Build(r.head)
        .Ball(kSkin, skull, skullSize)
        .Add(Form::Torus, kDark, {0.0f, 0.24f, 0.0f}, {0.5f, 0.09f, 0.48f}, {6.0f, 0.0f, 8.0f})
        .Add(Form::Torus, kDark, {0.0f, -0.08f, 0.0f}, {0.6f, 0.1f, 0.58f}, {-6.0f, 0.0f, -8.0f})
        .Add(Form::Torus, kDark, {0.0f, -0.2f, 0.0f}, {0.46f, 0.08f, 0.44f}, {4.0f, 0.0f, 5.0f})
        // One big eye and one small, peeking between the bandages.
        .Eye({0.12f, 0.09f, Front(skull, skullSize, 0.12f, 0.09f, 0.06f)}, 0.19f)
        .Eye({-0.12f, 0.1f, Front(skull, skullSize, -0.12f, 0.1f, 0.04f)}, 0.13f);
    Build(r.body)
        .Add(Form::Capsule, kSkin, Vector3(0.0f), {0.68f, 0.88f, 0.6f})
        .Add(Form::Torus, kDark, {0.0f, 0.2f, 0.0f}, {0.7f, 0.1f, 0.62f}, {0.0f, 0.0f, 12.0f})
        .Add(Form::Torus, kDark, {0.0f, -0.05f, 0.0f}, {0.72f, 0.1f, 0.64f}, {0.0f, 0.0f, -10.0f})
        .Add(Form::Torus, kDark, {0.0f, -0.28f, 0.0f}, {0.66f, 0.1f, 0.58f}, {0.0f, 0.0f, 8.0f})
        .Rod(Form::Capsule, kDark, {0.2f, 0.1f, 0.29f}, {0.3f, -0.3f, 0.25f}, 0.07f, 0.03f);  // a loose end
    // The arms reach forward, the way a mummy walks.
    Build(r.arm)
        .Rod(Form::Capsule, kSkin, Vector3(0.0f), {0.0f, -0.12f, 0.42f}, 0.19f)
        .Ball(kSkin, {0.0f, -0.13f, 0.48f}, 0.2f)
        .Add(Form::Torus, kDark, {0.0f, -0.05f, 0.17f}, {0.23f, 0.06f, 0.23f}, {74.0f, 0.0f, 0.0f})
        .Add(Form::Torus, kDark, {0.0f, -0.09f, 0.32f}, {0.23f, 0.06f, 0.23f}, {80.0f, 0.0f, 0.0f});
    Build(r.leg)
        .Add(Form::Capsule, kSkin, {0.0f, -0.24f, 0.0f}, {0.24f, 0.5f, 0.24f})
        .Ball(kSkin, {0.0f, -0.5f, 0.05f}, {0.26f, 0.12f, 0.32f})
        .Add(Form::Torus, kDark, {0.0f, -0.12f, 0.0f}, {0.28f, 0.06f, 0.28f}, {6.0f, 0.0f, 0.0f})
        .Add(Form::Torus, kDark, {0.0f, -0.32f, 0.0f}, {0.27f, 0.06f, 0.27f}, {-6.0f, 0.0f, 0.0f});
    return r;
}

MonsterRecipe Mutant() {
    MonsterRecipe r;
    const Vector3 skull(0.0f, 0.04f, 0.0f), skullSize(0.6f, 0.56f, 0.56f);
    // The tooth is turned 180 about X, which sends a cone's apex downwards. It shares the mouth's
    // inset, so the two stay at a like depth on the curved skull.
    Build(r.head)
        .Ball(kSkin, skull, skullSize)
        .Ball(kSkin, {0.16f, 0.22f, -0.06f}, 0.3f)  // lumps, lopsided
        .Ball(kSkin, {-0.2f, 0.17f, 0.02f}, 0.24f)
        .Ball(kSkin, {0.05f, 0.1f, -0.2f}, 0.32f)
        .Ball(kLight, {-0.2f, 0.26f, 0.06f}, 0.08f)
        .Ball(kLight, {0.24f, 0.3f, -0.02f}, 0.07f)
        .Eye({0.0f, 0.12f, Front(skull, skullSize, 0.0f, 0.12f, 0.06f)}, 0.2f)
        .Eyes({0.18f, 0.0f, Front(skull, skullSize, 0.18f, 0.0f, 0.03f)}, 0.11f)
        .Bar(kMouth, {0.0f, -0.13f, Front(skull, skullSize, 0.0f, -0.13f, 0.02f)}, 0.24f, 0.055f, 6.0f)
        .Add(Form::Cone, kBone, {0.06f, -0.17f, Front(skull, skullSize, 0.06f, -0.17f, 0.02f)},
             {0.05f, 0.07f, 0.05f}, {180.0f, 0.0f, 0.0f});
    Build(r.body)
        .Ball(kSkin, {0.0f, -0.02f, 0.0f}, {0.86f, 0.78f, 0.74f})
        .Ball(kSkin, {0.0f, 0.18f, -0.16f}, {0.62f, 0.48f, 0.46f})  // the hump
        .Ball(kLight, {0.24f, 0.1f, 0.27f}, 0.16f)
        .Ball(kLight, {-0.27f, -0.12f, 0.24f}, 0.13f)
        .Ball(kLight, {0.08f, -0.24f, 0.31f}, 0.1f)
        .Ball(kLight, {-0.12f, 0.32f, -0.3f}, 0.14f);
    // One arm a heavy club, the other a thin tentacle.
    Build arm{r.arm};
    arm.Rod(Form::Capsule, kSkin, Vector3(0.0f), {0.06f, -0.36f, 0.04f}, 0.26f).Ball(kSkin, {0.08f, -0.44f, 0.06f}, 0.36f);
    Claws(arm, kBone, {0.08f, -0.42f, 0.2f}, {0.08f, -0.44f, 0.3f}, 2, 0.12f, 0.07f);
    // A filled armLeft makes BakedOf bake this list as it stands instead of mirroring `arm`, so
    // here the outward side is -x. The two rods share the point (-0.06, -0.26, 0.04), which keeps
    // the bend closed.
    Build(r.armLeft)
        .Rod(Form::Capsule, kSkin, Vector3(0.0f), {-0.06f, -0.26f, 0.04f}, 0.13f)
        .Rod(Form::Capsule, kSkin, {-0.06f, -0.26f, 0.04f}, {-0.02f, -0.48f, 0.1f}, 0.11f)
        .Ball(kLight, {-0.02f, -0.5f, 0.11f}, 0.12f);
    Build(r.leg)
        .Ball(kSkin, {0.0f, -0.25f, 0.0f}, {0.34f, 0.44f, 0.34f})
        .Ball(kSkin, {0.0f, -0.49f, 0.06f}, {0.36f, 0.14f, 0.38f});
    return r;
}

MonsterRecipe Giant() {
    MonsterRecipe r;
    const Vector3 skull(0.0f, 0.04f, 0.0f), skullSize(0.56f, 0.5f, 0.52f);
    Build(r.head)
        .Ball(kSkin, skull, skullSize)
        .Ball(kSkin, {0.0f, -0.1f, 0.08f}, {0.62f, 0.3f, 0.48f})  // the jaw
        .Pair(Form::Sphere, kSkin, {0.31f, 0.05f, -0.02f}, {0.12f, 0.2f, 0.16f})
        .Pair(Form::Sphere, kPink, {0.33f, 0.05f, 0.0f}, {0.06f, 0.12f, 0.1f})
        .Bar(kDark, {0.0f, 0.16f, 0.22f}, 0.38f, 0.08f)  // one brow
        .Eyes({0.1f, 0.08f, Front(skull, skullSize, 0.1f, 0.08f, 0.03f)}, 0.12f)
        .Ball(kLight, {0.0f, 0.02f, 0.27f}, {0.12f, 0.09f, 0.09f})
        .Bar(kMouth, {0.0f, -0.1f, 0.315f}, 0.3f, 0.045f)
        .RodPair(Form::Cone, kBone, {0.15f, -0.1f, 0.29f}, {0.19f, 0.1f, 0.33f}, 0.08f);  // tusks
    // The buckle's z of 0.41 is half the belt's depth of 0.82, so it straddles the belt's front
    // edge. It borrows the glove paint, one material shared by all kinds, so recolouring Huggy's
    // hands recolours it too.
    Build(r.body)
        .Ball(kSkin, Vector3(0.0f), {0.94f, 0.86f, 0.8f})
        .Ball(kLight, {0.0f, -0.04f, 0.3f}, {0.62f, 0.58f, 0.22f})
        .Add(Form::Torus, kDark, {0.0f, -0.2f, 0.0f}, {0.96f, 0.12f, 0.82f})
        .Add(Form::Gem, kGlove, {0.0f, -0.2f, 0.41f}, {0.14f, 0.13f, 0.07f});
    Build(r.arm)
        .Ball(kSkin, {0.04f, -0.02f, 0.0f}, 0.3f)
        .Rod(Form::Capsule, kSkin, {0.04f, -0.05f, 0.0f}, {0.08f, -0.42f, 0.03f}, 0.26f)
        .Ball(kSkin, {0.09f, -0.5f, 0.04f}, 0.34f);
    Build(r.leg)
        .Add(Form::Capsule, kSkin, {0.0f, -0.25f, 0.0f}, {0.34f, 0.48f, 0.34f})
        .Ball(kSkin, {0.0f, -0.5f, 0.06f}, {0.4f, 0.14f, 0.44f});
    return r;
}

MonsterRecipe ToyBonnie() {
    MonsterRecipe r;
    const Vector3 skull(0.0f, 0.05f, 0.0f), skullSize(0.58f, 0.56f, 0.54f);
    // The pink inner ears are thinner than the ears but set slightly forward, so they show at the
    // front instead of being buried.
    Build(r.head)
        .Ball(kSkin, skull, skullSize)
        // Ears out to the sides, so a hat still sits on the head between them.
        .RodPair(Form::Capsule, kSkin, {0.12f, 0.25f, -0.03f}, {0.44f, 0.37f, -0.07f}, 0.16f, 0.08f)
        .RodPair(Form::Capsule, kPink, {0.14f, 0.25f, 0.0f}, {0.42f, 0.36f, -0.03f}, 0.08f, 0.04f)
        .Pair(Form::Sphere, kLight, {0.07f, -0.07f, 0.23f}, {0.18f, 0.16f, 0.14f})
        .Ball(kPink, {0.0f, -0.01f, 0.29f}, {0.1f, 0.07f, 0.06f})
        .Pair(Form::Cube, kEyeWhite, {0.025f, -0.15f, 0.27f}, {0.045f, 0.07f, 0.03f})
        .Eyes({0.12f, 0.1f, Front(skull, skullSize, 0.12f, 0.1f, 0.05f)}, 0.17f);
    // The loops of the bow stop 0.005 short of the middle on each side, and the knot, 0.06 across,
    // covers the gap.
    Build(r.body)
        .Ball(kSkin, Vector3(0.0f), {0.7f, 0.82f, 0.64f})
        .Ball(kLight, {0.0f, -0.06f, 0.26f}, {0.46f, 0.54f, 0.2f})
        .Pair(Form::Sphere, kRibbon, {0.075f, 0.34f, 0.28f}, {0.14f, 0.1f, 0.06f})  // the bow tie
        .Ball(kRibbon, {0.0f, 0.34f, 0.3f}, 0.06f)
        .Ball(kEyeWhite, {0.0f, -0.2f, -0.32f}, 0.2f);  // the tail
    Build(r.arm)
        .Rod(Form::Capsule, kSkin, Vector3(0.0f), {0.03f, -0.4f, 0.02f}, 0.16f)
        .Ball(kLight, {0.04f, -0.44f, 0.03f}, 0.19f);
    Build(r.leg)
        .Add(Form::Capsule, kSkin, {0.0f, -0.22f, 0.0f}, {0.22f, 0.44f, 0.22f})
        .Ball(kSkin, {0.0f, -0.5f, 0.1f}, {0.26f, 0.12f, 0.5f})
        .Ball(kLight, {0.0f, -0.51f, 0.3f}, {0.16f, 0.08f, 0.1f});
    return r;
}

MonsterRecipe ToyChica() {
    MonsterRecipe r;
    const Vector3 skull(0.0f, 0.05f, 0.0f), skullSize(0.6f, 0.58f, 0.56f);
    // The beak's cones point forward, so `width` runs from side to side and `depth` is their
    // height. The lower one ends at z = 0.36, well short of the upper one's 0.46.
    Build(r.head)
        .Ball(kSkin, skull, skullSize)
        .RodPair(Form::Capsule, kSkin, {0.03f, 0.3f, 0.0f}, {0.1f, 0.4f, 0.02f}, 0.06f)  // the tuft
        .Rod(Form::Capsule, kSkin, {0.0f, 0.3f, 0.0f}, {0.0f, 0.42f, 0.04f}, 0.07f)
        .Rod(Form::Cone, kBeak, {0.0f, 0.0f, 0.22f}, {0.0f, -0.03f, 0.46f}, 0.22f, 0.12f)
        .Rod(Form::Cone, kBeak, {0.0f, -0.08f, 0.2f}, {0.0f, -0.1f, 0.36f}, 0.16f, 0.07f)
        .Pair(Form::Sphere, kPink, {0.18f, -0.05f, 0.22f}, {0.1f, 0.07f, 0.04f})
        .Eyes({0.13f, 0.12f, Front(skull, skullSize, 0.13f, 0.12f, 0.05f)}, 0.16f);
    Build(r.body)
        .Ball(kSkin, Vector3(0.0f), {0.72f, 0.8f, 0.66f})
        .Ball(kEyeWhite, {0.0f, 0.04f, 0.28f}, {0.46f, 0.44f, 0.12f})  // the bib
        .RodPair(Form::Cone, kSkin, {0.04f, -0.14f, -0.28f}, {0.1f, -0.02f, -0.46f}, 0.1f);
    // The arms are wings: flat paddles with lighter tips.
    Build(r.arm)
        .Rod(Form::Sphere, kSkin, {0.0f, 0.04f, 0.0f}, {0.08f, -0.44f, -0.02f}, 0.1f, 0.28f)
        .Rod(Form::Cone, kLight, {0.07f, -0.34f, 0.05f}, {0.1f, -0.5f, 0.06f}, 0.06f, 0.1f)
        .Rod(Form::Cone, kLight, {0.07f, -0.34f, -0.06f}, {0.1f, -0.5f, -0.08f}, 0.06f, 0.1f);
    Build leg{r.leg};
    leg.Ball(kSkin, {0.0f, -0.08f, 0.0f}, 0.26f)
        .Add(Form::Capsule, kBeak, {0.0f, -0.32f, 0.0f}, {0.08f, 0.44f, 0.08f})
        .Rod(Form::Capsule, kBeak, {0.0f, -0.53f, 0.0f}, {0.0f, -0.53f, -0.12f}, 0.06f);
    // The toes fan out from the one point where the shin ends and the back toe begins. They lie
    // level at y = -0.53 with a radius of 0.03, which puts the soles at -0.56.
    for (float x : {-0.08f, 0.0f, 0.08f})
        leg.Rod(Form::Capsule, kBeak, {0.0f, -0.53f, 0.0f}, {x, -0.53f, 0.2f}, 0.06f);
    return r;
}

MonsterRecipe Withered() {
    MonsterRecipe r;
    const Vector3 skull(0.0f, 0.1f, 0.0f), skullSize(0.5f, 0.46f, 0.5f);
    Build head{r.head};
    // The ears are single rods because the two sides differ. The brows are separate too, with
    // opposite tilts, since Bar has no mirrored form.
    head.Ball(kSkin, skull, skullSize)
        .Ball(kSkin, {0.0f, 0.0f, 0.22f}, {0.34f, 0.2f, 0.4f})                              // the snout
        .Ball(kMouth, {0.0f, -0.1f, 0.2f}, {0.26f, 0.14f, 0.3f})
        .Rod(Form::Sphere, kDark, {0.0f, -0.15f, 0.02f}, {0.0f, -0.25f, 0.36f}, 0.28f, 0.08f)  // the dropped jaw
        .Rod(Form::Capsule, kSkin, {0.14f, 0.26f, -0.06f}, {0.27f, 0.36f, -0.1f}, 0.11f)       // the one ear left
        .Rod(Form::Capsule, kDark, {-0.12f, 0.28f, -0.06f}, {-0.17f, 0.37f, -0.08f}, 0.04f)    // and its wire
        .Eyes({0.11f, 0.16f, Front(skull, skullSize, 0.11f, 0.16f, 0.04f)}, 0.13f)
        .Bar(kDark, {0.11f, 0.22f, Front(skull, skullSize, 0.11f, 0.22f, 0.0f)}, 0.15f, 0.045f, -12.0f)
        .Bar(kDark, {-0.11f, 0.22f, Front(skull, skullSize, -0.11f, 0.22f, 0.0f)}, 0.15f, 0.045f, 12.0f);
    // Turned upside down to hang from the snout, with the outer teeth set back: z is 0.326 at x =
    // 0.035 and 0.3 at x = 0.1.
    for (float x : {-0.1f, -0.035f, 0.035f, 0.1f})
        head.Add(Form::Cone, kBone, {x, -0.11f, 0.34f - std::abs(x) * 0.4f}, {0.04f, 0.07f, 0.04f}, {180.0f, 0.0f, 0.0f});
    Build body{r.body};
    body.Add(Form::Capsule, kSkin, Vector3(0.0f), {0.52f, 0.86f, 0.44f})
        .Ball(kMouth, {0.12f, -0.08f, 0.19f}, {0.16f, 0.2f, 0.08f})  // a torn hole
        .Rod(Form::Capsule, kBone, {0.14f, 0.3f, 0.2f}, {0.2f, -0.1f, 0.23f}, 0.03f);
    // At 0.58 by 0.5 the rings stand clear of the 0.52 by 0.44 body, so they read as ribs around
    // it.
    for (float y : {0.14f, 0.0f, -0.14f}) body.Add(Form::Torus, kDark, {0.0f, y, 0.0f}, {0.58f, 0.07f, 0.5f});
    Build arm{r.arm};
    // The joint balls are thicker than the rods that meet in them, 0.15 and 0.12 against 0.1 and
    // 0.07, and so cover the rods' ends. The skin rod comes before the shoulder ball to keep a
    // skin part first in the list.
    arm.Rod(Form::Capsule, kSkin, Vector3(0.0f), {0.02f, -0.22f, 0.02f}, 0.1f)
        .Ball(kDark, Vector3(0.0f), 0.15f)
        .Ball(kDark, {0.02f, -0.24f, 0.02f}, 0.12f)
        .Rod(Form::Capsule, kBone, {0.02f, -0.24f, 0.02f}, {0.04f, -0.42f, 0.06f}, 0.07f);
    Claws(arm, kBone, {0.04f, -0.44f, 0.06f}, {0.04f, -0.58f, 0.1f}, 3, 0.08f, 0.04f);
    Build leg{r.leg};
    leg.Rod(Form::Capsule, kSkin, Vector3(0.0f), {0.0f, -0.24f, 0.02f}, 0.12f)
        .Ball(kDark, {0.0f, -0.26f, 0.02f}, 0.14f)
        .Rod(Form::Capsule, kBone, {0.0f, -0.26f, 0.02f}, {0.0f, -0.48f, 0.0f}, 0.08f)
        .Ball(kSkin, {0.0f, -0.5f, 0.08f}, {0.2f, 0.1f, 0.36f});
    Claws(leg, kBone, {0.0f, -0.51f, 0.22f}, {0.0f, -0.53f, 0.32f}, 3, 0.1f, 0.04f);
    return r;
}

MonsterRecipe Huggy() {
    MonsterRecipe r;
    const Vector3 skull(0.0f, 0.08f, 0.0f), skullSize(0.56f, 0.64f, 0.52f);
    Build head{r.head};
    // A quarter turn about X stands the lip ring upright, so its box depth of 0.19 becomes its
    // height and its box height of 0.1 becomes its depth. It then frames the 0.4 by 0.15 mouth
    // with a 0.46 by 0.19 oval.
    head.Ball(kSkin, skull, skullSize)
        .Ball(kMouth, {0.0f, -0.08f, 0.2f}, {0.4f, 0.15f, 0.12f})  // the grin
        .Add(Form::Torus, kRibbon, {0.0f, -0.08f, 0.23f}, {0.46f, 0.1f, 0.19f}, {90.0f, 0.0f, 0.0f})
        .Eyes({0.12f, 0.18f, Front(skull, skullSize, 0.12f, 0.18f, 0.05f)}, 0.18f);
    // Two rows of teeth 0.045 tall, centred 0.07 apart, leave a dark gap of 0.025 between them.
    // The outer teeth sit further back, at z = 0.225 against 0.245, to follow the mouth's curve.
    for (float x : {-0.12f, -0.04f, 0.04f, 0.12f}) {
        head.Add(Form::Cube, kEyeWhite, {x, -0.045f, 0.255f - std::abs(x) * 0.25f}, {0.055f, 0.045f, 0.03f});
        head.Add(Form::Cube, kEyeWhite, {x, -0.115f, 0.255f - std::abs(x) * 0.25f}, {0.055f, 0.045f, 0.03f});
    }
    for (float x : {-0.08f, 0.0f, 0.08f})
        head.Rod(Form::Cone, kSkin, {x, 0.34f, -0.02f}, {x * 1.6f, 0.44f, -0.04f}, 0.08f);
    Build(r.body)
        .Add(Form::Capsule, kSkin, Vector3(0.0f), {0.6f, 0.92f, 0.52f})
        .Ball(kLight, {0.0f, 0.22f, 0.2f}, {0.26f, 0.2f, 0.16f})
        .Ball(kLight, {0.08f, 0.1f, 0.22f}, {0.2f, 0.16f, 0.12f})
        .Ball(kLight, {-0.08f, 0.1f, 0.22f}, {0.2f, 0.16f, 0.12f});
    // Long thin arms ending in big yellow hands.
    Build arm{r.arm};
    arm.Rod(Form::Capsule, kSkin, Vector3(0.0f), {0.06f, -0.62f, 0.04f}, 0.13f)
        .Ball(kGlove, {0.07f, -0.68f, 0.06f}, {0.22f, 0.2f, 0.22f});
    // The fingers are spread along z, front to back, and reach y = -0.84. With the shoulder 1.2
    // above the ground on MakeRig's default rig, that leaves about 0.36 below the fingertips'
    // centres.
    for (float z : {-0.02f, 0.06f, 0.14f})
        arm.Rod(Form::Capsule, kGlove, {0.07f, -0.72f, z}, {0.09f, -0.84f, z + 0.02f}, 0.06f);
    Build(r.leg)
        .Add(Form::Capsule, kSkin, {0.0f, -0.22f, 0.0f}, {0.16f, 0.5f, 0.16f})
        .Ball(kGlove, {0.0f, -0.49f, 0.08f}, {0.26f, 0.14f, 0.38f});
    return r;
}

}  // namespace

// Builds a fresh recipe on each call; BakedOf keeps the baked result, so a kind is normally built
// once.
MonsterRecipe MonsterRecipeOf(std::string_view kind) {
    // A new kind needs its entry here, or it gets the plain body. The spelling must also match
    // ToString of its CharacterType, because PaintMaterial looks up the kind's colour by the same
    // string and falls back to shades of grey.
    static constexpr std::pair<std::string_view, MonsterRecipe (*)()> kinds[] = {
        {"Dino", Dino},          {"Gozilla", Gozilla},   {"Guardian", Guardian}, {"Mommy", Mommy},
        {"Mutant", Mutant},      {"Giant", Giant},       {"ToyBonnie", ToyBonnie}, {"ToyChica", ToyChica},
        {"Withered", Withered},  {"Huggy", Huggy},
    };
    // The match is exact, capitals included, and only the recipe that matches is run.
    for (const auto& [name, recipe] : kinds)
        if (kind == name) return recipe();
    return Plain();
}

}  // namespace ovorun::content
