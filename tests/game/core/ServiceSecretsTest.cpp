/*
 * Checks how service keys are read from a JSON file and how that file's path is chosen. Each case
 * writes its text into a temporary directory, loads it into fresh settings, then compares the
 * fields and the number of errors and warnings. It also searches the log for the key values, which
 * must not appear there whatever state the file is in.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>

#include "engine/log/Log.h"
#include "game/core/ServiceSecrets.h"
#include "tests/support/TempDir.h"

using namespace ovorun;

namespace {

struct SecretsCase {
    const char* name;
    std::optional<std::string> file;  // none: no file at all
    int errors;
    int warnings;
    const char* interAd;
    const char* devKey;
};

class ServiceSecretsTest : public ::testing::TestWithParam<SecretsCase> {};

TEST_P(ServiceSecretsTest, FillsTheSecretsOrThePlaceholdersAndNeverLogsAValue) {
    const SecretsCase& c = GetParam();
    testsupport::TempDir dir;
    const auto file = dir.path() / "services.json";
    // The stream is a temporary that closes at the end of this statement, so the text is on disk
    // before it is loaded.
    if (c.file) std::ofstream(file) << *c.file;
    engine::LogCapture logs;
    PvGameSetting setting;
    LoadServiceSecrets(setting, file);
    EXPECT_EQ(setting.InterAd, c.interAd);
    EXPECT_EQ(setting.AttributionDevKey, c.devKey);
    // No case supplies these five, so they must keep a non-empty placeholder even when the file
    // itself is good.
    EXPECT_FALSE(setting.RewardedAd.empty());
    EXPECT_FALSE(setting.BannerAd.empty());
    EXPECT_FALSE(setting.Aoa.empty());
    EXPECT_FALSE(setting.MaxSdkKey.empty());
    EXPECT_FALSE(setting.AttributionHost.empty());
    EXPECT_EQ(logs.Count(engine::LogLevel::Error), c.errors);
    EXPECT_EQ(logs.Count(engine::LogLevel::Warning), c.warnings);
    for (const engine::LogRecord& r : logs.Records()) {
        EXPECT_EQ(r.text.find("ca-real-inter"), std::string::npos) << r.text;
        EXPECT_EQ(r.text.find("Ab3dEf6hIj9kLm2nOp5qRs"), std::string::npos) << r.text;
    }
}

// A file that cannot be parsed, or whose top level is not an object, costs one error and yields no
// values, even if a key stands before the break. A field of the wrong type costs one warning and
// only itself: with InterAd as 12, the other key is still taken. An absent file is normal and logs
// nothing.
INSTANTIATE_TEST_SUITE_P(
    Files, ServiceSecretsTest,
    ::testing::Values(
        SecretsCase{"Absent", std::nullopt, 0, 0, "local-inter", "local-dev-key"},
        SecretsCase{"Malformed", std::string(R"({"InterAd": "ca-real-inter",)"), 1, 0, "local-inter",
                    "local-dev-key"},
        SecretsCase{"NotAnObject", std::string(R"(["ca-real-inter"])"), 1, 0, "local-inter", "local-dev-key"},
        SecretsCase{"Given", std::string(R"({"InterAd": "ca-real-inter", "AttributionDevKey": "Ab3dEf6hIj9kLm2nOp5qRs"})"),
                    0, 0, "ca-real-inter", "Ab3dEf6hIj9kLm2nOp5qRs"},
        SecretsCase{"WrongType", std::string(R"({"InterAd": 12, "AttributionDevKey": "Ab3dEf6hIj9kLm2nOp5qRs"})"), 0,
                    1, "local-inter", "Ab3dEf6hIj9kLm2nOp5qRs"}),
    [](const auto& info) { return std::string(info.param.name); });

// The variable naming the file is tried first. Once it is unset, the path is built below the
// user's configuration directory.
TEST(ServiceSecretsFileTest, TheEnvironmentChoosesTheFile) {
    ::setenv("OVORUN_SERVICES", "/somewhere/mine.json", 1);
    EXPECT_EQ(ServiceSecretsFile(), "/somewhere/mine.json");
    ::unsetenv("OVORUN_SERVICES");
    const char* oldConfig = std::getenv("XDG_CONFIG_HOME");
    // Copied because the pointer from getenv may not survive the setenv below.
    const std::string saved = oldConfig ? oldConfig : "";
    ::setenv("XDG_CONFIG_HOME", "/cfg", 1);
    EXPECT_EQ(ServiceSecretsFile(), "/cfg/ovorun/services.json");
    if (oldConfig) ::setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
    else ::unsetenv("XDG_CONFIG_HOME");
}

}  // namespace
