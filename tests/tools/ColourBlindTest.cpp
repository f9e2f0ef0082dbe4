/*
 * Checks the colour blindness simulation on single colours and on a whole image. Greys must come
 * through unchanged, a table of known results pins down each deficiency, and the image test
 * confirms that pixels are converted one by one. Comparisons go through ExpectNear, which looks at
 * the three colour channels and leaves alpha to be checked separately.
 */
#include "tools/image/ColourBlind.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <string>

namespace ovorun::tools {
namespace {

using Rgb = std::array<uint8_t, 3>;

void ExpectNear(const Rgb& seen, const Rgb& expected) {
    // Allows a difference of 1 for rounding. The bytes are promoted to int before the subtraction,
    // so a negative difference does not wrap around.
    for (size_t c = 0; c < 3; ++c) EXPECT_LE(std::abs(seen[c] - expected[c]), 1) << "channel " << c;
}

TEST(ColourBlind, GreysStayTheSameGreyUnderEveryDeficiency) {
    for (Deficiency d : kDeficiencies)
        for (int level : {0, 1, 60, 128, 200, 255}) {
            SCOPED_TRACE(std::string(Name(d)) + " " + std::to_string(level));
            const auto v = static_cast<uint8_t>(level);
            ExpectNear(Simulate(d, Rgb{v, v, v}), Rgb{v, v, v});
        }
}

TEST(ColourBlind, KnownColoursMatchTheReferenceSimulation) {
    // Machado 2009 at full severity on linear RGB, encoded back to sRGB.
    struct Case {
        Deficiency deficiency;
        Rgb in, out;
    };
    const Case cases[] = {
        {Deficiency::Protanopia, {255, 0, 0}, {109, 95, 0}},       // red turns a dark olive
        {Deficiency::Protanopia, {40, 160, 240}, {122, 163, 243}},
        {Deficiency::Deuteranopia, {0, 255, 0}, {239, 214, 58}},   // green turns yellow
        {Deficiency::Deuteranopia, {255, 0, 0}, {163, 144, 0}},
        {Deficiency::Tritanopia, {40, 160, 240}, {0, 180, 189}},   // sky blue turns teal
        {Deficiency::Tritanopia, {0, 255, 0}, {0, 247, 217}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(Name(c.deficiency)));
        ExpectNear(Simulate(c.deficiency, c.in), c.out);
    }
}

TEST(ColourBlind, AnImageIsRecolouredPixelByPixelAndKeepsItsAlpha) {
    Image image(2, 1);
    // Two RGBA pixels: a half-transparent red and an opaque grey.
    const uint8_t pixels[] = {255, 0, 0, 128, 90, 90, 90, 255};
    std::copy(std::begin(pixels), std::end(pixels), image.rgba.begin());
    const Image seen = Simulate(Deficiency::Protanopia, image);
    // An assert rather than an expect, so a wrong width ends the test before the second pixel is
    // read.
    ASSERT_EQ(seen.width, 2);
    // The same result as red under protanopia in the table above, so both overloads of Simulate
    // agree.
    ExpectNear({seen.at(0, 0)[0], seen.at(0, 0)[1], seen.at(0, 0)[2]}, {109, 95, 0});
    EXPECT_EQ(seen.at(0, 0)[3], 128);
    ExpectNear({seen.at(1, 0)[0], seen.at(1, 0)[1], seen.at(1, 0)[2]}, {90, 90, 90});
}

}  // namespace
}  // namespace ovorun::tools
