// The runner's tuning: each value is held to a range that keeps a level playable,
// and one out of it is refused with a short warning that says why.

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/log/Log.h"
#include "game/content/Tuning.h"
#include "tests/support/TempDir.h"

using namespace ovorun;

namespace {

// Each test writes a complete tuning file into the temporary folder, loads it, then looks at both
// the returned values and the captured log. The helpers address fields by their JSON names, so one
// table of cases can drive all three members.
class TuningTest : public ::testing::Test {
protected:
    // Loads the shipped values with `member` set to `value` (written as JSON).
    Tuning LoadWith(const std::string& member, const std::string& value) {
        const auto file = dir.path() / "tuning.json";
        std::ofstream out(file);
        out << "{";
        // The other members go first, each with its default and a trailing comma, and the tested
        // one closes the object without a comma, so the JSON stays valid whichever member is
        // chosen.
        for (const char* name : {"runSpeed", "horizonSpeed", "rotateSmoothTime"}) {
            if (name != member) out << "\"" << name << "\": " << Shipped(name) << ", ";
        }
        out << "\"" << member << "\": " << value << "}";
        // Load opens the same path, so the buffered text has to reach the file first.
        out.close();
        return Tuning::Load(file);
    }
    static float Shipped(const std::string& member) { return Get(Tuning{}, member); }
    // A name that matches neither test falls through to rotateSmoothTime, so a new member needs
    // its own branch here.
    static float Get(const Tuning& t, const std::string& member) {
        if (member == "runSpeed") return t.runSpeed;
        if (member == "horizonSpeed") return t.horizonSpeed;
        return t.rotateSmoothTime;
    }

    engine::LogCapture logs;
    testsupport::TempDir dir;
};

TEST_F(TuningTest, AValueOutsideItsPlayableRangeIsRefusedOnceAndTakesItsDefault) {
    struct Case {
        const char* member;
        std::string value;
        std::string shown;
        const char* range;
    };
    // `value` is pasted into the file as raw JSON, so a string carries its own quotes. `shown` is
    // the warning's rendering, which can differ: 1e9 comes back as 1000000000.0, and a container
    // as a count of its contents.
    const Case cases[] = {
        {"runSpeed", "1e300", "1e+300", "from 4 to 25"},   // would be inf as a float
        {"runSpeed", "1e-50", "1e-50", "from 4 to 25"},    // would be 0 as a float
        {"runSpeed", "0.001", "0.001", "from 4 to 25"},    // never reaches the end of the road
        {"runSpeed", "0", "0", "from 4 to 25"},
        {"runSpeed", "-12", "-12", "from 4 to 25"},
        {"runSpeed", "25.5", "25.5", "from 4 to 25"},
        {"runSpeed", "\"fast\"", "\"fast\"", "from 4 to 25"},
        {"runSpeed", "true", "true", "from 4 to 25"},
        {"runSpeed", "null", "null", "from 4 to 25"},
        {"runSpeed", "[12]", "an array of 1 element", "from 4 to 25"},
        {"horizonSpeed", "1.5", "1.5", "from 2 to 40"},
        {"horizonSpeed", "1e39", "1e+39", "from 2 to 40"},
        {"horizonSpeed", "{\"gain\": 8}", "an object of 1 member", "from 2 to 40"},
        {"rotateSmoothTime", "1e9", "1000000000.0", "from 0.1 to 0.8"},  // the turn never ends
        {"rotateSmoothTime", "0.01", "0.01", "from 0.1 to 0.8"},
        {"rotateSmoothTime", "0.81", "0.81", "from 0.1 to 0.8"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.member) + " = " + c.value);
        // The capture accumulates, so without this the count of one below would fail from the
        // second case on.
        logs.Clear();
        const Tuning t = LoadWith(c.member, c.value);
        for (const char* member : {"runSpeed", "horizonSpeed", "rotateSmoothTime"})
            EXPECT_FLOAT_EQ(Get(t, member), Shipped(member)) << member;
        // Stops here on a wrong count, because the next line indexes the first record.
        ASSERT_EQ(logs.Records().size(), 1u);
        const engine::LogRecord& warning = logs.Records()[0];
        EXPECT_EQ(warning.level, engine::LogLevel::Warning);
        // The closing comma pins the whole value: a search for "'runSpeed' is 0," does not match a
        // warning about 0.001.
        EXPECT_NE(warning.text.find(std::string("'") + c.member + "' is " + c.shown + ","), std::string::npos)
            << warning.text;
        EXPECT_NE(warning.text.find(c.range), std::string::npos) << warning.text;
        EXPECT_NE(warning.text.find("("), std::string::npos) << "says why: " << warning.text;
    }
}

TEST_F(TuningTest, ValuesUpToTheBoundsAreKeptQuietly) {
    struct Case {
        const char* member;
        float value;
    };
    // Both ends of each range are inclusive.
    const Case cases[] = {
        {"runSpeed", 4.0f},      {"runSpeed", 25.0f},        {"horizonSpeed", 2.0f},
        {"horizonSpeed", 40.0f}, {"rotateSmoothTime", 0.1f}, {"rotateSmoothTime", 0.8f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.member);
        // fmt writes the shortest text that reads back as the same float, so 0.8f is written as
        // 0.8. Widened to double it would be about 0.800000012, just past the bound.
        EXPECT_FLOAT_EQ(Get(LoadWith(c.member, fmt::format("{}", c.value)), c.member), c.value);
    }
    EXPECT_TRUE(logs.Records().empty());
}

TEST_F(TuningTest, ADeeplyNestedValueIsRefusedWithAShortWarning) {
    const int depth = 100'000;
    // The brackets balance, so this is valid JSON; the outermost array holds a single element,
    // which is the count the warning gives.
    const Tuning t = LoadWith("runSpeed", std::string(depth, '[') + std::string(depth, ']'));
    EXPECT_FLOAT_EQ(t.runSpeed, Tuning{}.runSpeed);
    ASSERT_EQ(logs.Count(engine::LogLevel::Warning, "'runSpeed' is an array of 1 element"), 1);
    EXPECT_EQ(logs.Records().size(), 1u);
    // The value itself is 200,000 characters long. The folder's length is added to the limit
    // because it varies from machine to machine.
    EXPECT_LT(logs.Records()[0].text.size(), 400u + dir.path().string().size());
}

}  // namespace
