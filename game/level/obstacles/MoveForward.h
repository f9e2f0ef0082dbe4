#pragma once
// A ram that strokes back and forth: while enabled, `trap` moves from the `startPos` marker's
// local position to the `endPos` marker's over 1 s, rests, and returns over 1.25 s (about 2.3 s a
// stroke). A physical hit knocks the living runner up and back and then kills it (or takes its
// protection); the ram keeps moving.

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/time/Routine.h"

namespace engine {
class GameObject;
}

namespace ovorun {

class MoveForward : public engine::Component {
public:
    engine::Ref<engine::GameObject> trap;      // the moving part
    engine::Ref<engine::GameObject> startPos;  // markers: their local positions are the stroke's ends
    engine::Ref<engine::GameObject> endPos;

    void OnEnable() override;
    void OnDisable() override;
    void OnCollisionEnter(engine::Collision& collision) override;

private:
    engine::Routine Stroke();
};

}  // namespace ovorun
