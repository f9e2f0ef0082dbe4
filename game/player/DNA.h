#pragma once
// A DNA pickup: its monster kind and the material the egg shows for that kind.

#include <memory>

#include "engine/object/Component.h"
#include "game/player/CharacterType.h"

namespace engine {
class Material;
}

namespace ovorun {

class DNA : public engine::Component {
public:
    CharacterType type = CharacterType::Default;
    std::shared_ptr<engine::Material> eggMaterial;
};

}  // namespace ovorun
