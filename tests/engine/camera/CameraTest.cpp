/*
 * Checks how the main camera is looked up and how a camera converts between screen, viewport,
 * world and clip space. The lookup test changes tags, enabled state and active objects one after
 * another, and each answer depends on the steps before it. The ray and projection tests share one
 * turned and shifted camera on a 2:1 screen, so swapped axes or a forgotten transform change the
 * numbers. Expected values are built from the camera's own forward, right and up axes, and
 * conversions are also run there and back to the starting point.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/camera/Camera.h"
#include "engine/core/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/services/DisplaySettings.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {

// The tag goes on before the component, so a tagged camera carries it from the moment it is added.
Camera& AddCamera(const char* name, bool tagged) {
    GameObject& go = GameObject::Create(name);
    if (tagged) go.SetTag(Camera::kMainCameraTag);
    return go.AddComponent<Camera>();
}

TEST(CameraMain, IsTheFirstEnabledTaggedCameraAndIsFoundAgainWhenGone) {
    testsupport::TestWorld world;
    EXPECT_EQ(Camera::main(), nullptr);
    AddCamera("Untagged", false);
    Camera& disabled = AddCamera("Disabled", true);
    disabled.SetEnabled(false);
    EXPECT_EQ(Camera::main(), nullptr);

    Camera& first = AddCamera("First", true);
    Camera& second = AddCamera("Second", true);
    // Both are tagged and enabled; the one added earlier wins.
    EXPECT_EQ(Camera::main(), &first);

    first.gameObject().SetActive(false);
    EXPECT_EQ(Camera::main(), &second);
    Destroy(second.gameObject());
    // Destroy is given a frame to take effect. After it, what remains is an untagged camera, a
    // disabled one and one on an inactive object, so there is no main camera.
    world.Frames(1);
    EXPECT_EQ(Camera::main(), nullptr);
    disabled.SetEnabled(true);
    EXPECT_EQ(Camera::main(), &disabled);
    // The current answer loses its tag while still enabled, so it must drop out and leave the
    // reactivated First as the match.
    disabled.gameObject().SetTag("Untagged");
    first.gameObject().SetActive(true);
    EXPECT_EQ(Camera::main(), &first);
}

class CameraRays : public ::testing::Test {
protected:
    // The body runs after the members below are initialised, so camera already exists here. The
    // members need their order too: world comes before the camera that is created in it.
    CameraRays() {
        // 2:1 landscape so horizontal and vertical angles differ.
        world.engine().Service<DisplaySettings>()->SetResolution(800, 400, false);
        camera.transform().SetPositionAndRotation({1, 2, 3}, Quat::Euler(20, 30, 0));
    }
    testsupport::TestWorld world;
    Camera& camera = AddCamera("Camera", true);
};

TEST_F(CameraRays, CentreRayIsTheForwardFromTheNearPlane) {
    EXPECT_FLOAT_EQ(camera.aspect(), 2.0f);
    Ray ray = camera.ScreenPointToRay({400, 200, 0});
    const Transform& t = camera.transform();
    EXPECT_TRUE(Vec3::Approximately(ray.direction, t.forward()));
    // Rays start on the near plane, not at the camera's position; 0.3 is the near distance of a
    // camera whose planes were left alone.
    EXPECT_TRUE(Vec3::Approximately(ray.origin, t.position() + t.forward() * 0.3f));
}

TEST_F(CameraRays, EdgeAndCornerRaysOpenByTheFieldOfViewAndAspect) {
    // fov 60°, aspect 2: half tangents are tan 30° = 0.577 up and 1.155 across.
    struct Case {
        const char* name;
        Vector3 screen;
        float degreesFromForward;
        float right;  // sign of the ray along the camera's right and up (0: on the axis)
        float up;
    };
    // Screen y grows upwards, so y = 400 is the top edge. The right edge is atan(1.155) = 49.11°
    // from forward. A corner combines both half tangents: sqrt(0.577² + 1.155²) = 1.291, and
    // atan(1.291) = 52.24°.
    const Case cases[] = {
        {"top centre", {400, 400, 0}, 30.0f, 0, 1},
        {"bottom centre", {400, 0, 0}, 30.0f, 0, -1},
        {"right centre", {800, 200, 0}, 49.1066f, 1, 0},
        {"top right corner", {800, 400, 0}, 52.2388f, 1, 1},
        {"bottom left corner", {0, 0, 0}, 52.2388f, -1, -1},
    };
    const Transform& t = camera.transform();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Ray ray = camera.ScreenPointToRay(c.screen);
        EXPECT_NEAR(Vec3::Angle(t.forward(), ray.direction), c.degreesFromForward, 0.01f);
        // Each side: the sign along the camera's axis, or on the axis's plane when 0.
        auto onSide = [](float along, float side) {
            return side == 0 ? std::abs(along) < 1e-5f : along * side > 0;
        };
        EXPECT_TRUE(onSide(Vec3::Dot(ray.direction, t.right()), c.right));
        EXPECT_TRUE(onSide(Vec3::Dot(ray.direction, t.up()), c.up));
    }
}

TEST_F(CameraRays, WorldToScreenPointLandsOnTheRayBackThroughIt) {
    const Transform& t = camera.transform();
    const Vector3 points[] = {
        t.position() + t.forward() * 10.0f,
        t.position() + t.forward() * 5.0f + t.right() * 2.0f - t.up() * 1.0f,
        t.position() + t.forward() * 50.0f - t.right() * 30.0f + t.up() * 12.0f,
    };
    for (const Vector3& p : points) {
        Vector3 screen = camera.WorldToScreenPoint(p);
        // Screen z is the depth along forward, not the distance to the point. The second point has
        // z = 5, although it is sqrt(5² + 2² + 1²) = 5.48 away.
        EXPECT_NEAR(screen.z, Vec3::Dot(p - t.position(), t.forward()), 1e-3f);
        Ray ray = camera.ScreenPointToRay(screen);
        Vector3 fromOrigin = p - ray.origin;
        // Taking away the part along the unit ray direction leaves the perpendicular gap between
        // the point and the ray.
        Vector3 offRay = fromOrigin - ray.direction * Vec3::Dot(fromOrigin, ray.direction);
        EXPECT_LT(Vec3::Magnitude(offRay), 1e-3f);
        EXPECT_TRUE(Vec3::Approximately(camera.ScreenToWorldPoint(screen), p, 1e-3f));
    }
    Vector3 centre = camera.WorldToScreenPoint(points[0]);
    EXPECT_NEAR(centre.x, 400.0f, 1e-2f);
    EXPECT_NEAR(centre.y, 200.0f, 1e-2f);
}

TEST_F(CameraRays, ClipSpaceIsLeftHandedWithGlDepth) {
    camera.nearClipPlane = 0.5f;
    camera.farClipPlane = 100.0f;
    const Transform& t = camera.transform();
    // The product is a copy taken here, so both clip planes have to be set above it. It applies
    // right to left: world to camera, then projection.
    Matrix4 viewProjection = camera.projectionMatrix() * camera.worldToCameraMatrix();
    auto clip = [&](const Vector3& p) { return viewProjection * Vector4(p, 1.0f); };

    Vector4 nearPoint = clip(t.position() + t.forward() * 0.5f);
    Vector4 farPoint = clip(t.position() + t.forward() * 100.0f);
    EXPECT_NEAR(nearPoint.z / nearPoint.w, -1.0f, 1e-4f);
    EXPECT_NEAR(farPoint.z / farPoint.w, 1.0f, 1e-3f);
    EXPECT_NEAR(farPoint.w, 100.0f, 1e-3f);  // w is the depth in front of the camera

    // One unit right and up at depth 10 must land on the positive side of both axes, which catches
    // a mirrored x or y.
    Vector4 rightUp = clip(t.position() + t.forward() * 10.0f + t.right() + t.up());
    EXPECT_GT(rightUp.x / rightUp.w, 0.0f);
    EXPECT_GT(rightUp.y / rightUp.w, 0.0f);
    // The top edge of the view is NDC y = 1.
    Vector3 top = camera.ViewportToWorldPoint({0.5f, 1.0f, 10.0f});
    Vector4 topClip = clip(top);
    EXPECT_NEAR(topClip.y / topClip.w, 1.0f, 1e-4f);
    // Going into camera space and back must return the same point, so the two matrices have to be
    // inverses.
    Vector4 roundTrip = camera.cameraToWorldMatrix() * (camera.worldToCameraMatrix() * Vector4(top, 1.0f));
    EXPECT_TRUE(Vec3::Approximately(Vector3(roundTrip), top, 1e-4f));
}

}  // namespace
