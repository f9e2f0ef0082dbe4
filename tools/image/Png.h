#pragma once
// Plain 8-bit RGBA images for the look tools: read from and written to PNG
// files (stb_image, stb_image_write), with a clear message when a file cannot
// be read or written.

#include <cstdint>
#include <string>
#include <vector>

namespace ovorun::tools {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;  // rows top to bottom, 4 bytes a pixel

    Image() = default;
    Image(int w, int h, uint32_t fill = 0xff000000u);  // fill is 0xAABBGGRR
    bool empty() const { return width <= 0 || height <= 0; }
    uint8_t* at(int x, int y) { return &rgba[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4]; }
    const uint8_t* at(int x, int y) const {
        return &rgba[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
    }
};

// An empty image (and a message on stderr) when `path` is not a readable image.
Image ReadPng(const std::string& path);
bool WritePng(const std::string& path, const Image& image);

// `source` scaled to fit w x h (box filter when shrinking), centred on `target` at (x, y).
void Blit(Image& target, const Image& source, int x, int y, int w, int h);

}  // namespace ovorun::tools
