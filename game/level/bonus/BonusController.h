#pragma once
// Shows the zone's island and bonus scenery only after the fight: hidden while
// the run is on (Play), shown from EndFight.

#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "game/core/EventParam.h"
#include "game/core/PvMonobehavior.h"

namespace ovorun {

class BonusController : public PvMonobehavior {
public:
    engine::Ref<engine::GameObject> island;
    engine::Ref<engine::GameObject> bonus;

    void Start() override;
    void OnDestroy() override;
    void OnStateChanged(const EventParam& param);

private:
    bool listening_ = false;
};

}  // namespace ovorun
