#pragma once
// The 32 object layers: a few built in, the rest named by the game's content.
// Physics queries and contact filtering, and the renderer's culling, read
// layer masks (bit i set = layer i included).

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

using LayerMask = uint32_t;

namespace Layers {
inline constexpr int Default = 0;
inline constexpr int TransparentFX = 1;
inline constexpr int IgnoreRaycast = 2;
inline constexpr int Water = 4;
inline constexpr int UI = 5;
inline constexpr int Count = 32;

inline constexpr LayerMask Everything = 0xFFFFFFFFu;
// What ray casts see unless told otherwise: every layer but "Ignore Raycast".
inline constexpr LayerMask DefaultRaycastLayers = Everything & ~(1u << IgnoreRaycast);

inline constexpr LayerMask Mask(int layer) { return layer >= 0 && layer < Count ? 1u << layer : 0u; }

// Layer names; user layers (8 and up) are free for content to name.
inline std::array<std::string, Count>& Names() {
    static std::array<std::string, Count> names = [] {
        std::array<std::string, Count> n{};
        n[Default] = "Default";
        n[TransparentFX] = "TransparentFX";
        n[IgnoreRaycast] = "Ignore Raycast";
        n[Water] = "Water";
        n[UI] = "UI";
        return n;
    }();
    return names;
}
// -1 for a name no layer has.
inline int NameToLayer(std::string_view name) {
    const auto& names = Names();
    for (int i = 0; i < Count; ++i)
        if (!names[i].empty() && names[i] == name) return i;
    return -1;
}
inline const std::string& LayerToName(int layer) {
    static const std::string none;
    return layer >= 0 && layer < Count ? Names()[layer] : none;
}
// Names a free user layer; returns false when the layer is built in or taken by another name.
inline bool SetLayerName(int layer, std::string_view name) {
    if (layer < 8 || layer >= Count) return false;
    auto& slot = Names()[layer];
    if (!slot.empty() && slot != name) return false;
    slot = std::string(name);
    return true;
}
// The layer named `name`, naming the first free user layer for it when none is; -1 when all are taken.
inline int NamedLayer(std::string_view name) {
    if (const int layer = NameToLayer(name); layer >= 0) return layer;
    for (int candidate = 8; candidate < Count; ++candidate)
        if (LayerToName(candidate).empty() && SetLayerName(candidate, name)) return candidate;
    return -1;
}
}  // namespace Layers

}  // namespace engine
