#pragma once
// A group of DNA pickups placed together. Reused from the pool, it brings back
// the pieces collected on its last outing.

#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "game/player/DNA.h"

namespace ovorun {

class DNAHandler : public engine::Component {
public:
    void Start() override;
    void OnEnable() override;

private:
    std::vector<engine::Ref<DNA>> _listCoinsInObject;  // taken when the group first starts
    bool taken_ = false;
};

}  // namespace ovorun
