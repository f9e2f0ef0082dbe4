#pragma once
// Islands that bob in the sea: every direct child of this object rises and
// sinks by a random whole 3..6 units over a random whole 2..5 s, after a random
// whole 1..2 s delay (in-out quadratic, back and forth, 1000 loops, tween id =
// the island's name). Each state change draws the bobbing afresh from the
// island's start position.

#include <vector>

#include "engine/math/Math.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "game/core/EventParam.h"

namespace ovorun {

class UnderWater : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>> islands;

    static constexpr int kBobLoops = 1000;

    void Start() override;
    void OnDestroy() override;

private:
    void ActiveUnderWater(const EventParam& param);
    void Bob(size_t island);

    std::vector<engine::Vector3> startPositions_;  // local, per island
    bool listening_ = false;
};

}  // namespace ovorun
