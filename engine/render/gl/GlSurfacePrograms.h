#pragma once
// Internal to the GL backend: the mesh shader in the variants a frame needs,
// compiled on first use and kept. A variant is fixed by what the draw is
// (lit or unlit, textured, with or without normals) and by what the frame has
// (directional and point light counts, fog mode, the sun's shadows), all
// compiled in. The shadow map is read from texture unit 1.

#include "engine/render/gl/Gl.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/render/gl/GlProgram.h"

namespace engine {

struct GlSurfaceProgram {
    GlProgram program;
    bool lit = false;
    GLint model = -1, normalMatrix = -1, viewProj = -1, uvTransform = -1, texture = -1, color = -1;
    GLint cameraPos = -1, fogParams = -1, fogColor = -1, emission = -1, ambient = -1;
    GLint dirToLight = -1, dirColor = -1, pointPosRange = -1, pointColor = -1, rim = -1;
    GLint shadowMatrix = -1, shadowOffset = -1, shadowParams = -1;
    int64_t frame = -1;  // the backend frame whose shared uniforms it holds
};

struct GlSurfaceKey {
    bool lit = true;
    bool textured = false;
    bool vertexColors = false;
    bool faceNormals = false;  // lit meshes without normals
    bool vertexLight = false;  // lit flat-shaded meshes without point lights: lit per vertex
    int fogMode = 0;           // 0 off, 1 linear, 2 exponential, 3 exponential squared
    int dirLights = 0;         // lit only, up to 4
    int pointLights = 0;       // lit only, up to 4
    bool shadows = false;      // lit only: the first directional light's shadow map darkens it

    // Within a depth band, also the order opaque draws go in: lit before unlit, plain before textured.
    uint32_t Packed() const;
};

class GlSurfacePrograms {
public:
    // Keeps the shader header and builds the variants most frames use.
    bool Init(std::string_view header);
    // Null when the variant does not build (logged by the compiler once).
    GlSurfaceProgram* Get(uint32_t packedKey);

    static GlSurfaceKey Unpack(uint32_t packedKey);

private:
    std::string header_;
    std::unordered_map<uint32_t, std::unique_ptr<GlSurfaceProgram>> programs_;  // null: failed
};

}  // namespace engine
