#pragma once
// What the level's pieces may do to the runner and read from it: the traps hurt,
// knock, throw and speed it up; the boss reads its power at the end of the fight.
// PlayerController implements it; a trap finds it on what it touches with
// GetComponentInParent<Runner>(), the boss with FindObjectOfType<Runner>().
// Keeping the level to this header means traps and boss never see the runner's
// steering, pickups or evolution state.

#include "engine/math/Math.h"

namespace ovorun {

class Runner {
public:
    virtual ~Runner() = default;

    // ---- Reads ----
    virtual bool IsDead() const = 0;
    // World position of the runner's root (where a hit is announced).
    virtual engine::Vector3 RunnerPosition() const = 0;
    // The power the runner fights with, and the level's recommended power.
    virtual float GetPlayerPower() const = 0;
    virtual int RecommendPower() const = 0;
    // The monster kind (a CharacterType index) the next gate would grow its part in: the kind
    // of the DNA gathered since the last gate, or -1 when none was (the default shape's part).
    // Gates show it in that kind's colour; it changes as the runner picks up DNA.
    virtual int GateKind() const = 0;

    // ---- What a trap does ----
    // A lethal hit: the runner's protection absorbs it once, else it dies.
    virtual void TakeDamage() = 0;
    // Runs at `ratio` times its speed for a while; a running change is not stacked.
    virtual void ChangeSpeed(float ratio) = 0;
    // Thrown into the air by a launch pad.
    virtual void JumpForce() = 0;
    // A physical shove: the body turns dynamic and takes `force` (newtons, over one step).
    virtual void Knock(const engine::Vector3& force) = 0;

protected:
    Runner() = default;
    Runner(const Runner&) = default;
    Runner& operator=(const Runner&) = default;
};

}  // namespace ovorun
