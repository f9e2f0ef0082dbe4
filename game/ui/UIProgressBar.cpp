/*
 * Each requested value becomes one or two segments, which are stepped through over time and
 * written to FG. Both SetValue overloads end in Play, which copies the segments and shows the
 * start of the first within the call; Update then feeds frame time to Advance. The value field
 * holds the target from the moment it is asked for, while shown() reads back what FG displays.
 * LateUpdate places the thumb from the fill amount that Advance wrote.
 */
#include "game/ui/UIProgressBar.h"

#include <algorithm>

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/time/Time.h"
#include "engine/tween/Ease.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace ovorun {
namespace {

// The tween facility's default ease, as the bar's changes set none.
constexpr engine::Ease kBarEase = engine::Ease::OutQuad;
// Frame times add up in floats; a segment that is due within this is over.
constexpr double kDueTolerance = 1e-5;

// Before the first layout pass the designed size stands in for the laid-out one.
float Width(const engine::RectTransform& rect) {
    return rect.rect().width > 0.0f ? rect.rect().width : rect.sizeDelta.x;
}

}  // namespace

float UIProgressBar::BarWidth() const {
    return BG ? Width(engine::RectTransform::Of(BG->gameObject())) : 0.0f;
}

float UIProgressBar::shown() const {
    if (!FG) return 0.0f;
    if (!Sliced) return FG->fillAmount();
    // An absent or zero-width BG gives 0 here, which avoids dividing by zero.
    const float full = BarWidth();
    return full > 0.0f ? Width(engine::RectTransform::Of(FG->gameObject())) / full : 0.0f;
}

void UIProgressBar::Apply(float amount) {
    engine::Image* fg = FG.get();
    if (!fg) return;
    if (!Sliced) {
        fg->SetFillAmount(amount);
        return;
    }
    engine::RectTransform& rect = engine::RectTransform::Of(fg->gameObject());
    // size = anchor span of the parent + sizeDelta, so take the span off.
    float parentWidth = 0.0f;
    if (engine::Transform* parent = fg->transform().parent())
        parentWidth = engine::RectTransform::Of(parent->gameObject()).rect().width;
    // With BG 200 wide, amount 0.5 and anchors spanning a 200 wide parent, sizeDelta.x is 100 -
    // 200 = -100, leaving FG 100 wide. When both anchors share one x the span is 0 and sizeDelta.x
    // is the width itself.
    rect.sizeDelta.x = BarWidth() * amount - (rect.anchorMax.x - rect.anchorMin.x) * parentWidth;
}

void UIProgressBar::SetValue(float newValue, bool reverse) {
    // The comparison and the segments start from value, the last target, not from the amount on
    // screen.
    if (!reverse && newValue < value) {
        // Wrap: up to full, snap to empty, up to the new value, 0.3 s shared by distance.
        const float toFull = 1.0f - value;
        // From 0.8 to 0.2 both distances are 0.2, so each part gets 0.15 s. The total is 0 only
        // when going from 1 to 0; both times are then 0 and Play lands on empty at once.
        const float total = toFull + newValue;
        const float firstTime = total > 0.0f ? kChangeTime * toFull / total : 0.0f;
        const float secondTime = total > 0.0f ? kChangeTime * newValue / total : 0.0f;
        const Segment wrap[2] = {{value, 1.0f, firstTime}, {0.0f, newValue, secondTime}};
        Play(wrap, 2);
    } else {
        const Segment change{value, newValue, kChangeTime};
        Play(&change, 1);
    }
    value = newValue;
}

void UIProgressBar::SetValue(float oldValue, float newValue, bool reverse) {
    count_ = next_ = 0;
    Apply(oldValue);
    // Must be set before delegating, as the other overload decides on wrapping by comparing with
    // value.
    value = oldValue;
    SetValue(newValue, reverse);
}

void UIProgressBar::Play(const Segment* segments, int count) {
    count_ = count;
    for (int i = 0; i < count; ++i) segments_[i] = segments[i];
    next_ = 0;
    elapsed_ = 0.0;
    // Advancing by nothing shows the first segment's start now and finishes zero-length segments.
    Advance(0.0);
}

void UIProgressBar::Advance(double seconds) {
    elapsed_ += seconds;
    while (next_ < count_ && elapsed_ + kDueTolerance >= segments_[next_].duration) {
        // Time left over counts towards the next segment, so a long frame loses none. The clamp is
        // for segments ended early by the tolerance, which would leave a negative time.
        elapsed_ = std::max(0.0, elapsed_ - segments_[next_].duration);
        Apply(segments_[next_].to);
        ++next_;
    }
    if (next_ >= count_) return;
    const Segment& s = segments_[next_];
    // The loop has ended, so this duration exceeds the tolerance and the division is by a non-zero
    // number.
    const float t = engine::Evaluate(kBarEase, static_cast<float>(elapsed_ / s.duration));
    Apply(s.from + (s.to - s.from) * t);
}

void UIProgressBar::Update() {
    if (isAnimating()) Advance(engine::Time::deltaTime());
}

void UIProgressBar::OnDisable() {
    // The segments together last at most kChangeTime, so one step of that length finishes whatever
    // remains.
    if (isAnimating()) Advance(kChangeTime);
}

void UIProgressBar::LateUpdate() {
    engine::Image* thumb = Thumb.get();
    engine::Image* fg = FG.get();
    if (Sliced || !thumb || !fg) return;
    const float fill = fg->fillAmount();
    if (fill > kThumbHideFill) {
        thumb->gameObject().SetActive(false);
        return;
    }
    thumb->gameObject().SetActive(true);
    const float width = Width(engine::RectTransform::Of(fg->gameObject()));
    engine::Transform& t = thumb->transform();
    engine::Vector3 position = t.localPosition();
    // Measured from the centre of FG: at width 200 a fill of 0.25 gives 50 - 100 = -50.
    position.x = fill * width - 0.5f * width;
    t.SetLocalPosition(position);
}

}  // namespace ovorun
