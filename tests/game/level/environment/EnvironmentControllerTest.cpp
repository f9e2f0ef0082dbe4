/*
 * Drives the environment controller in a small engine world and checks what one ApplyEnvironment
 * call leaves behind: the sky in the render settings, the skin loaded by the recording road
 * service, the active scenery object and the cloud height. The fixture fills the sky lists with
 * numbered names, so a sky's name tells which index the level led to. Two parameterised suites
 * cover the themes and the road skin arithmetic; single tests cover an empty sky list, a null road
 * service and repeated PrePlay entries. SetUp clears the recorded skins last, so a test sees just
 * the loads it causes itself.
 */
#include "game/level/environment/EnvironmentController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"
#include "game/level/environment/Clouds.h"
#include "tests/game/level/environment/EnvironmentFixture.h"

using namespace ovorun;
using environmenttest::Cells;
using environmenttest::EnvironmentTest;

namespace {

using Skies = std::vector<std::shared_ptr<engine::Material>>;

// Keeps the order of the names, so the digit in a name is its index in the list.
Skies Named(const std::vector<std::string>& names) {
    Skies skies;
    for (const std::string& n : names)
        skies.push_back(std::make_shared<engine::Material>(n, engine::ShaderKind::Sky));
    return skies;
}

class EnvironmentControllerTest : public EnvironmentTest {
protected:
    void SetUp() override {
        // The base step comes first: it makes the game manager at level 7 and provides the road
        // service before the controller exists.
        EnvironmentTest::SetUp();
        engine::GameObject& go = engine::GameObject::Create("Environment");
        controller = &go.AddComponent<EnvironmentController>();
        // At level 7 the list lengths 3, 2, 4 and 1 lead to the indices 1, 1, 3 and 0 (7 mod 3, 7
        // mod 2, 7 mod 4, 7 mod 1).
        controller->normalSkyboxs = Named({"normal 0", "normal 1", "normal 2"});
        controller->oceanSkyboxs = Named({"ocean 0", "ocean 1"});
        controller->galaxSkyboxs = Named({"galaxy 0", "galaxy 1", "galaxy 2", "galaxy 3"});
        controller->fireSkyboxs = Named({"fire 0"});
        // One object per theme, at the index of the theme's enum value; the tests compare the
        // active index with the cast enum.
        for (int i = 0; i < kEnvironmentModCount; ++i)
            controller->listEnvironment.emplace_back(
                engine::GameObject::Create("Scenery " + std::to_string(i)));

        engine::GameObject& layer = engine::GameObject::Create("Clouds");
        // Set before Clouds is added, so 10 is the height that the expected 90 (10 + 80) and -80
        // (10 - 90) are counted from.
        layer.transform().SetPosition({0, 10, 0});
        clouds = &layer.AddComponent<Clouds>();
        clouds->cloudPattern = Cells(16, {{2, 2}});
        world.Frames(1);
        // Drops whatever was recorded during the setup frame, since the tests compare the whole
        // vector and not just its last entry.
        road.loaded.clear();
    }

    std::string Sky() const {
        const auto& sky = engine::RenderSettings::Current().skybox;
        return sky ? sky->name() : "none";
    }
    int ActiveScenery() const {
        // Stays -1 when nothing is active. With two sets active, say 1 and 3, the expectation
        // fails at 3 without ending the test, and 3 is returned.
        int active = -1;
        for (size_t i = 0; i < controller->listEnvironment.size(); ++i)
            if (controller->listEnvironment[i]->activeSelf()) {
                EXPECT_EQ(active, -1) << "only one scenery set is shown";
                active = static_cast<int>(i);
            }
        return active;
    }

    EnvironmentController* controller = nullptr;
    Clouds* clouds = nullptr;
};

struct ThemeCase {
    EnvironmentMod mod;
    std::string sky;  // entry Level mod count of the theme's list
    int roadSkin;
    float cloudsY;  // start 10, then 80 above or 90 below
};
void PrintTo(const ThemeCase& c, std::ostream* os) {
    *os << ToString(c.mod);
}

class EnvironmentThemeTest : public EnvironmentControllerTest,
                             public ::testing::WithParamInterface<ThemeCase> {};

// Level 7 with four road skins: (7 / 3 + 1) mod 4 = 3 for every theme but Galaxy.
TEST_P(EnvironmentThemeTest, DressesTheLevel) {
    const ThemeCase& c = GetParam();
    // The count is static and can carry over from an earlier test in the same process, so the test
    // compares against a value taken before the call.
    const int refreshes = engine::RenderSettings::environmentRefreshCount();
    controller->ApplyEnvironment(c.mod);

    EXPECT_EQ(controller->currentMod, c.mod);
    EXPECT_EQ(Sky(), c.sky);
    EXPECT_EQ(controller->currentSkybox->name(), c.sky);
    EXPECT_EQ(engine::RenderSettings::environmentRefreshCount(), refreshes + 1);
    // Comparing the whole vector also demands exactly one load; loading the right skin twice would
    // fail.
    EXPECT_EQ(road.loaded, std::vector<int>{c.roadSkin});
    EXPECT_EQ(ActiveScenery(), static_cast<int>(c.mod));
    EXPECT_FLOAT_EQ(clouds->transform().position().y, c.cloudsY);
}

// Desert has no sky list of its own here and expects an entry of the normal list.
INSTANTIATE_TEST_SUITE_P(Environment, EnvironmentThemeTest,
                         ::testing::Values(ThemeCase{EnvironmentMod::Normal, "normal 1", 3, 90},
                                           ThemeCase{EnvironmentMod::Ocean, "ocean 1", 3, 90},
                                           ThemeCase{EnvironmentMod::Galaxy, "galaxy 3", 2, -80},
                                           ThemeCase{EnvironmentMod::Desert, "normal 1", 3, 90},
                                           ThemeCase{EnvironmentMod::Fire, "fire 0", 3, 90}),
                         [](const ::testing::TestParamInfo<ThemeCase>& info) {
                             return std::string(ToString(info.param.mod));
                         });

// With no entries there is no index to take, so the sky from the Ocean call (7 mod 2 = 1) must
// survive while the scenery still switches to Fire.
TEST_F(EnvironmentControllerTest, AnEmptySkyListKeepsThePreviousSky) {
    controller->ApplyEnvironment(EnvironmentMod::Ocean);
    controller->fireSkyboxs.clear();
    controller->ApplyEnvironment(EnvironmentMod::Fire);
    EXPECT_EQ(Sky(), "ocean 1");
    EXPECT_EQ(ActiveScenery(), static_cast<int>(EnvironmentMod::Fire));
    EXPECT_EQ(world.Errors(), 0);
}

struct SkinCase {
    EnvironmentMod mod;
    int level;
    int skins;
    int expected;  // -1: nothing is applied
};
// Serves as both the printed value and the test name, for example "FireLevel14Of3Skins". The
// expected skin is not part of it, so two rows with the same theme, level and skin count would
// clash as gtest names.
std::string Name(const SkinCase& c) {
    return std::string(ToString(c.mod)) + "Level" + std::to_string(c.level) + "Of" + std::to_string(c.skins) +
           "Skins";
}
void PrintTo(const SkinCase& c, std::ostream* os) {
    *os << Name(c);
}

class EnvironmentRoadSkinTest : public EnvironmentControllerTest,
                                public ::testing::WithParamInterface<SkinCase> {};

TEST_P(EnvironmentRoadSkinTest, PicksASkinTheMapHas) {
    const SkinCase& c = GetParam();
    // Level and skin count replace the fixture's 7 and 4 before the call, because the skin is
    // worked out during it.
    gm->Data.User.Level = c.level;
    road.skins = c.skins;
    controller->ApplyEnvironment(c.mod);
    // A row with -1 wants an empty vector: LoadMap must not be called at all, not even with a
    // clamped index.
    EXPECT_EQ(road.loaded, c.expected < 0 ? std::vector<int>{} : std::vector<int>{c.expected});
    EXPECT_EQ(world.Errors(), 0);
}

// Outside Galaxy the skin is (level / 3 + 1) mod skins in whole numbers: level 9 of 4 gives 4 mod
// 4 = 0, and level 14 of 3 gives 5 mod 3 = 2. Zero skins leave nothing to divide by, so nothing is
// loaded. The Galaxy rows expect skin 2 whatever the level, and nothing when the map has just
// skins 0 and 1.
INSTANTIATE_TEST_SUITE_P(
    Environment, EnvironmentRoadSkinTest,
    ::testing::Values(SkinCase{EnvironmentMod::Normal, 1, 4, 1}, SkinCase{EnvironmentMod::Desert, 3, 4, 2},
                      SkinCase{EnvironmentMod::Ocean, 9, 4, 0}, SkinCase{EnvironmentMod::Fire, 14, 3, 2},
                      SkinCase{EnvironmentMod::Galaxy, 1, 3, 2}, SkinCase{EnvironmentMod::Normal, 5, 0, -1},
                      SkinCase{EnvironmentMod::Galaxy, 5, 2, -1}),
    [](const ::testing::TestParamInfo<SkinCase>& info) { return Name(info.param); });

TEST_F(EnvironmentControllerTest, WithoutAMapTheRoadKeepsItsSkin) {
    // Takes away the road that the base SetUp provided; the sky must still be chosen, at 7 mod 4 =
    // 3.
    world.engine().Provide<RoadSkin>(nullptr);
    controller->ApplyEnvironment(EnvironmentMod::Galaxy);
    EXPECT_EQ(Sky(), "galaxy 3");
    EXPECT_EQ(world.Errors(), 0);
}

// Every entry into PrePlay draws and applies a theme; other states leave it.
TEST_F(EnvironmentControllerTest, EachPrePlayDressesTheLevelAgain) {
    // Read before StartController, whose first frame already enters PrePlay and accounts for one
    // refresh.
    const int refreshes = engine::RenderSettings::environmentRefreshCount();
    GameController& gc = StartController();  // enters PrePlay
    EXPECT_EQ(engine::RenderSettings::environmentRefreshCount(), refreshes + 1);
    std::vector<EnvironmentMod> drawn{controller->currentMod};
    // Twelve runs plus the start make 13 refreshes and 13 road loads. A theme applied on Play or
    // BreakEgg as well would push both counts higher.
    for (int run = 0; run < 12; ++run) {
        gc.TransitionState(GameState::Play);
        gc.TransitionState(GameState::BreakEgg);
        gc.TransitionState(GameState::PrePlay);
        drawn.push_back(controller->currentMod);
        EXPECT_EQ(ActiveScenery(), static_cast<int>(controller->currentMod));
        EXPECT_FLOAT_EQ(clouds->transform().position().y,
                        controller->currentMod == EnvironmentMod::Galaxy ? -80.0f : 90.0f);
    }
    EXPECT_EQ(engine::RenderSettings::environmentRefreshCount(), refreshes + 13);
    EXPECT_EQ(road.loaded.size(), 13u);
    // Counts how often the first theme turns up among the 13 draws. Repeats are fine; the check
    // fails just when all 13 are the same.
    EXPECT_NE(std::count(drawn.begin(), drawn.end(), drawn.front()), static_cast<long>(drawn.size()))
        << "the theme is drawn, not fixed";
}

}  // namespace
