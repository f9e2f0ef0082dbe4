#pragma once
// The camera set-up the camera tests share: the camera module in the current
// engine, a main camera with a brain, and shots placed by hand.

#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/CameraModule.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/time/Time.h"

namespace cameratest {

struct CameraRig {
    engine::Camera& camera;
    engine::CameraBrain& brain;

    engine::Transform& pose() const { return camera.transform(); }
};

inline CameraRig MakeRig() {
    engine::CameraModule::Install(engine::Engine::Current());
    engine::GameObject& go = engine::GameObject::Create("Main Camera");
    go.SetTag(engine::Camera::kMainCameraTag);
    engine::Camera& camera = go.AddComponent<engine::Camera>();
    engine::CameraBrain& brain = go.AddComponent<engine::CameraBrain>();
    return {camera, brain};
}

// A shot with no stages: it shows its own pose.
inline engine::VirtualCamera& MakeShot(const char* name, engine::Vector3 position, float yaw = 0.0f,
                                       float fieldOfView = 60.0f) {
    engine::GameObject& go = engine::GameObject::Create(name);
    go.transform().SetPositionAndRotation(position, engine::Quat::Euler(0.0f, yaw, 0.0f));
    engine::VirtualCamera& shot = go.AddComponent<engine::VirtualCamera>();
    shot.FieldOfView = fieldOfView;
    return shot;
}

// Moves its object at a constant world velocity every frame.
class Mover final : public engine::Component {
public:
    engine::Vector3 velocity{0.0f};
    void Update() override {
        transform().Translate(velocity * engine::Time::deltaTime(), engine::Space::World);
    }
};

}  // namespace cameratest
