#pragma once
// A light source. A directional light shines along its transform's forward
// (+Z) from infinitely far; a point light shines from its position out to
// `range` world units. Lights while its object is active and it is enabled.

#include "engine/object/Component.h"
#include "engine/render/Color.h"
#include "engine/render/RenderWorld.h"

namespace engine {

enum class LightType { Directional, Point };
enum class LightShadows { None, Hard, Soft };

class Light final : public Component {
public:
    Light() = default;
    explicit Light(LightType lightType) : type(lightType) {}

    LightType type = LightType::Directional;
    Color color = Color::white;
    float intensity = 1.0f;
    float range = 10.0f;  // point lights
    LightShadows shadows = LightShadows::None;
    float shadowStrength = 1.0f;  // 0..1

    void OnEnable() override;
    void OnDisable() override;

private:
    RenderSlot slot_;
};

}  // namespace engine
