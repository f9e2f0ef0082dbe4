#include "game/core/GameDataJson.h"

#include <array>
#include <charconv>
#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <type_traits>
#include <utility>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/log/Log.h"

namespace ovorun {

namespace {

using Json = nlohmann::ordered_json;

// One list of members for reading and writing, so the two can never disagree on
// names or order.
template <typename U, typename F>
    requires std::same_as<std::remove_const_t<U>, GameData::UserData>
void VisitFields(U& u, F&& f) {
    f("Money", u.Money);
    f("Level", u.Level);
    f("World", u.World);
    f("Name", u.Name);
    f("EggOpened", u.EggOpened);
    f("BestScore", u.BestScore);
    f("HatOwned", u.HatOwned);
    f("hatInUse", u.hatInUse);
    f("WingOwned", u.WingOwned);
    f("PetOwned", u.PetOwned);
    f("petInUse", u.petInUse);
    f("wingInUse", u.wingInUse);
    f("numberOfKey", u.numberOfKey);
    f("OpenGiftTimeInSession", u.OpenGiftTimeInSession);
    f("firstTimePlay", u.firstTimePlay);
    f("PlayTimeForGift", u.PlayTimeForGift);
    f("PlayTimeForWheel", u.PlayTimeForWheel);
    f("coinRewardInShop", u.coinRewardInShop);
    f("wheelTime", u.wheelTime);
    f("unlockProgress", u.unlockProgress);
    f("currentItemBonus", u.currentItemBonus);
    f("SessionPlayed", u.SessionPlayed);
    f("LastTimeLogOut", u.LastTimeLogOut);
    f("Rated", u.Rated);
    f("watchAdsToUnlockPet", u.watchAdsToUnlockPet);
    f("playTimeInSession", u.playTimeInSession);
    f("upgradeTimeInSession", u.upgradeTimeInSession);
    f("bonusGiftTimeInSession", u.bonusGiftTimeInSession);
    f("touchMoreWheelTimeInSession", u.touchMoreWheelTimeInSession);
    f("goToShopTimeInSession", u.goToShopTimeInSession);
    f("watchAdsShopInSession", u.watchAdsShopInSession);
    f("chestRoomAdsInSession", u.chestRoomAdsInSession);
    f("goToViewEggTime", u.goToViewEggTime);
    f("isUsingShieldFirstTime", u.isUsingShieldFirstTime);
    f("isUsingMagnetFirstTime", u.isUsingMagnetFirstTime);
}

template <typename S, typename F>
    requires std::same_as<std::remove_const_t<S>, GameData::SettingData>
void VisitFields(S& s, F&& f) {
    f("MusicVolume", s.MusicVolume);
    f("SoundVolume", s.SoundVolume);
    f("Haptic", s.Haptic);
    f("HighPerformance", s.HighPerformance);
    f("EnablePN", s.EnablePN);
    f("RequestedPN", s.RequestedPN);
    f("AndroidPNIndexes", s.AndroidPNIndexes);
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
    std::from_chars(shortest.data(), shortest.data() + shortest.size(), widened);
    return Json(widened);
}

struct Writer {
    Json& out;
    std::string_view section;

    std::string Path(std::string_view name) const { return fmt::format("{}.{}", section, name); }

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

std::string Describe(const Json& value) {
    std::string text = value.dump();
    constexpr std::size_t kMax = 60;
    if (text.size() > kMax) text = text.substr(0, kMax) + "...";
    return text;
}

class Reader {
public:
    Reader(const Json& in, std::string_view section, std::vector<std::string>& problems)
        : in_(in), section_(section), problems_(problems) {}

    template <typename T>
    void operator()(const char* name, T& field) {
        const auto it = in_.find(name);
        if (it == in_.end()) return;  // absent: keep the default
        Read(*it, fmt::format("{}.{}", section_, name), field);
    }

private:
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
                problems_.push_back(fmt::format("{}: unknown push notification type \"{}\"", path, key));
                continue;
            }
            if (auto v = AsInt(value)) out[*type] = *v;
            else Problem(fmt::format("{}.{}", path, key), "an integer", value);
        }
    }

    const Json& in_;
    std::string_view section_;
    std::vector<std::string>& problems_;
};

template <typename Section>
void ReadSection(const Json& doc, const char* name, Section& section, std::vector<std::string>& problems) {
    const auto it = doc.find(name);
    if (it == doc.end()) return;
    if (!it->is_object()) {
        problems.push_back(fmt::format("{}: expected an object, found {}", name, Describe(*it)));
        return;
    }
    VisitFields(section, Reader(*it, name, problems));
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
    Json doc;
    try {
        doc = Json::parse(text.begin(), text.end());
    } catch (const Json::exception& e) {
        result.problems.push_back(fmt::format("not readable as JSON: {}", e.what()));
        return result;
    }
    if (!doc.is_object()) {
        result.problems.push_back(fmt::format("expected an object at the top, found {}", Describe(doc)));
        return result;
    }
    ReadSection(doc, "User", result.data.User, result.problems);
    ReadSection(doc, "Setting", result.data.Setting, result.problems);
    return result;
}

}  // namespace ovorun
