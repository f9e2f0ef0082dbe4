#pragma once
// Everything a backend draws in one frame, as plain lists gathered by the
// render module. Meshes and materials are held by shared_ptr, so they outlive
// the frame even if the scene lets go of them; positions and matrices are in
// world space. The module reuses the lists from frame to frame.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Math.h"
#include "engine/object/Object.h"
#include "engine/render/Color.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderView.h"
#include "engine/render/TextMesh.h"

namespace engine {

class Mesh;
class Material;

// One submesh of one renderer.
struct UIDrawList;

struct MeshDraw {
    std::shared_ptr<Mesh> mesh;
    int submesh = 0;
    std::shared_ptr<Material> material;  // null: the backend's fallback
    Matrix4 localToWorld{1.0f};
    int layer = 0;
    bool castShadows = true;
    bool receiveShadows = true;
    ObjectId renderer;  // stable per renderer, for backend-side caches
};

struct LightDraw {
    LightType type = LightType::Directional;
    Vector3 position{0.0f};
    Vector3 direction{0.0f, 0.0f, 1.0f};  // where it shines
    Color color = Color::white;
    float intensity = 1.0f;
    float range = 10.0f;
    LightShadows shadows = LightShadows::None;
    float shadowStrength = 1.0f;
};

// One camera-facing quad.
struct ParticleBillboard {
    Vector3 position{0.0f};
    float size = 1.0f;
    Color color = Color::white;
};

// The particles of one system: billboards [first, first + count) of the frame.
struct ParticleBatch {
    std::shared_ptr<Material> material;
    uint32_t first = 0;
    uint32_t count = 0;
    int layer = 0;
    ObjectId system;
};

struct TextDraw {
    std::string text;
    uint64_t version = 0;  // the label's text version
    Matrix4 localToWorld{1.0f};
    Color color = Color::white;
    float characterSize = 1.0f;
    int fontSize = 0;
    float lineSpacing = 1.0f;
    TextAnchor anchor = TextAnchor::UpperLeft;
    TextAlignment alignment = TextAlignment::Left;
    std::string font;
    int layer = 0;
    ObjectId label;
};

struct RenderFrame {
    int64_t frameCount = 0;  // the engine frame it was gathered in
    RenderView view;
    RenderSettings environment;
    std::vector<MeshDraw> meshes;
    std::vector<LightDraw> lights;
    std::vector<ParticleBillboard> particles;
    std::vector<ParticleBatch> particleBatches;
    std::vector<TextDraw> texts;
    // The interface drawn over the scene; null when no UI module runs.
    const UIDrawList* ui = nullptr;
    int culled = 0;  // renderers, systems and labels left out by the culling mask
};

}  // namespace engine
