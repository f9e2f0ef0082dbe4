/*
 * Checks that the debug log writes nothing while its switch is off, and that an error arrives
 * once, with its level and prefix, while it is on. The switch is shared by the whole class, so
 * each test restores it before its first check can end the test.
 */
#include <gtest/gtest.h>

#include "engine/log/Log.h"
#include "game/core/PvDebug.h"

using namespace ovorun;

TEST(PvDebugTest, TheShippedConfigurationWritesNothing) {
    engine::LogCapture logs;
    const bool wasEnabled = PvDebug::enabled;
    PvDebug::enabled = false;
    PvDebug::Log("a");
    PvDebug::Log("b", PvColor::Green);
    PvDebug::LogWarning("c");
    PvDebug::LogError("d");
    PvDebug::enabled = wasEnabled;
    EXPECT_TRUE(logs.Records().empty());
}

TEST(PvDebugTest, DevelopmentBuildsWriteWithTheLevelsPrefix) {
    engine::LogCapture logs;
    const bool wasEnabled = PvDebug::enabled;
    PvDebug::enabled = true;
    PvDebug::LogError("boom");
    PvDebug::enabled = wasEnabled;
    ASSERT_EQ(logs.Records().size(), 1u);
    EXPECT_EQ(logs.Records()[0].level, engine::LogLevel::Error);
    EXPECT_EQ(logs.Records()[0].text, PvDebug::prefixError + "boom");
}
