#pragma once
// On the kicked boss's body: the first bonus block it touches stops it, sinks and
// lifts its wrapper, and posts GetBonus with the block's number (200 when the
// block's label is not an integer) and the body's transform. Once per fight.

#include <string_view>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"
#include "engine/time/Routine.h"

namespace engine {
class Rigidbody;
class Collider;
}  // namespace engine

namespace ovorun {

class EnemyPhysic : public engine::Component {
public:
    static constexpr int kDefaultBonus = 200;
    static constexpr const char* kBonusTag = "Bonus";

    bool isWin = false;
    engine::Ref<engine::Rigidbody> rigid;
    engine::Ref<engine::Transform> wrapper;

    // The integer a label shows (surrounding spaces allowed); kDefaultBonus otherwise.
    static int ParseBonus(std::string_view label);

    void OnTriggerEnter(engine::Collider& other) override;
    engine::Routine UnderWaterReaction();
};

}  // namespace ovorun
