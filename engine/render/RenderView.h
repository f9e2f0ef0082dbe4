#pragma once
// The camera's view of the frame, handed to the render module by whoever owns
// the camera (once per frame, before rendering). Without one, the module draws
// every layer with identity matrices.

#include "engine/math/Math.h"
#include "engine/object/Layers.h"
#include "engine/render/Color.h"

namespace engine {

enum class ClearMode {
    Skybox,      // the sky material of the render settings
    SolidColor,  // backgroundColor
};

struct RenderView {
    Matrix4 view{1.0f};        // world to camera
    Matrix4 projection{1.0f};  // camera to clip space
    Vector3 position{0.0f};    // camera position in the world
    float fov = 60.0f;         // vertical, degrees
    LayerMask cullingMask = Layers::Everything;
    ClearMode clearMode = ClearMode::Skybox;
    Color backgroundColor = Color::black;
};

}  // namespace engine
