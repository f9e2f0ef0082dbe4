#include "game/content/Tuning.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/log/Log.h"
#include "game/core/ConfigAssets.h"

namespace ovorun {
namespace {

using nlohmann::json;

// A tuning value, the range that keeps a level playable and the reason for it.
// The checked value is a double and stored as a float, so the range is checked
// first: 1e300 would become inf and 1e-50 zero.
struct TuningField {
    const char* name;
    float Tuning::*member;
    double min;  // doubles, as JSON writes them: 0.1f lies above the 0.1 a designer writes
    double max;
    float fallback;
    const char* why;  // what goes wrong outside the range
};

// The road runs 19 blocks of 20 units to the endpoint and a level is given 300 s;
// the last stretch adds 15 units/s and the turn starts 4.8 units before the
// corner, so the fastest run with the slowest turn still leaves it on the road.
constexpr TuningField kFields[] = {
    {"runSpeed", &Tuning::runSpeed, 4.0, 25.0, 12.0f,
     "slower leaves too little of a level's 300 s for the fight; faster steps through the 2-unit-deep "
     "gate triggers and runs wide of the checkpoint turn"},
    {"horizonSpeed", &Tuning::horizonSpeed, 2.0, 40.0, 8.0f,
     "slower can't steer across the road between two gates; faster jumps from edge to edge"},
    {"rotateSmoothTime", &Tuning::rotateSmoothTime, 0.1, 0.8, 0.6f,
     "a shorter turn snaps; a longer one carries the runner past the endpoint, off the new heading"},
};

void Read(const json& doc, const TuningField& field, Tuning& tuning, const std::filesystem::path& file) {
    float& out = tuning.*field.member;
    out = field.fallback;
    auto it = doc.find(field.name);
    if (it == doc.end()) {
        engine::Log::Warning("Tuning '{}': '{}' is missing; using {}.", file.string(), field.name, field.fallback);
        return;
    }
    if (it->is_number()) {
        const double value = it->get<double>();
        if (value >= field.min && value <= field.max) {  // false for NaN too
            out = static_cast<float>(value);
            return;
        }
    }
    // Described, never dumped: the value may be nested without bound.
    engine::Log::Warning("Tuning '{}': '{}' is {}, not a number from {} to {} ({}); using {}.", file.string(),
                         field.name, DescribeAssetValue(*it), field.min, field.max, field.why, field.fallback);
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
    for (const TuningField& field : kFields) Read(doc, field, tuning, file);
    return tuning;
}

Tuning Tuning::Load() {
    return Load(AssetFolder() / "tuning.json");
}

}  // namespace ovorun
