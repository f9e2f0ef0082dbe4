#include "game/content/Tuning.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/log/Log.h"
#include "game/core/ConfigAssets.h"

namespace ovorun {
namespace {

using nlohmann::json;

// Keeps `out` unless the member is there and a positive number.
void ReadPositive(const json& doc, const char* member, float& out, const std::filesystem::path& file) {
    auto it = doc.find(member);
    if (it == doc.end()) {
        engine::Log::Warning("Tuning '{}': '{}' is missing; using {}.", file.string(), member, out);
        return;
    }
    if (!it->is_number() || !(it->get<double>() > 0.0)) {
        engine::Log::Error("Tuning '{}': '{}' must be a positive number, not {}; using {}.", file.string(),
                           member, it->dump(), out);
        return;
    }
    out = it->get<float>();
}

}  // namespace

Tuning Tuning::Load(const std::filesystem::path& file) {
    Tuning tuning;
    std::ifstream in(file);
    if (!in) {
        engine::Log::Error("Tuning '{}' can't be read; using defaults.", file.string());
        return tuning;
    }
    std::stringstream text;
    text << in.rdbuf();
    const json doc = json::parse(text.str(), nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        engine::Log::Error("Tuning '{}' is not a JSON object; using defaults.", file.string());
        return tuning;
    }
    ReadPositive(doc, "runSpeed", tuning.runSpeed, file);
    ReadPositive(doc, "horizonSpeed", tuning.horizonSpeed, file);
    ReadPositive(doc, "rotateSmoothTime", tuning.rotateSmoothTime, file);
    return tuning;
}

Tuning Tuning::Load() {
    return Load(AssetFolder() / "tuning.json");
}

}  // namespace ovorun
