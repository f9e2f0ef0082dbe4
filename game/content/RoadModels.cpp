/*
 * Describes the coins, the DNA, the key, the hazards and the gate figures as lists of simple parts
 * and bakes each list into one mesh. A model function keeps its mesh in a static, so the baking is
 * done on the first call and later calls return a reference to the same mesh. The helpers only
 * prepare parts and outlines, and each part's paint number sorts it into body or detail.
 */
#include "game/content/RoadModels.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/math/Math.h"
#include "engine/render/Mesh.h"

namespace ovorun::content {

namespace {

using engine::Vector2;
using engine::Vector3;

// Degrees in one radian. Multiplying turns radians into degrees and dividing goes the other way:
// 45 / kDegrees is about 0.785.
constexpr float kDegrees = 180.0f / engine::Mathf::PI;

// Leaves the part's last field empty; SawModel fills in an outline of its own afterwards.
Part P(Form form, int paint, const Vector3& position, const Vector3& size,
       const Vector3& rotation = Vector3(0.0f)) {
    return {form, paint, position, size, rotation, {}};
}

BakedMesh Baked(const char* name, const std::vector<Part>& parts) {
    return Bake(name, parts);
}

// A saw's rim: `teeth` hooked teeth, each rising from the root circle to its tip
// and dropping back sharply, so the blade reads as a blade even when spinning.
std::vector<Vector2> SawOutline(int teeth) {
    std::vector<Vector2> outline;
    for (int i = 0; i < teeth; ++i) {
        const float a = 2.0f * engine::Mathf::PI * static_cast<float>(i) / static_cast<float>(teeth);
        // The tip lies 80% of the way to the next tooth. With 14 teeth a step is about 25.7
        // degrees, so the edge climbs for 20.6 and falls back within 5.1. The tips' radius of 0.5
        // makes the outline 1 across, and the part's size then scales it.
        const float tip = a + 2.0f * engine::Mathf::PI * 0.8f / static_cast<float>(teeth);
        outline.push_back({0.4f * std::cos(a), 0.4f * std::sin(a)});
        outline.push_back({0.5f * std::cos(tip), 0.5f * std::sin(tip)});
    }
    return outline;
}

// Cones pointing out of the centre along `dirs`, their bases `inner` from it.
void Spikes(std::vector<Part>& parts, const std::vector<Vector3>& dirs, float inner, float length,
            float width) {
    for (const Vector3& d : dirs) {
        // Diagonals such as {1, 1, 1} are longer than 1 and would otherwise stand farther out than
        // the axes. A zero vector has no direction, so it must not be in the list.
        const Vector3 n = glm::normalize(d);
        // The cone points up (+Y); turn it about X then Y to point along n.
        const float pitch = std::acos(std::clamp(n.y, -1.0f, 1.0f)) * kDegrees;
        // For n = {1, 0, 0} the pitch is 90, which tips the cone from +Y to +Z, and the yaw of 90
        // then swings it to +X. The clamp above keeps a rounding error from taking acos out of its
        // range, where it gives NaN.
        const float yaw = std::atan2(n.x, n.z) * kDegrees;
        // A part is placed by its middle, hence half the length on top of inner.
        parts.push_back(P(Form::Cone, kDetailPaint, n * (inner + length / 2.0f), {width, length, width},
                          {pitch, yaw, 0.0f}));
    }
}

}  // namespace

const BakedMesh& CoinModel() {
    // A thick disc with a raised boss: chunky at phone size, and cheap, as coins come by the dozen.
    static const BakedMesh model =
        Baked("Coin", {
                          P(Form::Cylinder, kBodyPaint, Vector3(0.0f), {1.0f, 0.14f, 1.0f}, {90.0f, 0.0f, 0.0f}),
                          P(Form::Cylinder, kBodyPaint, Vector3(0.0f), {0.55f, 0.24f, 0.55f}, {90.0f, 0.0f, 0.0f}),
                      });
    return model;
}

const BakedMesh& DnaModel() {
    static const BakedMesh model = [] {
        std::vector<Part> parts;
        constexpr int kBeads = 9;
        constexpr float kRadius = 0.32f, kHeight = 1.5f, kTurn = 45.0f;  // degrees a bead
        for (int i = 0; i < kBeads; ++i) {
            // Dividing by kBeads - 1 puts the first bead at -0.75 and the last at 0.75. Eight
            // steps of 45 degrees make one full turn from end to end.
            const float y = -kHeight / 2.0f + kHeight * static_cast<float>(i) / (kBeads - 1);
            const float a = kTurn * static_cast<float>(i) / kDegrees;
            // One strand's bead lies at out and the other's at -out. A rung is a cube 0.64 long on
            // Y: the 90 about Z lays it along X, and the turn of -a brings it onto out, because a
            // positive turn about Y swings X towards -Z.
            const Vector3 out{kRadius * std::cos(a), 0.0f, kRadius * std::sin(a)};
            // Flat-faced beads: helices come by the dozen, so few triangles each.
            for (float strand : {1.0f, -1.0f})
                parts.push_back(P(Form::Gem, kBodyPaint, out * strand + Vector3(0.0f, y, 0.0f), Vector3(0.28f)));
            // A rung across every other pair, turned to join them.
            if (i % 2 == 1)
                parts.push_back(P(Form::Cube, kBodyPaint, {0.0f, y, 0.0f}, {0.08f, 2.0f * kRadius, 0.08f},
                                  {0.0f, -a * kDegrees, 90.0f}));
        }
        return Bake("DNA Helix", parts);
    }();
    return model;
}

// The two bits start at x = 0.04, inside the shaft's half width of 0.08, so they join it without a
// gap. The shaft likewise runs up into the ring.
const BakedMesh& KeyModel() {
    static const BakedMesh model = Baked(
        "Key", {
                   P(Form::Torus, kBodyPaint, {0.0f, 0.42f, 0.0f}, {0.7f, 0.32f, 0.7f}, {90.0f, 0.0f, 0.0f}),
                   P(Form::Cube, kBodyPaint, {0.0f, -0.2f, 0.0f}, {0.16f, 0.95f, 0.16f}),
                   P(Form::Cube, kBodyPaint, {0.17f, -0.58f, 0.0f}, {0.26f, 0.14f, 0.16f}),
                   P(Form::Cube, kBodyPaint, {0.14f, -0.36f, 0.0f}, {0.2f, 0.12f, 0.16f}),
               });
    return model;
}

// The hub is 0.34 thick against the blade's 0.2, so it shows 0.07 on both faces.
const BakedMesh& SawModel() {
    static const BakedMesh model = [] {
        Part blade = P(Form::Slab, kBodyPaint, Vector3(0.0f), {2.6f, 2.6f, 0.2f});
        blade.outline = SawOutline(14);
        return Bake("Saw Blade", std::vector<Part>{
                                     blade,
                                     P(Form::Cylinder, kDetailPaint, Vector3(0.0f), {0.8f, 0.34f, 0.8f},
                                       {90.0f, 0.0f, 0.0f}),
                                 });
    }();
    return model;
}

const BakedMesh& SpikesModel() {
    static const BakedMesh model = [] {
        // The slab's top is at -0.19 + 0.06 = -0.13, and the cones' bases are at 0.06 - 0.19 =
        // -0.13 too; move one and the other has to follow. Every second row is shifted by 0.15 so
        // the spikes do not stand in straight files.
        std::vector<Part> parts{P(Form::Cube, kBodyPaint, {0.0f, -0.19f, 0.0f}, {3.0f, 0.12f, 2.5f})};
        for (int i = 0; i < 5; ++i)
            for (int j = 0; j < 4; ++j)
                parts.push_back(P(Form::Cone, kDetailPaint,
                                  {-1.2f + 0.6f * static_cast<float>(i) + 0.15f * static_cast<float>(j % 2),
                                   0.06f, -0.9f + 0.6f * static_cast<float>(j)},
                                  {0.38f, 0.38f, 0.38f}));
        return Bake("Thorn Bed", parts);
    }();
    return model;
}

const BakedMesh& SpikedBallModel() {
    static const BakedMesh model = [] {
        std::vector<Part> parts{P(Form::Sphere, kBodyPaint, Vector3(0.0f), Vector3(1.4f))};
        // The directions are the six axes and the eight corners of a cube. The bases start 0.55
        // from the centre, inside the ball's radius of 0.7, so no gap shows under them, and the
        // tips reach 1.05.
        Spikes(parts,
               {{1, 0, 0},
                {-1, 0, 0},
                {0, 1, 0},
                {0, -1, 0},
                {0, 0, 1},
                {0, 0, -1},
                {1, 1, 1},
                {-1, 1, -1},
                {1, -1, -1},
                {-1, -1, 1},
                {1, 1, -1},
                {-1, -1, -1},
                {1, -1, 1},
                {-1, 1, 1}},
               0.55f, 0.5f, 0.3f);
        return Bake("Spiked Ball", parts);
    }();
    return model;
}

const BakedMesh& MineModel() {
    static const BakedMesh model = [] {
        std::vector<Part> parts{P(Form::Dome, kBodyPaint, Vector3(0.0f), {1.0f, 0.6f, 1.0f})};
        for (int i = 0; i < 6; ++i) {
            // The six studs are 60 degrees apart on a ring of radius 0.36.
            const float a = static_cast<float>(i) * 60.0f / kDegrees;
            parts.push_back(P(Form::Sphere, kDetailPaint, {0.36f * std::cos(a), 0.0f, 0.36f * std::sin(a)},
                              Vector3(0.16f)));
        }
        parts.push_back(P(Form::Sphere, kDetailPaint, {0.0f, 0.3f, 0.0f}, Vector3(0.22f)));
        return Bake("Mine", parts);
    }();
    return model;
}

const BakedMesh& GatePartModel(int part) {
    // One figure for every gate; each piece names the part it belongs to, and the gate's own
    // part is painted apart from the rest.
    struct Piece {
        // Compared with the gate's number and used in the same order as kGatePartLooks, whose
        // label names the mesh.
        int part;
        Form form;
        Vector3 position, size, rotation;
    };
    static constexpr Piece kFigure[] = {
        {0, Form::Capsule, {-0.17f, 0.3f, 0.0f}, {0.2f, 0.6f, 0.2f}, {0.0f, 0.0f, 0.0f}},
        {0, Form::Capsule, {0.17f, 0.3f, 0.0f}, {0.2f, 0.6f, 0.2f}, {0.0f, 0.0f, 0.0f}},
        {1, Form::Capsule, {-0.48f, 0.85f, 0.0f}, {0.18f, 0.55f, 0.18f}, {0.0f, 0.0f, -35.0f}},
        {1, Form::Capsule, {0.48f, 0.85f, 0.0f}, {0.18f, 0.55f, 0.18f}, {0.0f, 0.0f, 35.0f}},
        {2, Form::Capsule, {0.0f, 0.85f, 0.0f}, {0.55f, 0.65f, 0.4f}, {0.0f, 0.0f, 0.0f}},
        {3, Form::Sphere, {0.0f, 1.38f, 0.0f}, {0.45f, 0.45f, 0.45f}, {0.0f, 0.0f, 0.0f}},
    };
    static const std::array<BakedMesh, kGateParts> models = [] {
        std::array<BakedMesh, kGateParts> out;
        // Each mesh holds all six pieces. For p = 1 the two side capsules take the body paint and
        // the other four pieces the detail paint.
        for (int p = 0; p < kGateParts; ++p) {
            std::vector<Part> parts;
            for (const Piece& piece : kFigure)
                parts.push_back(P(piece.form, piece.part == p ? kBodyPaint : kDetailPaint, piece.position,
                                  piece.size, piece.rotation));
            out[static_cast<size_t>(p)] =
                Bake(std::string("Gate ") + kGatePartLooks[static_cast<size_t>(p)].label, parts);
        }
        return out;
    }();
    // Returned for a number outside 0 to kGateParts - 1, so the caller gets an empty mesh instead
    // of a read past the array.
    static const BakedMesh none{};
    return part >= 0 && part < kGateParts ? models[static_cast<size_t>(part)] : none;
}

}  // namespace ovorun::content
