/*
 * Checks DateTime, an instant counted in ticks of 100 ns together with the local offset in
 * minutes, against its ISO text form. Valid values are formatted and parsed back, shorter
 * spellings are accepted, and malformed text yields no value. The remaining tests cover equality,
 * the current time under a changed time zone, and values too large to represent.
 */
#include "game/core/DateTime.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <ostream>
#include <string>

#include "engine/log/Log.h"

namespace ovorun {

// Failures show the text form rather than raw bytes.
inline void PrintTo(const DateTime& value, std::ostream* os) { *os << value.ToIsoString(); }

namespace {

using namespace std::chrono;
using Ticks = DateTime::Ticks;
using Instant = DateTime::Instant;

Instant Utc(year_month_day date, hours h, minutes m, seconds s, Ticks fraction = Ticks(0)) {
    return Instant(sys_days(date)) + h + m + s + fraction;
}

struct FormatCase {
    DateTime value;
    std::string text;
};

TEST(DateTime, FormatsLocalClockWithSevenDigitsAndOffsetAndParsesBack) {
    // The offset is added to the UTC instant before the fields are split: 02:00 on 1 January less
    // 5:30 is 20:30 on the last day of the year before, and 22:00 on 28 February plus 14 hours is
    // noon on the leap day. One tick before the epoch must round down to the previous second,
    // giving .9999999 and not a negative fraction.
    const FormatCase cases[] = {
        {DateTime(Utc(2026y / 12 / 22, 17h, 47min, 1s, Ticks(1234567)), 60), "2026-12-22T18:47:01.1234567+01:00"},
        {DateTime(Utc(2026y / 1 / 1, 2h, 0min, 0s), -330), "2025-12-31T20:30:00.0000000-05:30"},
        {DateTime(Utc(2024y / 2 / 29, 23h, 59min, 59s, Ticks(9999999)), -12 * 60), "2024-02-29T11:59:59.9999999-12:00"},
        {DateTime(Utc(2024y / 2 / 28, 22h, 0min, 0s, Ticks(1)), 14 * 60), "2024-02-29T12:00:00.0000001+14:00"},
        {DateTime(Instant(Ticks(-1)), 0), "1969-12-31T23:59:59.9999999+00:00"},
        {DateTime(), "1970-01-01T00:00:00.0000000+00:00"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.value.ToIsoString(), c.text);
        EXPECT_EQ(DateTime::Parse(c.text), c.value) << c.text;
    }
}

TEST(DateTime, ParsesShorterForms) {
    const Instant moment = Utc(2026y / 12 / 22, 17h, 47min, 1s);
    // A short fraction is padded on the right to seven digits, so .5 is 5,000,000 ticks and .123
    // is 1,230,000. Digits past the seventh are dropped, not rounded: .123456789 gives 1234567.
    const FormatCase cases[] = {
        {DateTime(moment, 60), "2026-12-22T18:47:01+01:00"},
        {DateTime(moment, 0), "2026-12-22T17:47:01Z"},
        {DateTime(moment + Ticks(5000000), 0), "2026-12-22T17:47:01.5Z"},
        {DateTime(moment + Ticks(1230000), -90), "2026-12-22T16:17:01.123-01:30"},
        {DateTime(moment + Ticks(1234567), 0), "2026-12-22T17:47:01.123456789Z"},
    };
    for (const auto& c : cases) EXPECT_EQ(DateTime::Parse(c.text), c.value) << c.text;
}

TEST(DateTime, RefusesMalformedText) {
    const char* cases[] = {
        "",
        "2026-12-22",
        "2026-12-22T18:47:01",        // no offset: the instant would be a guess
        "2026-12-22 18:47:01Z",
        "2026-12-22T18:47:01.Z",
        "2026-12-22T18:47:01+1:00",
        "2026-12-22T18:47:01+0100",
        "2026-12-22T18:47:01Z ",
        "2026-13-01T00:00:00Z",
        "2026-02-29T00:00:00Z",
        "2026-12-22T24:00:00Z",
        "2026-12-22T18:60:00Z",
        "2026-12-22T18:47:60Z",
        "2026-12-22T18:47:01+24:00",
        "0000-01-01T00:00:00Z",
        "+2026-12-22T18:47:01Z",
    };
    for (const char* text : cases) EXPECT_EQ(DateTime::Parse(text), std::nullopt) << text;
}

TEST(DateTime, EqualityIncludesTheOffset) {
    const Instant moment = Utc(2026y / 6 / 1, 12h, 0min, 0s);
    EXPECT_EQ(DateTime(moment, 120), DateTime(moment, 120));
    EXPECT_NE(DateTime(moment, 120), DateTime(moment, 0));
    EXPECT_NE(DateTime(moment, 0), DateTime(moment + Ticks(1), 0));
}

TEST(DateTime, NowUsesTheLocalOffset) {
    const char* saved = std::getenv("TZ");
    // Copied into a string because setenv may invalidate the pointer that getenv returned.
    const std::optional<std::string> previous = saved ? std::optional<std::string>(saved) : std::nullopt;
    // A POSIX zone string needs no zone database: three and a half hours west of UTC.
    ::setenv("TZ", "OVO+03:30", 1);
    ::tzset();
    // Taken while the test zone is in force. The zone is restored before the checks, which still
    // hold because the value carries its own offset.
    const DateTime now = DateTime::Now();
    if (previous) ::setenv("TZ", previous->c_str(), 1);
    else ::unsetenv("TZ");
    ::tzset();

    // POSIX zone strings count hours west of UTC as positive, so +03:30 becomes minus 210 minutes.
    EXPECT_EQ(now.offsetMinutes(), -210);
    EXPECT_NE(now.ToIsoString().find("-03:30"), std::string::npos) << now.ToIsoString();
    EXPECT_EQ(DateTime::Parse(now.ToIsoString()), now);
}

TEST(DateTime, OutOfRangeValuesAreLoggedAndReplaced) {
    engine::LogCapture log;
    EXPECT_EQ(DateTime(Instant(), 24 * 60).offsetMinutes(), 0);
    // One tick past the last year with four digits, so it is pulled back to the final tick of
    // 9999. The offset of 1440 minutes above becomes 0, and the two together account for both
    // errors.
    const DateTime late(Utc(10000y / 1 / 1, 0h, 0min, 0s), 0);
    EXPECT_EQ(late.ToIsoString(), "9999-12-31T23:59:59.9999999+00:00");
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2);
}

}  // namespace
}  // namespace ovorun
