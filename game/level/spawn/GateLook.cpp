#include "game/level/spawn/GateLook.h"

namespace ovorun {

void GateLook::ShowPart(int part) {
    const bool known = part >= 0 && part < static_cast<int>(partSigns.size());
    shownPart_ = known ? part : -1;
    for (size_t i = 0; i < partSigns.size(); ++i)
        if (engine::GameObject* sign = partSigns[i].get()) sign->SetActive(static_cast<int>(i) == shownPart_);
}

}  // namespace ovorun
