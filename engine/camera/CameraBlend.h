#pragma once
// How the brain moves from one live virtual camera to the next: a curve and a
// duration in seconds, chosen per (from, to) pair of camera object names.

#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class BlendStyle { Cut, EaseInOut, Linear, EaseIn, EaseOut };

struct BlendDefinition {
    BlendStyle style = BlendStyle::EaseInOut;
    float seconds = 2.0f;

    // A cut, or a blend too short to see, replaces the pose at once.
    bool IsCut() const { return style == BlendStyle::Cut || seconds <= 0.0f; }
};

// Weight of the incoming camera at time fraction t in [0, 1] (clamped): 0 at
// the start, 1 at the end; a cut is 1 throughout.
float BlendWeight(BlendStyle style, float t);

// A blend for one pair of cameras, named as their game objects are; "*" stands
// for any camera.
struct CustomBlend {
    std::string from;
    std::string to;
    BlendDefinition blend;
};

inline constexpr std::string_view kAnyCamera = "*";

// The blend for from → to: an exact pair first, then any → to, then from → any,
// then any → any, else the fallback. Earlier entries win among equals.
const BlendDefinition& FindBlend(const std::vector<CustomBlend>& blends, const BlendDefinition& fallback,
                                 std::string_view from, std::string_view to);

}  // namespace engine
