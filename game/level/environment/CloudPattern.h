#pragma once
// The black-and-white picture the cloud layer is built from: width × height
// alpha values (0..255), pixel (x, y) at alpha[y * width + x]. A pixel with
// alpha above 0 is cloud. Content makes it once (from an image or by hand) and
// hands it to Clouds; it is square in practice.

#include <cstdint>
#include <vector>

namespace ovorun {

class CloudPattern {
public:
    CloudPattern() = default;
    // All transparent; negative sizes are taken as 0.
    CloudPattern(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    // 0 for a pixel outside the picture.
    uint8_t GetAlpha(int x, int y) const;
    // Ignored outside the picture.
    void SetAlpha(int x, int y, uint8_t alpha);

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<uint8_t> alpha_;
};

}  // namespace ovorun
