#pragma once
// The play screen's side of the bonus zone: the run's coin reward, which the
// end-of-run bonus layer reads as its base amount. Provided as an engine service
// by the screen, and heard by observers (the trace) beside it, who are told
// even while no screen provides it.

namespace ovorun {

class BonusHud {
public:
    virtual ~BonusHud() = default;
    virtual void SetCoinCollected(int coins) = 0;
};

}  // namespace ovorun
