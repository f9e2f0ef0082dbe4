/*
 * Exercises the camera parts one at a time, each in a small world of its own: the director with
 * too few cameras, the follow camera, the target placed near the egg, and the generated view cone.
 * Each test sets the component's fields before the first frame, because start-up reads them then,
 * and afterwards checks positions or mesh data against values worked out by hand.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/camera/VirtualCamera.h"
#include "engine/math/Math.h"
#include "engine/object/GameObject.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/camera/CameraController.h"
#include "game/camera/CameraSwitch.h"
#include "game/camera/FOVMeshCreator.h"
#include "game/camera/VcamTargetUpdate.h"
#include "game/core/EventDispatcherExtension.h"
#include "game/core/GameEvent.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::Vector3;

TEST(CameraDirectorShortList, LogsTheMissingRolesAndCarriesOn) {
    testsupport::TestWorld world;
    auto& only = engine::GameObject::Create("Cam0").AddComponent<engine::VirtualCamera>();
    auto& director = engine::GameObject::Create("CameraSwitch").AddComponent<ovorun::CameraSwitch>();
    // A single entry fills index 0 only, so the roles at higher indices have no camera.
    director.listCameras.emplace_back(only);
    world.Frames(1);
    // One error covers the whole short list, not one for each missing role.
    EXPECT_EQ(world.Errors(), 1);
    for (ovorun::GameEvent id : {ovorun::GameEvent::GotoViewEgg, ovorun::GameEvent::GotoBreakEgg,
                                 ovorun::GameEvent::TransitionState}) {
        ovorun::PostEvent(&director, id, ovorun::EventParam(ovorun::GameState::Fighting));
    }
    // Leaves time for any delayed switch to run, so the checks below see the settled state.
    world.RunFor(2.5f);
    EXPECT_EQ(director.currentCameraIndex(), 0);
    EXPECT_TRUE(only.gameObject().activeSelf());  // never left without a camera
}

TEST(CameraDirectorController, EasesTowardsTheTargetKeepingItsOffset) {
    testsupport::TestWorld world;
    auto& target = engine::GameObject::Create("Runner").transform();
    auto& object = engine::GameObject::Create("Camera");
    object.transform().SetPosition(Vector3{0.0f, 5.0f, -10.0f});
    auto& follow = object.AddComponent<ovorun::CameraController>();
    // Has to be set before the first frame, which measures Offset as camera minus target: (0, 5,
    // -10) with the runner at the origin.
    follow.TargetFollow = target;
    follow.TransitionSpeed = 6.0f;
    EXPECT_EQ(ovorun::CameraController::Instance(), &follow);
    world.Frames(1);
    EXPECT_EQ(follow.Offset, (Vector3{0.0f, 5.0f, -10.0f}));

    target.SetPosition(Vector3{0.0f, 0.0f, 10.0f});
    world.Frames(1);
    // One frame closes 6/60 of the 10-unit gap.
    EXPECT_NEAR(object.transform().position().z, -10.0f + 1.0f, 1e-4f);
    // Each frame leaves nine tenths of the gap, so after 300 frames nothing measurable remains.
    world.RunFor(5.0f);
    EXPECT_NEAR(object.transform().position().z, 0.0f, 1e-3f);

    // Overwrites the offset first, so the reset has something to restore from originOffset.
    follow.Offset = Vector3{0.0f};
    follow.ResetOffset();
    EXPECT_EQ(follow.Offset, follow.originOffset);
}

TEST(CameraDirectorTargetUpdate, SitsAFixedShareTowardsTheEgg) {
    testsupport::TestWorld world;
    auto& egg = engine::GameObject::Create("Egg").transform();
    egg.SetLocalPosition(Vector3{10.0f, 0.0f, 0.0f});
    auto& object = engine::GameObject::Create("EggTarget");
    object.transform().SetLocalPosition(Vector3{0.0f, 2.0f, 0.0f});
    auto& target = object.AddComponent<ovorun::VcamTargetUpdate>();
    target.egg = egg;
    target.offset = Vector3{0.0f, 2.0f, 0.0f};
    // Acts as a fraction of the way and not as a time: 0.25 of the 10 units to the egg is 2.5.
    // Thirty frames give the same place as one, because the share is measured from a fixed point;
    // measured from the current position it would creep on towards the egg.
    target.smoothTime = 0.25f;
    world.Frames(30);
    EXPECT_EQ(object.transform().localPosition(), (Vector3{2.5f, 2.0f, 0.0f}));
}

TEST(CameraDirectorFovMesh, FanFacesUpAndSpansTheAngleAroundForward) {
    testsupport::TestWorld world;
    auto& object = engine::GameObject::Create("Cone");
    auto& fan = object.AddComponent<ovorun::FOVMeshCreator>();
    fan.Radius = 4.0f;
    fan.angle = 30.0f;
    // The fraction is cut off, giving 6 segments. Triangles share no vertices, so there are 6 * 3
    // = 18 of them; rounding up to 7 would give 21.
    fan.segments = 6.7f;
    world.Frames(1);
    ASSERT_NE(object.GetComponent<engine::MeshRenderer>(), nullptr);
    const engine::Mesh& mesh = *object.GetComponent<engine::MeshFilter>()->sharedMesh();
    ASSERT_EQ(&mesh, fan.myMesh.get());
    ASSERT_EQ(mesh.vertexCount(), 18);
    ASSERT_EQ(mesh.triangles().size(), 18u);

    float minX = 0.0f, maxX = 0.0f;
    const auto& v = mesh.vertices();
    const auto& idx = mesh.triangles();
    for (size_t t = 0; t < idx.size(); t += 3) {
        const Vector3 a = v[idx[t]], b = v[idx[t + 1]], c = v[idx[t + 2]];
        EXPECT_EQ(a, Vector3{0.0f});
        // The order of the corners decides which side is drawn, so an upward cross product is
        // needed for each triangle.
        EXPECT_GT(glm::cross(b - a, c - a).y, 0.0f) << t / 3;  // seen from above
        for (const Vector3& p : {b, c}) {
            EXPECT_NEAR(glm::length(p), 4.0f, 1e-4f);
            EXPECT_GT(p.z, 0.0f);
            minX = std::min(minX, p.x);
            maxX = std::max(maxX, p.x);
        }
    }
    // The angle is measured to each side, so 30 gives a fan 60 degrees wide.
    EXPECT_NEAR(maxX, 2.0f, 1e-4f);  // sin 30 * 4 either side of forward
    EXPECT_NEAR(minX, -2.0f, 1e-4f);
    for (size_t i = 0; i < v.size(); ++i) {
        EXPECT_EQ(mesh.normals()[i], engine::Vec3::up);
        EXPECT_EQ(mesh.uv()[i], (engine::Vector2{v[i].x, v[i].z}));
    }

    fan.segments = 2.0f;
    // Rebuilds into the same mesh object, which is why the reference taken earlier already shows 2
    // * 3 = 6 vertices.
    fan.BuildMesh();
    EXPECT_EQ(mesh.vertexCount(), 6);
}

}  // namespace
