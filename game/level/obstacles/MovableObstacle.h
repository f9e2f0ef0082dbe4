#pragma once
// Base of the moving traps: a physical hit by the living runner kills it (or takes its
// protection), announces HitObstacle at the runner and sets `stop`; each subclass decides what
// stopping means for its motion. Enabling or disabling makes the trap live again (body dynamic,
// `stop` cleared), so a pooled trap works every time it is spawned. Usable on its own as a
// still, lethal block.

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace engine {
class Rigidbody;
}

namespace ovorun {

class MovableObstacle : public engine::Component {
public:
    MovableObstacle() = default;

    bool isHorizontal = false;             // which axis variant the subclass uses
    engine::Ref<engine::Rigidbody> rigid;  // may be empty
    bool stop = false;                     // set by the first damaging hit

    void OnEnable() override;
    void OnDisable() override;
    void OnCollisionEnter(engine::Collision& collision) override;

private:
    void Rearm();
};

}  // namespace ovorun
