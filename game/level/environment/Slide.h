#pragma once
// Scrolls the texture of this object's renderer along v at 0.5 per second of
// game time (flowing water). Works on the renderer's own material copy, so
// other surfaces sharing the material stay still.

#include <memory>

#include "engine/object/Component.h"

namespace engine {
class Material;
}

namespace ovorun {

class Slide : public engine::Component {
public:
    void Start() override;
    void Update() override;

private:
    std::shared_ptr<engine::Material> _mat;
};

}  // namespace ovorun
