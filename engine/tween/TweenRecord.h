#pragma once
// The state of one tween as the manager keeps it: settings, progress and
// callbacks. Internal to the tween system; game code holds Tween handles.

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/object/Object.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenId.h"
#include "engine/tween/TweenValue.h"

namespace engine {

struct TweenRecord {
    uint64_t serial = 0;  // 0 while the slot is free
    std::unique_ptr<TweenValue> value;
    ObjectId target;
    TweenId id;

    Ease ease = Ease::OutQuad;
    LoopType loopType = LoopType::Restart;
    int loops = 1;  // -1: forever
    float duration = 0.0f;
    float delay = 0.0f;
    bool unscaled = false;
    bool relative = false;
    bool autoKill = true;

    float delayLeft = 0.0f;
    float position = 0.0f;  // seconds into the current loop
    int completedLoops = 0;
    bool started = false;
    bool playing = true;
    bool complete = false;
    bool killed = false;

    std::function<void()> onStart;
    std::function<void()> onUpdate;
    std::function<void()> onStepComplete;
    std::function<void()> onComplete;
    std::function<void()> onKill;
};

}  // namespace engine
