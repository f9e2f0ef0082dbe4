#pragma once
// The play screen's side of the bonus zone: the run's coin reward, which the
// end-of-run bonus layer reads as its base amount. Provided as an engine service
// by the screen; the zone skips the call while none is provided.

namespace ovorun {

class BonusHud {
public:
    virtual ~BonusHud() = default;
    virtual void SetCoinCollected(int coins) = 0;
};

}  // namespace ovorun
