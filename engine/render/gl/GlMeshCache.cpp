/*
 * Keeps one vertex array and two buffers per mesh and refills them when the mesh's version moves
 * on. Get finds or makes the entry, and Upload interleaves the attributes in staging vectors,
 * joins the submeshes into one index list and notes the range of each. Sweep and the destructor
 * delete GL objects, so the context must still be current when they run.
 */
#include "engine/render/gl/GlMeshCache.h"

#include <algorithm>

#include "engine/render/Mesh.h"
#include "engine/render/gl/RenderStats.h"

namespace engine {

GlMeshCache::~GlMeshCache() {
    for (auto& [mesh, entry] : entries_) Free(entry);
}

const GlMesh& GlMeshCache::Get(const std::shared_ptr<Mesh>& mesh, RenderStats& stats) {
    GlMesh& entry = entries_[mesh.get()];
    // An expired owner means a new mesh now lives where a freed one was.
    if (entry.vao != 0 && entry.version == mesh->version() && !entry.owner.expired()) return entry;
    // An edited mesh, or a new one at a reused address, takes over the GL objects already there;
    // just their contents are replaced.
    if (entry.vao == 0) {
        glGenVertexArrays(1, &entry.vao);
        glGenBuffers(1, &entry.vertexBuffer);
        glGenBuffers(1, &entry.indexBuffer);
    }
    entry.owner = mesh;
    entry.version = mesh->version();
    Upload(*mesh, entry);
    ++stats.meshUploads;
    return entry;
}

void GlMeshCache::Upload(const Mesh& mesh, GlMesh& entry) {
    const auto& positions = mesh.vertices();
    const auto& normals = mesh.normals();
    const auto& uv = mesh.uv();
    const auto& colors = mesh.colors();
    const size_t n = positions.size();
    // An attribute counts only with exactly one value per vertex; at another length its default is
    // written instead. An empty mesh has no normals by this test and so is not flat shaded.
    const bool hasNormals = normals.size() == n && n > 0;
    vertices_.resize(n * kVertexFloats);
    float* out = vertices_.data();
    for (size_t i = 0; i < n; ++i, out += kVertexFloats) {
        const Vector3 p = positions[i];
        const Vector3 nrm = hasNormals ? normals[i] : Vector3(0.0f);
        const Vector2 t = uv.size() == n ? uv[i] : Vector2(0.0f);
        const Color c = colors.size() == n ? colors[i] : Color::white;
        const float v[kVertexFloats] = {p.x, p.y, p.z, nrm.x, nrm.y, nrm.z, t.x, t.y, c.r, c.g, c.b, c.a};
        std::copy(v, v + kVertexFloats, out);
    }
    indices_.clear();
    entry.flatShaded = hasNormals;
    entry.submeshes.resize(static_cast<size_t>(mesh.subMeshCount()));
    for (int s = 0; s < mesh.subMeshCount(); ++s) {
        const auto& tris = mesh.triangles(s);
        // Submeshes share one vertex list, so their indices are joined unchanged. Submeshes of 36
        // and 6 indices get the ranges {0, 36} and {36, 6}.
        entry.submeshes[static_cast<size_t>(s)] = {static_cast<uint32_t>(indices_.size()),
                                                   static_cast<uint32_t>(tris.size())};
        indices_.insert(indices_.end(), tris.begin(), tris.end());
    }
    // Stops at the first triangle whose corner normals differ by more than 1e-4 in some component.
    // The steps of three run over the joined list, so they meet real triangles as long as the
    // submeshes hold whole ones.
    for (size_t t = 0; entry.flatShaded && t + 2 < indices_.size(); t += 3) {
        const Vector3& a = normals[indices_[t]];
        entry.flatShaded = glm::all(glm::lessThanEqual(glm::abs(a - normals[indices_[t + 1]]), Vector3(1e-4f))) &&
                           glm::all(glm::lessThanEqual(glm::abs(a - normals[indices_[t + 2]]), Vector3(1e-4f)));
    }

    // The vertex array records the index buffer bound while it is active, so it is bound first and
    // released last.
    glBindVertexArray(entry.vao);
    glBindBuffer(GL_ARRAY_BUFFER, entry.vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(float)),
                 vertices_.empty() ? nullptr : vertices_.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, entry.indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices_.size() * sizeof(uint32_t)),
                 indices_.empty() ? nullptr : indices_.data(), GL_STATIC_DRAW);
    constexpr GLsizei stride = kVertexFloats * sizeof(float);
    // Turns a float count into the byte offset GL expects: colour starts at float 8, byte 32 of a
    // 48-byte vertex.
    const auto at = [](int floats) { return reinterpret_cast<const void*>(floats * sizeof(float)); };
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, at(0));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, at(3));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, at(6));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, at(8));
    glBindVertexArray(0);
}

void GlMeshCache::Sweep() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.owner.expired()) {
            Free(it->second);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

void GlMeshCache::Free(GlMesh& entry) {
    if (entry.vao) glDeleteVertexArrays(1, &entry.vao);
    if (entry.vertexBuffer) glDeleteBuffers(1, &entry.vertexBuffer);
    if (entry.indexBuffer) glDeleteBuffers(1, &entry.indexBuffer);
    // Clears the names, so freeing the entry again would delete nothing.
    entry = GlMesh{};
}

}  // namespace engine
