#pragma once
// A mine: anything entering its trigger sets it off. It leaves the road (back to `poolName`, or
// deactivated), leaves `afterObj` (the blast, cleared 2 s later) in its place, sounds `fx` and
// announces HitObstacle at its own position. The runner's own handling of "Boom" objects reads
// `damage` and takes it from every body part.

#include <memory>
#include <string>

#include "engine/object/Component.h"
#include "engine/object/Template.h"

namespace engine {
class AudioClip;
class GameObject;
}  // namespace engine

namespace ovorun {

class Explosion : public engine::Component {
public:
    engine::Template afterObj;
    std::string poolName;  // the pool that spawned it
    int damage = 0;        // power taken from each body part of the runner
    std::shared_ptr<engine::AudioClip> fx;

    void OnTriggerEnter(engine::Collider& other) override;

private:
    void PlayFx(engine::GameObject* blast);
};

}  // namespace ovorun
