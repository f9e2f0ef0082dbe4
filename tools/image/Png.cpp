/*
 * Moves pictures between PNG files and byte buffers, and resamples one picture into another.
 * Reading asks stb for four channels whatever the file holds, which lets the writer and Blit
 * assume packed rows of 4 bytes a pixel. Blit replaces target pixels, alpha included, rather than
 * blending them.
 */
#include "tools/image/Png.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

// Kept static so these copies of stb never clash with the engine's.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb_image.h>
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace ovorun::tools {

// Negative sizes become 0, giving an empty image. The fill is copied as raw memory, so on a
// little-endian machine its lowest byte lands first, as red.
Image::Image(int w, int h, uint32_t fill) : width(std::max(0, w)), height(std::max(0, h)) {
    rgba.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    for (size_t i = 0; i < rgba.size(); i += 4) std::memcpy(&rgba[i], &fill, 4);
}

Image ReadPng(const std::string& path) {
    int w = 0, h = 0, channels = 0;
    stbi_uc* pixels = stbi_load(path.c_str(), &w, &h, &channels, 4);
    if (!pixels) {
        std::fprintf(stderr, "cannot read image '%s': %s\n", path.c_str(), stbi_failure_reason());
        return {};
    }
    Image image;
    image.width = w;
    image.height = h;
    // Copies the pixels into the vector, so stb's own buffer can be freed at once.
    image.rgba.assign(pixels, pixels + static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    stbi_image_free(pixels);
    return image;
}

bool WritePng(const std::string& path, const Image& image) {
    if (image.empty() || !stbi_write_png(path.c_str(), image.width, image.height, 4, image.rgba.data(), image.width * 4)) {
        std::fprintf(stderr, "cannot write image '%s'\n", path.c_str());
        return false;
    }
    return true;
}

void Blit(Image& target, const Image& source, int x, int y, int w, int h) {
    if (source.empty() || w <= 0 || h <= 0) return;
    // The smaller ratio keeps the shape and fits both sides: 200x100 into 50x50 scales by 0.25 to
    // 50x25, placed 12 pixels down.
    const float scale = std::min(static_cast<float>(w) / source.width, static_cast<float>(h) / source.height);
    const int dw = std::max(1, static_cast<int>(source.width * scale)), dh = std::max(1, static_cast<int>(source.height * scale));
    const int ox = x + (w - dw) / 2, oy = y + (h - dh) / 2;
    for (int ty = 0; ty < dh; ++ty) {
        const int py = oy + ty;
        if (py < 0 || py >= target.height) continue;
        // Source rows averaged into this target row: shrinking 10 rows to 4, row 1 covers rows 2
        // to 4. When enlarging, the range can come out empty; the max keeps one row, so pixels
        // repeat and `n` below is not zero.
        const int sy0 = ty * source.height / dh, sy1 = std::max(sy0 + 1, (ty + 1) * source.height / dh);
        for (int tx = 0; tx < dw; ++tx) {
            const int px = ox + tx;
            if (px < 0 || px >= target.width) continue;
            const int sx0 = tx * source.width / dw, sx1 = std::max(sx0 + 1, (tx + 1) * source.width / dw);
            unsigned sum[4] = {0, 0, 0, 0}, n = 0;
            for (int sy = sy0; sy < sy1; ++sy)
                for (int sx = sx0; sx < sx1; ++sx, ++n)
                    for (int c = 0; c < 4; ++c) sum[c] += source.at(sx, sy)[c];
            uint8_t* out = target.at(px, py);
            for (int c = 0; c < 4; ++c) out[c] = static_cast<uint8_t>(sum[c] / n);
        }
    }
}

}  // namespace ovorun::tools
