#pragma once
// Runs every tween of one engine, once per frame after the delayed calls. Owns
// the tweens' state; game code reaches it through Tweens and Tween handles.
// Tweens are updated in creation order. Those created during an update first
// advance on the next one; those killed during it are removed after the pass.
// The per-frame update allocates nothing (creating a tween may).

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/object/Object.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenId.h"
#include "engine/tween/TweenRecord.h"
#include "engine/tween/TweenValue.h"

namespace engine {

class TweenManager {
public:
    TweenManager();
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // A new playing tween of `value` over `duration` seconds per loop.
    Tween Add(std::unique_ptr<TweenValue> value, float duration);

    void Update(float deltaTime, float unscaledDeltaTime);
    // Drops every tween without callbacks (engine teardown).
    void Clear();

    // Each returns how many tweens it killed.
    int Kill(ObjectId target, bool complete = false);
    int Kill(const TweenId& id, bool complete = false);
    int KillAll(bool complete = false);

    // True while a live tween that has not completed has that target / id (paused ones count).
    bool IsTweening(ObjectId target) const;
    bool IsTweening(const TweenId& id) const;
    int PlayingCount() const;

private:
    friend class Tween;

    TweenRecord* Find(const Tween& handle);
    const TweenRecord* Find(const Tween& handle) const;

    template <typename Match>
    int KillWhere(Match match, bool complete);
    void Advance(TweenRecord& r, float dt);
    void Start(TweenRecord& r);
    void ApplyAt(TweenRecord& r, float fraction, int loop);
    void Complete(TweenRecord& r, bool allowAutoKill);
    void Kill(TweenRecord& r, bool complete);
    void KillQuietly(TweenRecord& r);
    void Restart(TweenRecord& r, bool includeDelay);
    bool CheckTarget(TweenRecord& r);
    void Fire(std::function<void()>& callback);
    void RemoveKilled();

    // Free records made ahead, so that the first tweens of a run allocate nothing.
    void Reserve();

    std::vector<std::unique_ptr<TweenRecord>> slots_;
    std::vector<uint32_t> free_;    // capacity kept at slots_.size(): freeing never allocates
    std::vector<uint32_t> active_;  // slots in creation order
    int busy_ = 0;                  // > 0 while updating or inside a callback: records must stay put
    bool hasKilled_ = false;
};

}  // namespace engine
