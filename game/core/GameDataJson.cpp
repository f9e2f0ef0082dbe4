#include "game/core/GameDataJson.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <concepts>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <type_traits>
#include <utility>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/DecimalText.h"
#include "engine/log/Log.h"
#include "game/core/GameManager.h"
#include "game/core/Wallet.h"

namespace ovorun {

namespace {

using Json = nlohmann::ordered_json;

// One list of members for reading and writing, so the two can never disagree on
// names or order.
// Bounds of the members that have them, checked on every load. A member without
// one takes any value its type can hold.
struct AnyValue {};
template <typename T>
struct Range {
    T lo;
    T hi;
};
struct IdOrNone {  // -1 (none) or 0..count-1
    int count;
};
struct IdSet {  // entries 0..count-1, each once
    int count;
};
struct TextLimit {
    std::size_t maxBytes;
};

constexpr Range<int> kCount{0, std::numeric_limits<int>::max()};
constexpr Range<float> kSeconds{0.0f, std::numeric_limits<float>::max()};
constexpr Range<float> kVolume{0.0f, 1.0f};

// One list of members for reading, writing and repairing, so the three can never
// disagree on names, order or ranges.
template <typename U, typename F>
    requires std::same_as<std::remove_const_t<U>, GameData::UserData>
void VisitFields(U& u, F&& f) {
    f("Money", u.Money, kCount);
    f("Level", u.Level, Range<int>{1, std::numeric_limits<int>::max()});
    f("World", u.World, kCount);
    f("Name", u.Name, TextLimit{GameDataLimits::kNameBytes});
    f("EggOpened", u.EggOpened, IdSet{GameDataLimits::kEggKinds});
    f("BestScore", u.BestScore, AnyValue{});
    f("HatOwned", u.HatOwned, IdSet{GameManager::NumberOfHat});
    f("hatInUse", u.hatInUse, IdOrNone{GameManager::NumberOfHat});
    f("WingOwned", u.WingOwned, IdSet{GameManager::NumberOfWing});
    f("PetOwned", u.PetOwned, IdSet{GameManager::NumberOfPet});
    f("petInUse", u.petInUse, IdOrNone{GameManager::NumberOfPet});
    f("wingInUse", u.wingInUse, IdOrNone{GameManager::NumberOfWing});
    f("numberOfKey", u.numberOfKey, Range<int>{0, Wallet::kMaxKeys});
    f("OpenGiftTimeInSession", u.OpenGiftTimeInSession, kCount);
    f("firstTimePlay", u.firstTimePlay, AnyValue{});
    f("PlayTimeForGift", u.PlayTimeForGift, kSeconds);
    f("PlayTimeForWheel", u.PlayTimeForWheel, kSeconds);
    f("coinRewardInShop", u.coinRewardInShop, kCount);
    f("wheelTime", u.wheelTime, kCount);
    f("unlockProgress", u.unlockProgress, kCount);
    f("currentItemBonus", u.currentItemBonus, AnyValue{});  // no meaning is known for its values
    f("SessionPlayed", u.SessionPlayed, kCount);
    f("LastTimeLogOut", u.LastTimeLogOut, AnyValue{});
    f("Rated", u.Rated, AnyValue{});
    f("watchAdsToUnlockPet", u.watchAdsToUnlockPet, kCount);
    f("playTimeInSession", u.playTimeInSession, kSeconds);
    f("upgradeTimeInSession", u.upgradeTimeInSession, kSeconds);
    f("bonusGiftTimeInSession", u.bonusGiftTimeInSession, kCount);
    f("touchMoreWheelTimeInSession", u.touchMoreWheelTimeInSession, kCount);
    f("goToShopTimeInSession", u.goToShopTimeInSession, kCount);
    f("watchAdsShopInSession", u.watchAdsShopInSession, kCount);
    f("chestRoomAdsInSession", u.chestRoomAdsInSession, kCount);
    f("goToViewEggTime", u.goToViewEggTime, kCount);
    f("isUsingShieldFirstTime", u.isUsingShieldFirstTime, AnyValue{});
    f("isUsingMagnetFirstTime", u.isUsingMagnetFirstTime, AnyValue{});
}

template <typename S, typename F>
    requires std::same_as<std::remove_const_t<S>, GameData::SettingData>
void VisitFields(S& s, F&& f) {
    f("MusicVolume", s.MusicVolume, kVolume);
    f("SoundVolume", s.SoundVolume, kVolume);
    f("Haptic", s.Haptic, AnyValue{});
    f("HighPerformance", s.HighPerformance, Range<int>{0, 1});
    f("EnablePN", s.EnablePN, AnyValue{});
    f("RequestedPN", s.RequestedPN, AnyValue{});
    f("AndroidPNIndexes", s.AndroidPNIndexes, AnyValue{});
}

constexpr std::array<std::pair<PushNotificationType, const char*>, 3> kPushNames{{
    {PushNotificationType::NONE, "NONE"},
    {PushNotificationType::REMIND_COMEBACK, "REMIND_COMEBACK"},
    {PushNotificationType::TOTAL, "TOTAL"},
}};

const char* PushName(PushNotificationType type) {
    for (const auto& [value, name] : kPushNames) {
        if (value == type) return name;
    }
    return nullptr;
}

std::optional<PushNotificationType> PushFromName(std::string_view text) {
    for (const auto& [value, name] : kPushNames) {
        if (text == name) return value;
    }
    return std::nullopt;
}

// ---- writing ----------------------------------------------------------------

// A float goes out as the shortest decimal that reads back as the same float
// (0.7f as 0.7, not 0.699999988079071), so the text stays stable and readable.
Json FloatJson(float value, std::string_view path) {
    if (!std::isfinite(value)) {
        engine::Log::Error("GameData: {} is {}, which JSON cannot hold; writing 0", path, value);
        value = 0.0f;
    }
    const std::string shortest = fmt::format("{}", value);
    double widened = value;
    engine::ReadDecimal(shortest.data(), shortest.data() + shortest.size(), widened);
    return Json(widened);
}

struct Writer {
    Json& out;
    std::string_view section;

    std::string Path(std::string_view name) const { return fmt::format("{}.{}", section, name); }

    // Ranges bind what is read, not what is written: a document this writes is
    // whatever the game holds.
    template <typename T, typename Rule>
    void operator()(const char* name, const T& value, const Rule&) {
        (*this)(name, value);
    }

    void operator()(const char* name, int value) { out[name] = value; }
    void operator()(const char* name, bool value) { out[name] = value; }
    void operator()(const char* name, float value) { out[name] = FloatJson(value, Path(name)); }
    void operator()(const char* name, const std::string& value) { out[name] = value; }
    void operator()(const char* name, const std::vector<int>& value) { out[name] = value; }
    void operator()(const char* name, const DateTime& value) { out[name] = value.ToIsoString(); }

    void operator()(const char* name, const Vector3Data& value) {
        const std::string path = Path(name);
        Json& v = out[name] = Json::object();
        v["x"] = FloatJson(value.x, path + ".x");
        v["y"] = FloatJson(value.y, path + ".y");
        v["z"] = FloatJson(value.z, path + ".z");
    }

    void operator()(const char* name, const std::map<PushNotificationType, int>& value) {
        Json& v = out[name] = Json::object();
        for (const auto& [type, index] : value) {
            if (const char* typeName = PushName(type)) {
                v[typeName] = index;
            } else {
                engine::Log::Error("GameData: {} has an entry for unknown push notification type {}; not written",
                                   Path(name), static_cast<int32_t>(type));
            }
        }
    }
};

// ---- reading ----------------------------------------------------------------

// At most `maxBytes` of `text`, cut at a UTF-8 character boundary, saying so.
std::string Bounded(std::string_view text, std::size_t maxBytes = 80) {
    if (text.size() <= maxBytes) return std::string(text);
    std::size_t n = maxBytes;
    while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) --n;
    return fmt::format("{}... ({} bytes)", text.substr(0, n), text.size());
}

// What a found value is, in a few words: scalars as written, containers and long
// strings by kind and size. Never the whole of a value, which may be huge.
std::string Describe(const Json& value) {
    constexpr std::size_t kShortString = 40;
    switch (value.type()) {
        case Json::value_t::array: return fmt::format("a list of {} entries", value.size());
        case Json::value_t::object: return fmt::format("an object of {} members", value.size());
        case Json::value_t::string: {
            const auto& text = value.get_ref<const std::string&>();
            if (text.size() > kShortString) return fmt::format("a string of {} bytes", text.size());
            return value.dump(-1, ' ', false, Json::error_handler_t::replace);
        }
        default: return value.dump(-1, ' ', false, Json::error_handler_t::replace);
    }
}

class Reader {
public:
    Reader(const Json& in, std::string_view section, GameDataReadResult& result)
        : in_(in), section_(section), problems_(result.problems), repairs_(result.repairs) {}

    template <typename T, typename Rule>
    void operator()(const char* name, T& field, const Rule& rule) {
        const auto it = in_.find(name);
        if (it == in_.end()) return;  // absent: keep the default
        const std::string path = fmt::format("{}.{}", section_, name);
        Read(*it, path, field);
        Repair(path, field, rule);
    }

private:
    // Each brings a well-formed value into its member's range and says how.
    template <typename T>
    void Repair(const std::string&, T&, AnyValue) {}

    template <typename T>
    void Repair(const std::string& path, T& field, Range<T> range) {
        if (field < range.lo) {
            repairs_.push_back(fmt::format("{}: {} raised to {}", path, field, range.lo));
            field = range.lo;
        } else if (field > range.hi) {
            repairs_.push_back(fmt::format("{}: {} lowered to {}", path, field, range.hi));
            field = range.hi;
        }
    }

    void Repair(const std::string& path, int& field, IdOrNone ids) {
        if (field >= -1 && field < ids.count) return;
        repairs_.push_back(fmt::format("{}: {} is no id (0..{}); set to -1, none", path, field, ids.count - 1));
        field = -1;
    }

    void Repair(const std::string& path, std::vector<int>& field, IdSet ids) {
        std::vector<int> kept;
        for (int id : field) {
            if (id >= 0 && id < ids.count && std::find(kept.begin(), kept.end(), id) == kept.end()) kept.push_back(id);
        }
        if (kept.size() == field.size()) return;
        repairs_.push_back(fmt::format("{}: {} of {} entries dropped (ids are 0..{}, each once)", path,
                                       field.size() - kept.size(), field.size(), ids.count - 1));
        field = std::move(kept);
    }

    void Repair(const std::string& path, std::string& field, TextLimit limit) {
        if (field.size() <= limit.maxBytes) return;
        std::size_t n = limit.maxBytes;
        while (n > 0 && (static_cast<unsigned char>(field[n]) & 0xC0) == 0x80) --n;
        repairs_.push_back(fmt::format("{}: {} bytes cut to {}", path, field.size(), n));
        field.resize(n);
    }

    void Problem(const std::string& path, std::string_view expected, const Json& found) {
        problems_.push_back(fmt::format("{}: expected {}, found {}", path, expected, Describe(found)));
    }

    // Integral numbers only, written as 3 or 3.0; anything that would be rounded or
    // wrapped is refused rather than silently changed.
    static std::optional<int> AsInt(const Json& j) {
        constexpr auto lo = std::numeric_limits<int>::min();
        constexpr auto hi = std::numeric_limits<int>::max();
        if (j.is_number_unsigned()) {
            const auto v = j.get<std::uint64_t>();
            if (v <= static_cast<std::uint64_t>(hi)) return static_cast<int>(v);
        } else if (j.is_number_integer()) {
            const auto v = j.get<std::int64_t>();
            if (v >= lo && v <= hi) return static_cast<int>(v);
        } else if (j.is_number_float()) {
            const auto v = j.get<double>();
            if (std::isfinite(v) && std::trunc(v) == v && v >= lo && v <= hi) return static_cast<int>(v);
        }
        return std::nullopt;
    }

    // Any number that rounds to a finite float. The shortest text of the largest
    // float ("3.4028235e+38") lies just above it and must still read back.
    static std::optional<float> AsFloat(const Json& j) {
        if (!j.is_number()) return std::nullopt;
        const auto v = j.get<double>();
        constexpr double kMax = std::numeric_limits<float>::max();
        constexpr double kRoundsToInfinity = 0x1.ffffffp127;  // halfway to the next power of two
        if (!std::isfinite(v) || std::fabs(v) >= kRoundsToInfinity) return std::nullopt;
        if (std::fabs(v) > kMax) return static_cast<float>(std::copysign(kMax, v));
        return static_cast<float>(v);
    }

    void Read(const Json& j, const std::string& path, int& out) {
        if (auto v = AsInt(j)) out = *v;
        else Problem(path, "an integer", j);
    }

    void Read(const Json& j, const std::string& path, float& out) {
        if (auto v = AsFloat(j)) out = *v;
        else Problem(path, "a number within float range", j);
    }

    void Read(const Json& j, const std::string& path, bool& out) {
        if (j.is_boolean()) out = j.get<bool>();
        else Problem(path, "true or false", j);
    }

    void Read(const Json& j, const std::string& path, std::string& out) {
        if (j.is_string()) out = j.get<std::string>();
        else Problem(path, "a string", j);
    }

    void Read(const Json& j, const std::string& path, DateTime& out) {
        std::optional<DateTime> v;
        if (j.is_string()) v = DateTime::Parse(j.get_ref<const std::string&>());
        if (v) out = *v;
        else Problem(path, "an ISO 8601 date-time", j);
    }

    void Read(const Json& j, const std::string& path, std::vector<int>& out) {
        if (!j.is_array()) {
            Problem(path, "a list of integers", j);
            return;
        }
        out.clear();
        for (std::size_t i = 0; i < j.size(); ++i) {
            if (auto v = AsInt(j[i])) out.push_back(*v);
            else Problem(fmt::format("{}[{}]", path, i), "an integer", j[i]);
        }
    }

    void Read(const Json& j, const std::string& path, Vector3Data& out) {
        if (!j.is_object()) {
            Problem(path, "an object with x, y and z", j);
            return;
        }
        for (auto [name, component] : {std::pair{"x", &out.x}, std::pair{"y", &out.y}, std::pair{"z", &out.z}}) {
            const auto it = j.find(name);
            if (it != j.end()) Read(*it, fmt::format("{}.{}", path, name), *component);
        }
    }

    void Read(const Json& j, const std::string& path, std::map<PushNotificationType, int>& out) {
        if (!j.is_object()) {
            Problem(path, "an object of push notification indexes", j);
            return;
        }
        out.clear();
        for (const auto& [key, value] : j.items()) {
            const auto type = PushFromName(key);
            if (!type) {
                problems_.push_back(fmt::format("{}: unknown push notification type \"{}\"", path, Bounded(key)));
                continue;
            }
            if (auto v = AsInt(value)) out[*type] = *v;
            else Problem(fmt::format("{}.{}", path, key), "an integer", value);
        }
    }

    const Json& in_;
    std::string_view section_;
    std::vector<std::string>& problems_;
    std::vector<std::string>& repairs_;
};

template <typename Section>
void ReadSection(const Json& doc, const char* name, Section& section, GameDataReadResult& result) {
    const auto it = doc.find(name);
    if (it == doc.end()) return;
    if (!it->is_object()) {
        result.problems.push_back(fmt::format("{}: expected an object, found {}", name, Describe(*it)));
        return;
    }
    VisitFields(section, Reader(*it, name, result));
}

// Watches the parser: refuses containers nested past kMaxDepth (the parser then
// skips them without building them, so nothing later walks a deep tree), and
// notes members that appear twice in one object.
class ParseWatch {
public:
    bool tooDeep = false;
    std::vector<std::string> repeated;  // paths, each once

    bool operator()(int depth, Json::parse_event_t event, Json& parsed) {
        using Event = Json::parse_event_t;
        if (tooDeep) return false;
        if (event == Event::object_start || event == Event::array_start) {
            if (depth >= GameDataLimits::kMaxDepth) {
                tooDeep = true;
                return false;
            }
            levels_.resize(static_cast<std::size_t>(depth) + 1);
            levels_.back() = Level{event == Event::object_start, {}, {}};
        } else if (event == Event::key && depth >= 1) {
            Level& object = levels_[static_cast<std::size_t>(depth) - 1];
            object.key = parsed.get<std::string>();
            if (!object.seen.insert(object.key).second) {
                const std::string path = Path(static_cast<std::size_t>(depth));
                if (std::find(repeated.begin(), repeated.end(), path) == repeated.end()) repeated.push_back(path);
            }
        }
        return true;
    }

private:
    struct Level {
        bool object = false;
        std::string key;  // the member being read, in an object
        std::set<std::string, std::less<>> seen;
    };

    // "User.Money" for the member just named in the object `depth` levels down.
    std::string Path(std::size_t depth) const {
        std::string path;
        for (std::size_t i = 0; i < depth; ++i) {
            if (!path.empty()) path += '.';
            path += levels_[i].object ? Bounded(levels_[i].key) : "[]";
        }
        return path;
    }

    std::vector<Level> levels_;
};

// A worn item must be an owned one: a save edited by hand, or written by a build
// that wore items without owning them, would otherwise show an item the player
// never got. The owned lists are kept as they are (nothing the player has is lost).
void RepairWornItems(GameData::UserData& u, std::vector<std::string>& repairs) {
    const struct {
        const char* path;
        int& inUse;
        const std::vector<int>& owned;
        const char* list;
    } worn[] = {
        {"User.hatInUse", u.hatInUse, u.HatOwned, "HatOwned"},
        {"User.wingInUse", u.wingInUse, u.WingOwned, "WingOwned"},
        {"User.petInUse", u.petInUse, u.PetOwned, "PetOwned"},
    };
    for (const auto& w : worn) {
        if (w.inUse == -1 || std::find(w.owned.begin(), w.owned.end(), w.inUse) != w.owned.end()) continue;
        repairs.push_back(fmt::format("{}: {} is not in {}; set to -1, none", w.path, w.inUse, w.list));
        w.inUse = -1;
    }
}

}  // namespace

std::string ToJson(const GameData& data) {
    Json doc = Json::object();
    VisitFields(data.User, Writer{doc["User"] = Json::object(), "User"});
    VisitFields(data.Setting, Writer{doc["Setting"] = Json::object(), "Setting"});
    try {
        return doc.dump(2);
    } catch (const Json::exception& e) {
        // Only a string that is not UTF-8 (a name pasted from somewhere odd) gets here.
        engine::Log::Error("GameData: text that is not valid UTF-8 was written with replacement characters ({})",
                           e.what());
        return doc.dump(2, ' ', false, Json::error_handler_t::replace);
    }
}

GameDataReadResult FromJson(std::string_view text) {
    GameDataReadResult result;
    ParseWatch watch;
    Json doc;
    try {
        doc = Json::parse(text.begin(), text.end(), std::ref(watch));
    } catch (const Json::exception& e) {
        // The parser quotes the token it stopped at, which may be most of the text.
        result.problems.push_back(fmt::format("not readable as JSON: {}", Bounded(e.what(), 200)));
        return result;
    }
    if (watch.tooDeep) {
        result.problems.push_back(
            fmt::format("not readable as JSON: nested deeper than {} levels", GameDataLimits::kMaxDepth));
        return result;
    }
    if (!doc.is_object()) {
        result.problems.push_back(fmt::format("expected an object at the top, found {}", Describe(doc)));
        return result;
    }
    for (const std::string& path : watch.repeated)
        result.repairs.push_back(fmt::format("{}: appears more than once; the last one counts", path));
    ReadSection(doc, "User", result.data.User, result);
    RepairWornItems(result.data.User, result.repairs);
    ReadSection(doc, "Setting", result.data.Setting, result);
    return result;
}

}  // namespace ovorun
