/*
 * Recolours pixels by table lookup, matrix and re-encoding: the image overload copies the picture
 * and passes each pixel to the single-colour overload, which decodes the bytes, mixes the channels
 * and turns the result back into bytes. The matrices and the decoding table are function-local
 * statics, built on first use and only read afterwards, so callers need no set-up and no
 * particular order.
 */
#include "tools/image/ColourBlind.h"

#include <algorithm>
#include <cmath>

namespace ovorun::tools {
namespace {

using Matrix = std::array<std::array<float, 3>, 3>;

// Each row yields one output channel and each column weighs one input channel. Full linear red
// under protanopia gives the first column, about (0.152, 0.115, -0.004).
const Matrix& MatrixOf(Deficiency deficiency) {
    static const Matrix protanopia = {{{0.152286f, 1.052583f, -0.204868f},
                                       {0.114503f, 0.786281f, 0.099216f},
                                       {-0.003882f, -0.048116f, 1.051998f}}};
    static const Matrix deuteranopia = {{{0.367322f, 0.860646f, -0.227968f},
                                         {0.280085f, 0.672501f, 0.047413f},
                                         {-0.011820f, 0.042940f, 0.968881f}}};
    static const Matrix tritanopia = {{{1.255528f, -0.076749f, -0.178779f},
                                       {-0.078411f, 0.930809f, 0.147602f},
                                       {0.004733f, 0.691367f, 0.303900f}}};
    switch (deficiency) {
        case Deficiency::Protanopia:
            return protanopia;
        case Deficiency::Deuteranopia:
            return deuteranopia;
        case Deficiency::Tritanopia:
        default:
            return tritanopia;
    }
}

// sRGB bytes to linear light, once for all 256 values.
const std::array<float, 256>& Linear() {
    static const std::array<float, 256> table = [] {
        std::array<float, 256> t{};
        for (int i = 0; i < 256; ++i) {
            const float c = static_cast<float>(i) / 255.0f;
            // The curve is a straight line near black: byte 10 (0.0392) is divided, byte 11
            // (0.0431) takes the power branch.
            t[static_cast<size_t>(i)] = c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
        }
        return t;
    }();
    return table;
}

// Inverse of the Linear() table. The matrices can push a channel outside 0..1, so the clamp comes
// first: pure green under protanopia gives red 1.0526, which unclamped would encode to 261 and
// wrap to 5 in a byte.
uint8_t Encode(float linear) {
    const float v = std::clamp(linear, 0.0f, 1.0f);
    const float c = v <= 0.0031308f ? 12.92f * v : 1.055f * std::pow(v, 1.0f / 2.4f) - 0.055f;
    return static_cast<uint8_t>(std::lround(255.0f * c));
}

}  // namespace

std::string_view Name(Deficiency deficiency) {
    switch (deficiency) {
        case Deficiency::Protanopia:
            return "protanopia";
        case Deficiency::Deuteranopia:
            return "deuteranopia";
        case Deficiency::Tritanopia:
        default:
            return "tritanopia";
    }
}

std::array<uint8_t, 3> Simulate(Deficiency deficiency, std::array<uint8_t, 3> srgb) {
    const Matrix& m = MatrixOf(deficiency);
    const auto& lin = Linear();
    const float in[3] = {lin[srgb[0]], lin[srgb[1]], lin[srgb[2]]};
    std::array<uint8_t, 3> out{};
    for (size_t row = 0; row < 3; ++row)
        out[row] = Encode(m[row][0] * in[0] + m[row][1] * in[1] + m[row][2] * in[2]);
    return out;
}

Image Simulate(Deficiency deficiency, const Image& image) {
    Image out = image;
    // Steps over whole pixels and overwrites three bytes of four; an empty image runs no
    // iterations.
    for (size_t i = 0; i + 3 < out.rgba.size(); i += 4) {
        const auto seen = Simulate(deficiency, std::array<uint8_t, 3>{out.rgba[i], out.rgba[i + 1], out.rgba[i + 2]});
        std::copy(seen.begin(), seen.end(), out.rgba.begin() + static_cast<std::ptrdiff_t>(i));
    }
    return out;
}

}  // namespace ovorun::tools
