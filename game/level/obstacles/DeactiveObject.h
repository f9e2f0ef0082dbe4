#pragma once
// A short-lived pooled effect: each time it is enabled it returns itself to the pool named
// `poolName` 0.5 s later (deactivated instead when that pool did not hand it out).

#include <string>

#include "engine/object/Component.h"
#include "engine/time/Routine.h"

namespace ovorun {

class DeactiveObject : public engine::Component {
public:
    std::string poolName;

    void OnEnable() override;

private:
    engine::Routine ReturnLater();
};

}  // namespace ovorun
