// A picture is built, framed and drawn in one go and the model freed at once
// (before the frame's own gather, which therefore never sees it), so the sheet
// is the only thing a picture leaves behind. Framing works on every vertex
// seen from the camera's direction (a picture is made once, so the few
// thousand are cheap and the fit is tight): the camera is centred on them and
// backed off until the widest one fits the cell.

#include "engine/render/Pictures.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/Lifecycle.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

namespace engine {
namespace {

PictureCell CellAt(int index) {
    const int column = index % Pictures::kColumns, row = index / Pictures::kColumns;
    const float u0 = static_cast<float>(column) / Pictures::kColumns;
    const float u1 = static_cast<float>(column + 1) / Pictures::kColumns;
    const float v0 = static_cast<float>(row) / Pictures::kRows;
    const float v1 = static_cast<float>(row + 1) / Pictures::kRows;
    // The painter stores each picture bottom row first.
    return {{u0, v1}, {u1, v0}};
}

void Collect(GameObject& object, RenderFrame& frame) {
    if (!object.activeInHierarchy()) return;
    const MeshRenderer* renderer = object.GetComponent<MeshRenderer>();
    const MeshFilter* filter = object.GetComponent<MeshFilter>();
    if (renderer && renderer->enabled() && filter && filter->sharedMesh()) {
        const std::shared_ptr<Mesh>& mesh = filter->sharedMesh();
        const auto& materials = renderer->sharedMaterials();
        for (int s = 0; s < mesh->subMeshCount(); ++s) {
            MeshDraw& d = frame.meshes.emplace_back();
            d.mesh = mesh;
            d.submesh = s;
            d.material = static_cast<size_t>(s) < materials.size() ? materials[static_cast<size_t>(s)] : nullptr;
            d.localToWorld = object.transform().localToWorldMatrix();
            d.layer = object.layer();
            d.renderer = renderer->id();
        }
    }
    for (Transform* child : object.transform().children()) Collect(child->gameObject(), frame);
}

}  // namespace

Pictures& Pictures::Of(Engine& engine) {
    if (auto* pictures = engine.Service<Pictures>()) return *pictures;
    return engine.ProvideOwned<Pictures>(std::make_unique<Pictures>(engine));
}

bool Pictures::Request(std::string_view key, Template recipe, const PictureStyle& style) {
    if (key.empty() || !recipe) {
        Log::Error("Pictures: a picture needs a key and a template (key '{}'); nothing is drawn.", key);
        return false;
    }
    if (byKey_.find(key) != byKey_.end()) return true;
    if (entries_.size() >= static_cast<size_t>(kCapacity)) {
        if (!warnedFull_)
            Log::Error("Pictures: the sheet holds {} pictures; '{}' and later ones are not drawn.", kCapacity,
                       key);
        warnedFull_ = true;
        return false;
    }
    const int index = static_cast<int>(entries_.size());
    entries_.push_back({std::string(key), std::move(recipe), style, CellAt(index), false});
    byKey_.emplace(std::string(key), index);
    return true;
}

const PictureCell* Pictures::Find(std::string_view key) const {
    const auto it = byKey_.find(key);
    if (it == byKey_.end()) return nullptr;
    const Entry& e = entries_[static_cast<size_t>(it->second)];
    return e.drawn ? &e.cell : nullptr;
}

void Pictures::PaintPending(PicturePainter& painter, int budget) {
    for (; budget > 0 && next_ < entries_.size(); --budget) {
        const size_t index = next_++;
        // Read through the index: building a template may ask for more pictures.
        GameObject& model = Instantiate(entries_[index].recipe);
        const bool framed = Frame(model, entries_[index].style);
        Entry& entry = entries_[index];
        if (!framed) {
            Log::Warning("Pictures: '{}' shows nothing to draw; its picture stays empty.", entry.key);
        } else if (painter.Paint(frame_, static_cast<int>(index))) {
            entry.drawn = true;
            ++drawn_;
        } else {
            Log::Error("Pictures: the renderer could not draw '{}'; its picture stays empty.", entry.key);
        }
        Lifecycle::DestroyNow(model);
        frame_.meshes.clear();  // let go of the model's meshes
    }
    if (next_ == entries_.size()) painter.Finished();
}

bool Pictures::Frame(GameObject& model, const PictureStyle& style) {
    RenderFrame& f = frame_;
    f.frameCount = engine_.clock().frameCount;
    f.meshes.clear();
    f.lights.clear();
    f.particles.clear();
    f.particleBatches.clear();
    f.texts.clear();
    f.ui = nullptr;
    Collect(model, f);
    if (f.meshes.empty()) return false;

    const Quaternion look = Quat::Euler(style.pitch, style.yaw, 0.0f);
    const Quaternion toCamera = Quat::Inverse(look);
    // Every vertex, in the camera's axes.
    Vector3 lo(1e30f), hi(-1e30f);
    std::vector<Vector3>& corners = scratch_;
    corners.clear();
    for (size_t m = 0; m < f.meshes.size(); ++m) {
        const MeshDraw& d = f.meshes[m];
        if (m > 0 && f.meshes[m - 1].mesh == d.mesh && f.meshes[m - 1].renderer == d.renderer) continue;  // submeshes
        for (const Vector3& local : d.mesh->vertices()) {
            const Vector3 seen = toCamera * Vector3(d.localToWorld * Vector4(local, 1.0f));
            corners.push_back(seen);
            lo = glm::min(lo, seen);
            hi = glm::max(hi, seen);
        }
    }
    const Vector3 mid = (lo + hi) * 0.5f;
    const float tanHalf = std::tan(0.5f * std::clamp(style.fieldOfView, 5.0f, 120.0f) * Mathf::Deg2Rad) *
                          (1.0f - 2.0f * std::clamp(style.margin, 0.0f, 0.4f));
    // Back off until every corner lies inside the view's square.
    float distance = 0.0f;
    for (const Vector3& c : corners) {
        const float across = std::max(std::fabs(c.x - mid.x), std::fabs(c.y - mid.y));
        distance = std::max(distance, across / tanHalf - (c.z - mid.z));
    }
    distance = std::max(distance, 1e-3f + (hi.z - lo.z));
    const Vector3 eye = look * Vector3(mid.x, mid.y, mid.z - distance);
    const float nearPlane = std::max(1e-3f, 0.5f * (distance - (hi.z - mid.z)));
    const float farPlane = distance + (hi.z - mid.z) * 2.0f + 1.0f;

    f.view = {};
    f.view.view = glm::mat4_cast(toCamera) * glm::translate(Matrix4(1.0f), -eye);
    f.view.projection =
        glm::perspectiveLH_NO(std::clamp(style.fieldOfView, 5.0f, 120.0f) * Mathf::Deg2Rad, 1.0f, nearPlane, farPlane);
    f.view.position = eye;
    f.view.fov = style.fieldOfView;
    f.view.clearMode = ClearMode::SolidColor;
    f.view.backgroundColor = Color::clear;

    f.environment = {};
    f.environment.ambientMode = AmbientMode::Flat;
    f.environment.ambientLight = style.ambient;
    f.environment.ambientIntensity = 1.0f;
    // One key light from the camera's upper left, as a studio shot would have it.
    LightDraw& key = f.lights.emplace_back();
    key.type = LightType::Directional;
    key.direction = look * glm::normalize(Vector3(0.45f, -0.65f, 0.6f));
    key.intensity = style.lightIntensity;
    return true;
}

}  // namespace engine
