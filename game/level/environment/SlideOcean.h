#pragma once
// Scrolls the texture of this object's renderer diagonally, (-0.5, 0.5) per
// second of game time (the open sea). Works on the renderer's own material copy.

#include <memory>

#include "engine/object/Component.h"

namespace engine {
class Material;
}

namespace ovorun {

class SlideOcean : public engine::Component {
public:
    void Start() override;
    void Update() override;

private:
    std::shared_ptr<engine::Material> _mat;
};

}  // namespace ovorun
