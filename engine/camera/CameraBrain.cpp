#include "engine/camera/CameraBrain.h"

#include <string_view>

#include "engine/camera/Camera.h"
#include "engine/camera/CameraRegistry.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"

namespace engine {

CameraBrain::~CameraBrain() {
    if (registry_) registry_->Remove(*this);
}

void CameraBrain::OnEnable() {
    registry_ = &CameraRegistry::Of(Engine::Current());
    registry_->Add(*this);
    // Whatever happened while the brain was off, it starts again on a cut.
    layerCount_ = 0;
    live_.reset();
    hasOutput_ = false;
}

void CameraBrain::OnDisable() {
    if (registry_) registry_->Remove(*this);
    registry_ = nullptr;
}

VirtualCamera* CameraBrain::ActiveVirtualCamera() const {
    return live_.get();
}

std::optional<CameraBlendInfo> CameraBrain::ActiveBlend() const {
    if (layerCount_ < 2) return std::nullopt;
    const Layer& top = layers_[layerCount_ - 1];
    CameraBlendInfo info;
    info.from = layers_[layerCount_ - 2].camera.get();
    info.to = top.camera.get();
    info.duration = top.duration;
    info.progress = Mathf::Clamp01(top.elapsed / top.duration);
    info.weight = BlendWeight(top.style, info.progress);
    return info;
}

VirtualCamera* CameraBrain::ChooseLiveCamera(const CameraRegistry& registry) {
    VirtualCamera* best = nullptr;
    for (VirtualCamera* c : registry.cameras()) {
        if (!best || c->Priority > best->Priority ||
            (c->Priority == best->Priority && c->activationStamp() > best->activationStamp()))
            best = c;
    }
    return best;
}

void CameraBrain::UpdateCameras(uint64_t frameStamp) {
    if (!registry_) return;
    const Clock& clock = Engine::Current().clock();
    float deltaTime = ignoreTimeScale ? clock.unscaledDeltaTime : clock.deltaTime;

    Camera* camera = camera_.get();
    if (!camera) {
        camera = GetComponent<Camera>();
        camera_ = camera;
        if (!camera && !warnedNoCamera_) {
            Log::Warning("Camera brain on '{}' has no Camera beside it; only its transform will move.",
                         name());
            warnedNoCamera_ = true;
        }
    }
    float aspect = camera ? camera->aspect() : Camera::DisplayAspect();

    // Every active virtual camera tracks its targets, live or not, so any of them can take over smoothly.
    const std::vector<VirtualCamera*>& active = registry_->cameras();
    for (size_t i = 0; i < active.size(); ++i) active[i]->UpdateCameraState(deltaTime, aspect, frameStamp);

    for (int i = 1; i < layerCount_; ++i) layers_[i].elapsed += deltaTime;
    for (int i = 0; i < layerCount_; ++i) {
        Layer& layer = layers_[i];
        VirtualCamera* c = layer.camera.get();
        if (!c) continue;  // freed (or a left-over pose): its last state stands
        // A camera blending out after its object was deactivated still follows its targets.
        if (!c->isActiveAndEnabled()) c->UpdateCameraState(deltaTime, aspect, frameStamp);
        layer.state = c->State();
    }

    VirtualCamera* incoming = ChooseLiveCamera(*registry_);
    bool changed = !(live_ == Ref<VirtualCamera>(incoming));
    Ref<VirtualCamera> outgoing = live_;
    if (changed) SwitchTo(incoming, outgoing.get());
    DropLandedBlends();

    if (layerCount_ > 0) {
        output_ = Evaluate();
        hasOutput_ = true;
        transform().SetPositionAndRotation(output_.position, output_.rotation);
        if (camera) camera->fieldOfView = output_.fieldOfView;
    }
    // Last, so a listener that switches cameras again sees a finished frame.
    if (changed && cameraActivated) cameraActivated(incoming, outgoing.get());
}

void CameraBrain::SwitchTo(VirtualCamera* incoming, VirtualCamera* outgoing) {
    live_ = incoming;
    if (!incoming) {
        layerCount_ = 0;  // nothing live: the pose on screen stays as it is
        return;
    }
    std::string_view from = outgoing ? std::string_view(outgoing->name()) : std::string_view();
    const BlendDefinition& blend = FindBlend(customBlends, defaultBlend, from, incoming->name());
    // The very first camera has nothing to blend from.
    if (!hasOutput_ || blend.IsCut()) {
        layers_[0] = Layer{incoming, incoming->State(), BlendStyle::Cut, 0.0f, 0.0f};
        layerCount_ = 1;
        return;
    }
    if (layerCount_ == 0 || layerCount_ == kMaxLayers) {
        // From the pose on screen: after a spell with no live camera, or when switches
        // pile up faster than blends land (the oldest stop moving, invisibly by then).
        CameraState onScreen = layerCount_ == 0 ? output_ : Evaluate();
        layers_[0] = Layer{nullptr, onScreen, BlendStyle::Cut, 0.0f, 0.0f};
        layerCount_ = 1;
    }
    layers_[layerCount_++] = Layer{incoming, incoming->State(), blend.style, blend.seconds, 0.0f};
}

void CameraBrain::DropLandedBlends() {
    // Once a blend lands, nothing beneath it shows any more.
    int landed = 0;
    for (int i = 1; i < layerCount_; ++i)
        if (layers_[i].elapsed >= layers_[i].duration) landed = i;
    if (landed == 0) return;
    for (int i = landed; i < layerCount_; ++i) layers_[i - landed] = layers_[i];
    for (int i = layerCount_ - landed; i < layerCount_; ++i) layers_[i] = Layer{};
    layerCount_ -= landed;
    layers_[0].style = BlendStyle::Cut;
    layers_[0].duration = 0.0f;
    layers_[0].elapsed = 0.0f;
}

CameraState CameraBrain::Evaluate() const {
    CameraState result = layers_[0].state;
    for (int i = 1; i < layerCount_; ++i) {
        const Layer& layer = layers_[i];
        result = Lerp(result, layer.state, BlendWeight(layer.style, layer.elapsed / layer.duration));
    }
    return result;
}

}  // namespace engine
