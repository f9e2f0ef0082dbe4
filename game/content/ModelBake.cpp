// Forms are built once into plain vertex lists (position, normal, triangles
// wound to face along their normals) and every part copies one through its
// transform: positions by the whole transform, normals by the inverse
// transpose (so a squeezed sphere still shades round). Triangles are checked
// against the normals they should face rather than wound by hand, which keeps
// the mirrored right wing and every custom outline facing out.

#include "game/content/ModelBake.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>

#include "engine/log/Log.h"
#include "engine/render/Mesh.h"
#include "engine/render/Primitives.h"

namespace ovorun::content {
namespace {

namespace Mathf = engine::Mathf;
using engine::Vector2;
using engine::Vector3;

constexpr int kRound = 16;  // segments around a round form

// Positions and normals run in parallel, one of each per vertex, and triangles holds indices into
// them in threes. Where two faces meet at a sharp edge the point is stored more than once, each
// time with its own normal.
struct Shape {
    std::vector<Vector3> positions;
    std::vector<Vector3> normals;
    std::vector<uint32_t> triangles;

    uint32_t Add(const Vector3& p, const Vector3& n) {
        positions.push_back(p);
        normals.push_back(n);
        return static_cast<uint32_t>(positions.size() - 1);
    }
    // Appends (a, b, c) wound to face along `facing`.
    void Triangle(uint32_t a, uint32_t b, uint32_t c, const Vector3& facing) {
        // Swapping two corners reverses the cross product. For (0,0,0), (1,0,0), (0,1,0) it points
        // to +Z; asked to face -Z the dot product is negative, and the order becomes a, c, b. A
        // `facing` at right angles to the triangle leaves the order as given.
        const Vector3 face = glm::cross(positions[b] - positions[a], positions[c] - positions[a]);
        if (glm::dot(face, facing) < 0.0f) std::swap(b, c);
        triangles.insert(triangles.end(), {a, b, c});
    }
};

// Copies an engine shape, squeezed into the unit box (the cylinder and the
// capsule are two units tall).
Shape FromMesh(const engine::Mesh& mesh, float heightScale) {
    Shape s;
    for (size_t i = 0; i < mesh.vertices().size(); ++i) {
        const Vector3 p = mesh.vertices()[i];
        const Vector3 n = i < mesh.normals().size() ? mesh.normals()[i] : Vector3(0.0f, 1.0f, 0.0f);
        // Heights are multiplied by the scale and the normals' y divided by it, so the normals
        // stay perpendicular to the surface. At 0.5 a shape two units tall becomes one unit tall
        // and its slanted normals tilt further up or down.
        s.Add({p.x, p.y * heightScale, p.z}, glm::normalize(Vector3(n.x, n.y / heightScale, n.z)));
    }
    // All submeshes go into one list, since a part has a single paint. The engine's winding is
    // kept, as a positive scale does not reverse it.
    for (int sub = 0; sub < mesh.subMeshCount(); ++sub)
        for (uint32_t index : mesh.triangles(sub)) s.triangles.push_back(index);
    return s;
}

// Turns a profile (radius, height), bottom to top, around the Y axis. A point
// given twice makes a sharp edge there.
Shape Lathe(std::span<const Vector2> profile) {
    Shape s;
    const size_t rows = profile.size();
    // Gives the outward normal of the segment from point i to the next, or false when there is
    // none or its length is zero. It relies on the profile running bottom to top: a wall going
    // straight up, (0,1), gives (1,0), away from the axis, and a base running outwards, (1,0),
    // gives (0,-1), downwards.
    const auto segmentNormal = [&](size_t i, Vector2& out) {
        if (i + 1 >= rows) return false;
        const Vector2 d = profile[i + 1] - profile[i];
        if (glm::length(d) < 1e-6f) return false;
        out = glm::normalize(Vector2(d.y, -d.x));
        return true;
    };
    std::vector<Vector2> normals(rows);
    for (size_t i = 0; i < rows; ++i) {
        // Adds up the normals of the two segments that meet here, which shades the bend smoothly.
        // With a point given twice, the segment between the copies has no length, so each copy
        // gets the normal of its own side only. If nothing usable is left the normal points up.
        Vector2 sum(0.0f), n;
        if (i > 0 && segmentNormal(i - 1, n)) sum += n;
        if (segmentNormal(i, n)) sum += n;
        normals[i] = glm::length(sum) > 1e-6f ? glm::normalize(sum) : Vector2(0.0f, 1.0f);
    }
    for (size_t i = 0; i < rows; ++i)
        for (int j = 0; j <= kRound; ++j) {
            // Runs to kRound inclusive: the last column repeats the first at a full turn, so a row
            // has 17 vertices and `at` needs no wrapping at the seam.
            const float a = 2.0f * Mathf::PI * static_cast<float>(j) / kRound;
            const float c = std::cos(a), sn = std::sin(a);
            s.Add({profile[i].x * c, profile[i].y, profile[i].x * sn}, {normals[i].x * c, normals[i].y, normals[i].x * sn});
        }
    const auto at = [](size_t row, int j) { return static_cast<uint32_t>(row * (kRound + 1) + static_cast<size_t>(j)); };
    for (size_t i = 0; i + 1 < rows; ++i) {
        // The band between two copies of one point has no area.
        if (glm::length(profile[i + 1] - profile[i]) < 1e-6f) continue;
        for (int j = 0; j < kRound; ++j) {
            const uint32_t a = at(i, j), b = at(i + 1, j), c = at(i, j + 1), d = at(i + 1, j + 1);
            // Outward: the mean of the corners' normals.
            const Vector3 out1 = s.normals[a] + s.normals[b] + s.normals[c];
            const Vector3 out2 = s.normals[c] + s.normals[b] + s.normals[d];
            // Where the radius is 0, as at a cone's tip, one of the quad's two triangles collapses
            // to a line; it is dropped here.
            if (glm::length(glm::cross(s.positions[b] - s.positions[a], s.positions[c] - s.positions[a])) > 1e-9f)
                s.Triangle(a, b, c, out1);
            if (glm::length(glm::cross(s.positions[b] - s.positions[c], s.positions[d] - s.positions[c])) > 1e-9f)
                s.Triangle(c, b, d, out2);
        }
    }
    return s;
}

Shape Cone() {
    // The rim is given twice so that base and side do not shade into each other. The side runs by
    // (-0.5, 1), so its normal is about (0.89, 0.45).
    const Vector2 profile[] = {{0.0f, -0.5f}, {0.5f, -0.5f}, {0.5f, -0.5f}, {0.0f, 0.5f}};
    return Lathe(profile);
}

Shape Dome() {
    std::vector<Vector2> profile = {{0.0f, -0.5f}, {0.5f, -0.5f}};
    constexpr int kArc = 8;
    // The first step, at angle 0, repeats the rim point (0.5, -0.5) and so makes the edge with the
    // flat base sharp. The radius is scaled by 0.5 but the height by 1, so the arc fills the unit
    // box from -0.5 to 0.5.
    for (int i = 0; i <= kArc; ++i) {
        const float a = 0.5f * Mathf::PI * static_cast<float>(i) / kArc;
        profile.push_back({0.5f * std::cos(a), -0.5f + std::sin(a)});
    }
    return Lathe(profile);
}

Shape Torus() {
    Shape s;
    constexpr float kMajor = 0.4f, kMinor = 0.1f;  // outer radius 0.5
    constexpr int kTube = 10;
    // The ring has twice kRound segments, hence PI and not 2 PI in the angle: at i = 32 it has
    // made one full turn. Ring and tube both repeat their first row at the end, as in Lathe.
    for (int i = 0; i <= kRound * 2; ++i) {
        const float a = Mathf::PI * static_cast<float>(i) / kRound;
        const Vector3 out(std::cos(a), 0.0f, std::sin(a));
        for (int j = 0; j <= kTube; ++j) {
            const float b = 2.0f * Mathf::PI * static_cast<float>(j) / kTube;
            const Vector3 n = out * std::cos(b) + Vector3(0.0f, std::sin(b), 0.0f);
            // The ring's height is squeezed to the box: the tube stays round once sized.
            s.Add(out * kMajor + n * kMinor, n);
        }
    }
    const auto at = [](int i, int j) { return static_cast<uint32_t>(i * (kTube + 1) + j); };
    for (int i = 0; i < kRound * 2; ++i)
        for (int j = 0; j < kTube; ++j) {
            const uint32_t a = at(i, j), b = at(i + 1, j), c = at(i, j + 1), d = at(i + 1, j + 1);
            s.Triangle(a, b, c, s.normals[a] + s.normals[b] + s.normals[c]);
            s.Triangle(c, b, d, s.normals[c] + s.normals[b] + s.normals[d]);
        }
    // Stretch to the unit box: 1 wide, the tube 0.2 of that, made 1 tall.
    for (Vector3& p : s.positions) p.y *= 5.0f;
    // The normals get the inverse of the stretch. The triangles were wound before it and stay
    // right, since a positive scale does not turn them over.
    for (Vector3& n : s.normals) n = glm::normalize(Vector3(n.x, n.y / 5.0f, n.z));
    return s;
}

Shape Gem() {
    Shape s;
    const Vector3 tips[6] = {{0.5f, 0, 0}, {-0.5f, 0, 0}, {0, 0.5f, 0}, {0, -0.5f, 0}, {0, 0, 0.5f}, {0, 0, -0.5f}};
    // Takes one tip from each axis pair, which gives the eight faces. Each face adds its own three
    // vertices with one common normal, so the gem has flat facets: 24 vertices for 6 points.
    for (int x : {0, 1})
        for (int y : {2, 3})
            for (int z : {4, 5}) {
                const Vector3 n = glm::normalize(tips[x] + tips[y] + tips[z]);
                const uint32_t a = s.Add(tips[x], n), b = s.Add(tips[y], n), c = s.Add(tips[z], n);
                s.Triangle(a, b, c, n);
            }
    return s;
}

// Positive when b lies counter-clockwise of a, negative when clockwise, zero when they are
// parallel.
float Cross2(Vector2 a, Vector2 b) {
    return a.x * b.y - a.y * b.x;
}

// Ear clipping: the outlines are small (a dozen points), so the plain
// quadratic search is plenty.
std::vector<std::array<int, 3>> Triangulate(std::span<const Vector2> poly) {
    // Returns indices into `poly`, n - 2 triangles for a simple outline without points in a
    // straight line, and none for fewer than three points.
    std::vector<std::array<int, 3>> out;
    const int n = static_cast<int>(poly.size());
    if (n < 3) return out;
    float area = 0.0f;
    for (int i = 0; i < n; ++i) area += Cross2(poly[static_cast<size_t>(i)], poly[static_cast<size_t>((i + 1) % n)]);
    std::vector<int> left(static_cast<size_t>(n));
    // The sum above is twice the signed area and only its sign is used. A clockwise outline is
    // walked backwards, so the corner tests below can assume one direction while the indices still
    // refer to the caller's order.
    for (int i = 0; i < n; ++i) left[static_cast<size_t>(i)] = area > 0.0f ? i : n - 1 - i;  // counter-clockwise
    const auto inside = [&](Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
        // Points on an edge count as inside, so a corner that merely touches the candidate
        // triangle also blocks it.
        return Cross2(b - a, p - a) >= 0.0f && Cross2(c - b, p - b) >= 0.0f && Cross2(a - c, p - c) >= 0.0f;
    };
    int guard = 4 * n * n;
    while (left.size() > 3 && guard-- > 0) {
        const size_t count = left.size();
        bool clipped = false;
        for (size_t i = 0; i < count; ++i) {
            const int ia = left[(i + count - 1) % count], ib = left[i], ic = left[(i + 1) % count];
            const Vector2 a = poly[static_cast<size_t>(ia)], b = poly[static_cast<size_t>(ib)],
                          c = poly[static_cast<size_t>(ic)];
            // Corners on a straight line are skipped as well, since the triangle cut there would
            // have no area.
            if (Cross2(b - a, c - b) <= 0.0f) continue;  // a reflex corner
            bool empty = true;
            for (int k : left)
                if (k != ia && k != ib && k != ic && inside(poly[static_cast<size_t>(k)], a, b, c)) empty = false;
            if (!empty) continue;
            out.push_back({ia, ib, ic});
            // Only the middle corner goes; its two neighbours are now adjacent. The search then
            // starts over, because `count` and the index no longer match the shortened list.
            left.erase(left.begin() + static_cast<std::ptrdiff_t>(i));
            clipped = true;
            break;
        }
        if (!clipped) break;  // not a simple polygon: keep what was found
    }
    // Three remaining corners are the last triangle. If the search stopped early there are more
    // than three and nothing is added.
    if (left.size() == 3) out.push_back({left[0], left[1], left[2]});
    return out;
}

// The slab is one unit thick along Z, so a part's size.z becomes its thickness. Front, back and
// rim have separate vertices, which keeps the edges between them sharp.
Shape Slab(std::span<const Vector2> outline) {
    Shape s;
    const size_t n = outline.size();
    const auto triangles = Triangulate(outline);
    for (float side : {-0.5f, 0.5f}) {
        const Vector3 normal(0.0f, 0.0f, side * 2.0f);
        const uint32_t first = static_cast<uint32_t>(s.positions.size());
        for (const Vector2& p : outline) s.Add({p.x, p.y, side}, normal);
        for (const auto& t : triangles)
            s.Triangle(first + static_cast<uint32_t>(t[0]), first + static_cast<uint32_t>(t[1]),
                       first + static_cast<uint32_t>(t[2]), normal);
    }
    // The rim: each edge its own flat quad, facing away from the outline's inside.
    float area = 0.0f;
    for (size_t i = 0; i < n; ++i) area += Cross2(outline[i], outline[(i + 1) % n]);
    for (size_t i = 0; i < n; ++i) {
        const Vector2 p = outline[i], q = outline[(i + 1) % n];
        const Vector2 d = q - p;
        if (glm::length(d) < 1e-6f) continue;
        // For a counter-clockwise outline the outside is to the right of each edge: a bottom edge
        // running along (1,0) gets (0,-1). A clockwise one has its outside on the left, hence the
        // sign change below.
        Vector2 out2 = glm::normalize(Vector2(d.y, -d.x));
        if (area < 0.0f) out2 = -out2;
        const Vector3 out(out2.x, out2.y, 0.0f);
        const uint32_t a = s.Add({p.x, p.y, -0.5f}, out), b = s.Add({p.x, p.y, 0.5f}, out),
                       c = s.Add({q.x, q.y, -0.5f}, out), e = s.Add({q.x, q.y, 0.5f}, out);
        s.Triangle(a, b, c, out);
        s.Triangle(c, b, e, out);
    }
    return s;
}

// The shapes are made on the first call and only read afterwards. A form that is missing from the
// map makes `at` throw, so a new one needs an entry here. Slabs depend on their outline and are
// built by Bake; asked for here, one would get the cube.
const Shape& FormShape(Form form) {
    static const std::map<Form, Shape> shapes = [] {
        std::map<Form, Shape> m;
        m[Form::Sphere] = FromMesh(*engine::Primitives::Sphere(kRound), 1.0f);
        m[Form::Cube] = FromMesh(*engine::Primitives::Cube(), 1.0f);
        m[Form::Cylinder] = FromMesh(*engine::Primitives::Cylinder(kRound), 0.5f);
        m[Form::Capsule] = FromMesh(*engine::Primitives::Capsule(kRound), 0.5f);
        m[Form::Cone] = Cone();
        m[Form::Dome] = Dome();
        m[Form::Torus] = Torus();
        m[Form::Gem] = Gem();
        return m;
    }();
    return shapes.at(form == Form::Slab ? Form::Cube : form);
}

}  // namespace

// Merges all parts into one mesh with one submesh per distinct paint, in the order the paints
// first appear: parts painted 0, 1, 0 give paints {0, 1} and two submeshes. Index i in `paints`
// belongs to submesh i, and code that assigns materials depends on that. `mirror` reflects the
// whole model across X = 0.
BakedMesh Bake(std::string name, std::span<const Part> parts, bool mirror) {
    BakedMesh baked;
    std::vector<Vector3> positions, normals;
    std::vector<std::vector<uint32_t>> submeshes;
    for (const Part& part : parts) {
        Shape custom;
        if (part.form == Form::Slab) {
            if (part.outline.size() < 3) {
                engine::Log::Error("Model '{}': a slab needs an outline of three points or more; it is left out.", name);
                // Skipped before its paint is registered, so a slab that is left out adds no empty
                // submesh.
                continue;
            }
            custom = Slab(part.outline);
        }
        // `custom` is declared outside the branch because this reference may point to it for the
        // rest of the pass.
        const Shape& shape = part.form == Form::Slab ? custom : FormShape(part.form);
        const auto found = std::find(baked.paints.begin(), baked.paints.end(), part.paint);
        const size_t sub = static_cast<size_t>(found - baked.paints.begin());
        if (found == baked.paints.end()) {
            baked.paints.push_back(part.paint);
            submeshes.emplace_back();
        }
        const engine::Quaternion turn = engine::Quat::Euler(part.rotation);
        // The floor avoids a division by zero for a part with no thickness: a size of 0 gives
        // 10000, and slanted normals then lean almost wholly towards that axis.
        const Vector3 inverseSize(1.0f / std::max(part.size.x, 1e-4f), 1.0f / std::max(part.size.y, 1e-4f),
                                  1.0f / std::max(part.size.z, 1e-4f));
        const Vector3 flip(mirror ? -1.0f : 1.0f, 1.0f, 1.0f);
        // A shape's indices start at 0, so they are moved past the vertices of the parts before
        // it.
        const auto base = static_cast<uint32_t>(positions.size());
        for (size_t i = 0; i < shape.positions.size(); ++i) {
            // The order is size, turn, move, then reflect. Since the reflection comes last it also
            // moves the part: one placed at x = 0.4 ends up at -0.4.
            positions.push_back(flip * (part.position + turn * (shape.positions[i] * part.size)));
            normals.push_back(flip * glm::normalize(turn * (shape.normals[i] * inverseSize)));
        }
        std::vector<uint32_t>& out = submeshes[sub];
        for (size_t t = 0; t + 2 < shape.triangles.size(); t += 3) {
            // A reflection turns every triangle inside out: swap two corners back.
            const uint32_t a = shape.triangles[t], b = shape.triangles[t + 1], c = shape.triangles[t + 2];
            out.insert(out.end(), {base + a, base + (mirror ? c : b), base + (mirror ? b : c)});
        }
    }
    // `name` is moved from here, so anything that logs it has to come earlier.
    baked.mesh = std::make_shared<engine::Mesh>(std::move(name));
    baked.mesh->SetVertices(std::move(positions));
    baked.mesh->SetNormals(std::move(normals));
    // A mesh gets at least one submesh, even when no part was usable and it has no vertices.
    baked.mesh->SetSubMeshCount(std::max<int>(1, static_cast<int>(submeshes.size())));
    for (size_t s = 0; s < submeshes.size(); ++s) baked.mesh->SetTriangles(std::move(submeshes[s]), static_cast<int>(s));
    return baked;
}

}  // namespace ovorun::content
