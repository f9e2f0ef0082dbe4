// Cost of one camera-system frame as the run plays it: six virtual cameras
// (run, break-egg, fight, end-fight, island, last) each following and looking
// at a moving target, one of them shaking, and the brain on the main camera
// choosing, blending and writing the pose. Runs every frame on a phone.
// Target: under 20 µs per update.

#include <benchmark/benchmark.h>

#include <array>
#include <cmath>

#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/CameraModule.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Engine.h"
#include "engine/object/GameObject.h"

namespace {

void BM_BrainUpdateSixCameras(benchmark::State& state) {
    engine::Engine e;
    engine::CameraModule& module = engine::CameraModule::Install(e);
    engine::GameObject& main = engine::GameObject::Create("Main Camera");
    main.SetTag(engine::Camera::kMainCameraTag);
    main.AddComponent<engine::Camera>();
    main.AddComponent<engine::CameraBrain>();

    const char* names[] = {"Run", "BreakEgg", "Fight", "EndFight", "Island", "Last"};
    std::array<engine::Transform*, 6> targets{};
    for (int i = 0; i < 6; ++i) {
        targets[i] = &engine::GameObject::Create("Target").transform();
        engine::VirtualCamera& shot =
            engine::GameObject::Create(names[i]).AddComponent<engine::VirtualCamera>();
        shot.Follow = targets[i];
        shot.LookAt = targets[i];
        shot.Priority = 10 + i;
        engine::Transposer& body = shot.AddTransposer();
        body.FollowOffset = {0.0f, 4.0f, -8.0f};
        engine::Composer& aim = shot.AddComposer();
        aim.DeadZoneWidth = 0.1f;
        aim.TrackedObjectOffset = {0.0f, 1.0f, 0.0f};
        if (i == 0) {
            engine::CameraNoise& noise = shot.AddNoise(1);
            noise.AmplitudeGain = 1.3f;
            noise.FrequencyGain = 1.3f;
        }
    }
    e.Tick(1.0f / 60.0f);  // wakes everything and leaves a frame's delta time on the clock

    float t = 0.0f;
    for (auto _ : state) {
        t += 1.0f / 60.0f;
        for (int i = 0; i < 6; ++i)
            targets[i]->SetPositionAndRotation({std::sin(t + i) * 2.0f, 0.0f, t * 8.0f},
                                               engine::Quat::Euler(0.0f, std::sin(t) * 20.0f, 0.0f));
        module.OnCameraUpdate();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_BrainUpdateSixCameras)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

}  // namespace
