/*
 * Holds a mesh's geometry as parallel per-vertex arrays plus one triangle index list per submesh,
 * and checks each change before storing it. Vertices go in first, because normals, uv, colours and
 * triangle indices are checked against the vertex count. A refused change is logged and leaves the
 * mesh untouched. maxIndex_ caches the highest index used by any submesh, so replacing the
 * vertices needs no scan of the triangles. Accepted edits bump the version through Touch, and
 * vertex edits also refresh the bounds.
 */
#include "engine/render/Mesh.h"

#include <algorithm>
#include <cassert>

#include "engine/log/Log.h"

namespace engine {

Mesh::Mesh(std::string name) : name_(std::move(name)), submeshes_(1) {}

// An empty array is accepted as well as a full one: it removes the attribute.
bool Mesh::FitsVertices(size_t count, const char* what) const {
    if (count == 0 || count == vertices_.size()) return true;
    Log::Error("Mesh '{}': {} {} for {} vertices; the {} are left as they were.", name_, count, what,
               vertices_.size(), what);
    return false;
}

bool Mesh::FitsVertexCount(size_t count) const {
    // With no triangles maxIndex_ is -1, so even zero vertices fit. With a highest index of 5, six
    // vertices pass (5 < 6) and five are refused.
    if (maxIndex_ < static_cast<int64_t>(count)) return true;
    Log::Error(
        "Mesh '{}': {} vertices are fewer than the triangles use ({}); the vertices are left as they were.",
        name_, count, maxIndex_ + 1);
    return false;
}

// An attribute array that no longer matches the new vertex count is dropped, so it has to be set
// again after a resize. At an unchanged count the old normals, uv and colours stay, even if the
// positions moved.
void Mesh::AfterVertices(size_t previousCount) {
    if (vertices_.size() != previousCount) {
        if (normals_.size() != vertices_.size()) normals_.clear();
        if (uv_.size() != vertices_.size()) uv_.clear();
        if (colors_.size() != vertices_.size()) colors_.clear();
    }
    RecalculateBounds();  // bumps the version
}

void Mesh::SetVertices(std::span<const Vector3> vertices) {
    if (!FitsVertexCount(vertices.size())) return;
    const size_t previous = vertices_.size();
    vertices_.assign(vertices.begin(), vertices.end());
    AfterVertices(previous);
}

void Mesh::SetVertices(std::vector<Vector3>&& vertices) {
    // The check comes before the move, so a refused vector is still intact in the caller's hands.
    if (!FitsVertexCount(vertices.size())) return;
    const size_t previous = vertices_.size();
    vertices_ = std::move(vertices);
    AfterVertices(previous);
}

void Mesh::SetNormals(std::span<const Vector3> normals) {
    if (!FitsVertices(normals.size(), "normals")) return;
    normals_.assign(normals.begin(), normals.end());
    Touch();
}

void Mesh::SetNormals(std::vector<Vector3>&& normals) {
    if (!FitsVertices(normals.size(), "normals")) return;
    normals_ = std::move(normals);
    Touch();
}

void Mesh::SetUV(std::span<const Vector2> uv) {
    if (!FitsVertices(uv.size(), "uv")) return;
    uv_.assign(uv.begin(), uv.end());
    Touch();
}

void Mesh::SetUV(std::vector<Vector2>&& uv) {
    if (!FitsVertices(uv.size(), "uv")) return;
    uv_ = std::move(uv);
    Touch();
}

void Mesh::SetColors(std::span<const Color> colors) {
    if (!FitsVertices(colors.size(), "colors")) return;
    colors_.assign(colors.begin(), colors.end());
    Touch();
}

void Mesh::SetColors(std::vector<Color>&& colors) {
    if (!FitsVertices(colors.size(), "colors")) return;
    colors_ = std::move(colors);
    Touch();
}

void Mesh::SetSubMeshCount(int count) {
    if (count < 1) {
        Log::Error("Mesh '{}': a mesh has at least one submesh, not {}.", name_, count);
        count = 1;
    }
    if (count == subMeshCount()) return;
    submeshes_.resize(static_cast<size_t>(count));
    // Shrinking discards the last submeshes with their triangles, which can lower the highest
    // index and so allow fewer vertices; growing adds empty ones.
    UpdateMaxIndex();
    Touch();
}

const std::vector<uint32_t>& Mesh::triangles(int submesh) const {
    assert(submesh >= 0 && submesh < subMeshCount() && "submesh index out of range");
    return submeshes_[static_cast<size_t>(submesh)];
}

bool Mesh::ValidTriangles(std::span<const uint32_t> indices, int submesh) const {
    if (submesh < 0 || submesh >= subMeshCount()) {
        Log::Error("Mesh '{}': no submesh {} (it has {}); the triangles are ignored.", name_, submesh,
                   subMeshCount());
        return false;
    }
    if (indices.size() % 3 != 0) {
        Log::Error("Mesh '{}': {} indices do not make whole triangles; the triangles are ignored.", name_,
                   indices.size());
        return false;
    }
    for (uint32_t i : indices) {
        if (i >= vertices_.size()) {
            Log::Error("Mesh '{}': index {} is past the last of {} vertices; the triangles are ignored.",
                       name_, i, vertices_.size());
            return false;
        }
    }
    return true;
}

void Mesh::SetTriangles(std::span<const uint32_t> indices, int submesh) {
    if (!ValidTriangles(indices, submesh)) return;
    // Assigned in place, so a mesh rebuilt again and again reuses its storage.
    submeshes_[static_cast<size_t>(submesh)].assign(indices.begin(), indices.end());
    UpdateMaxIndex();
    Touch();
}

void Mesh::SetTriangles(std::vector<uint32_t>&& indices, int submesh) {
    if (!ValidTriangles(indices, submesh)) return;
    submeshes_[static_cast<size_t>(submesh)] = std::move(indices);
    UpdateMaxIndex();
    Touch();
}

int Mesh::indexCount() const {
    size_t total = 0;
    for (const auto& s : submeshes_) total += s.size();
    return static_cast<int>(total);
}

void Mesh::UpdateMaxIndex() {
    // Signed and 64 bits wide, so -1 can mean "no indices" while every uint32_t index still fits.
    int64_t highest = -1;
    for (const auto& s : submeshes_)
        for (uint32_t i : s) highest = std::max<int64_t>(highest, i);
    maxIndex_ = highest;
}

// Resetting maxIndex_ along with the triangles lets the next SetVertices take any count, so a
// rebuild with fewer vertices can start here. The name is kept.
void Mesh::Clear() {
    vertices_.clear();
    normals_.clear();
    uv_.clear();
    colors_.clear();
    submeshes_.resize(1);
    submeshes_[0].clear();
    maxIndex_ = -1;
    bounds_ = {};
    Touch();
}

void Mesh::RecalculateNormals() {
    // Starts from zero because each triangle adds its face normal to its three corners; vertices
    // shared between triangles end up smoothed.
    normals_.assign(vertices_.size(), Vec3::zero);
    for (const auto& s : submeshes_) {
        for (size_t t = 0; t + 2 < s.size(); t += 3) {
            const Vector3& a = vertices_[s[t]];
            const Vector3& b = vertices_[s[t + 1]];
            // For corners (0,0,0), (1,0,0) and (0,1,0) the cross product below is (0,0,1): length
            // 1 for an area of 0.5. Swapping two corners flips it, so winding decides which way
            // the normal points.
            const Vector3& c = vertices_[s[t + 2]];
            // Unnormalised: its length is twice the triangle's area, which is the weight.
            const Vector3 face = glm::cross(b - a, c - a);
            normals_[s[t]] += face;
            normals_[s[t + 1]] += face;
            normals_[s[t + 2]] += face;
        }
    }
    // A vertex no triangle uses has no face to follow; up is as good as any.
    for (Vector3& n : normals_) n = Vec3::SqrMagnitude(n) > 0.0f ? glm::normalize(n) : Vec3::up;
    Touch();
}

void Mesh::RecalculateBounds() {
    if (vertices_.empty()) {
        bounds_ = {};
    } else {
        // Seeded from a real vertex, not from zero, so the box doesn't stretch to the origin when
        // the mesh lies away from it.
        Vector3 lo = vertices_[0];
        Vector3 hi = vertices_[0];
        for (const Vector3& v : vertices_) {
            lo = glm::min(lo, v);
            hi = glm::max(hi, v);
        }
        bounds_ = Bounds::FromMinMax(lo, hi);
    }
    Touch();
}

}  // namespace engine
