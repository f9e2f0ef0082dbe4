#pragma once
// A moment together with the UTC offset of the place it was seen in, at 100 ns
// resolution. Written as ISO 8601 with seven fractional digits and the offset,
// e.g. "2026-12-22T18:47:01.1234567+01:00", so the saved text reads like a local
// clock and still pins down the instant.

#include <chrono>
#include <cstdint>
#include <optional>
#include <ratio>
#include <string>
#include <string_view>

namespace ovorun {

class DateTime {
public:
    using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;
    using Instant = std::chrono::time_point<std::chrono::system_clock, Ticks>;

    // Local civil times outside years 0001..9999 cannot be written in the text
    // form; such moments are clamped (and logged) on construction.
    static constexpr int kMaxOffsetMinutes = 23 * 60 + 59;

    DateTime() = default;  // 1970-01-01T00:00:00Z
    // An offset beyond +-23:59 is logged and replaced by UTC.
    DateTime(Instant instant, int offsetMinutes);

    // The current moment with the local offset in force right now.
    static DateTime Now();

    // Reads "YYYY-MM-DDTHH:MM:SS[.f...](Z|+HH:MM|-HH:MM)". Any number of fractional
    // digits is accepted; those past the seventh are dropped. None on bad text.
    static std::optional<DateTime> Parse(std::string_view text);

    std::string ToIsoString() const;

    Instant instant() const { return instant_; }
    int offsetMinutes() const { return offsetMinutes_; }

    // Same instant seen from another offset is a different value: the offset is
    // part of what was saved.
    bool operator==(const DateTime&) const = default;

private:
    Instant instant_{};
    int offsetMinutes_ = 0;
};

}  // namespace ovorun
