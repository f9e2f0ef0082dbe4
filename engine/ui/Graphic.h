#pragma once
// The base of everything drawn in the interface: a colour (tint, with alpha)
// and whether it catches the pointer (raycastTarget). Drawn while its object is
// active in the hierarchy under a Canvas and the component is enabled.

#include "engine/object/Component.h"
#include "engine/render/Color.h"

namespace engine {

class Graphic : public Component {
public:
    Color color = Color::white;
    bool raycastTarget = true;

protected:
    Graphic() = default;
};

}  // namespace engine
