#pragma once
// A hurled saw blade. It does no damage itself (a damaging member on the template does); it
// throws sparks where it touches an object tagged `_limitSparksToTag` (anything when that is
// empty): the spark emitter and its direct children emit while the contact lasts and the emitter
// follows the first contact point. UseGravity(delay) is how a spawner drops it: `delay` seconds
// later its body gets gravity and loses every constraint.

#include <string>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/time/Routine.h"

namespace engine {
class ParticleSystem;
}

namespace ovorun {

class BuzzSawBlade : public engine::Component {
public:
    engine::Ref<engine::ParticleSystem> _spark;
    std::string _limitSparksToTag = "Player";

    // Drops the blade `delay` seconds from now (game time).
    void UseGravity(float delay);

    void Start() override;
    void OnCollisionEnter(engine::Collision& collision) override;
    void OnCollisionStay(engine::Collision& collision) override;
    void OnCollisionExit(engine::Collision& collision) override;

private:
    bool Sparks(const engine::Collision& collision) const;
    void FollowContact(const engine::Collision& collision);
    void StopSparks();
    engine::Routine DropAfter(float delay);

    std::vector<engine::Ref<engine::ParticleSystem>> emitters_;  // every emitter below the blade
};

}  // namespace ovorun
