/*
 * Turns game events and the callbacks of the observed services into JSON lines on a C stream.
 * Awake joins the services and registers one listener per event, Update joins the panel and button
 * events once their owners exist, and OnDestroy leaves them again. Each callback that records
 * something hands its fields to Line, which counts the line, stamps it with frame and time and
 * writes it out. The Json wrapper types pick fmt formatters that put strings, numbers, paths and
 * payloads straight into the line buffer. The coin counters are kept beside this and work without
 * a file.
 */
#include "app/Trace.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <array>
#include <chrono>
#include <cmath>
#include <iterator>

#include "engine/core/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIModule.h"
#include "game/ads/IAdsManager.h"
#include "game/ui/GUIManager.h"
#include "game/core/GameState.h"

namespace ovorun::app {

namespace {

// The trace writes every line into one reused buffer, so a traced frame allocates nothing. Its
// JSON is written by hand, byte for byte as nlohmann::json would dump it (which the tests check):
// strings escaped the same way, payload numbers with the same shortest round-trip digits.

// A JSON string. Plain ASCII is escaped here; anything else (rare: names are ASCII) goes through
// nlohmann, which validates UTF-8 and replaces a broken sequence rather than throwing.
struct JsonString {
    std::string_view text;
};

// A payload number, as nlohmann dumps a float it holds as a double: 1.0, 0.5, null when not finite.
struct JsonNumber {
    double value;
};

// An object's path from its root, quoted: "Road/Coin"; "" for none.
struct JsonPath {
    const engine::Transform* transform;
};

// A recorder's position, as fmt writes floats: [1,2.5,-3].
struct JsonVector {
    const engine::Vector3& v;
};

// Like the other wrappers it only borrows what it shows, so the parameter must live until the
// format call ends.
struct JsonPayload {
    const EventParam& param;
};

template <typename Out>
Out WriteEscaped(Out out, std::string_view text) {
    for (const char c : text) {
        switch (c) {
            case '\b': out = fmt::format_to(out, "\\b"); break;
            case '\t': out = fmt::format_to(out, "\\t"); break;
            case '\n': out = fmt::format_to(out, "\\n"); break;
            case '\f': out = fmt::format_to(out, "\\f"); break;
            case '\r': out = fmt::format_to(out, "\\r"); break;
            case '"': out = fmt::format_to(out, "\\\""); break;
            case '\\': out = fmt::format_to(out, "\\\\"); break;
            default:
                if (static_cast<unsigned char>(c) <= 0x1F)
                    out = fmt::format_to(out, "\\u{:04x}", static_cast<unsigned>(c));
                else
                    *out++ = c;
        }
    }
    return out;
}

bool IsAscii(std::string_view text) {
    // The cast matters where char is signed: there 0xC3 would read as -61 and pass for ASCII.
    for (const char c : text)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
}

// Recurses up to the root before it writes a name, so the names come out root first without a
// temporary string: for Coin under Road it writes Road, the slash, then Coin. Each name must be
// ASCII, which the formatter checks with PathIsAscii beforehand.
template <typename Out>
Out WritePath(Out out, const engine::Transform& t) {
    if (const engine::Transform* parent = t.parent()) {
        out = WritePath(out, *parent);
        *out++ = '/';
    }
    return WriteEscaped(out, t.gameObject().name());
}

// Null counts as ASCII, so the formatter takes the direct route and writes just the two quotes.
bool PathIsAscii(const engine::Transform* t) {
    for (; t; t = t->parent())
        if (!IsAscii(t->gameObject().name())) return false;
    return true;
}

// The allocating counterpart of WritePath, for paths with a non-ASCII name: nlohmann takes the
// text in one piece. It starts at the object and puts each parent's name in front.
std::string PathOf(const engine::Transform* t) {
    if (!t) return "";
    std::string path = t->gameObject().name();
    for (const engine::Transform* p = t->parent(); p; p = p->parent()) path = p->gameObject().name() + "/" + path;
    return path;
}

std::string Dumped(std::string_view text) {
    return nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace
}  // namespace ovorun::app

// A specialization of fmt::formatter cannot be declared inside ovorun::app, so the namespace is
// closed here and reopened below. The specializations must also come before the first format call
// that uses them.
template <>
struct fmt::formatter<ovorun::app::JsonString> {
    constexpr auto parse(format_parse_context& ctx) { return ctx.begin(); }
    template <typename Context>
    auto format(const ovorun::app::JsonString& s, Context& ctx) const {
        // Dumped brings its own quotes, so this route returns before the ones below are written.
        if (!ovorun::app::IsAscii(s.text)) return fmt::format_to(ctx.out(), "{}", ovorun::app::Dumped(s.text));
        auto out = ctx.out();
        *out++ = '"';
        out = ovorun::app::WriteEscaped(out, s.text);
        *out++ = '"';
        return out;
    }
};

template <>
struct fmt::formatter<ovorun::app::JsonNumber> {
    constexpr auto parse(format_parse_context& ctx) { return ctx.begin(); }
    template <typename Context>
    auto format(const ovorun::app::JsonNumber& n, Context& ctx) const {
        // Must come before to_chars, which handles finite values only; JSON has no notation for
        // infinity or NaN.
        if (!std::isfinite(n.value)) return fmt::format_to(ctx.out(), "null");
        std::array<char, 64> digits{};
        // to_chars writes no terminating zero, so the length comes from the returned end pointer.
        const char* end = nlohmann::detail::to_chars(digits.data(), digits.data() + digits.size(), n.value);
        return fmt::format_to(ctx.out(), "{}", std::string_view(digits.data(), end - digits.data()));
    }
};

template <>
struct fmt::formatter<ovorun::app::JsonPath> {
    constexpr auto parse(format_parse_context& ctx) { return ctx.begin(); }
    template <typename Context>
    auto format(const ovorun::app::JsonPath& p, Context& ctx) const {
        if (!ovorun::app::PathIsAscii(p.transform))
            return fmt::format_to(ctx.out(), "{}", ovorun::app::Dumped(ovorun::app::PathOf(p.transform)));
        auto out = ctx.out();
        *out++ = '"';
        if (p.transform) out = ovorun::app::WritePath(out, *p.transform);
        *out++ = '"';
        return out;
    }
};

template <>
struct fmt::formatter<ovorun::app::JsonVector> {
    constexpr auto parse(format_parse_context& ctx) { return ctx.begin(); }
    template <typename Context>
    auto format(const ovorun::app::JsonVector& v, Context& ctx) const {
        // Prints the floats themselves, not widened to double, so 0.1f gives 0.1 here but
        // 0.10000000149011612 through JsonNumber. Swapping one for the other changes the trace's
        // text.
        return fmt::format_to(ctx.out(), "[{},{},{}]", v.v.x, v.v.y, v.v.z);
    }
};

template <>
struct fmt::formatter<ovorun::app::JsonPayload> {
    constexpr auto parse(format_parse_context& ctx) { return ctx.begin(); }
    template <typename Context>
    auto format(const ovorun::app::JsonPayload& payload, Context& ctx) const {
        using namespace ovorun::app;
        using ovorun::PayloadKind;
        const ovorun::EventParam& p = payload.param;
        // There is no default case: None breaks out to the null at the end, and so would a kind
        // added later without a case here.
        switch (p.kind()) {
            case PayloadKind::None:
                break;
            case PayloadKind::Int:
                return fmt::format_to(ctx.out(), "{}", p.AsInt());
            case PayloadKind::Float:
                // The float widens to double first, so its digits are those of the double: 0.5f
                // gives 0.5, and 2.0f gives 2.0 rather than 2.
                return fmt::format_to(ctx.out(), "{}", JsonNumber{p.AsFloat()});
            case PayloadKind::State:
                return fmt::format_to(ctx.out(), "{}", JsonString{ToString(p.AsState())});
            case PayloadKind::Vector3: {
                const engine::Vector3 v = p.AsVector3();
                return fmt::format_to(ctx.out(), "[{},{},{}]", JsonNumber{v.x}, JsonNumber{v.y}, JsonNumber{v.z});
            }
            case PayloadKind::Transform:
                return fmt::format_to(ctx.out(), "{}", JsonPath{p.AsTransform().get()});
            case PayloadKind::IntVector3: {
                // The number stays outside the vector's brackets: 3 with (1, 0, 2) gives
                // [3,[1.0,0.0,2.0]].
                const auto [n, v] = p.AsIntVector3();
                return fmt::format_to(ctx.out(), "[{},[{},{},{}]]", n, JsonNumber{v.x}, JsonNumber{v.y},
                                      JsonNumber{v.z});
            }
            case PayloadKind::IntTransform: {
                const auto [n, t] = p.AsIntTransform();
                return fmt::format_to(ctx.out(), "[{},{}]", n, JsonPath{t.get()});
            }
        }
        return fmt::format_to(ctx.out(), "null");
    }
};

namespace ovorun::app {

// Hashes byte by byte, with the exclusive or before the multiplication, as FNV-1a requires. The
// product wraps modulo 2^64, which is part of the algorithm.
uint64_t HashText(std::string_view text) {
    uint64_t h = 0xcbf29ce484222325ull;
    for (const char c : text) {
        // Without the cast a byte from 0x80 up could be sign-extended and flip the upper bits as
        // well, giving another hash on platforms where char is signed.
        h ^= static_cast<unsigned char>(c);
        h *= 0x100000001b3ull;
    }
    return h;
}

// Uses the same formatter as the event lines, so both give the same text; unlike them it allocates
// a string for each call.
std::string PayloadJson(const EventParam& param) {
    return fmt::format("{}", JsonPayload{param});
}

void Trace::Awake() {
    engine::Engine& engine = engine::Engine::Current();
    // Beside whatever provides these, never instead of it: the game still logs and shows ads.
    engine.Observe<SaveObserver>(this);
    engine.Observe<AnalyticsLog>(this);
    engine.Observe<AdEvents>(this);
    engine.Observe<BonusHud>(this);
    engine.Observe<RunRecorder>(this);
    engine.Observe<RemoteConfigEvents>(this);
    engine.Observe<engine::LocalNotificationEvents>(this);
    // Covers the ids 0 to kGameEventCount - 1, so GameEvent's values must run without gaps. A
    // callback receives only the parameter, not the id; that is why each id gets its own
    // instantiation of On, which passes it to Event.
    ForEachEvent(std::make_integer_sequence<int, kGameEventCount>{}, true);
    listening_ = true;
}

// Mirrors Awake: a service observed there needs its StopObserving here, or the engine would keep a
// pointer to a destroyed trace.
void Trace::OnDestroy() {
    engine::Engine& engine = engine::Engine::Current();
    engine.StopObserving<SaveObserver>(this);
    engine.StopObserving<AnalyticsLog>(this);
    engine.StopObserving<AdEvents>(this);
    engine.StopObserving<BonusHud>(this);
    engine.StopObserving<RunRecorder>(this);
    engine.StopObserving<RemoteConfigEvents>(this);
    engine.StopObserving<engine::LocalNotificationEvents>(this);
    if (listening_) ForEachEvent(std::make_integer_sequence<int, kGameEventCount>{}, false);
    listening_ = false;
    // The flag tells whether the listener was ever added, and HasInstance whether the manager is
    // still there to remove it from; at shutdown it may be gone first.
    if (watchingPanels_ && GUIManager::HasInstance())
        GUIManager::Instance()->OnPanelVisibility.RemoveListener(engine::Bind<&Trace::OnPanel>(this));
    if (watchingButtons_)
        if (engine::UIModule* ui = engine::UIModule::Current())
            ui->onButtonClick.RemoveListener(engine::Bind<&Trace::OnButton>(this));
    watchingPanels_ = watchingButtons_ = false;
}

// Polls each frame; once both flags are set, this costs two tests.
void Trace::Update() {
    WatchInterface();
}

void Trace::WatchInterface() {
    // The flag keeps the listener from being added again on the next frame, which would record
    // each panel change twice.
    if (!watchingPanels_ && GUIManager::HasInstance()) {
        GUIManager::Instance()->OnPanelVisibility.AddListener(engine::Bind<&Trace::OnPanel>(this));
        watchingPanels_ = true;
    }
    if (!watchingButtons_) {
        if (engine::UIModule* ui = engine::UIModule::Current()) {
            ui->onButtonClick.AddListener(engine::Bind<&Trace::OnButton>(this));
            watchingButtons_ = true;
        }
    }
}

void Trace::OnPanel(UI_PANEL id, bool visible) {
    Line("panel", ",\"panel\":\"{}\",\"visible\":{}", ToString(id), visible);
}

void Trace::OnButton(const engine::Button& button) {
    Line("button", ",\"name\":{}", JsonString{button.name()});
}

// Joining and leaving share this path, so ForEachEvent builds the callback from the same
// expression both times and the removal names what was added.
void Trace::Listen(GameEvent id, const EventCallback& callback, bool add) {
    if (add)
        RegisterListener(this, id, callback);
    else
        RemoveListener(this, id, callback);
}

// The stamp opens the JSON object, `fields` continues it and the closing brace is added last, so
// `fields` must start with a comma and leave the object open. `type` is written without escaping
// and has to be plain text. BossHit(5, 20) in frame 120 at 2 s gives
// {"frame":120,"time":2.0000,"type":"bossHit","damage":5,"hp":20}.
template <typename... Args>
void Trace::Line(std::string_view type, fmt::format_string<Args...> fields, Args&&... args) {
    ++lines_;
    // Without a file only the counters work: nothing is formatted.
    if (!out_) return;
    // Empties the text but keeps the capacity, so later lines of similar length need no new
    // memory.
    line_.clear();
    // The doubled brace is fmt's notation for one literal brace. Time has four fixed decimals.
    fmt::format_to(std::back_inserter(line_), "{{\"frame\":{},\"time\":{:.4f},\"type\":\"{}\"",
                   engine::Time::frameCount(), engine::Time::time(), type);
    fmt::format_to(std::back_inserter(line_), fields, std::forward<Args>(args)...);
    line_ += "}\n";
    std::fwrite(line_.data(), 1, line_.size(), out_);
}

// Coins are counted before the line is made, so the count holds without a file too. A transition
// with a state payload produces two lines, event then state, and raises lines() by two.
void Trace::Event(GameEvent id, const EventParam& param) {
    if (id == GameEvent::ClaimCoin) ++coinsClaimed_;
    Line("event", ",\"id\":{},\"name\":\"{}\",\"payload\":{}", static_cast<int>(id), ToString(id),
         JsonPayload{param});
    // The payload kind is checked first, because AsState is meaningful only for a state; without
    // one, only the event line is written.
    if (id == GameEvent::TransitionState && param.IsState())
        Line("state", ",\"state\":\"{}\"", ToString(param.AsState()));
}

// The hash is a string of 16 digits, padded with zeros: as a JSON number, a reader that holds
// numbers as doubles would round values above 2^53.
void Trace::OnSaved(std::string_view storedText) {
    Line("save", ",\"bytes\":{},\"hash\":\"{:016x}\"", storedText.size(), HashText(storedText));
}

void Trace::LogEvent(std::string_view name, std::string_view parameterName, std::string_view value) {
    Line("analytics", ",\"name\":{},\"parameter\":{},\"value\":{}", JsonString{name}, JsonString{parameterName},
         JsonString{value});
}

namespace {

// Takes a plain int, so a value outside the known kinds is possible and reads "unknown"; the ad
// line also carries the number as its id, which still tells such kinds apart.
std::string_view KindName(int kind) {
    switch (kind) {
        case AdKind::None: return "none";
        case AdKind::Interstitial: return "interstitial";
        case AdKind::RewardedVideo: return "rewarded";
        case AdKind::RewardedInterstitial: return "rewarded_interstitial";
        default: return "unknown";
    }
}

}  // namespace

void Trace::AdRequested(std::string_view placement, int kind, bool shown) {
    Line("ad", ",\"format\":\"{}\",\"placement\":{},\"id\":{},\"shown\":{}", KindName(kind),
         JsonString{placement}, kind, shown);
}

void Trace::RewardRequested(std::string_view placement, RewardAdStatus status) {
    Line("ad_status", ",\"placement\":{},\"status\":\"{}\"", JsonString{placement}, ToString(status));
}

void Trace::BannerRequested(bool shown) {
    Line("ad_banner", ",\"shown\":{}", shown);
}

void Trace::AdLoadRequested(engine::AdFormat format) {
    Line("ad_load", ",\"format\":\"{}\"", AdFormatName(format));
}

void Trace::AdLoaded(engine::AdFormat format, std::string_view networkName) {
    Line("ad_loaded", ",\"format\":\"{}\",\"network\":{}", AdFormatName(format), JsonString{networkName});
}

// The delay goes through JsonNumber, so a value that is not finite becomes null and the line stays
// valid JSON.
void Trace::AdLoadFailed(engine::AdFormat format, engine::AdErrorCode code, float retryInSeconds) {
    Line("ad_load_failed", ",\"format\":\"{}\",\"error\":\"{}\",\"retryIn\":{}", AdFormatName(format),
         engine::AdErrorName(code), JsonNumber{retryInSeconds});
}

void Trace::AdDisplayed(engine::AdFormat format, std::string_view placement) {
    Line("ad_displayed", ",\"format\":\"{}\",\"placement\":{}", AdFormatName(format), JsonString{placement});
}

void Trace::AdDisplayFailed(engine::AdFormat format, std::string_view placement, engine::AdErrorCode code) {
    Line("ad_display_failed", ",\"format\":\"{}\",\"placement\":{},\"error\":\"{}\"", AdFormatName(format),
         JsonString{placement}, engine::AdErrorName(code));
}

void Trace::AdHidden(engine::AdFormat format, std::string_view placement) {
    Line("ad_hidden", ",\"format\":\"{}\",\"placement\":{}", AdFormatName(format), JsonString{placement});
}

void Trace::AdRewarded(engine::AdFormat format, std::string_view placement, bool paid) {
    Line("ad_reward", ",\"format\":\"{}\",\"placement\":{},\"paid\":{}", AdFormatName(format),
         JsonString{placement}, paid);
}

void Trace::AdRevenuePaid(engine::AdFormat format, const engine::AdInfo& info) {
    Line("ad_revenue", ",\"format\":\"{}\",\"placement\":{},\"network\":{},\"revenue\":{}",
         AdFormatName(format), JsonString{info.placement}, JsonString{info.networkName}, JsonNumber{info.revenue});
}

// The three remote config callbacks share one line type; the step field (fetched, applied,
// activated) tells them apart.
void Trace::OnRemoteConfigFetched(std::string_view result) {
    Line("remote_config", ",\"step\":\"fetched\",\"result\":{}", JsonString{result});
}

void Trace::OnRemoteConfigApplied(const RemoteConfigManager& v) {
    Line("remote_config",
         ",\"step\":\"applied\",\"AppOpenAds\":{},\"AppResumeAds\":{},\"AdsEnabled\":{},"
         "\"TryGetAOATime\":{},\"min_value_revenue\":{},\"config_max_day_send_revenue\":{}",
         v.AppOpenAds, v.AppResumeAds, v.AdsEnabled, v.TryGetAOATime, v.min_value_revenue,
         v.config_max_day_send_revenue);
}

void Trace::OnRemoteConfigActivated() { Line("remote_config", ",\"step\":\"activated\""); }

void Trace::OnNotificationScheduled(int id, const engine::LocalNotification& n, std::string_view channelId) {
    // Whole seconds since the epoch of fireTime's clock; the cast drops the fraction, so 10.9 s
    // becomes 10.
    const auto fire = std::chrono::duration_cast<std::chrono::seconds>(n.fireTime.time_since_epoch()).count();
    Line("notification", ",\"step\":\"scheduled\",\"id\":{},\"channel\":{},\"text\":{},\"fireTime\":{}", id,
         JsonString{channelId}, JsonString{n.text}, static_cast<long long>(fire));
}

void Trace::OnNotificationCanceled(int id) { Line("notification", ",\"step\":\"canceled\",\"id\":{}", id); }

void Trace::OnNotificationShown(int id, const engine::LocalNotification& n) {
    Line("notification", ",\"step\":\"shown\",\"id\":{},\"text\":{}", id, JsonString{n.text});
}

// Writes no line. A later call replaces the value instead of adding to it, and coinCollected()
// returns the last one until ResetLevel.
void Trace::SetCoinCollected(int coins) {
    coinCollected_ = coins;
}

// The position uses JsonVector, so a whole coordinate reads 1 here but 1.0 in an event's payload.
void Trace::Placed(std::string_view pool, std::string_view templ, const engine::Vector3& at, int block) {
    Line("placed", ",\"pool\":{},\"template\":{},\"at\":{},\"block\":{}", JsonString{pool}, JsonString{templ},
         JsonVector{at}, block);
}

void Trace::Removed(std::string_view pool, std::string_view templ, const engine::Vector3& at) {
    Line("removed", ",\"pool\":{},\"template\":{},\"at\":{}", JsonString{pool}, JsonString{templ}, JsonVector{at});
}

void Trace::DetourSwitched(std::string_view module, bool on) {
    Line("detour", ",\"module\":{},\"on\":{}", JsonString{module}, on);
}

void Trace::PartGrown(std::string_view part, int kind, int power) {
    Line("part", ",\"part\":{},\"kind\":{},\"power\":{}", JsonString{part}, kind, power);
}

void Trace::Evolved(int legs, int arms, int body, int head, int total) {
    Line("evolved", ",\"legs\":{},\"arms\":{},\"body\":{},\"head\":{},\"total\":{}", legs, arms, body, head,
         total);
}

void Trace::BossHit(int damage, int hp) {
    Line("bossHit", ",\"damage\":{},\"hp\":{}", damage, hp);
}

// Both floats are formatted by fmt directly, like the impulse, so a full gauge of 1.0f reads 1.
void Trace::Kicked(float strength, float gaugeShare, const engine::Vector3& impulse) {
    Line("kick", ",\"strength\":{},\"gauge\":{},\"impulse\":{}", strength, gaugeShare, JsonVector{impulse});
}

void Trace::Landed(int block, std::string_view label, int value, const engine::Vector3& at) {
    Line("landing", ",\"block\":{},\"label\":{},\"value\":{},\"at\":{}", block, JsonString{label}, value,
         JsonVector{at});
}

void Trace::CameraSwitched(std::string_view camera, int index) {
    Line("camera", ",\"camera\":{},\"index\":{}", JsonString{camera}, index);
}

}  // namespace ovorun::app
