#pragma once
// Internal to the GL backend: the main textures, by asset name. The game ships
// no image files; its textures are patterns made here, each kSize x kSize,
// tiling seamlessly (they repeat) and mostly light so the material colour tints
// them: Checker, Stripes, Water (soft waves), Grid, Noise, Dots. Made on first
// use; an unknown name is warned about once and drawn untextured.

#include "engine/render/gl/Gl.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

struct RenderStats;

class GlTextures {
public:
    static constexpr int kSize = 128;

    GlTextures() = default;
    ~GlTextures();
    GlTextures(const GlTextures&) = delete;
    GlTextures& operator=(const GlTextures&) = delete;

    // 1 x 1 white, bound for untextured draws so one shader serves both.
    GLuint White(RenderStats& stats);
    // The texture of that name; 0 for a name no pattern has.
    GLuint Find(const std::string& name, RenderStats& stats);

    // The RGBA8 pixels of a pattern, rows from v = 0 up; false for unknown names.
    static bool Generate(std::string_view name, std::vector<uint8_t>& rgba);

private:
    static GLuint Upload(const uint8_t* rgba, int size);

    GLuint white_ = 0;
    std::unordered_map<std::string, GLuint> textures_;  // 0: unknown, already warned
};

}  // namespace engine
