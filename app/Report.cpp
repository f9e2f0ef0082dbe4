/*
 * Turns the analytics log, one JSON record per line, into a plain text report on levels, ad
 * formats, ad placements and revenue. RunReport opens the file, ReadAnalyticsLog passes each line
 * that is not blank through ReadLine, and that hands events and ad records to their own readers,
 * which add to one shared AnalyticsReport. A bad line is thrown out as an exception, counted and
 * skipped, so it does not stop the reading. FormatReport only prints the finished counts.
 */
#include "app/Report.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <charconv>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>

#include "engine/log/Log.h"
#include "engine/services/EventLog.h"
#include "game/ads/AdManager.h"
#include "game/analytics/AnalyticsRevenueAds.h"
#include "game/analytics/LocalDiagnostics.h"

namespace ovorun::app {

namespace {

using Json = nlohmann::json;

// A line that is not one of the log's records.
struct Malformed {
    // Completes the phrase "line N: ..." in the error message, so it is a short fragment without a
    // full stop.
    std::string why;
};

// A missing key and a value that is not a string both give an empty string, which is why callers
// test for empty instead of catching errors.
std::string Text(const Json& object, const char* key) {
    const auto it = object.find(key);
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// A level as the game writes it: a number, or its text ("3").
std::optional<int> LevelOf(const Json& params) {
    const auto it = params.find("level");
    if (it == params.end()) return std::nullopt;
    if (it->is_number_integer()) return it->get<int>();
    // A fraction is cut off, so 3.0 and 3.7 both give level 3.
    if (it->is_number()) return static_cast<int>(it->get<double>());
    if (!it->is_string()) return std::nullopt;
    const std::string& text = it->get_ref<const std::string&>();
    int level = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), level);
    // The whole text must be a number: "3" passes, while "3a" stops early and an empty string
    // fails to parse, and both give no level.
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return level;
}

bool EndsWith(std::string_view text, std::string_view tail) {
    return text.size() >= tail.size() && text.substr(text.size() - tail.size()) == tail;
}

// The game's event, with or without its prefix ("Ovorun_win_level" is "win_level").
bool IsEvent(std::string_view name, std::string_view event) {
    // Equality is tested first, so when EndsWith holds the name is longer than the event and the
    // index is valid. For "Ovorun_win_level" it is 16 - 9 - 1 = 6, the underscore; "rewin_level"
    // has an 'e' there and is refused.
    return name == event || (EndsWith(name, event) && name[name.size() - event.size() - 1] == '_');
}

// The revenue events' "ad_format" in the report's format names.
std::string FormatOfRevenue(std::string_view adFormat) {
    // Both spellings become "rewarded" so that paid impressions share one key; other formats pass
    // through unchanged.
    if (adFormat == "video_reward" || adFormat == "video_rewarded") return "rewarded";
    return std::string(adFormat);
}

// The ad manager puts "Inter_"/"Reward_" before a placement it shows; requests carry it bare.
std::string BarePlacement(std::string_view placement) {
    // At most one prefix is removed, and a placement without one is returned as it is.
    for (const std::string_view prefix : {AdManager::kInterPrefix, AdManager::kRewardPrefix})
        if (placement.substr(0, prefix.size()) == prefix) return std::string(placement.substr(prefix.size()));
    return std::string(placement);
}

void ReadEvent(AnalyticsReport& report, const std::string& name, const Json& params) {
    ++report.events;
    if (IsEvent(name, "win_level") || IsEvent(name, "lose_level")) {
        // An event without a readable level has already been counted in events, but adds nothing
        // to the level table.
        if (const auto level = LevelOf(params)) {
            AnalyticsReport::Level& l = report.levels[*level];
            (IsEvent(name, "win_level") ? l.won : l.lost) += 1;
        }
        return;
    }
    if (name != AnalyticsRevenueAds::kRealtimeEvent) return;
    const auto value = params.find("value");
    // An impression with a missing or non-numeric value still counts as paid, with zero revenue.
    const double revenue = value != params.end() && value->is_number() ? value->get<double>() : 0.0;
    const std::string format = FormatOfRevenue(Text(params, "ad_format"));
    AnalyticsReport::Format& f = report.formats[format];
    ++f.paidImpressions;
    f.revenue += revenue;
    // The key has the same shape as the one ReadAd builds for requests, format plus bare
    // placement. That is what puts requests and paid impressions of one placement in the same row.
    AnalyticsReport::Placement& p = report.placements[{format, BarePlacement(Text(params, "placement"))}];
    ++p.paidImpressions;
    p.revenue += revenue;
    report.revenue += revenue;
}

void ReadAd(AnalyticsReport& report, const std::string& what, const Json& params) {
    const std::string format = Text(params, "format");
    // Thrown before the tallies are touched, because indexing the maps with an empty format would
    // create a nameless row.
    if (format.empty()) throw Malformed{"an ad line without its format"};
    if (what == "request") {
        AnalyticsReport::Placement& p = report.placements[{format, BarePlacement(Text(params, "placement"))}];
        ++p.requests;
        // The comparison adds 1 for "yes" and 0 for anything else, a missing field included.
        p.shown += Text(params, "shown") == "yes";
    } else if (what == "load") {
        ++report.formats[format].loadRequests;
    } else if (what == "fill") {
        ++report.formats[format].fills;
    } else if (what == "load_failed") {
        ++report.formats[format].loadFailures;
    } else if (what == "displayed") {
        ++report.formats[format].displayed;
    }
}

// Checks the record's shape first and counts afterwards. A kind not handled below is not an error:
// its session is counted and the rest is ignored.
void ReadLine(AnalyticsReport& report, std::set<std::string, std::less<>>& sessions,
              const std::string& line) {
    // With exceptions off, bad JSON comes back as a discarded value, which the next line turns
    // into a Malformed with a short reason.
    const Json record = Json::parse(line, nullptr, /*allow_exceptions=*/false);
    if (record.is_discarded()) throw Malformed{"not JSON"};
    if (!record.is_object()) throw Malformed{"not a JSON object"};
    const std::string kind = Text(record, "kind");
    if (kind.empty()) throw Malformed{"no \"kind\""};
    const std::string session = Text(record, "session");
    if (session.empty()) throw Malformed{"no \"session\""};
    // A lasting empty object, so that params can be a reference in both cases and a record without
    // "params" reads like one with no entries.
    static const Json kNoParams = Json::object();
    const auto paramsAt = record.find("params");
    if (paramsAt != record.end() && !paramsAt->is_object()) throw Malformed{"\"params\" is not an object"};
    const Json& params = paramsAt != record.end() ? *paramsAt : kNoParams;
    const std::string name = Text(record, "name");

    // A set, so a session counts once however many lines it wrote; lines refused above add none.
    sessions.insert(session);
    if (kind == "event")
        ReadEvent(report, name, params);
    else if (kind == "user_property")
        ++report.userProperties;
    else if (kind == "attribution")
        ++report.attributionEvents;
    else if (kind == LocalDiagnostics::kLevelKind && name == "start") {
        // Starts come from the diagnostics records, while wins and losses come from the analytics
        // events in ReadEvent; all three meet in the same level entry.
        if (const auto level = LevelOf(params)) ++report.levels[*level].started;
    } else if (kind == LocalDiagnostics::kAdKind)
        ReadAd(report, name, params);
}

// Four decimals keep amounts below a cent visible: 0.0123 would show as 0.01 with two.
std::string Usd(double value) {
    return fmt::format("{:.4f}", value);
}

}  // namespace

AnalyticsReport ReadAnalyticsLog(std::istream& in, std::string_view source) {
    AnalyticsReport report;
    std::set<std::string, std::less<>> sessions;
    std::string line;
    std::string firstProblem;
    while (std::getline(in, line)) {
        ++report.lines;
        // Blank lines count in the line total, which keeps reported line numbers true to the file,
        // but they are not malformed. The "\r" covers files with Windows line ends.
        if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
        try {
            ReadLine(report, sessions, line);
        } catch (const Malformed& m) {
            // The old value is 0 only for the first bad line, so the message names that one and
            // later ones just raise the count.
            if (report.malformed++ == 0) firstProblem = fmt::format("line {}: {}", report.lines, m.why);
        } catch (const Json::exception& e) {
            // Parsing itself does not throw here, so this catches library errors raised while
            // values are read from a parsed record.
            if (report.malformed++ == 0) firstProblem = fmt::format("line {}: {}", report.lines, e.what());
        }
    }
    report.sessions = static_cast<int>(sessions.size());
    if (report.malformed > 0)
        engine::Log::Error(
            "Report: {} of the {} lines of {} are not records of the analytics log and were skipped "
            "(the first, {}).",
            report.malformed, report.lines, source, firstProblem);
    return report;
}

std::string FormatReport(const AnalyticsReport& r, std::string_view source) {
    std::string out;
    auto put = std::back_inserter(out);
    fmt::format_to(put, "Analytics log {}: {} lines", source, r.lines);
    if (r.malformed) fmt::format_to(put, ", {} malformed (skipped)", r.malformed);
    fmt::format_to(put,
                   "\nSessions: {}   analytics events: {}   user properties: {}   attribution events: {}\n",
                   r.sessions, r.events, r.userProperties, r.attributionEvents);

    fmt::format_to(put, "\n{:<8}{:>9}{:>7}{:>7}\n", "Level", "started", "won", "lost");
    AnalyticsReport::Level levelTotal;
    for (const auto& [level, l] : r.levels) {
        fmt::format_to(put, "{:<8}{:>9}{:>7}{:>7}\n", level, l.started, l.won, l.lost);
        levelTotal.started += l.started;
        levelTotal.won += l.won;
        levelTotal.lost += l.lost;
    }
    fmt::format_to(put, "{:<8}{:>9}{:>7}{:>7}\n", "all", levelTotal.started, levelTotal.won, levelTotal.lost);

    fmt::format_to(put, "\n{:<24}{:>7}{:>7}{:>9}{:>7}{:>8}{:>6}{:>13}\n", "Ad format", "loads", "fills",
                   "failed", "fill%", "shown", "paid", "revenue USD");
    for (const auto& [format, f] : r.formats) {
        // The rate is taken over answered loads, not over all requests: 3 fills and 1 failure give
        // 75 even if 5 loads were asked for. With no answers yet it prints "-" instead of dividing
        // by zero.
        const std::string rate = f.fills + f.loadFailures > 0
                                     ? fmt::format("{:.0f}", 100.0 * f.fills / (f.fills + f.loadFailures))
                                     : "-";
        fmt::format_to(put, "{:<24}{:>7}{:>7}{:>9}{:>7}{:>8}{:>6}{:>13}\n", format, f.loadRequests, f.fills,
                       f.loadFailures, rate, f.displayed, f.paidImpressions, Usd(f.revenue));
    }

    fmt::format_to(put, "\n{:<38}{:>10}{:>7}{:>6}{:>13}\n", "Ad placement", "requests", "shown", "paid",
                   "revenue USD");
    for (const auto& [key, p] : r.placements) {
        // A record without a placement has an empty second key and is shown as, for example,
        // "rewarded / -".
        const std::string name = fmt::format("{} / {}", key.first, key.second.empty() ? "-" : key.second);
        fmt::format_to(put, "{:<38}{:>10}{:>7}{:>6}{:>13}\n", name, p.requests, p.shown, p.paidImpressions,
                       Usd(p.revenue));
    }
    fmt::format_to(put, "\nRevenue: {} USD\n", Usd(r.revenue));
    return out;
}

// Returns 1 only when the log cannot be opened; malformed lines are reported but still end in 0.
int RunReport(const std::filesystem::path& dataFolder) {
    const std::filesystem::path file = dataFolder / engine::EventLog::kFileName;
    std::ifstream in(file);
    if (!in) {
        fmt::print(stderr, "ovorun: no analytics log to report on: '{}' cannot be read (a run writes it)\n",
                   file.string());
        return 1;
    }
    const AnalyticsReport report = ReadAnalyticsLog(in, file.string());
    fmt::print("{}", FormatReport(report, file.string()));
    return 0;
}

}  // namespace ovorun::app
