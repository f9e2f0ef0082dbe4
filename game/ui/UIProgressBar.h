#pragma once
// A bar that only ever animates forwards: a value below the current one
// wraps through full (fills to the end, snaps to empty, grows to the new
// value), unless asked for `reverse`. Every change takes 0.3 s of game time;
// a wrap shares them in proportion to the two distances it travels.
// Fill mode drives FG's fill amount; sliced mode drives FG's width as a share
// of BG's. The HUD sets a bar every frame, so the animation is a small state
// advanced in Update rather than a tween per call: SetValue allocates nothing.
// A new SetValue replaces an animation still running.

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace ovorun {

class UIProgressBar : public engine::Component {
public:
    static constexpr float kChangeTime = 0.3f;      // seconds per change, wraps included
    static constexpr float kThumbHideFill = 0.96f;  // the thumb hides above this fill

    engine::Ref<engine::Text> ProgressLb;
    engine::Ref<engine::Image> FG, BG, Thumb;
    float value = 0.0f;  // 0..1, the value last asked for
    bool Sliced = false;

    void SetValue(float newValue, bool reverse = false);
    // Jumps to oldValue first, then animates to newValue.
    void SetValue(float oldValue, float newValue, bool reverse = false);

    // What the bar shows now, 0..1 (fill amount, or FG's share of BG's width).
    float shown() const;
    bool isAnimating() const { return next_ < count_; }

    void Update() override;
    void LateUpdate() override;  // places the thumb
    void OnDisable() override;   // a hidden bar lands on its value at once

private:
    struct Segment {
        float from = 0.0f, to = 0.0f, duration = 0.0f;
    };
    void Play(const Segment* segments, int count);
    void Advance(double seconds);
    void Apply(float amount);
    float BarWidth() const;

    Segment segments_[2];
    int count_ = 0;
    int next_ = 0;          // the segment playing; == count_ when idle
    double elapsed_ = 0.0;  // seconds into that segment
};

}  // namespace ovorun
