#pragma once
// What a run did, told as it happens to whoever records it (the trace, tests):
// what the level placed, the parts grown, the boss's hits, the kick, the landing
// and the camera switches. Observed through the engine, with no provider: the
// game tells it and acts on nothing it hears back.

#include <string_view>

#include "engine/core/Engine.h"
#include "engine/math/Math.h"

namespace ovorun {

class RunRecorder {
public:
    virtual ~RunRecorder() = default;
    // An object of the level's layout; `block` is the road block it belongs to.
    virtual void Placed(std::string_view /*pool*/, std::string_view /*templ*/, const engine::Vector3& /*at*/,
                        int /*block*/) {}
    // A layout object taken away again (a coin too near a gate, the coin the key replaces).
    virtual void Removed(std::string_view /*pool*/, std::string_view /*templ*/, const engine::Vector3& /*at*/) {}
    virtual void DetourSwitched(std::string_view /*module*/, bool /*on*/) {}
    // A gate grew a part: `kind` -1 is the default shape's part.
    virtual void PartGrown(std::string_view /*part*/, int /*kind*/, int /*power*/) {}
    virtual void Evolved(int /*legs*/, int /*arms*/, int /*body*/, int /*head*/, int /*total*/) {}
    virtual void BossHit(int /*damage*/, int /*hp*/) {}
    virtual void Kicked(float /*strength*/, float /*gaugeShare*/, const engine::Vector3& /*impulse*/) {}
    // `block` is the bonus block's index, -1 for the arena floor.
    virtual void Landed(int /*block*/, std::string_view /*label*/, int /*value*/, const engine::Vector3& /*at*/) {}
    // The virtual camera now live: its name and index in the switch's list (-1 when outside it).
    virtual void CameraSwitched(std::string_view /*camera*/, int /*index*/) {}
};

// True when someone records: callers skip gathering what nobody would read.
inline bool Recording() {
    return engine::Engine::HasCurrent() && engine::Engine::Current().HasAudience<RunRecorder>();
}

template <typename F>
void Record(F&& f) {
    if (Recording()) engine::Engine::Current().Notify<RunRecorder>(f);
}

}  // namespace ovorun
