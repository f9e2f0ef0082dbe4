// The level bar's two badges, this level and the next, must tell apart at a glance for every
// player: under each colour-blind simulation they stay apart by a clear step in colour.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "game/content/ui/UiKit.h"
#include "tools/image/ColourBlind.h"

namespace ovorun::tools {
namespace {

using Rgb = std::array<uint8_t, 3>;

Rgb Bytes(const engine::Color& c) {
    const auto byte = [](float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    return {byte(c.r), byte(c.g), byte(c.b)};
}

// Distance in sRGB bytes, weighted as the eye weighs the channels.
double Apart(const Rgb& a, const Rgb& b) {
    const double dr = a[0] - b[0], dg = a[1] - b[1], db = a[2] - b[2];
    return std::sqrt(0.3 * dr * dr + 0.59 * dg * dg + 0.11 * db * db);
}

TEST(LevelBarColours, ThisLevelAndTheNextStayApartUnderEveryDeficiency) {
    // kGreen against kBlue, the pair these replaced, is about 40 apart under tritanopia.
    constexpr double kMinApart = 70.0;
    const Rgb now = Bytes(uikit::kLevelNow), next = Bytes(uikit::kLevelNext);
    EXPECT_GE(Apart(now, next), kMinApart) << "as drawn";
    for (Deficiency d : kDeficiencies)
        EXPECT_GE(Apart(Simulate(d, now), Simulate(d, next)), kMinApart) << Name(d);
}

}  // namespace
}  // namespace ovorun::tools
