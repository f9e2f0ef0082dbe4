#include "game/level/environment/UnderWater.h"

#include "engine/core/Delegate.h"
#include "engine/core/Random.h"
#include "engine/object/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "game/core/EventDispatcherExtension.h"

namespace ovorun {

namespace {
// Whole numbers, both ends included.
int WholeBetween(int min, int max) {
    return engine::Random::Global().Range(min, max + 1);
}
}  // namespace

void UnderWater::Start() {
    islands.clear();
    startPositions_.clear();
    for (engine::Transform* child : transform().children()) {
        islands.emplace_back(child->gameObject());
        startPositions_.push_back(child->localPosition());
    }
    for (size_t i = 0; i < islands.size(); ++i) Bob(i);

    RegisterListener(this, GameEvent::TransitionState, engine::Bind<&UnderWater::ActiveUnderWater>(this));
    listening_ = true;
}

void UnderWater::OnDestroy() {
    if (listening_)
        RemoveListener(this, GameEvent::TransitionState, engine::Bind<&UnderWater::ActiveUnderWater>(this));
}

void UnderWater::ActiveUnderWater(const EventParam&) {
    for (size_t i = 0; i < islands.size(); ++i) Bob(i);
}

// The old bob is dropped and the island put back first: a tween built from wherever the island
// happens to be would let it climb a little higher with every state change.
void UnderWater::Bob(size_t index) {
    engine::GameObject* island = islands[index].get();
    if (!island) return;
    engine::Transform& t = island->transform();
    engine::Tweens::Kill(t);
    t.SetLocalPosition(startPositions_[index]);

    const int height = WholeBetween(3, 6);
    const int duration = WholeBetween(2, 5);
    const int delay = WholeBetween(1, 2);
    engine::DOLocalMove(t, startPositions_[index] + engine::Vector3(0.0f, static_cast<float>(height), 0.0f),
                        static_cast<float>(duration))
        .SetDelay(static_cast<float>(delay))
        .SetEase(engine::Ease::InOutQuad)
        .SetLoops(kBobLoops, engine::LoopType::Yoyo)
        .SetId(island->name());
}

}  // namespace ovorun
