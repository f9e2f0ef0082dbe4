#pragma once
// What a gate says it grows: one sign per part (legs, arms, body, head, in the
// order the runner meets the gates), of which the gate shows only its own. The
// spawner tells each gate its place when it puts it on the road; a gate never
// told shows no sign. Looks only: the part grown is the runner's rule.

#include <vector>

#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"

namespace ovorun {

class GateLook : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>> partSigns;  // by part, filled by the gate's recipe

    // Shows sign `part` alone; any other value hides them all.
    void ShowPart(int part);
    int shownPart() const { return shownPart_; }

private:
    int shownPart_ = -1;
};

}  // namespace ovorun
