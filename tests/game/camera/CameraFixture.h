/*
 * Builds the whole rig in the fixture's constructor and runs one frame, so a test starts with a
 * director that is already running. A test then posts a game event through Post, which also runs
 * the frame the brain needs, and reads the result from Live, from the logged camera indices or
 * from the count of power layer calls. The world owns the objects, and the fixture keeps plain
 * pointers to them.
 */
#pragma once
// A gameplay camera rig: a brain on the real camera, six virtual cameras (the
// second without a noise stage), an egg close-up camera, two dolly carts, a
// runner to follow and the director wired to all of it.

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/CameraModule.h"
#include "engine/camera/DollyCart.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Delegate.h"
#include "engine/object/GameObject.h"
#include "game/camera/CameraSwitch.h"
#include "game/core/EventDispatcherExtension.h"
#include "game/core/GameEvent.h"
#include "tests/support/TestWorld.h"

namespace camtest {

using ovorun::EventParam;
using ovorun::GameEvent;

// Keeps the payloads of LastCameraActive.
class LastCameraLog : public engine::Component {
public:
    // The log is created before the director, so it is already registered if the director posts
    // during its own start.
    void Awake() override {
        ovorun::RegisterListener(this, GameEvent::LastCameraActive, engine::Bind<&LastCameraLog::On>(this));
    }
    std::vector<int> indices;

private:
    void On(const EventParam& param) { indices.push_back(param.AsInt()); }
};

class CameraRigTest : public ::testing::Test {
protected:
    static constexpr int kCount = 6;
    // Index of the camera built without noise, so that code reaching for a noise stage also meets
    // a camera that has none.
    static constexpr int kNoNoise = 1;

    CameraRigTest() {
        // Comes before any camera component is created, so the module is in place when they are
        // added.
        engine::CameraModule::Install(world.engine());
        engine::GameObject& real = engine::GameObject::Create("Main Camera");
        real.AddComponent<engine::Camera>();
        brain = &real.AddComponent<engine::CameraBrain>();

        runner = &engine::GameObject::Create("Runner").transform();
        island = &engine::GameObject::Create("Island").transform();
        egg = &engine::GameObject::Create("Egg").transform();

        for (int i = 0; i < kCount; ++i) {
            engine::GameObject& object = engine::GameObject::Create("Cam" + std::to_string(i));
            engine::VirtualCamera& cam = object.AddComponent<engine::VirtualCamera>();
            cam.Follow = runner;
            cam.LookAt = runner;
            // Each camera sits one unit further back than the one before, from -6 for Cam0 to -11
            // for Cam5, so no two share a view.
            cam.AddTransposer().FollowOffset = engine::Vector3{0.0f, 3.0f, -6.0f - static_cast<float>(i)};
            cam.AddComposer();
            // Noise starts at zero gain, so any shake a test finds was switched on after the rig
            // was built.
            if (i != kNoNoise) cam.AddNoise(static_cast<uint32_t>(i)).AmplitudeGain = 0.0f;
            cams[static_cast<size_t>(i)] = &cam;
        }
        // Replaces the runner that the loop gave to every camera, so this one follows and looks at
        // the island.
        cams[ovorun::CameraSwitch::kIslandCamera]->LookAt = island;
        cams[ovorun::CameraSwitch::kIslandCamera]->Follow = island;

        zoomEgg = &engine::GameObject::Create("CamZoomEgg").AddComponent<engine::VirtualCamera>();
        // Starts switched off, so it is not a candidate for the live camera until something
        // activates it.
        zoomEgg->gameObject().SetActive(false);
        dolly = &engine::GameObject::Create("Dolly").AddComponent<engine::DollyCart>();
        dollyZoom = &engine::GameObject::Create("DollyZoom").AddComponent<engine::DollyCart>();
        log = &engine::GameObject::Create("Log").AddComponent<LastCameraLog>();

        director = &engine::GameObject::Create("CameraSwitch").AddComponent<ovorun::CameraSwitch>();
        // The list keeps the order of cams, so an index from the director or from the log means
        // the same camera as Cam(i).
        for (engine::VirtualCamera* cam : cams) director->listCameras.emplace_back(cam);
        director->camZoomEgg = zoomEgg;
        director->dolly = dolly;
        director->dollyZoom = dollyZoom;
        // Stands in for the screen layer and counts the calls only.
        director->showPowerLayer = [this] { ++powerLayerShows; };
        // Runs last, because the director must find its cameras, carts and callback already set
        // when it starts.
        world.Frames(1);
    }

    // Reading Live straight after PostEvent would still give the camera from before the event.
    void Post(GameEvent id, const EventParam& param = {}) {
        ovorun::PostEvent(director, id, param);
        world.Frames(1);  // the brain picks the live camera after the frame's updates
    }
    engine::VirtualCamera* Live() const { return brain->ActiveVirtualCamera(); }
    engine::VirtualCamera& Cam(int i) { return *cams[static_cast<size_t>(i)]; }

    testsupport::TestWorld world;
    engine::CameraBrain* brain = nullptr;
    engine::Transform* runner = nullptr;
    engine::Transform* island = nullptr;
    engine::Transform* egg = nullptr;
    // Holds the cameras by index, filled in by the constructor's loop.
    std::array<engine::VirtualCamera*, kCount> cams{};
    engine::VirtualCamera* zoomEgg = nullptr;
    engine::DollyCart* dolly = nullptr;
    engine::DollyCart* dollyZoom = nullptr;
    LastCameraLog* log = nullptr;
    ovorun::CameraSwitch* director = nullptr;
    int powerLayerShows = 0;
};

}  // namespace camtest
