#pragma once
// The play screen's side of the boss fight: the boss's hit points, the last-shot
// gauge (0..100) and the last-touch prompt. Provided as an engine service by the
// screen; the boss skips every call while none is provided.

namespace ovorun {

class BossHud {
public:
    virtual ~BossHud() = default;
    virtual void UpdateEnemyHp(int hp) = 0;
    virtual void ShowLastShotGauge(bool visible) = 0;
    virtual void SetLastShotGauge(float value) = 0;
    virtual void ShowLastTouchPrompt(bool visible) = 0;
};

}  // namespace ovorun
