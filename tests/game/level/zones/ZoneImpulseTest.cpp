#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "game/level/zones/BouncePlate.h"
#include "game/level/zones/Water.h"
#include "game/level/zones/Wind.h"
#include "tests/game/level/zones/ZoneFixture.h"

using namespace ovorun;
using engine::Vector3;
using zonetest::Near;
using zonetest::ZoneTest;

namespace {

struct ImpulseCase {
    std::string name;
    Vector3 zoneEuler;
    float mass;
    Vector3 onEntry;  // velocity change when the body comes in
    Vector3 perStep;  // velocity change of every further step inside
};
void PrintTo(const ImpulseCase& c, std::ostream* os) {
    *os << c.name;
}

class ZoneImpulseTest : public ZoneTest, public ::testing::WithParamInterface<ImpulseCase> {
protected:
    void MakeNamedZone(const ImpulseCase& c) {
        if (c.name.starts_with("Water")) {
            // No drag, so the velocity shows the impulses alone.
            MakeZone<Water>(engine::Vec3::zero, c.zoneEuler).waterDrag = 0.0f;
        } else if (c.name.starts_with("Wind")) {
            MakeZone<Wind>(engine::Vec3::zero, c.zoneEuler);
        } else {
            MakeZone<BouncePlate>(engine::Vec3::zero, c.zoneEuler);
        }
    }
};

TEST_P(ZoneImpulseTest, PushesABodyInsideEveryStep) {
    const ImpulseCase& c = GetParam();
    MakeNamedZone(c);
    engine::Rigidbody& ball = MakeBall(engine::Vec3::zero, c.mass);

    Steps(1);  // the zone starts, the step finds the ball inside
    EXPECT_TRUE(Near(ball.velocity(), c.onEntry)) << "on entry";
    Steps(3);
    EXPECT_TRUE(Near(ball.velocity(), c.onEntry + c.perStep * 3.0f)) << "three steps later";
}

// Water: 3 / 10 N·s along its up; wind: 30 / 100 along its up; bounce plate: 10 straight up.
INSTANTIATE_TEST_SUITE_P(
    Zone, ZoneImpulseTest,
    ::testing::Values(ImpulseCase{"Water", {0, 0, 0}, 1.0f, {0, 0, 0}, {0, 0.3f, 0}},
                      ImpulseCase{"WaterTilted", {0, 0, 90}, 1.0f, {0, 0, 0}, {-0.3f, 0, 0}},
                      ImpulseCase{"Wind", {0, 0, 0}, 1.0f, {0, 0, 0}, {0, 0.3f, 0}},
                      ImpulseCase{"WindTilted", {90, 0, 0}, 1.0f, {0, 0, 0}, {0, 0, 0.3f}},
                      ImpulseCase{"Bounce", {0, 0, 0}, 10.0f, {0, 1, 0}, {0, 1, 0}},
                      ImpulseCase{"BounceTiltedStillWorldUp", {0, 0, 90}, 10.0f, {0, 1, 0}, {0, 1, 0}}),
    [](const ::testing::TestParamInfo<ImpulseCase>& info) { return info.param.name; });

}  // namespace
