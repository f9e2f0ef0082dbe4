#pragma once
// A handle to one running tween of the current engine. Cheap to copy and safe to
// keep: it names the tween by a unique serial, so once the tween is killed (or
// completed with auto-kill, or its target freed) every call on the handle does
// nothing and every query answers false / 0. Setters return the handle so they
// chain: DOMove(t, end, 1).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo).
//
// A tween plays from its creation and first advances on the next tween update of
// the frame. Its start value is read when it starts (after its delay), not when it
// is created. Order of callbacks: OnStart (once, when it starts), OnUpdate (each
// frame it advances), OnStepComplete (each loop end), OnComplete, OnKill.
// Callbacks may create, kill or change any tween, including their own.

#include <cstdint>
#include <functional>

#include "engine/object/Object.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenId.h"

namespace engine {

class TweenManager;
struct TweenRecord;

enum class LoopType {
    Restart,      // each loop plays start → end again
    Yoyo,         // loops alternate start → end, end → start
    Incremental,  // each loop continues from where the previous ended, by the same change
};

class Tween {
public:
    Tween() = default;  // names no tween

    Tween SetEase(Ease ease) const;
    // Seconds to wait before starting; counted on the tween's own clock (scaled or not).
    Tween SetDelay(float seconds) const;
    // Total number of loops (1 = play once); -1 loops forever. Values below -1 mean -1, 0 means 1.
    Tween SetLoops(int loops, LoopType type = LoopType::Restart) const;
    // true: runs on unscaled time, so it keeps moving while the game is paused by time scale 0.
    Tween SetUpdate(bool unscaledTime) const;
    Tween SetId(TweenId id) const;
    // The object the tween animates: found by it, and killed quietly once it is freed.
    Tween SetTarget(const Object& target) const;
    Tween SetTarget(ObjectId target) const;
    // The end given at creation is an offset from the start. Only before the tween starts.
    Tween SetRelative(bool relative = true) const;
    // false: a completed tween stays alive (IsComplete) until killed, so it can be restarted.
    Tween SetAutoKill(bool autoKill) const;

    Tween OnStart(std::function<void()> callback) const;
    Tween OnUpdate(std::function<void()> callback) const;
    Tween OnStepComplete(std::function<void()> callback) const;
    Tween OnComplete(std::function<void()> callback) const;
    Tween OnKill(std::function<void()> callback) const;

    void Pause() const;
    // Resumes a paused tween; does nothing to a completed one (Restart it instead).
    void Play() const;
    // Back to the start value and the first loop, playing; the delay is waited again if asked.
    void Restart(bool includeDelay = true) const;
    // Jumps to the final value (the end of the last loop; of the current loop when looping
    // forever) and fires OnComplete.
    void Complete() const;
    // Ends the tween, firing OnKill; with `complete`, first as Complete() does.
    void Kill(bool complete = false) const;

    bool IsActive() const;
    bool IsPlaying() const;   // active, not paused, not complete
    bool IsComplete() const;  // only seen with auto-kill off
    // Seconds played since the start (delay excluded), over all loops or in the current one.
    float Elapsed(bool includeLoops = true) const;

    bool operator==(const Tween&) const = default;

private:
    friend class TweenManager;
    Tween(uint32_t slot, uint64_t serial) : slot_(slot), serial_(serial) {}
    // The live record in the current engine, or null.
    TweenRecord* Resolve(TweenManager** manager = nullptr) const;

    uint32_t slot_ = 0;
    uint64_t serial_ = 0;
};

}  // namespace engine
