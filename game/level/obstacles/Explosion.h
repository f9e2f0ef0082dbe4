#pragma once
// A mine: anything entering its trigger sets it off. It leaves the road (back to `poolName`, or
// deactivated), shows `afterObj` (the blast, hidden again 2 s later) in its place, sounds `fx` and
// announces HitObstacle at its own position. The runner's own handling of "Boom" objects reads
// `damage` and takes it from every body part. The blast is built ahead, hidden, when the mine is
// built or spawned for a level, so that going off mid-run allocates nothing.

#include <memory>
#include <string>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/object/Template.h"
#include "game/level/obstacles/BrokenPieces.h"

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

    void Awake() override;
    void OnSpawned() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnDestroy() override;

    BrokenPieces* blast() const { return blast_.get(); }

private:
    void PlayFx(engine::GameObject* blast);

    engine::Ref<BrokenPieces> blast_;
};

}  // namespace ovorun
