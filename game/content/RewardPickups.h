#pragma once
// The reward pickups of the gameplay scene and the item preview that holds
// their models: a hat, a pair of wings and a pet side by side across the road
// on one clear block (between the second gate and the next obstacle), close
// enough that a runner always meets one of them; the preview shows them on even
// levels only.

namespace engine {
class Scene;
}

namespace ovorun::content {

inline constexpr int kRewardPickupBlock = 9;

void BuildRewardPickups(engine::Scene& scene);

}  // namespace ovorun::content
