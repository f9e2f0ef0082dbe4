// The 34 item models as recipes of simple parts (ModelBake.h). Each item is
// baked the first time it is asked for and kept for the process: a hat is one
// mesh, a pair of wings two mirrored meshes on the pivots WingFlap turns, a pet
// one mesh on the pivot PetStep hops, each with one submesh per paint. So a
// worn item costs two to six draw calls whatever its number of parts.
//
// Shapes were chosen to read at a glance from their outline alone (a crown's
// points, a top hat's stovepipe, a bunny's ears, a robot's boxes), the
// colours to tell apart items of the same outline family.

#include "game/content/ItemModels.h"

#include <array>
#include <cmath>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Pictures.h"
#include "game/content/ModelBake.h"
#include "game/content/SceneBuild.h"
#include "game/meta/PetStep.h"
#include "game/meta/WingFlap.h"

namespace ovorun::content {
namespace {

using engine::Color;
namespace Mathf = engine::Mathf;
using engine::Vector2;
using engine::Vector3;

// ---- Paints -----------------------------------------------------------------

enum Paint : int {
    // The values double as indices: Info reads its table and PaintMaterial its array by them, and
    // a Part carries one as a plain int. A new paint therefore needs its row at the same place in
    // Info's table. Inserted in one list alone, it would shift the colour of each paint after it.
    Gold, Ruby, Sapphire, Emerald, Pearl, Black, White, Cream, Brown, DarkBrown, Tan, Red, Blue, Navy,
    Green, DarkGreen, Lime, Orange, Yellow, Pink, HotPink, Purple, DarkPurple, Violet, Grey, DarkGrey,
    Silver, Copper, Ice, Flame, FlameCore, Glow, Halo, Bone, DragonRed, Membrane, BeeWing, FairyPink,
    FairyViolet, Pupil, Shine, Blush, Lavender, Coral, Slime, GhostWhite, Leaf, LeafDark, LeafLight,
    PaintCount
};

struct PaintInfo {
    const char* name;
    Color color;
    // Rows that leave this out get 0, a paint that gives off no light of its own.
    float emission = 0.0f;
};

// Looks a paint up by its enum value, with no range check, so `paint` must be from 0 to PaintCount
// - 1. The rows stand in the order of the enum: Gold is row 0, Ruby row 1, and LeafLight the last,
// row 48. The table is built on the first call and returned by reference, so the reference stays
// good for the rest of the run.
const PaintInfo& Info(int paint) {
    static const std::array<PaintInfo, PaintCount> table = {{
        {"Item Gold", Color::FromBytes(255, 190, 35), 0.2f},
        {"Item Ruby", Color::FromBytes(235, 25, 70), 0.25f},
        {"Item Sapphire", Color::FromBytes(40, 110, 245), 0.25f},
        {"Item Emerald", Color::FromBytes(30, 200, 100), 0.25f},
        {"Item Pearl", Color::FromBytes(255, 250, 235), 0.1f},
        {"Item Black", Color::FromBytes(34, 34, 44)},
        {"Item White", Color::FromBytes(250, 250, 250)},
        {"Item Cream", Color::FromBytes(255, 236, 200)},
        {"Item Brown", Color::FromBytes(150, 88, 42)},
        {"Item Dark Brown", Color::FromBytes(88, 48, 22)},
        {"Item Tan", Color::FromBytes(222, 165, 95)},
        {"Item Red", Color::FromBytes(228, 42, 42)},
        {"Item Blue", Color::FromBytes(40, 115, 235)},
        {"Item Navy", Color::FromBytes(35, 45, 115)},
        {"Item Green", Color::FromBytes(70, 190, 60)},
        {"Item Dark Green", Color::FromBytes(28, 115, 48)},
        {"Item Lime", Color::FromBytes(175, 232, 70)},
        {"Item Orange", Color::FromBytes(255, 135, 20)},
        {"Item Yellow", Color::FromBytes(255, 218, 30)},
        {"Item Pink", Color::FromBytes(255, 160, 196)},
        {"Item Hot Pink", Color::FromBytes(242, 64, 150)},
        {"Item Purple", Color::FromBytes(125, 55, 205)},
        {"Item Dark Purple", Color::FromBytes(58, 30, 82)},
        {"Item Violet", Color::FromBytes(196, 140, 255)},
        {"Item Grey", Color::FromBytes(150, 155, 168)},
        {"Item Dark Grey", Color::FromBytes(72, 76, 88)},
        {"Item Silver", Color::FromBytes(205, 212, 225), 0.05f},
        {"Item Copper", Color::FromBytes(212, 118, 58)},
        {"Item Ice", Color::FromBytes(165, 230, 255), 0.3f},
        {"Item Flame", Color::FromBytes(255, 92, 18), 0.9f},
        {"Item Flame Core", Color::FromBytes(255, 222, 70), 1.0f},
        {"Item Glow", Color::FromBytes(60, 235, 245), 1.0f},
        {"Item Halo", Color::FromBytes(255, 196, 30), 0.4f},
        {"Item Bone", Color::FromBytes(255, 175, 50), 0.1f},
        {"Item Dragon Red", Color::FromBytes(205, 35, 30)},
        {"Item Membrane", Color::FromBytes(110, 55, 150)},
        {"Item Bee Wing", Color::FromBytes(215, 240, 255), 0.25f},
        {"Item Fairy Pink", Color::FromBytes(255, 150, 225, 200), 0.3f},
        {"Item Fairy Violet", Color::FromBytes(175, 140, 255, 200), 0.3f},
        {"Item Pupil", Color::FromBytes(22, 20, 30)},
        {"Item Shine", Color::FromBytes(255, 255, 255), 1.0f},
        {"Item Blush", Color::FromBytes(255, 120, 150)},
        {"Item Lavender", Color::FromBytes(170, 170, 205)},
        {"Item Coral", Color::FromBytes(255, 105, 120)},
        {"Item Slime", Color::FromBytes(80, 200, 255), 0.15f},
        {"Item Ghost", Color::FromBytes(238, 242, 255), 0.2f},
        {"Item Leaf", Color::FromBytes(60, 185, 55)},
        {"Item Leaf Dark", Color::FromBytes(25, 120, 45)},
        {"Item Leaf Light", Color::FromBytes(160, 225, 60)},
    }};
    return table[static_cast<size_t>(paint)];
}

// One material per paint for the process, shared by every item (the way the
// monsters share their kind's material).
const std::shared_ptr<engine::Material>& PaintMaterial(int paint) {
    // The slots start out null and are filled one by one as paints are first used, so a paint that
    // no built item wears costs no material.
    static std::array<std::shared_ptr<engine::Material>, PaintCount> materials;
    std::shared_ptr<engine::Material>& m = materials[static_cast<size_t>(paint)];
    // The reference `m` is the slot itself, so assigning to it here also stores the material for
    // the next caller.
    if (!m) {
        const PaintInfo& info = Info(paint);
        m = Colored(info.name, info.color);
        m->SetEmission(info.emission);
        // Transparency follows from the colour's alpha and has no flag of its own. FairyPink and
        // FairyViolet, given an alpha of 200 out of 255, turn transparent here; lowering the alpha
        // of another paint would switch it over as well.
        m->SetTransparent(info.color.a < 1.0f);
        CharacterLook(m);
    }
    return m;
}

// ---- Recipes ----------------------------------------------------------------

struct Recipe {
    // The parts in the order they were added. BakeModel hands this list to Bake, so a recipe
    // describes shapes and holds no mesh itself.
    std::vector<Part> parts;

    // Appends one part and returns the recipe, so calls can be chained. `position` is the middle
    // of the part, not its foot: a cylinder 0.18 high that should stand on y = 0 goes at y = 0.09.
    // The outline is left empty, so a part of Form::Slab added this way must be given one
    // afterwards, as the cowboy hat does.
    Recipe& Add(Form form, int paint, Vector3 position, Vector3 size, Vector3 rotation = Vector3(0.0f)) {
        parts.push_back({form, paint, position, size, rotation, {}});
        return *this;
    }
    // The same size on all three axes, for round parts such as pompoms and pearls.
    Recipe& Add(Form form, int paint, Vector3 position, float size) {
        return Add(form, paint, position, Vector3(size));
    }
    Recipe& Pair(Form form, int paint, Vector3 position, float size) {
        return Pair(form, paint, position, Vector3(size));
    }
    // The part at `position` (x > 0) and its mirror image at -x.
    Recipe& Pair(Form form, int paint, Vector3 position, Vector3 size, Vector3 rotation = Vector3(0.0f)) {
        // Mirroring across the plane x = 0 keeps a turn about X and reverses turns about Y and Z.
        // The Viking horn at x = 0.34 turned by -55 about Z gets a twin at x = -0.34 turned by
        // +55, so both lean outwards. Just the placement is mirrored, not the shape of the part,
        // so a form must look the same from left and right to make a true pair. At x = 0 the two
        // copies would coincide.
        Add(form, paint, position, size, rotation);
        return Add(form, paint, {-position.x, position.y, position.z}, size, {rotation.x, -rotation.y, -rotation.z});
    }
    // Adds a flat plate cut to `outline`. The part's size carries the outline's width and height
    // factors in x and y and the thickness in z. Outlines drawn in the unit box, such as Star and
    // LeafOutline, need a scale to reach their real size; the bat and dragon membranes are written
    // in wing units and keep the default of 1.
    Recipe& Slab(int paint, std::vector<Vector2> outline, float thickness, Vector3 position = Vector3(0.0f),
                 Vector3 rotation = Vector3(0.0f), Vector2 scale = Vector2(1.0f)) {
        parts.push_back({Form::Slab, paint, position, {scale.x, scale.y, thickness}, rotation, std::move(outline)});
        return *this;
    }
    // A round rod from `from` to `to` in the XY plane (wing bones, feathers, flames).
    Recipe& Rod(Form form, int paint, Vector2 from, Vector2 to, float width, float depth, float z = 0.0f) {
        // The form's own Y axis becomes the rod's axis: it is stretched to the distance between
        // the ends, centred halfway and turned to point from `from` to `to`. For a cone the order
        // of the ends matters, since its tip lands on `to`. Equal ends give a length of 0 and so a
        // part squashed flat.
        const Vector2 d = to - from;
        const float length = glm::length(d);
        // Turning Y towards (dx, dy): about Z by minus the angle from +Y.
        const float angle = -std::atan2(d.x, d.y) * Mathf::Rad2Deg;
        // A rod from (0, 0) to (1, 0) has d = (1, 0), so atan2 gives 90 degrees and the angle is
        // -90, which swings +Y round to +X. Its middle is (0.5, 0) and its length 1.
        const Vector2 mid = (from + to) * 0.5f;
        return Add(form, paint, {mid.x, mid.y, z}, {width, length, depth}, {0.0f, 0.0f, angle});
    }
    // Two eyes at (±x, y, z) looking forward, each with a catch light.
    Recipe& Eyes(float x, float y, float z, float size) {
        // The lights are offset in proportion to the eye, about 0.47 of its size from its centre,
        // so they sit near the surface, which is at 0.5, and poke through it. Pair mirrors the
        // offset too, which puts both lights on the outer side of their eyes. The puppy's eye of
        // 0.055 at x = 0.075 has its light at x = 0.085, 0.0176 wide.
        Pair(Form::Sphere, Pupil, {x, y, z}, Vector3(size));
        return Pair(Form::Sphere, Shine, {x + size * 0.18f, y + size * 0.2f, z + size * 0.38f}, Vector3(size * 0.32f));
    }
};

// A star of `points` points in the unit box.
std::vector<Vector2> Star(int points, float inner) {
    // Walks once round the circle from the top, switching between the outer radius 0.5 and the
    // inner radius 0.5 * `inner`, which gives two corners per point. Star(5, 0.45f) has 10 corners
    // 36 degrees apart: the first is (0, 0.5), the second lies at radius 0.225, about (0.13,
    // 0.18). With `points` at 0 the outline is empty.
    std::vector<Vector2> outline;
    for (int i = 0; i < points * 2; ++i) {
        const float a = Mathf::PI * static_cast<float>(i) / static_cast<float>(points);
        const float r = i % 2 == 0 ? 0.5f : 0.5f * inner;
        outline.push_back({r * std::sin(a), r * std::cos(a)});
    }
    return outline;
}

// A pointed leaf along +Y in the unit box.
std::vector<Vector2> LeafOutline() {
    // Goes up the right edge from the base to the tip, then down the left edge. The first loop
    // includes both ends, where the width is 0, so the second runs from step 7 to step 1 and skips
    // them; otherwise the base and the tip would be in the outline twice. That makes 9 + 7 = 16
    // corners.
    std::vector<Vector2> outline;
    constexpr int kSteps = 8;
    for (int i = 0; i <= kSteps; ++i) {
        const float t = static_cast<float>(i) / kSteps;
        // The clamp to 0 matters at the tip: in floats the sine of PI can come out a hair below
        // zero, and pow of a negative number with the exponent 0.8 is not a number. Halfway up, t
        // = 0.5 gives the widest corner, (0.5, 0); t = 0.25 gives about (0.38, -0.25).
        outline.push_back({0.5f * std::pow(std::max(0.0f, std::sin(Mathf::PI * t)), 0.8f), t - 0.5f});
    }
    for (int i = kSteps - 1; i > 0; --i) {
        const float t = static_cast<float>(i) / kSteps;
        outline.push_back({-0.5f * std::pow(std::max(0.0f, std::sin(Mathf::PI * t)), 0.8f), t - 0.5f});
    }
    return outline;
}

// ---- Hats: the origin is the middle of the underside ---------------------------

Recipe Hat(int number) {
    // Each case adds the parts of one hat, and the case number is the hat's place in the names
    // listed in Kinds. An unknown number leaves the recipe empty; ItemModel turns such numbers
    // away before a recipe is asked for. Parts are meant to overlap, and a trim is made slightly
    // larger than what it wraps so that its surface lies outside.
    Recipe r;
    switch (number) {
        case 0: {  // Crown
            r.Add(Form::Dome, Ruby, {0, 0.17f, 0}, {0.42f, 0.22f, 0.42f});
            r.Add(Form::Cylinder, Gold, {0, 0.09f, 0}, {0.5f, 0.18f, 0.5f});
            for (int i = 0; i < 5; ++i) {
                // Five points 72 degrees apart, the first at the front, since an angle of 0 gives
                // +Z. Each cone spans heights 0.17 to 0.35 and so is sunk 0.01 into the band,
                // whose top is at 0.18. The pearl, centred at 0.36, swallows the cone's tip.
                const float a = 2.0f * Mathf::PI * static_cast<float>(i) / 5.0f;
                const Vector3 at(0.215f * std::sin(a), 0.0f, 0.215f * std::cos(a));
                r.Add(Form::Cone, Gold, at + Vector3(0, 0.26f, 0), {0.13f, 0.18f, 0.13f});
                r.Add(Form::Sphere, Pearl, at + Vector3(0, 0.36f, 0), 0.06f);
            }
            // The band has a radius of 0.25, so gems centred at 0.255 are half buried and show
            // their outer half. The side pair swaps its x and z sizes, because there the thin
            // direction is along X.
            r.Add(Form::Gem, Ruby, {0, 0.09f, 0.255f}, {0.1f, 0.12f, 0.06f});
            r.Pair(Form::Gem, Sapphire, {0.255f, 0.09f, 0}, {0.06f, 0.1f, 0.09f});
            r.Add(Form::Gem, Emerald, {0, 0.09f, -0.255f}, {0.1f, 0.12f, 0.06f});
            break;
        }
        case 1:  // Top hat
            r.Add(Form::Cylinder, Black, {0, 0.02f, 0}, {0.68f, 0.04f, 0.68f});
            r.Add(Form::Cylinder, Black, {0, 0.27f, 0}, {0.42f, 0.46f, 0.42f});
            // The ribbon is 0.432 wide round a body of 0.42, so it stands out by 0.006 all round.
            // At equal widths the two surfaces would coincide and flicker.
            r.Add(Form::Cylinder, Red, {0, 0.095f, 0}, {0.432f, 0.09f, 0.432f});
            break;
        case 2:  // Cowboy hat
            r.Add(Form::Cylinder, Tan, {0, 0.025f, 0}, {0.8f, 0.035f, 0.64f});
            // A capsule is long along Y; the quarter turn about X lays it along Z, where it forms
            // the rolled edge on either side of the brim.
            r.Pair(Form::Capsule, Tan, {0.37f, 0.07f, 0}, {0.09f, 0.56f, 0.1f}, {90, 0, 0});
            r.Add(Form::Capsule, Tan, {0, 0.17f, -0.01f}, {0.36f, 0.32f, 0.42f});
            r.Add(Form::Sphere, Brown, {0, 0.31f, -0.01f}, {0.08f, 0.05f, 0.3f});
            r.Add(Form::Cylinder, DarkBrown, {0, 0.075f, -0.01f}, {0.375f, 0.06f, 0.435f});
            r.Add(Form::Slab, Gold, {0, 0.08f, 0.215f}, {0.09f, 0.09f, 0.03f});
            // Add leaves the outline empty, so the star is filled in here, before another part is
            // added, because back() means the latest one. The Slab call used for the wizard's star
            // does both in one step.
            r.parts.back().outline = Star(5, 0.45f);
            break;
        case 3:  // Beanie with a pompom
            r.Add(Form::Dome, Blue, {0, 0.23f, 0}, {0.5f, 0.34f, 0.5f});
            r.Add(Form::Cylinder, White, {0, 0.055f, 0}, {0.54f, 0.11f, 0.54f});
            r.Add(Form::Cylinder, Yellow, {0, 0.17f, 0}, {0.49f, 0.05f, 0.49f});
            r.Add(Form::Sphere, White, {0, 0.43f, 0}, 0.2f);
            break;
        case 4:  // Viking helmet
            r.Add(Form::Dome, Silver, {0, 0.18f, 0}, {0.56f, 0.34f, 0.56f});
            r.Add(Form::Cylinder, Copper, {0, 0.035f, 0}, {0.58f, 0.07f, 0.58f});
            r.Add(Form::Cube, Copper, {0, 0.26f, 0.0f}, {0.06f, 0.03f, 0.56f}, {0, 0, 0});
            r.Add(Form::Cube, Copper, {0, 0.02f, 0.29f}, {0.06f, 0.16f, 0.03f});
            // Turned by -55 about Z, the horn's tip points outwards and up, along (0.82, 0.57).
            // Its wide end falls near (0.20, 0.20), inside the dome, so no gap shows where it
            // leaves the helmet.
            r.Pair(Form::Cone, Cream, {0.34f, 0.3f, 0}, {0.13f, 0.34f, 0.13f}, {0, 0, -55});
            r.Pair(Form::Cylinder, Copper, {0.25f, 0.17f, 0}, {0.15f, 0.05f, 0.15f}, {0, 0, -55});
            break;
        case 5:  // Chef hat
            r.Add(Form::Cylinder, White, {0, 0.1f, 0}, {0.42f, 0.2f, 0.42f});
            r.Add(Form::Sphere, White, {0, 0.34f, 0}, {0.54f, 0.3f, 0.54f});
            for (int i = 0; i < 5; ++i) {
                // The lumps reach 0.18 + 0.135 = 0.315 from the middle, past the 0.27 of the big
                // sphere, so the outline billows instead of staying round.
                const float a = 2.0f * Mathf::PI * static_cast<float>(i) / 5.0f + 0.3f;
                r.Add(Form::Sphere, White, {0.18f * std::sin(a), 0.38f, 0.18f * std::cos(a)}, 0.27f);
            }
            r.Add(Form::Sphere, White, {0, 0.47f, 0}, 0.3f);
            r.Add(Form::Torus, Cream, {0, 0.2f, 0}, {0.44f, 0.05f, 0.44f});
            break;
        case 6:  // Party cone
            r.Add(Form::Cone, HotPink, {0, 0.3f, 0}, {0.4f, 0.6f, 0.4f});
            // Each ring is a little wider than the cone is at its height. The cone narrows from
            // 0.4 at the foot to 0 at 0.6, so it is 0.3 wide at y = 0.15 and 0.18 at y = 0.33,
            // against rings of 0.32 and 0.19. Changing the cone's size means working the rings out
            // again, or they sink in or float.
            r.Add(Form::Torus, Yellow, {0, 0.15f, 0}, {0.32f, 0.06f, 0.32f});
            r.Add(Form::Torus, Glow, {0, 0.33f, 0}, {0.19f, 0.04f, 0.19f});
            r.Add(Form::Sphere, Yellow, {0, 0.62f, 0}, 0.14f);
            r.Add(Form::Torus, Yellow, {0, 0.02f, 0}, {0.42f, 0.05f, 0.42f});
            break;
        case 7:  // Propeller cap
            r.Add(Form::Dome, Green, {0, 0.14f, 0}, {0.52f, 0.28f, 0.52f});
            r.Add(Form::Cylinder, Green, {0, 0.02f, 0.2f}, {0.44f, 0.03f, 0.34f});
            r.Add(Form::Cylinder, Yellow, {0, 0.14f, 0}, {0.525f, 0.04f, 0.525f});
            r.Add(Form::Cylinder, Silver, {0, 0.32f, 0}, {0.035f, 0.1f, 0.035f});
            r.Add(Form::Sphere, Yellow, {0, 0.37f, 0}, 0.07f);
            // The blades are mirrored by hand, with x and the Z turn negated, because Pair would
            // give both the same paint.
            r.Add(Form::Sphere, Red, {0.17f, 0.37f, 0}, {0.3f, 0.025f, 0.1f}, {0, 0, 6});
            r.Add(Form::Sphere, Blue, {-0.17f, 0.37f, 0}, {0.3f, 0.025f, 0.1f}, {0, 0, -6});
            break;
        case 8:  // Wizard hat
            r.Add(Form::Cylinder, Purple, {0, 0.02f, 0}, {0.74f, 0.035f, 0.74f});
            r.Add(Form::Cone, Purple, {0, 0.27f, -0.01f}, {0.42f, 0.5f, 0.42f});
            // The small cone leans back by 40 degrees from the top of the large one, which gives
            // the hat its bent tip.
            r.Add(Form::Cone, Purple, {0, 0.54f, -0.08f}, {0.17f, 0.24f, 0.17f}, {-40, 0, 0});
            r.Add(Form::Cylinder, Gold, {0, 0.065f, 0}, {0.4f, 0.06f, 0.4f});
            // The cone's side slopes by about 23 degrees (0.21 across over 0.5 up), so the star is
            // tilted by -22 to lie along it. At y = 0.24 the surface is at about z = 0.108, and
            // the star at 0.125 stays just in front.
            r.Slab(Gold, Star(5, 0.45f), 0.03f, {0, 0.24f, 0.125f}, {-22, 0, 0}, Vector2(0.15f));
            r.Add(Form::Gem, Gold, {0.09f, 0.36f, 0.07f}, 0.05f);
            r.Add(Form::Gem, Gold, {-0.1f, 0.15f, 0.15f}, 0.05f);
            break;
        case 9:  // Halo
            r.Add(Form::Torus, Halo, {0, 0.2f, -0.02f}, {0.5f, 0.12f, 0.5f}, {-18, 0, 0});
            r.Add(Form::Gem, Shine, {0.3f, 0.27f, 0}, 0.06f);
            r.Add(Form::Gem, Shine, {-0.26f, 0.14f, 0.1f}, 0.05f);
            r.Add(Form::Gem, Shine, {0.05f, 0.3f, 0.26f}, 0.045f);
            break;
        default:
            break;
    }
    return r;
}

// ---- Wings: one wing reaching along +X from its pivot, mirrored for the other ----

constexpr float kShoulder = 0.08f;  // each wing's pivot, either side of the middle

Recipe Wing(int number) {
    // Coordinates are measured from the wing's pivot, with +X pointing away from the body. One
    // recipe serves both sides: BakeModel bakes it once as it stands and once mirrored, so a
    // change here alters both wings. As with hats, the case number is the place in the names of
    // Kinds, and an unknown number gives an empty recipe.
    Recipe r;
    switch (number) {
        case 0: {  // Angel: a fan of feathers under an arm
            const Vector2 tip(0.4f, 0.26f);
            const float angles[] = {28.0f, 5.0f, -20.0f, -45.0f, -70.0f};
            const float lengths[] = {0.62f, 0.58f, 0.5f, 0.42f, 0.34f};
            for (int i = 0; i < 5; ++i) {
                // The feathers start at five places along the arm, from its tip back to a fifth of
                // the way out: i = 0 gives (0.4, 0.26), i = 4 gives (0.08, 0.052). The angles here
                // are measured from +X, so the fan opens from 28 degrees above the horizontal to
                // 70 below it.
                const Vector2 root = tip * (1.0f - 0.2f * static_cast<float>(i));
                const float a = angles[i] * Mathf::Deg2Rad;
                // Each feather lies 0.004 further along Z than the one before, so overlapping
                // feathers are not at the same depth.
                r.Rod(Form::Sphere, i % 2 == 0 ? White : Cream, root, root + lengths[i] * Vector2(std::cos(a), std::sin(a)),
                      0.15f, 0.04f, 0.004f * static_cast<float>(i));
            }
            // The arm is 0.08 deep against the feathers' 0.04, so it covers their roots.
            r.Rod(Form::Capsule, White, {0.0f, 0.0f}, tip, 0.13f, 0.08f, -0.01f);
            r.Add(Form::Sphere, Pearl, {0.22f, 0.12f, -0.02f}, {0.34f, 0.16f, 0.05f}, {0, 0, 35});
            break;
        }
        case 1: {  // Bat: a scalloped membrane on dark finger bones
            // The elbow and the four finger ends below repeat corners of this outline. Moving a
            // corner means moving its bone as well, or the bone ends short of the membrane's tip
            // or sticks out past it.
            const std::vector<Vector2> outline = {{0.0f, 0.1f},    {0.2f, 0.26f},  {0.42f, 0.33f}, {0.7f, 0.28f},
                                                  {0.58f, 0.1f},   {0.62f, -0.12f}, {0.47f, -0.02f}, {0.42f, -0.24f},
                                                  {0.29f, -0.08f}, {0.2f, -0.26f},  {0.1f, -0.06f},  {0.0f, -0.06f}};
            r.Slab(Membrane, outline, 0.025f);
            const Vector2 elbow(0.42f, 0.33f);
            r.Rod(Form::Capsule, DarkPurple, {0.0f, 0.1f}, elbow, 0.05f, 0.05f);
            // The bones are 0.04 deep and the membrane 0.025, both centred on z = 0, so the bones
            // stand out on both faces.
            for (Vector2 finger : {Vector2(0.7f, 0.28f), Vector2(0.62f, -0.12f), Vector2(0.42f, -0.24f), Vector2(0.2f, -0.26f)})
                r.Rod(Form::Capsule, DarkPurple, elbow, finger, 0.035f, 0.04f);
            r.Add(Form::Cone, DarkPurple, {0.43f, 0.39f, 0}, {0.05f, 0.1f, 0.05f}, {0, 0, 15});
            break;
        }
        case 2:  // Butterfly: two rounded lobes with black rims and white spots
            r.Add(Form::Sphere, Black, {0.22f, 0.2f, 0}, {0.58f, 0.42f, 0.02f}, {0, 0, -35});
            // The coloured lobe is smaller than the black one but twice as deep, so it breaks
            // through on both faces and leaves the black showing as a rim. The spots, 0.05 deep,
            // stand out in turn from the colour.
            r.Add(Form::Sphere, Orange, {0.215f, 0.195f, 0}, {0.5f, 0.35f, 0.04f}, {0, 0, -35});
            r.Add(Form::Sphere, Black, {0.15f, -0.12f, 0}, {0.4f, 0.3f, 0.02f}, {0, 0, 40});
            r.Add(Form::Sphere, Yellow, {0.145f, -0.115f, 0}, {0.33f, 0.23f, 0.04f}, {0, 0, 40});
            for (Vector3 spot : {Vector3(0.42f, 0.36f, 0), Vector3(0.34f, 0.41f, 0), Vector3(0.46f, 0.27f, 0),
                                 Vector3(0.27f, -0.25f, 0), Vector3(0.32f, -0.19f, 0)})
                r.Add(Form::Sphere, White, spot, {0.045f, 0.045f, 0.05f});
            r.Rod(Form::Capsule, Black, {0.0f, 0.02f}, {0.36f, 0.3f}, 0.02f, 0.05f);
            break;
        case 3: {  // Dragon: tall, spiky, red membrane on golden bones, a claw on top
            // As with the bat, the corner (0.34, 0.6) and the ends of the four fingers are shared
            // with the bones added below and must move together with them.
            const std::vector<Vector2> outline = {{0.0f, 0.12f},  {0.18f, 0.42f},  {0.34f, 0.6f},  {0.74f, 0.42f},
                                                  {0.54f, 0.24f}, {0.7f, 0.0f},    {0.44f, 0.04f}, {0.52f, -0.24f},
                                                  {0.29f, -0.06f}, {0.27f, -0.32f}, {0.12f, -0.08f}, {0.0f, -0.06f}};
            r.Slab(DragonRed, outline, 0.03f);
            const Vector2 top(0.34f, 0.6f);
            r.Rod(Form::Capsule, Bone, {0.0f, 0.12f}, top, 0.06f, 0.06f);
            for (Vector2 finger : {Vector2(0.74f, 0.42f), Vector2(0.7f, 0.0f), Vector2(0.52f, -0.24f), Vector2(0.27f, -0.32f)})
                r.Rod(Form::Capsule, Bone, top, finger, 0.035f, 0.045f);
            r.Add(Form::Cone, Cream, {0.34f, 0.68f, 0}, {0.06f, 0.14f, 0.06f}, {0, 0, 20});
            break;
        }
        case 4:  // Bee: two small pale ovals with dark veins
            r.Add(Form::Sphere, BeeWing, {0.21f, 0.15f, 0}, {0.46f, 0.22f, 0.025f}, {0, 0, -30});
            r.Add(Form::Sphere, BeeWing, {0.15f, -0.04f, 0}, {0.3f, 0.15f, 0.025f}, {0, 0, 12});
            r.Rod(Form::Capsule, DarkGrey, {0.02f, 0.03f}, {0.4f, 0.26f}, 0.018f, 0.035f);
            r.Rod(Form::Capsule, DarkGrey, {0.02f, 0.0f}, {0.27f, -0.06f}, 0.015f, 0.035f);
            r.Rod(Form::Capsule, DarkGrey, {0.2f, 0.14f}, {0.32f, 0.08f}, 0.012f, 0.035f);
            r.Add(Form::Sphere, Yellow, {0.02f, 0.02f, 0}, 0.08f);
            break;
        case 5:  // Fairy: long see-through petals, sparkles at the tips
            r.Add(Form::Sphere, FairyPink, {0.22f, 0.24f, 0}, {0.18f, 0.58f, 0.02f}, {0, 0, -48});
            r.Add(Form::Sphere, FairyViolet, {0.17f, -0.08f, 0}, {0.13f, 0.36f, 0.02f}, {0, 0, -125});
            // The sparkles sit where the petals end. The upper petal, 0.58 long and turned by -48
            // degrees, ends near (0.44, 0.43), and the lower one near (0.32, -0.18). They have to
            // be moved when a petal is lengthened or turned.
            r.Add(Form::Gem, Shine, {0.45f, 0.44f, 0}, 0.06f);
            r.Add(Form::Gem, Shine, {0.32f, -0.2f, 0}, 0.05f);
            r.Add(Form::Gem, Shine, {0.3f, 0.18f, 0.02f}, 0.035f);
            break;
        case 6: {  // Mechanical: a geared arm with a fan of metal blades, glowing tips
            // The quarter turn about X makes the disc face along Z, flat with the wing, like the
            // one at the arm's far end.
            r.Add(Form::Cylinder, Copper, {0.04f, 0.04f, 0}, {0.17f, 0.06f, 0.17f}, {90, 0, 0});
            r.Rod(Form::Cube, DarkGrey, {0.02f, 0.04f}, {0.5f, 0.3f}, 0.06f, 0.05f);
            for (int i = 0; i < 4; ++i) {
                const float t = 0.25f + 0.25f * static_cast<float>(i);
                // The blades hang from points a quarter, a half, three quarters and all of the way
                // along the arm; (0.48, 0.26) is the arm's end minus its start. Each blade is 0.05
                // shorter than the one before and swings 14 degrees further back. The last one,
                // 0.27 long at -102 degrees, runs from (0.5, 0.3) to about (0.44, 0.04).
                const Vector2 root = Vector2(0.02f, 0.04f) + t * Vector2(0.48f, 0.26f);
                const float a = (-60.0f - 14.0f * static_cast<float>(i)) * Mathf::Deg2Rad;
                const Vector2 end = root + (0.42f - 0.05f * static_cast<float>(i)) * Vector2(std::cos(a), std::sin(a));
                r.Rod(Form::Cube, Silver, root, end, 0.085f, 0.025f);
                r.Add(Form::Cube, Glow, {end.x, end.y, 0}, {0.06f, 0.06f, 0.035f});
            }
            r.Add(Form::Cylinder, Copper, {0.5f, 0.3f, 0}, {0.08f, 0.07f, 0.08f}, {90, 0, 0});
            break;
        }
        case 7: {  // Leaf: three pointed leaves with veins
            const float angles[] = {-35.0f, -70.0f, -105.0f};
            const float lengths[] = {0.55f, 0.5f, 0.4f};
            const int paints[] = {Leaf, LeafLight, Leaf};
            for (int i = 0; i < 3; ++i) {
                // Turned by angles[i] about Z, the leaf's +Y points along (sin -a, cos a).
                const float a = -angles[i] * Mathf::Deg2Rad;
                // A slab is placed by its middle, so the leaf is moved out by half its length to
                // bring its base to the pivot. The first leaf, 0.55 long at -35 degrees, is
                // centred at about (0.16, 0.23).
                const Vector2 centre = 0.5f * lengths[i] * Vector2(std::sin(a), std::cos(a));
                r.Slab(paints[i], LeafOutline(), 0.025f, {centre.x, centre.y, 0.005f * static_cast<float>(i)}, {0, 0, angles[i]},
                       {0.22f, lengths[i]});
                // The vein follows the leaf's middle line at nine tenths of its length and is 0.04
                // deep against 0.025, so it shows on both faces.
                r.Add(Form::Cube, LeafDark, {centre.x, centre.y, 0.005f * static_cast<float>(i)}, {0.018f, lengths[i] * 0.9f, 0.04f},
                      {0, 0, angles[i]});
            }
            r.Add(Form::Sphere, LeafDark, {0.02f, 0.0f, 0}, 0.07f);
            break;
        }
        case 8: {  // Fire: tongues of flame with bright cores
            const float angles[] = {25.0f, 55.0f, 85.0f, 115.0f};
            const float lengths[] = {0.6f, 0.55f, 0.45f, 0.33f};
            for (int i = 0; i < 4; ++i) {
                const float a = angles[i] * Mathf::Deg2Rad;
                // The angles here and in the ice wing are measured from +Y towards +X, unlike the
                // angel's: 25 degrees is nearly upright, and 115 points slightly downwards.
                const Vector2 dir(std::sin(a), std::cos(a));
                const Vector2 base = dir * 0.04f;
                r.Rod(Form::Cone, Flame, base, base + dir * lengths[i], 0.2f, 0.06f);
                // The core is half as wide as the flame and 0.62 of its length, but deeper, 0.075
                // against 0.06, so it comes through the flame's faces. For the first tongue it is
                // 0.372 long inside a flame of 0.6.
                r.Rod(Form::Cone, FlameCore, base, base + dir * lengths[i] * 0.62f, 0.1f, 0.075f);
            }
            break;
        }
        case 9: {  // Ice: faceted crystal shards
            const float angles[] = {30.0f, 62.0f, 95.0f, 125.0f};
            const float lengths[] = {0.6f, 0.5f, 0.4f, 0.26f};
            for (int i = 0; i < 4; ++i) {
                const float a = angles[i] * Mathf::Deg2Rad;
                const Vector2 dir(std::sin(a), std::cos(a));
                // Both ends are pushed out by the same 0.02, so a shard keeps the length given in
                // the table while starting clear of the pivot.
                r.Rod(Form::Gem, i % 2 == 0 ? Ice : White, dir * 0.02f, dir * (0.02f + lengths[i]), 0.14f, 0.1f);
            }
            r.Rod(Form::Gem, White, {0.05f, 0.05f}, {0.3f, 0.48f}, 0.07f, 0.06f);
            r.Rod(Form::Gem, Ice, {0.05f, -0.02f}, {0.42f, -0.12f}, 0.07f, 0.06f);
            break;
        }
        default:
            break;
    }
    return r;
}

// ---- Pets: the origin is between the feet, the face looks along +Z -------------

Recipe Pet(int number) {
    // The feet rest on y = 0, the level of the pet's own origin, so a body that is made taller or
    // lower has to keep its lowest parts there. The case number is the place in the names of
    // Kinds, and an unknown number gives an empty recipe. Most pets end with Eyes; the panda and
    // the ghost build their own.
    Recipe r;
    switch (number) {
        case 0:  // Puppy
            r.Add(Form::Sphere, Tan, {0, 0.17f, -0.02f}, {0.32f, 0.26f, 0.4f});
            r.Add(Form::Sphere, Brown, {0.07f, 0.24f, -0.06f}, {0.16f, 0.12f, 0.2f});
            // Legs 0.1 high centred at 0.05 stand exactly on the ground. Front and back legs are
            // two pairs that differ in z.
            r.Pair(Form::Cylinder, Tan, {0.1f, 0.05f, 0.12f}, {0.08f, 0.1f, 0.08f});
            r.Pair(Form::Cylinder, Tan, {0.1f, 0.05f, -0.12f}, {0.08f, 0.1f, 0.08f});
            r.Add(Form::Sphere, Tan, {0, 0.38f, 0.13f}, {0.32f, 0.28f, 0.28f});
            r.Pair(Form::Sphere, Brown, {0.17f, 0.36f, 0.11f}, {0.09f, 0.22f, 0.07f}, {0, 0, 18});
            r.Add(Form::Sphere, Cream, {0, 0.33f, 0.26f}, {0.16f, 0.11f, 0.11f});
            r.Add(Form::Sphere, Pupil, {0, 0.365f, 0.315f}, {0.065f, 0.05f, 0.04f});
            r.Add(Form::Capsule, Brown, {0, 0.27f, -0.22f}, {0.05f, 0.17f, 0.05f}, {-40, 0, 0});
            r.Eyes(0.075f, 0.42f, 0.25f, 0.055f);
            break;
        case 1:  // Kitten
            r.Add(Form::Sphere, Lavender, {0, 0.15f, -0.03f}, {0.28f, 0.24f, 0.36f});
            r.Pair(Form::Cylinder, Lavender, {0.08f, 0.05f, 0.1f}, {0.07f, 0.1f, 0.07f});
            r.Pair(Form::Cylinder, Lavender, {0.08f, 0.05f, -0.12f}, {0.07f, 0.1f, 0.07f});
            r.Add(Form::Sphere, Lavender, {0, 0.36f, 0.11f}, {0.32f, 0.27f, 0.27f});
            r.Pair(Form::Cone, Lavender, {0.1f, 0.52f, 0.1f}, {0.12f, 0.15f, 0.08f}, {0, 0, -15});
            // The pink inner ear is smaller than the ear and placed 0.025 further forward, so its
            // front comes out at 0.145, just past the ear's 0.14. The bunny's ears are layered in
            // the same way.
            r.Pair(Form::Cone, Pink, {0.1f, 0.51f, 0.125f}, {0.07f, 0.1f, 0.04f}, {0, 0, -15});
            r.Add(Form::Sphere, White, {0, 0.31f, 0.225f}, {0.14f, 0.08f, 0.07f});
            r.Add(Form::Sphere, Pink, {0, 0.34f, 0.255f}, {0.045f, 0.03f, 0.03f});
            r.Pair(Form::Cube, White, {0.12f, 0.32f, 0.2f}, {0.12f, 0.008f, 0.008f}, {0, 0, 10});
            r.Add(Form::Capsule, Lavender, {0, 0.3f, -0.22f}, {0.05f, 0.32f, 0.05f}, {-25, 0, 0});
            r.Eyes(0.075f, 0.39f, 0.215f, 0.06f);
            break;
        case 2:  // Chick
            r.Add(Form::Sphere, Yellow, {0, 0.19f, 0}, {0.38f, 0.36f, 0.36f});
            r.Add(Form::Sphere, Yellow, {0, 0.38f, 0.04f}, {0.27f, 0.25f, 0.25f});
            r.Add(Form::Cone, Yellow, {0.0f, 0.53f, 0.03f}, {0.05f, 0.1f, 0.05f}, {0, 0, 15});
            r.Add(Form::Cone, Yellow, {0.03f, 0.52f, 0.03f}, {0.04f, 0.08f, 0.04f}, {0, 0, -35});
            // A turn of 90 degrees about X points a cone along +Z, the way the face looks. The
            // penguin's beak and the fox's muzzle use the same turn.
            r.Add(Form::Cone, Orange, {0, 0.365f, 0.185f}, {0.09f, 0.1f, 0.06f}, {90, 0, 0});
            r.Pair(Form::Sphere, Gold, {0.19f, 0.21f, 0}, {0.07f, 0.17f, 0.2f}, {0, 0, 20});
            r.Pair(Form::Cube, Orange, {0.07f, 0.015f, 0.05f}, {0.08f, 0.03f, 0.11f});
            r.Pair(Form::Sphere, Blush, {0.1f, 0.355f, 0.14f}, {0.05f, 0.03f, 0.02f});
            r.Eyes(0.065f, 0.41f, 0.15f, 0.05f);
            break;
        case 3:  // Bunny
            r.Add(Form::Sphere, White, {0, 0.16f, -0.02f}, {0.32f, 0.3f, 0.36f});
            r.Add(Form::Sphere, White, {0, 0.37f, 0.09f}, {0.28f, 0.26f, 0.26f});
            r.Pair(Form::Capsule, White, {0.065f, 0.6f, 0.05f}, {0.085f, 0.32f, 0.05f}, {0, 0, -8});
            r.Pair(Form::Capsule, Pink, {0.065f, 0.6f, 0.07f}, {0.045f, 0.24f, 0.03f}, {0, 0, -8});
            r.Add(Form::Sphere, Pink, {0, 0.355f, 0.22f}, {0.05f, 0.035f, 0.03f});
            r.Pair(Form::Sphere, Blush, {0.09f, 0.33f, 0.19f}, {0.05f, 0.03f, 0.02f});
            r.Add(Form::Sphere, White, {0, 0.18f, -0.2f}, 0.12f);
            r.Pair(Form::Sphere, White, {0.08f, 0.03f, 0.06f}, {0.09f, 0.06f, 0.15f});
            r.Eyes(0.07f, 0.4f, 0.2f, 0.05f);
            break;
        case 4:  // Piglet
            r.Add(Form::Sphere, Pink, {0, 0.19f, -0.03f}, {0.4f, 0.32f, 0.44f});
            r.Add(Form::Sphere, Pink, {0, 0.3f, 0.13f}, {0.3f, 0.28f, 0.26f});
            r.Add(Form::Cylinder, HotPink, {0, 0.285f, 0.265f}, {0.13f, 0.05f, 0.1f}, {90, 0, 0});
            // The snout's flat front is at 0.265 + 0.025 = 0.29, so nostrils centred at 0.292
            // stand half out of it.
            r.Pair(Form::Sphere, Pupil, {0.025f, 0.285f, 0.292f}, 0.025f);
            r.Pair(Form::Cone, HotPink, {0.1f, 0.45f, 0.12f}, {0.1f, 0.11f, 0.05f}, {30, 0, -20});
            r.Pair(Form::Cylinder, HotPink, {0.11f, 0.04f, 0.12f}, {0.08f, 0.08f, 0.08f});
            r.Pair(Form::Cylinder, HotPink, {0.11f, 0.04f, -0.15f}, {0.08f, 0.08f, 0.08f});
            r.Add(Form::Torus, HotPink, {0, 0.25f, -0.26f}, {0.08f, 0.016f, 0.08f}, {90, 0, 0});
            r.Eyes(0.08f, 0.36f, 0.235f, 0.045f);
            break;
        case 5:  // Frog
            r.Add(Form::Sphere, Green, {0, 0.14f, 0}, {0.46f, 0.26f, 0.4f});
            r.Add(Form::Sphere, Lime, {0, 0.12f, 0.07f}, {0.34f, 0.18f, 0.3f});
            r.Pair(Form::Sphere, Green, {0.11f, 0.28f, 0.08f}, 0.15f);
            // The eye is built up in layers towards the front: a green bulge, this white ball
            // reaching z = 0.175, and the pupil from Eyes reaching 0.19.
            r.Pair(Form::Sphere, White, {0.11f, 0.295f, 0.12f}, 0.11f);
            r.Add(Form::Capsule, DarkGreen, {0, 0.17f, 0.2f}, {0.02f, 0.22f, 0.02f}, {0, 0, 90});
            r.Pair(Form::Sphere, Green, {0.2f, 0.07f, -0.06f}, {0.14f, 0.1f, 0.24f});
            r.Pair(Form::Sphere, Lime, {0.12f, 0.02f, 0.16f}, {0.1f, 0.035f, 0.08f});
            r.Pair(Form::Sphere, Blush, {0.16f, 0.18f, 0.15f}, {0.05f, 0.03f, 0.02f});
            r.Eyes(0.11f, 0.3f, 0.16f, 0.06f);
            break;
        case 6:  // Penguin
            r.Add(Form::Sphere, Black, {0, 0.25f, 0}, {0.34f, 0.48f, 0.32f});
            // The white belly is narrower than the black body but shifted forward. In front it
            // reaches z = 0.18 against the body's 0.16, so it shows there, while at the back it
            // ends at -0.08, well inside.
            r.Add(Form::Sphere, White, {0, 0.22f, 0.05f}, {0.26f, 0.36f, 0.26f});
            r.Add(Form::Sphere, White, {0, 0.39f, 0.085f}, {0.21f, 0.14f, 0.18f});
            r.Add(Form::Cone, Orange, {0, 0.365f, 0.19f}, {0.07f, 0.08f, 0.05f}, {90, 0, 0});
            r.Pair(Form::Sphere, Black, {0.18f, 0.25f, 0}, {0.06f, 0.26f, 0.12f}, {0, 0, 18});
            r.Pair(Form::Sphere, Orange, {0.07f, 0.015f, 0.07f}, {0.1f, 0.03f, 0.13f});
            r.Pair(Form::Sphere, Blush, {0.085f, 0.355f, 0.155f}, {0.04f, 0.025f, 0.02f});
            r.Eyes(0.055f, 0.415f, 0.155f, 0.042f);
            break;
        case 7:  // Panda
            r.Add(Form::Sphere, White, {0, 0.17f, -0.02f}, {0.36f, 0.3f, 0.36f});
            r.Pair(Form::Sphere, Black, {0.1f, 0.05f, 0.08f}, {0.11f, 0.1f, 0.12f});
            r.Pair(Form::Sphere, Black, {0.1f, 0.05f, -0.11f}, {0.11f, 0.1f, 0.12f});
            r.Pair(Form::Sphere, Black, {0.16f, 0.22f, 0.06f}, {0.09f, 0.17f, 0.1f}, {0, 0, 30});
            r.Add(Form::Sphere, White, {0, 0.41f, 0.06f}, {0.34f, 0.29f, 0.29f});
            r.Pair(Form::Sphere, Black, {0.125f, 0.54f, 0.04f}, {0.11f, 0.11f, 0.06f});
            r.Pair(Form::Sphere, Black, {0.07f, 0.415f, 0.18f}, {0.09f, 0.115f, 0.05f}, {0, 0, -30});
            r.Add(Form::Sphere, Pupil, {0, 0.37f, 0.21f}, {0.055f, 0.035f, 0.03f});
            // A dark pupil would hardly show on the black patch, so a white ball goes between
            // them. The pupil's front, at 0.2275, lies just past the white's, at 0.22.
            r.Pair(Form::Sphere, White, {0.07f, 0.42f, 0.2f}, 0.04f);
            r.Pair(Form::Sphere, Pupil, {0.07f, 0.42f, 0.215f}, 0.025f);
            break;
        case 8:  // Fox
            r.Add(Form::Sphere, Orange, {0, 0.16f, -0.02f}, {0.28f, 0.24f, 0.38f});
            r.Add(Form::Sphere, White, {0, 0.2f, 0.1f}, {0.18f, 0.18f, 0.14f});
            r.Pair(Form::Cylinder, Black, {0.08f, 0.05f, 0.1f}, {0.06f, 0.1f, 0.06f});
            r.Pair(Form::Cylinder, Black, {0.08f, 0.05f, -0.12f}, {0.06f, 0.1f, 0.06f});
            r.Add(Form::Sphere, Orange, {0, 0.36f, 0.1f}, {0.3f, 0.25f, 0.25f});
            // The muzzle is 0.15 long and centred at z = 0.25, so it ends at 0.325, where the nose
            // is placed.
            r.Add(Form::Cone, White, {0, 0.33f, 0.25f}, {0.14f, 0.15f, 0.1f}, {90, 0, 0});
            r.Add(Form::Sphere, Pupil, {0, 0.335f, 0.325f}, 0.04f);
            r.Pair(Form::Cone, Orange, {0.1f, 0.53f, 0.08f}, {0.13f, 0.2f, 0.06f}, {0, 0, -12});
            // The black cone sits on the axis of the orange ear, near its tip, and is a little
            // deeper, 0.065 against 0.06, so it caps the ear instead of vanishing into it. It
            // needs the same turn of -12 degrees.
            r.Pair(Form::Cone, Black, {0.113f, 0.6f, 0.08f}, {0.06f, 0.08f, 0.065f}, {0, 0, -12});
            r.Add(Form::Sphere, Orange, {0, 0.25f, -0.28f}, {0.17f, 0.17f, 0.36f}, {-35, 0, 0});
            r.Add(Form::Sphere, White, {0, 0.35f, -0.41f}, 0.12f);
            r.Eyes(0.07f, 0.39f, 0.205f, 0.045f);
            break;
        case 9:  // Dinosaur
            r.Add(Form::Sphere, Green, {0, 0.2f, -0.04f}, {0.3f, 0.3f, 0.38f});
            r.Add(Form::Sphere, Lime, {0, 0.19f, 0.06f}, {0.22f, 0.24f, 0.22f});
            r.Add(Form::Sphere, Green, {0, 0.42f, 0.1f}, {0.28f, 0.24f, 0.3f});
            r.Add(Form::Sphere, Green, {0, 0.38f, 0.2f}, {0.22f, 0.14f, 0.16f});
            // The spikes run from the head to the tail, each leaning back 20 degrees further than
            // the one before, from -15 to -75, to follow the curve of the back.
            r.Add(Form::Cone, Orange, {0, 0.55f, 0.04f}, {0.08f, 0.1f, 0.08f}, {-15, 0, 0});
            r.Add(Form::Cone, Orange, {0, 0.43f, -0.12f}, {0.09f, 0.11f, 0.09f}, {-35, 0, 0});
            r.Add(Form::Cone, Orange, {0, 0.33f, -0.22f}, {0.08f, 0.1f, 0.08f}, {-55, 0, 0});
            r.Add(Form::Cone, Orange, {0, 0.22f, -0.34f}, {0.06f, 0.08f, 0.06f}, {-75, 0, 0});
            r.Add(Form::Cone, Green, {0, 0.15f, -0.3f}, {0.16f, 0.3f, 0.12f}, {-105, 0, 0});
            r.Pair(Form::Cylinder, Green, {0.1f, 0.05f, -0.02f}, {0.1f, 0.1f, 0.1f});
            r.Pair(Form::Capsule, Green, {0.12f, 0.26f, 0.14f}, {0.045f, 0.09f, 0.045f}, {60, 0, 0});
            r.Eyes(0.08f, 0.47f, 0.2f, 0.045f);
            break;
        case 10:  // Octopus
            r.Add(Form::Sphere, Coral, {0, 0.33f, 0}, {0.4f, 0.38f, 0.38f});
            for (int i = 0; i < 6; ++i) {
                // The angle is used twice: in radians to place the arm on a circle, in degrees as
                // its turn about Y, so each arm points the way it stands from the middle. Starting
                // at 30 degrees puts arms at 30 and 330, with a gap between them below the face.
                const float a = 60.0f * static_cast<float>(i) + 30.0f;
                const float rad = a * Mathf::Deg2Rad;
                r.Add(Form::Capsule, Coral, {0.17f * std::sin(rad), 0.08f, 0.17f * std::cos(rad)},
                      {0.075f, 0.3f, 0.075f}, {70, a, 0});
            }
            r.Add(Form::Sphere, HotPink, {-0.1f, 0.47f, 0.05f}, {0.08f, 0.06f, 0.06f});
            r.Add(Form::Sphere, HotPink, {0.08f, 0.5f, -0.05f}, {0.06f, 0.05f, 0.05f});
            r.Pair(Form::Sphere, Blush, {0.13f, 0.27f, 0.15f}, {0.05f, 0.03f, 0.02f});
            r.Eyes(0.085f, 0.34f, 0.16f, 0.075f);
            break;
        case 11:  // Slime
            r.Add(Form::Sphere, Slime, {0, 0.15f, 0}, {0.48f, 0.3f, 0.44f});
            // The second ball has the same paint as the first and overlaps it, so the two read as
            // one drop with a raised top.
            r.Add(Form::Sphere, Slime, {0, 0.28f, 0}, {0.3f, 0.24f, 0.28f});
            r.Add(Form::Cone, Slime, {0, 0.42f, -0.02f}, {0.1f, 0.14f, 0.1f}, {-20, 0, 0});
            r.Pair(Form::Sphere, Slime, {0.21f, 0.03f, 0.06f}, {0.11f, 0.06f, 0.1f});
            r.Add(Form::Sphere, Shine, {-0.11f, 0.31f, 0.1f}, {0.07f, 0.045f, 0.03f}, {0, 0, 20});
            r.Add(Form::Sphere, Pupil, {0, 0.19f, 0.215f}, {0.08f, 0.025f, 0.02f});
            r.Eyes(0.08f, 0.25f, 0.2f, 0.06f);
            break;
        case 12:  // Robot
            r.Pair(Form::Cube, DarkGrey, {0.08f, 0.07f, 0}, {0.08f, 0.12f, 0.1f});
            r.Pair(Form::Cube, DarkGrey, {0.08f, 0.015f, 0.02f}, {0.11f, 0.03f, 0.15f});
            r.Add(Form::Cube, Silver, {0, 0.23f, 0}, {0.28f, 0.22f, 0.22f});
            // The body's front is at z = 0.11; the panel, centred at 0.112 and 0.01 deep, stands
            // out by 0.007. The head is layered alike: its front at 0.125, the visor's at 0.131
            // and the glowing eyes' at 0.137. Plates with equal fronts would flicker.
            r.Add(Form::Cube, Sapphire, {0, 0.23f, 0.112f}, {0.14f, 0.09f, 0.01f});
            r.Add(Form::Sphere, Red, {0.04f, 0.23f, 0.12f}, 0.03f);
            r.Pair(Form::Cylinder, DarkGrey, {0.17f, 0.22f, 0}, {0.06f, 0.2f, 0.06f});
            r.Add(Form::Cube, Silver, {0, 0.46f, 0}, {0.32f, 0.23f, 0.25f});
            r.Add(Form::Cube, Black, {0, 0.465f, 0.126f}, {0.24f, 0.09f, 0.01f});
            r.Pair(Form::Cube, Glow, {0.055f, 0.465f, 0.132f}, {0.06f, 0.045f, 0.01f});
            r.Add(Form::Cylinder, DarkGrey, {0, 0.61f, 0}, {0.02f, 0.09f, 0.02f});
            r.Add(Form::Sphere, Red, {0, 0.665f, 0}, 0.065f);
            r.Pair(Form::Cylinder, Copper, {0.17f, 0.46f, 0}, {0.07f, 0.04f, 0.07f}, {0, 0, -90});
            break;
        case 13:  // Ghost
            r.Add(Form::Capsule, GhostWhite, {0, 0.33f, 0}, {0.34f, 0.44f, 0.32f});
            for (int i = 0; i < 5; ++i) {
                // The angles run from -1.1 to 1.1 radians, about 63 degrees to either side of the
                // front, so the wavy hem is on the face's side and the back stays smooth.
                const float a = (static_cast<float>(i) - 2.0f) * 0.55f;
                r.Add(Form::Sphere, GhostWhite, {0.13f * std::sin(a), 0.12f, 0.1f * std::cos(a)}, 0.13f);
            }
            r.Pair(Form::Sphere, GhostWhite, {0.18f, 0.31f, 0.04f}, {0.08f, 0.13f, 0.08f}, {0, 0, 40});
            // Tall oval eyes, which Eyes cannot make since it takes a single size, so the catch
            // lights are added by hand on the next line.
            r.Pair(Form::Sphere, Pupil, {0.07f, 0.41f, 0.15f}, {0.06f, 0.09f, 0.04f});
            r.Pair(Form::Sphere, Shine, {0.08f, 0.43f, 0.168f}, 0.022f);
            r.Add(Form::Sphere, Pupil, {0, 0.31f, 0.16f}, {0.07f, 0.08f, 0.03f});
            r.Pair(Form::Sphere, Blush, {0.12f, 0.34f, 0.14f}, {0.05f, 0.03f, 0.02f});
            break;
        default:
            break;
    }
    return r;
}

// ---- Names ------------------------------------------------------------------

struct KindTable {
    ItemType type;
    // An item's number is its index in this list, and the list's length decides which numbers
    // exist. Each name must stand at the place of its case in Hat, Wing or Pet: "Halo" is entry 9
    // and case 9. A name added without a case would pass Known and then give an item with no
    // parts.
    std::vector<std::string_view> names;
    engine::PictureStyle style;
};

// The one table behind the names, the range checks and the pictures. It holds 10 hats, 10 wings
// and 14 pets and lives as long as the program, so pointers and string views into it stay valid.
const std::array<KindTable, 3>& Kinds() {
    // Hats and pets are shown from the front, a little to the side; wings from
    // behind, the way the player sees them on the runner.
    static const std::array<KindTable, 3> kinds = {{
        {ItemType::Hat,
         {"Crown", "Gentleman", "Cowboy", "Beanie", "Viking", "Chef", "Party", "Propeller", "Wizard", "Halo"},
         {.yaw = 200.0f, .pitch = 22.0f}},
        {ItemType::Wing,
         {"Angel", "Bat", "Butterfly", "Dragon", "Bee", "Fairy", "Mecha", "Leaf", "Fire", "Ice"},
         {.yaw = 12.0f, .pitch = 8.0f}},
        {ItemType::Pet,
         {"Puppy", "Kitten", "Chick", "Bunny", "Piglet", "Frog", "Penguin", "Panda", "Fox", "Dino", "Octopus",
          "Slime", "Robot", "Ghost"},
         {.yaw = 205.0f, .pitch = 14.0f}},
    }};
    return kinds;
}

// The halo is a flat ring: from the hats' low angle its picture would be a bar, so it is seen from above.
constexpr int kHalo = 9;
engine::PictureStyle PictureStyleOf(const KindTable& kind, int number) {
    // Works on a copy, so the halo's steeper pitch, 60 in place of 22, does not reach the other
    // hats; its yaw stays the hats' 200.
    engine::PictureStyle style = kind.style;
    if (kind.type == ItemType::Hat && number == kHalo) style.pitch = 60.0f;
    return style;
}

// Returns null for a type that has no row, for instance one cast from a number outside the enum,
// so callers check the result before using it.
const KindTable* KindOf(ItemType type) {
    for (const KindTable& k : Kinds())
        if (k.type == type) return &k;
    return nullptr;
}

// Tells whether an item exists and logs an error when it does not; `what` names the function that
// was asked. The null check comes first because the names are read through `kind`, and the sign
// check comes before the cast because a negative number would turn into a huge one. For hats, 0 to
// 9 pass and 10 fails.
bool Known(ItemType type, int number, const char* what) {
    const KindTable* kind = KindOf(type);
    if (kind && number >= 0 && static_cast<size_t>(number) < kind->names.size()) return true;
    engine::Log::Error("[ItemModels] {}: item {} of kind {} does not exist.", what, number,
                       static_cast<int32_t>(type));
    return false;
}

// ---- Baked models -----------------------------------------------------------

struct Piece {
    // Becomes the name of the child object that BuildItem creates for the piece.
    std::string name;
    // Where that child sits under the item's root. The mesh is laid out around this point, so
    // turning the child swings the piece about it.
    Vector3 pivot{0.0f};
    BakedMesh baked;
};

struct Model {
    std::vector<Piece> pieces;
};

// Lists the materials in the order of the baked paints, one per submesh, because the renderer
// pairs the two by index. They are the shared ones from PaintMaterial, so changing one on a worn
// item changes each item with that paint.
std::vector<std::shared_ptr<engine::Material>> Materials(const BakedMesh& baked) {
    std::vector<std::shared_ptr<engine::Material>> out;
    for (int paint : baked.paints) out.push_back(PaintMaterial(paint));
    return out;
}

// Runs the recipe for one item and bakes it into one or two pieces. It does not check the number
// itself: ItemModel has done so before its template can be built.
std::shared_ptr<const Model> BakeModel(ItemType type, int number) {
    const std::string name = std::string(ItemCatalog::Name(type)) + " " + std::string(ItemDisplayName(type, number));
    auto model = std::make_shared<Model>();
    switch (type) {
        case ItemType::Hat:
            model->pieces.push_back({"Hat", Vector3(0.0f), Bake(name, Hat(number).parts)});
            break;
        case ItemType::Wing: {
            // The recipe is made once and baked twice; the extra `true` mirrors the left wing. The
            // left piece has to come first, because BuildItem takes the pivots by position.
            const Recipe wing = Wing(number);
            model->pieces.push_back({"WingL", {-kShoulder, 0, 0}, Bake(name + " L", wing.parts, true)});
            model->pieces.push_back({"WingR", {kShoulder, 0, 0}, Bake(name + " R", wing.parts)});
            break;
        }
        case ItemType::Pet:
            model->pieces.push_back({"Body", Vector3(0.0f), Bake(name, Pet(number).parts)});
            break;
    }
    return model;
}

std::shared_ptr<const Model> ModelOf(ItemType type, int number) {
    // Keyed by type and number together, since each type counts its items from 0. Nothing is taken
    // out again, so a baked model is kept until the program ends.
    static std::map<std::pair<int32_t, int>, std::shared_ptr<const Model>> cache;
    // A first request creates an empty slot, which the next line fills. The reference stays valid
    // even if other entries are added meanwhile, as a std::map does not move its elements.
    auto& slot = cache[{static_cast<int32_t>(type), number}];
    if (!slot) slot = BakeModel(type, number);
    return slot;
}

// Puts a baked model under `root`: one child per piece at its pivot, then the component that
// animates the type. Objects built from the same item share their meshes and materials and have
// their own transforms, so each can move by itself.
void BuildItem(engine::GameObject& root, ItemType type, const Model& model) {
    std::vector<engine::Transform*> pivots;
    for (const Piece& piece : model.pieces) {
        engine::GameObject& go = Child(root, piece.name, piece.pivot);
        go.AddComponent<engine::MeshFilter>(piece.baked.mesh);
        go.AddComponent<engine::MeshRenderer>().SetSharedMaterials(Materials(piece.baked));
        pivots.push_back(&go.transform());
    }
    // Index 0 is the left wing and 1 the right, in the order BakeModel adds them. Hats match
    // neither branch and get no animation.
    if (type == ItemType::Wing && pivots.size() == 2) {
        auto& flap = root.AddComponent<WingFlap>();
        flap.leftWing = pivots[0];
        flap.rightWing = pivots[1];
    } else if (type == ItemType::Pet && !pivots.empty()) {
        root.AddComponent<PetStep>().body = pivots[0];
    }
}

}  // namespace

engine::Template ItemModel(ItemType type, int number) {
    // An unknown item gives an empty template and one logged error, so the lambda below works with
    // a type and number already known to be good.
    if (!Known(type, number, "ItemModel")) return {};
    const std::string name = std::string(ItemCatalog::Name(type)) + " " + std::string(ItemDisplayName(type, number));
    // Baked on the first build, so asking for templates (the pictures' at start-up) costs nothing headless.
    return engine::Template(name, [type, number](engine::GameObject& root) {
        BuildItem(root, type, *ModelOf(type, number));
    });
}

// The view points at a string literal, so it may be kept. For an unknown item it is empty and the
// error is logged. After Known has passed, KindOf cannot return null, so its result is used
// directly.
std::string_view ItemDisplayName(ItemType type, int number) {
    if (!Known(type, number, "ItemDisplayName")) return {};
    return KindOf(type)->names[static_cast<size_t>(number)];
}

std::string ItemPictureKey(ItemType type, int number) {
    // Repeats the range check of Known without its log line, so asking for the key of an item that
    // does not exist quietly gives an empty string.
    const KindTable* kind = KindOf(type);
    if (!kind || number < 0 || static_cast<size_t>(number) >= kind->names.size()) return {};
    // Built from the number and not from the display name, so renaming an item leaves its key as
    // it was. RequestItemPictures files the pictures under these keys, and whoever looks one up
    // has to build the key here too.
    return "Item " + std::string(ItemCatalog::Name(type)) + " " + std::to_string(number);
}

void RequestItemPictures(engine::Engine& engine) {
    engine::Pictures& pictures = engine::Pictures::Of(engine);
    // Asks for one picture per item, 34 in all. The numbers come from the table itself, so the
    // checks in ItemModel and ItemPictureKey pass for each. A new name in Kinds gets its picture
    // without a change here.
    for (const KindTable& kind : Kinds())
        for (int n = 0; n < static_cast<int>(kind.names.size()); ++n)
            pictures.Request(ItemPictureKey(kind.type, n), ItemModel(kind.type, n), PictureStyleOf(kind, n));
}

}  // namespace ovorun::content
