/*
 * Checks the table that turns a haptic kind into a controller rumble, and that Play calls are
 * recorded in order, with no controller needed.
 */
#include "engine/platform/sdl/GamepadHaptics.h"

#include <gtest/gtest.h>

#include "engine/platform/sdl/SdlInput.h"

namespace {

using engine::GamepadHaptics;
using engine::HapticKind;

TEST(GamepadHaptics, RecordsEveryRequestAndRumblesForAllButNone) {
    engine::SdlInput input;  // no controller here: the rumble goes nowhere, quietly
    GamepadHaptics haptics(input);
    std::vector<HapticKind> all;
    // Walks the enum's values up to None, so it counts on None being the last one; a kind added
    // after it would not be tested.
    for (int k = 0; k <= static_cast<int>(HapticKind::None); ++k) {
        const auto kind = static_cast<HapticKind>(k);
        haptics.Play(kind);
        all.push_back(kind);
        const GamepadHaptics::Rumble r = GamepadHaptics::RumbleFor(kind);
        if (kind == HapticKind::None)
            EXPECT_EQ(r.milliseconds + r.low + r.high, 0u);
        else
            EXPECT_TRUE(r.milliseconds > 0 && r.low + r.high > 0) << k;
    }
    // None is recorded too, though its rumble is empty.
    EXPECT_EQ(haptics.played(), all);
}

TEST(GamepadHaptics, SelectionIsLighterAndShorterThanAHeavyImpact) {
    const auto light = GamepadHaptics::RumbleFor(HapticKind::Selection);
    const auto heavy = GamepadHaptics::RumbleFor(HapticKind::HeavyImpact);
    EXPECT_LT(light.low + light.high, heavy.low + heavy.high);
    EXPECT_LT(light.milliseconds, heavy.milliseconds);
}

}  // namespace
