/*
 * Checks, writes and reads moments held as 100 ns ticks from 1970 in UTC plus an offset in
 * minutes. The clock reading and the parser both end in the constructor, which bounds the offset
 * and the local year, so the writer can count on a four-digit year. Writing adds the offset to get
 * local time and parsing takes it away again, so a written text reads back as an equal value.
 */
#include "game/core/DateTime.h"

#include <ctime>

#include <fmt/format.h>

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/services/WallClock.h"

namespace ovorun {

namespace {

using namespace std::chrono;

constexpr sys_days kFirstDay = sys_days(year{1} / January / 1);
constexpr sys_days kPastLastDay = sys_days(year{10000} / January / 1);

}  // namespace

DateTime::DateTime(Instant instant, int offsetMinutes) : instant_(instant), offsetMinutes_(offsetMinutes) {
    if (offsetMinutes_ < -kMaxOffsetMinutes || offsetMinutes_ > kMaxOffsetMinutes) {
        engine::Log::Error("DateTime: UTC offset of {} minutes is out of range; using UTC", offsetMinutes_);
        offsetMinutes_ = 0;
    }
    // The offset is settled first because the limits apply to local time: at +01:00 the earliest
    // instant is 23:00 UTC on the day before 0001-01-01, and the latest is 22:59:59.9999999 UTC on
    // 9999-12-31.
    const Ticks offset = minutes(offsetMinutes_);
    const Instant first = Instant(kFirstDay) - offset;
    const Instant last = Instant(kPastLastDay) - offset - Ticks(1);
    if (instant_ < first || instant_ > last) {
        engine::Log::Error("DateTime: moment {} ticks from 1970 lies outside years 0001..9999; clamped",
                           instant_.time_since_epoch().count());
        instant_ = instant_ < first ? first : last;
    }
}

DateTime DateTime::Now() {
    // The engine's clock when there is one: a simulated run must not read the machine's.
    if (engine::Engine::HasCurrent())
        if (const engine::WallClock* clock = engine::Engine::Current().Service<engine::WallClock>())
            return DateTime(floor<Ticks>(clock->Now()), clock->UtcOffsetMinutes());
    const engine::SystemWallClock system;
    return DateTime(floor<Ticks>(system.Now()), system.UtcOffsetMinutes());
}

std::string DateTime::ToIsoString() const {
    const Instant local = instant_ + minutes(offsetMinutes_);
    // Rounding down, not toward zero, keeps the time of day from going negative before 1970: one
    // hour before the epoch falls on 1969-12-31 with 23 hours since midnight.
    const sys_days day = floor<days>(local);
    const year_month_day date(day);
    const Ticks sinceMidnight = local - Instant(day);
    const auto h = duration_cast<hours>(sinceMidnight);
    const auto m = duration_cast<minutes>(sinceMidnight - h);
    const auto s = duration_cast<seconds>(sinceMidnight - h - m);
    const Ticks fraction = sinceMidnight - h - m - s;
    // The sign is printed apart from the digits, so -30 minutes comes out as -00:30; a zero hour
    // alone would lose it.
    const int offset = offsetMinutes_ < 0 ? -offsetMinutes_ : offsetMinutes_;
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:07}{}{:02}:{:02}", static_cast<int>(date.year()),
                       static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()), h.count(), m.count(),
                       s.count(), fraction.count(), offsetMinutes_ < 0 ? '-' : '+', offset / 60, offset % 60);
}

std::optional<DateTime> DateTime::Parse(std::string_view text) {
    std::size_t pos = 0;
    auto isDigit = [&] { return pos < text.size() && text[pos] >= '0' && text[pos] <= '9'; };
    auto number = [&](int width, int& out) {
        out = 0;
        for (int i = 0; i < width; ++i, ++pos) {
            if (!isDigit()) return false;
            out = out * 10 + (text[pos] - '0');
        }
        return true;
    };
    // On a mismatch pos stays put, so optional parts can be tried one after another.
    auto literal = [&](char c) {
        if (pos >= text.size() || text[pos] != c) return false;
        ++pos;
        return true;
    };

    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    if (!number(4, y) || !literal('-') || !number(2, mo) || !literal('-') || !number(2, d) || !literal('T') ||
        !number(2, h) || !literal(':') || !number(2, mi) || !literal(':') || !number(2, s)) {
        return std::nullopt;
    }

    std::int64_t fraction = 0;
    if (literal('.')) {
        int count = 0;
        for (; isDigit(); ++pos, ++count) {
            if (count < 7) fraction = fraction * 10 + (text[pos] - '0');
        }
        if (count == 0) return std::nullopt;
        // Pads to seven digits so that the value counts ticks: ".5" becomes 5000000, half a
        // second.
        for (; count < 7; ++count) fraction *= 10;
    }

    int offset = 0;
    if (!literal('Z')) {
        const bool negative = pos < text.size() && text[pos] == '-';
        if (!literal('+') && !literal('-')) return std::nullopt;
        int oh = 0, om = 0;
        // These limits match kMaxOffsetMinutes, so the constructor's fallback to UTC is never
        // reached from here.
        if (!number(2, oh) || !literal(':') || !number(2, om) || oh > 23 || om > 59) return std::nullopt;
        offset = (negative ? -1 : 1) * (oh * 60 + om);
    }
    if (pos != text.size()) return std::nullopt;

    const year_month_day date{year{y}, month{static_cast<unsigned>(mo)}, day{static_cast<unsigned>(d)}};
    // The calendar type accepts year 0, hence the separate test. ok() refuses days such as 30
    // February and must pass before the date is converted below.
    if (y < 1 || !date.ok() || h > 23 || mi > 59 || s > 59) return std::nullopt;

    const Instant local = Instant(sys_days(date)) + hours(h) + minutes(mi) + seconds(s) + Ticks(fraction);
    return DateTime(local - minutes(offset), offset);
}

}  // namespace ovorun
