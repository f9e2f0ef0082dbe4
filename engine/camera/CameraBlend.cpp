#include "engine/camera/CameraBlend.h"

#include "engine/math/Math.h"

namespace engine {

float BlendWeight(BlendStyle style, float t) {
    t = Mathf::Clamp01(t);
    switch (style) {
        case BlendStyle::Cut:
            return 1.0f;
        case BlendStyle::Linear:
            return t;
        case BlendStyle::EaseIn:
            return t * t;
        case BlendStyle::EaseOut:
            return 1.0f - (1.0f - t) * (1.0f - t);
        case BlendStyle::EaseInOut:
            // Flat at both ends, so neither camera jerks when the blend starts or lands.
            return t * t * (3.0f - 2.0f * t);
    }
    return t;
}

const BlendDefinition& FindBlend(const std::vector<CustomBlend>& blends, const BlendDefinition& fallback,
                                 std::string_view from, std::string_view to) {
    // Rank 0 is the best match; one pass keeps the earliest entry of the best rank.
    const BlendDefinition* best = &fallback;
    int bestRank = 4;
    for (const CustomBlend& b : blends) {
        bool fromExact = b.from == from, toExact = b.to == to;
        bool fromAny = b.from == kAnyCamera, toAny = b.to == kAnyCamera;
        int rank = 4;
        if (fromExact && toExact)
            rank = 0;
        else if (fromAny && toExact)
            rank = 1;
        else if (fromExact && toAny)
            rank = 2;
        else if (fromAny && toAny)
            rank = 3;
        if (rank < bestRank) {
            bestRank = rank;
            best = &b.blend;
        }
    }
    return *best;
}

}  // namespace engine
