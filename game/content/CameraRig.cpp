// The gameplay scene's cameras. The director switches between seven virtual
// cameras by role: 0 behind the runner; 1 riding the evolve dolly round the
// endpoint; 2 riding the zoom dolly high behind the runner (it closes in during
// the last kick); 3 following the kicked body; 4 over the egg island; 5 the
// island's egg-breaking shot; 6 the last, high behind the runner. The run and
// fight cameras shake (noise stage); the close-up looks at whatever egg is focused.

#include <string>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/DollyCart.h"
#include "engine/camera/DollyPath.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/object/GameObject.h"
#include "engine/object/Scene.h"
#include "game/camera/CameraSwitch.h"
#include "game/content/EndOfRoad.h"
#include "game/level/boss/EnemyController.h"

namespace ovorun {

namespace {

using engine::GameObject;
using engine::Transposer;
using engine::Vector3;
using engine::VirtualCamera;

struct Shot {
    const char* name;
    engine::Transform* follow;
    engine::Transform* lookAt;
    Vector3 offset;
    Transposer::BindingMode binding = Transposer::BindingMode::LockToTargetWithWorldUp;
    float fieldOfView = 60.0f;
    bool noise = true;
    // Where the look-at target sits on screen (fractions, y from the bottom) and the point aimed
    // at, in the target's axes; without a look-at target, the point looked at beside the followed one.
    float screenX = 0.5f;
    float screenY = 0.5f;
    Vector3 aimOffset{0.0f};
};

VirtualCamera& Make(engine::Scene& scene, const Shot& shot, uint32_t seed) {
    GameObject& go = scene.CreateGameObject(shot.name);
    auto& cam = go.AddComponent<VirtualCamera>();
    cam.Follow = shot.follow;
    cam.LookAt = shot.lookAt;
    cam.FieldOfView = shot.fieldOfView;
    Transposer& body = cam.AddTransposer();
    body.FollowOffset = shot.offset;
    body.bindingMode = shot.binding;
    body.XDamping = body.YDamping = body.ZDamping = 0.4f;
    if (shot.lookAt) {
        engine::Composer& aim = cam.AddComposer();
        aim.ScreenX = shot.screenX;
        aim.ScreenY = shot.screenY;
        aim.TrackedObjectOffset = shot.aimOffset;
    }
    // Without a target to aim at, it looks back along its offset, past the followed object by aimOffset.
    if (!shot.lookAt && shot.offset != Vector3(0.0f))
        go.transform().SetRotation(engine::Quat::LookRotation(shot.aimOffset - shot.offset));
    if (shot.noise) cam.AddNoise(seed).AmplitudeGain = 0.0f;  // the director turns shakes up
    if (shot.follow && shot.offset == Vector3(0.0f)) {
        cam.Body->XDamping = cam.Body->YDamping = cam.Body->ZDamping = 0.0f;  // rides its cart rigidly
    }
    return cam;
}

engine::DollyCart& Dolly(engine::Scene& scene, const char* name, engine::Transform& anchor,
                         std::vector<Vector3> waypoints) {
    GameObject& track = scene.CreateGameObject(std::string(name) + " Track");
    track.transform().SetPositionAndRotation(anchor.position(), anchor.rotation());
    auto& path = track.AddComponent<engine::DollyPath>(std::move(waypoints), false, engine::PathInterpolation::Smooth);
    GameObject& cartObject = scene.CreateGameObject(name);
    auto& cart = cartObject.AddComponent<engine::DollyCart>();
    cart.path = path;
    cart.alignToPath = false;
    return cart;
}

}  // namespace

void BuildCameraRig(engine::Scene& scene, engine::Camera& main, const CameraTargets& t) {
    auto& brain = main.gameObject().AddComponent<engine::CameraBrain>();
    brain.defaultBlend = {engine::BlendStyle::EaseInOut, 1.2f};

    // The evolve dolly swings round the runner where it stops, from behind to its right side,
    // at a distance that keeps the whole creature above the upgrade buttons; the zoom dolly
    // films the fight from high behind the runner's right and closes in a little on the last kick.
    engine::DollyCart& evolve = Dolly(scene, "Dolly Evolve", *t.fightPosition,
                                      {{5.0f, 5.0f, -53.0f}, {10.0f, 6.0f, -49.0f}, {15.5f, 7.0f, -41.0f}});
    engine::DollyCart& zoom = Dolly(scene, "Dolly Zoom", *t.fightPosition,
                                    {{10.0f, 14.0f, -11.0f}, {9.0f, 12.5f, -9.5f}});
    engine::Transform* bossTransform = t.boss ? &t.boss->transform() : nullptr;
    // The kick carries the body down the road past the fight: filmed from behind its right,
    // looking ahead of it so the blocks it lands on stay in view and the runner falls behind.
    const engine::Quaternion road = t.fightPosition->rotation();

    const std::vector<Shot> shots = {
        // Low behind the runner, which sits in the lower third with the road running up the screen,
        // low enough that a runner fallen at a trap stays in view under the failed popup.
        {"CM Run", t.runner, t.player, {0.0f, 5.0f, -7.5f}, Transposer::BindingMode::LockToTargetWithWorldUp,
         55.0f, true, 0.5f, 0.25f, {0.0f, 1.0f, 0.0f}},
        {"CM BreakEgg", &evolve.transform(), t.player, Vector3(0.0f), Transposer::BindingMode::WorldSpace, 55.0f,
         false, 0.5f, 0.6f, {0.0f, 1.6f, 0.0f}},
        // High behind the runner's right, aimed between the fighters (a point on the runner's side
        // of the boss, in its axes): the runner dashes in past the camera and stands left, the boss
        // right, both big and between the fight's bars and the attack prompt.
        {"CM Fight", &zoom.transform(), bossTransform, Vector3(0.0f), Transposer::BindingMode::WorldSpace, 45.0f,
         true, 0.6f, 0.5f, {2.8f, 4.35f, 0.0f}},
        // Follows the kicked body once the boss has picked its model; aims by its fixed rotation at a
        // point between the fighters, so the kick shows both, and high enough in the frame that the
        // body coming down still shows on screen above its block's number.
        {"CM EndFight", bossTransform, nullptr, road * Vector3(6.0f, 14.0f, -16.0f),
         Transposer::BindingMode::WorldSpace, 45.0f, true, 0.5f, 0.5f, road * Vector3(0.0f, 1.5f, -4.0f)},
        {"CM Island", t.island, t.island, {0.0f, 18.0f, -30.0f}, Transposer::BindingMode::WorldSpace},
        {"CM EggBreaking", t.island, t.island, {0.0f, 8.0f, -16.0f}, Transposer::BindingMode::WorldSpace, 50.0f},
        {"CM Last", t.runner, t.player, {0.0f, 14.0f, -18.0f}},
    };
    auto& director = scene.CreateGameObject("CameraSwitch").AddComponent<CameraSwitch>();
    uint32_t seed = 1;
    for (const Shot& shot : shots) {
        VirtualCamera& cam = Make(scene, shot, seed++);
        // Only the run camera is on at first; the director switches on the rest by role.
        if (seed > 2) cam.gameObject().SetActive(false);
        director.listCameras.emplace_back(cam);
    }
    if (t.boss) t.boss->virtualCam = director.listCameras[3];
    // The body dips under its block when it lands: the camera barely follows it down.
    director.listCameras[3]->Body->YDamping = 3.0f;

    VirtualCamera& closeUp = Make(scene, {"CM EggCloseUp", t.island, t.island, {0.0f, 2.5f, -6.0f},
                                          Transposer::BindingMode::WorldSpace, 40.0f, false},
                                  seed);
    closeUp.gameObject().SetActive(false);
    director.camZoomEgg = closeUp;
    director.dolly = evolve;
    director.dollyZoom = zoom;
}

}  // namespace ovorun
