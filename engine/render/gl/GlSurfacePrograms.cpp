/*
 * Turns a packed key into a compiled mesh program and keeps the outcome, failures included, in
 * programs_. A GlSurfaceKey describes the draw, Packed drops settings that make no difference so
 * that equal variants share one number, and Get unpacks that number into shader defines. Init must
 * run first, because it stores the header that later builds use.
 */
#include "engine/render/gl/GlSurfacePrograms.h"

#include <fmt/format.h>

#include "engine/render/gl/GlShaderSources.h"

namespace engine {

// Lit, textured, with one directional light gives 512 + 8 = 520. Light counts have three bits and
// the fog mode two, so values above 7 or 3 would spill into neighbouring fields.
uint32_t GlSurfaceKey::Packed() const {
    const uint32_t dir = lit ? static_cast<uint32_t>(dirLights) : 0u;
    const uint32_t point = lit ? static_cast<uint32_t>(pointLights) : 0u;
    // Point light varies across a face, so it is only ever lit per pixel.
    const bool perVertex = vertexLight && lit && !faceNormals && point == 0;
    return (shadows && lit ? 1u : 0u) << 13 | (perVertex ? 1u : 0u) << 12 | (lit ? 0u : 1u) << 11 | (vertexColors ? 1u : 0u) << 10 |
           (textured ? 1u : 0u) << 9 | (faceNormals && lit ? 1u : 0u) << 8 | static_cast<uint32_t>(fogMode) << 6 |
           dir << 3 | point;
}

// Reverses Packed except for what it dropped: an unlit key with two lights comes back with none.
GlSurfaceKey GlSurfacePrograms::Unpack(uint32_t k) {
    GlSurfaceKey key;
    key.shadows = k >> 13 & 1u;
    key.vertexLight = k >> 12 & 1u;
    key.lit = !(k >> 11 & 1u);
    key.vertexColors = k >> 10 & 1u;
    key.textured = k >> 9 & 1u;
    key.faceNormals = k >> 8 & 1u;
    key.fogMode = static_cast<int>(k >> 6 & 3u);
    key.dirLights = static_cast<int>(k >> 3 & 7u);
    key.pointLights = static_cast<int>(k & 7u);
    return key;
}

bool GlSurfacePrograms::Init(std::string_view header) {
    header_ = header;
    // A sunlit scene without fog, textured or not, lit (per pixel or, for flat faces, per vertex) or not.
    for (bool lit : {true, false})
        for (bool textured : {false, true})
            for (bool vertexLight : {false, true}) {
                // Unlit keys ignore vertexLight, so this would repeat a key; six variants remain.
                if (vertexLight && !lit) continue;
                GlSurfaceKey key;
                key.lit = lit;
                key.textured = textured;
                key.vertexLight = vertexLight;
                key.dirLights = 1;
                if (!Get(key.Packed())) return false;
            }
    return true;
}

GlSurfaceProgram* GlSurfacePrograms::Get(uint32_t packedKey) {
    // A null entry is found here too, so a failed variant is not compiled again.
    if (auto it = programs_.find(packedKey); it != programs_.end()) return it->second.get();
    const GlSurfaceKey key = Unpack(packedKey);
    std::string defines = fmt::format("#define FOG_MODE {}\n", key.fogMode);
    if (key.lit)
        defines += fmt::format("#define LIT 1\n#define DIR_LIGHTS {}\n#define POINT_LIGHTS {}\n",
                               key.dirLights, key.pointLights);
    if (key.faceNormals) defines += "#define FACE_NORMALS 1\n";
    if (key.vertexLight) defines += "#define VERTEX_LIGHT 1\n";
    if (key.textured) defines += "#define TEXTURED 1\n";
    if (key.vertexColors) defines += "#define VERTEX_COLORS 1\n";
    if (key.shadows) defines += "#define SHADOWS 1\n";

    auto p = std::make_unique<GlSurfaceProgram>();
    if (!p->program.Build("surface", header_, defines, glsl::kSurfaceVertex, glsl::kSurfaceFragment)) {
        programs_.emplace(packedKey, nullptr);
        return nullptr;
    }
    // GL ignores writes to location -1, so one list of names serves variants that lack some of
    // them.
    const GlProgram& g = p->program;
    p->lit = key.lit;
    p->model = g.Uniform("uModel");
    p->normalMatrix = g.Uniform("uNormalMatrix");
    p->viewProj = g.Uniform("uViewProj");
    p->uvTransform = g.Uniform("uUVTransform");
    p->texture = g.Uniform("uTexture");
    p->color = g.Uniform("uColor");
    p->cameraPos = g.Uniform("uCameraPos");
    p->fogParams = g.Uniform("uFogParams");
    p->fogColor = g.Uniform("uFogColor");
    p->emission = g.Uniform("uEmission");
    p->ambient = g.Uniform("uAmbient");
    p->dirToLight = g.Uniform("uDirToLight");
    p->dirColor = g.Uniform("uDirColor");
    p->pointPosRange = g.Uniform("uPointPosRange");
    p->pointColor = g.Uniform("uPointColor");
    p->rim = g.Uniform("uRim");
    p->shadowMatrix = g.Uniform("uShadowMatrix");
    p->shadowOffset = g.Uniform("uShadowOffset");
    p->shadowParams = g.Uniform("uShadowParams");
    // glUniform1i writes to the current program. A first Get for a key therefore changes the bound
    // program, and callers must bind theirs afterwards.
    glUseProgram(g.id());
    glUniform1i(p->texture, 0);  // the sampler units never change
    glUniform1i(g.Uniform("uShadowMap"), 1);
    GlSurfaceProgram* result = p.get();
    // The map owns the program through a pointer, so the returned address survives rehashing.
    programs_.emplace(packedKey, std::move(p));
    return result;
}

}  // namespace engine
