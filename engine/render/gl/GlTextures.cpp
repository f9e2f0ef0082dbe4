/*
 * Computes small grey patterns on the CPU and turns them into repeating, mipmapped GL textures.
 * Find looks a name up in the cache first; on a miss Generate evaluates the pattern function for
 * each texel and Upload hands the pixels to GL. White goes straight to Upload with a single pixel.
 * The handles belong to this object until its destructor runs, so a GL context must be current
 * there as well as in White and Find. An upload leaves its new texture bound on the active unit.
 */
#include "engine/render/gl/GlTextures.h"

#include <algorithm>
#include <cmath>

#include "engine/log/Log.h"
#include "engine/math/Math.h"
#include "engine/render/gl/RenderStats.h"

namespace engine {
namespace {

constexpr float kTau = 2.0f * Mathf::PI;

// Smoothstep: 0 up to edge0, 1 from edge1 on, flat at both ends. The edges must differ, as their
// distance is the divisor.
float Smooth(float edge0, float edge1, float x) {
    const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

// Distance to the nearest multiple of `period`, for lines and dots that tile.
float ToNearest(float x, float period) {
    // Subtracting the floor keeps f in 0..1 for negative x too, which Dots passes. With x = -0.1
    // and period 0.25, f is 0.6 and the result 0.1.
    const float f = x / period - std::floor(x / period);
    return std::min(f, 1.0f - f) * period;
}

uint32_t Hash(uint32_t x, uint32_t y, uint32_t seed) {
    uint32_t h = x * 0x8da6b343u ^ y * 0xd8163841u ^ seed * 0xcb1ab31fu;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return h;
}

// Value noise on a `cells` x `cells` lattice that wraps, so the texture tiles.
float TilingNoise(float u, float v, int cells, uint32_t seed) {
    const float x = u * static_cast<float>(cells), y = v * static_cast<float>(cells);
    const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    const float fx = x - static_cast<float>(x0), fy = y - static_cast<float>(y0);
    const auto at = [&](int i, int j) {
        // The second modulo makes negative indices wrap as well: with 8 cells, 8 becomes 0 and -1
        // becomes 7. Opposite edges therefore share their lattice values.
        const auto wrap = [cells](int k) { return static_cast<uint32_t>(((k % cells) + cells) % cells); };
        return static_cast<float>(Hash(wrap(i), wrap(j), seed) & 0xffffu) / 65535.0f;
    };
    // Eased weights have no slope at lattice points, so neighbouring cells meet without a crease.
    const float sx = fx * fx * (3.0f - 2.0f * fx), sy = fy * fy * (3.0f - 2.0f * fy);
    const float top = Mathf::LerpUnclamped(at(x0, y0), at(x0 + 1, y0), sx);
    const float bottom = Mathf::LerpUnclamped(at(x0, y0 + 1), at(x0 + 1, y0 + 1), sx);
    return Mathf::LerpUnclamped(top, bottom, sy);
}

// Each pattern gives a brightness in [0, 1] at (u, v) in [0, 1)².
float Checker(float u, float v) {
    const bool odd = (static_cast<int>(u * 2.0f) + static_cast<int>(v * 2.0f)) % 2 != 0;
    return odd ? 0.55f : 1.0f;
}

float Stripes(float u, float) {
    // Two light and two dark bands across u, with soft edges.
    return 0.6f + 0.4f * Smooth(-0.2f, 0.2f, std::sin(kTau * 2.0f * u));
}

float Water(float u, float v) {
    // Whole multiples of u and v inside each sine bring the wave back to its start at 1; a
    // fractional one would show a seam.
    const float a = std::sin(kTau * (2.0f * u + v + 0.15f * std::sin(kTau * 3.0f * v)));
    const float b = std::sin(kTau * (u - 3.0f * v));
    const float c = std::sin(kTau * (5.0f * u + 2.0f * v));
    const float wave = 0.5f * a + 0.3f * b + 0.2f * c;  // -1..1
    // Brightness runs from 0.64 in a trough to 1.0 on a crest, where the last term adds a
    // highlight.
    return 0.8f + 0.16f * wave + 0.04f * Smooth(0.75f, 0.95f, wave);
}

float Grid(float u, float v) {
    // Distance in texels: lines are 32 apart, and texel centres lie 0.5, 1.5, 2.5 from one. The
    // first is fully dark, the second about 0.9, the third full brightness.
    const float line = std::min(ToNearest(u, 0.25f), ToNearest(v, 0.25f)) * GlTextures::kSize;
    return 0.55f + 0.45f * Smooth(0.8f, 1.8f, line);
}

float Noise(float u, float v) {
    const float n = 0.65f * TilingNoise(u, v, 8, 1) + 0.35f * TilingNoise(u, v, 16, 2);
    return 0.6f + 0.4f * n;
}

float Dots(float u, float v) {
    // The shift by half a period centres dots at 0.125, 0.375 and so on, so the texture's edge
    // cuts none.
    const float dx = ToNearest(u - 0.125f, 0.25f), dy = ToNearest(v - 0.125f, 0.25f);
    const float r = std::sqrt(dx * dx + dy * dy) / 0.25f;  // 0 at a dot's centre
    return 0.55f + 0.45f * (1.0f - Smooth(0.26f, 0.32f, r));
}

// Square tiles in two shades with soft grout between them: a floor whose rows
// stream past a runner, so its speed reads even where nothing else moves.
float Tiles(float u, float v) {
    const bool odd = (static_cast<int>(u * 2.0f) + static_cast<int>(v * 2.0f)) % 2 != 0;
    const float grout = std::min(ToNearest(u, 0.5f), ToNearest(v, 0.5f)) * GlTextures::kSize;
    return (odd ? 0.86f : 1.0f) * (0.72f + 0.28f * Smooth(1.0f, 3.0f, grout));
}

struct Pattern {
    std::string_view name;
    float (*brightness)(float u, float v);
};

// Generate compares these names exactly, case included; a new pattern needs only its function and
// a row here.
constexpr Pattern kPatterns[] = {
    {"Checker", Checker}, {"Stripes", Stripes}, {"Water", Water},
    {"Grid", Grid},       {"Noise", Noise},     {"Dots", Dots},
    {"Tiles", Tiles},
};

}  // namespace

GlTextures::~GlTextures() {
    if (white_) glDeleteTextures(1, &white_);
    for (auto& [name, id] : textures_)
        if (id) glDeleteTextures(1, &id);
}

bool GlTextures::Generate(std::string_view name, std::vector<uint8_t>& rgba) {
    const Pattern* pattern = nullptr;
    for (const Pattern& p : kPatterns)
        if (p.name == name) pattern = &p;
    if (!pattern) return false;
    rgba.resize(static_cast<size_t>(kSize) * kSize * 4);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            // Sampling at texel centres keeps u and v inside 0..1: x = 0 gives 0.0039 and x = 127
            // gives 0.9961.
            const float u = (static_cast<float>(x) + 0.5f) / kSize;
            const float v = (static_cast<float>(y) + 0.5f) / kSize;
            // Clamping first keeps the rounded level within a byte; 0.55 becomes 140.
            const float b = std::clamp(pattern->brightness(u, v), 0.0f, 1.0f);
            const auto level = static_cast<uint8_t>(std::lround(b * 255.0f));
            uint8_t* p = &rgba[(static_cast<size_t>(y) * kSize + static_cast<size_t>(x)) * 4];
            p[0] = p[1] = p[2] = level;
            p[3] = 255;
        }
    }
    return true;
}

GLuint GlTextures::White(RenderStats& stats) {
    if (!white_) {
        const uint8_t pixel[4] = {255, 255, 255, 255};
        white_ = Upload(pixel, 1);
        ++stats.textureUploads;
    }
    return white_;
}

GLuint GlTextures::Find(const std::string& name, RenderStats& stats) {
    if (auto it = textures_.find(name); it != textures_.end()) return it->second;
    std::vector<uint8_t> pixels;
    GLuint id = 0;
    if (Generate(name, pixels)) {
        id = Upload(pixels.data(), kSize);
        ++stats.textureUploads;
    } else {
        Log::Warning("Renderer: no texture named '{}'; drawing untextured.", name);
    }
    // A failed name is stored as 0, so the lookup above finds it next time and the warning is not
    // repeated.
    textures_.emplace(name, id);
    return id;
}

GLuint GlTextures::Upload(const uint8_t* rgba, int size) {
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size, size, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    // Mipmaps are built from level 0, so this has to follow the pixel upload.
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    return id;
}

}  // namespace engine
