#pragma once
// Hurls saw blades down the road: 1 s after it starts and then every `_spawnInterval` s it
// builds a copy of `_blade` at its own pose; `_delayBeforeHurl` s later that blade is thrown
// along the spawner's forward at `_bladeVelocity` and dropped `_useGravity` s after that. The
// blades are never removed here (the level's clean-up zones take them).

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/object/Template.h"

namespace ovorun {

class BuzzSawBlade;

class BuzzSawBladeSpawner : public engine::Component {
public:
    engine::Template _blade;              // carries a BuzzSawBlade and a rigid body on its root
    float _spawnInterval = 1.0f;          // seconds between blades
    float _bladeVelocity = 25.0f;         // units per second
    float _useGravity = 3.0f;             // seconds from the throw to the drop
    float _delayBeforeHurl = 1.0f;        // seconds from the spawn to the throw
    engine::Ref<BuzzSawBlade> _newBlade;  // the blade built last

    void Start() override;
    void SpawnBlade();

private:
    void Hurl(engine::Ref<BuzzSawBlade> blade);
};

}  // namespace ovorun
