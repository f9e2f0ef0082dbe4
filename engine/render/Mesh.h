#pragma once
// Triangle geometry in the object's local space: per-vertex positions, normals,
// texture coordinates and colours, and one index list per submesh (each
// submesh is drawn with its own material). Shared between renderers through
// std::shared_ptr<Mesh>. Every successful edit bumps version(), which is how a
// GPU backend knows to upload it again.
//
// Triangles wind clockwise when seen from their front (left-handed engine), so
// a triangle (a, b, c) faces along Cross(b - a, c - a).
// Attribute lists are either empty or as long as the vertex list; an edit that
// would break that (or an index past the last vertex) is logged and ignored.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/math/Math.h"
#include "engine/render/Bounds.h"
#include "engine/render/Color.h"

namespace engine {

class Mesh {
public:
    explicit Mesh(std::string name = "Mesh");

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    int vertexCount() const { return static_cast<int>(vertices_.size()); }
    const std::vector<Vector3>& vertices() const { return vertices_; }
    const std::vector<Vector3>& normals() const { return normals_; }
    const std::vector<Vector2>& uv() const { return uv_; }
    const std::vector<Color>& colors() const { return colors_; }

    // Replacing the vertices with a different count drops attributes that no
    // longer match; the bounds follow the new positions.
    void SetVertices(std::span<const Vector3> vertices);
    void SetVertices(std::vector<Vector3>&& vertices);
    void SetNormals(std::span<const Vector3> normals);
    void SetNormals(std::vector<Vector3>&& normals);
    void SetUV(std::span<const Vector2> uv);
    void SetUV(std::vector<Vector2>&& uv);
    void SetColors(std::span<const Color> colors);
    void SetColors(std::vector<Color>&& colors);

    int subMeshCount() const { return static_cast<int>(submeshes_.size()); }
    // At least 1; new submeshes start empty, dropped ones take their triangles along.
    void SetSubMeshCount(int count);
    // Three indices per triangle.
    const std::vector<uint32_t>& triangles(int submesh = 0) const;
    void SetTriangles(std::span<const uint32_t> indices, int submesh = 0);
    void SetTriangles(std::vector<uint32_t>&& indices, int submesh = 0);
    // Indices over all submeshes.
    int indexCount() const;

    // Empties every list and leaves one empty submesh; the name stays.
    void Clear();
    // Smooth normals: each vertex gets the area-weighted mean of the faces that
    // use it, so a mesh that gives each face its own vertices comes out flat-shaded.
    void RecalculateNormals();
    void RecalculateBounds();
    const Bounds& bounds() const { return bounds_; }

    uint64_t version() const { return version_; }

private:
    bool FitsVertices(size_t count, const char* what) const;
    bool FitsVertexCount(size_t count) const;
    bool ValidTriangles(std::span<const uint32_t> indices, int submesh) const;
    void AfterVertices(size_t previousCount);
    void UpdateMaxIndex();
    void Touch() { ++version_; }

    std::string name_;
    std::vector<Vector3> vertices_;
    std::vector<Vector3> normals_;
    std::vector<Vector2> uv_;
    std::vector<Color> colors_;
    std::vector<std::vector<uint32_t>> submeshes_;
    int64_t maxIndex_ = -1;  // highest index any submesh uses
    Bounds bounds_;
    uint64_t version_ = 1;
};

}  // namespace engine
