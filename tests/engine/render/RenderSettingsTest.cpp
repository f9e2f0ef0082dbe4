/*
 * Checks how a refresh turns the sky's colour into ambient light, and that these settings belong
 * to one engine. A TestWorld has to exist first, since Current() and the static refresh count
 * speak for the engine of that moment.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {

TEST(RenderSettings, RefreshDerivesAmbientFromTheSky) {
    testsupport::TestWorld world;
    RenderSettings& s = RenderSettings::Current();
    const Color before = s.ambientLight;
    auto sky = std::make_shared<Material>("Sky Desert", ShaderKind::Sky);
    sky->SetColor({0.8f, 0.6f, 0.4f, 0.5f});
    s.skybox = sky;
    s.ambientIntensity = 0.5f;
    EXPECT_EQ(s.ambientLight, before);  // switching the sky alone changes nothing

    RenderSettings::RefreshEnvironmentLighting();
    // Colour channels are scaled by the intensity, 0.8 * 0.5 = 0.4, while alpha comes out as 1 and
    // not 0.25.
    EXPECT_TRUE(Approximately(s.ambientLight, {0.4f, 0.3f, 0.2f, 1.0f}));
    EXPECT_EQ(RenderSettings::environmentRefreshCount(), 1);

    // A flat ambient is the game's to set; refreshing keeps it.
    s.ambientMode = AmbientMode::Flat;
    s.ambientLight = Color::gray;
    sky->SetColor(Color::blue);
    RenderSettings::RefreshEnvironmentLighting();
    EXPECT_EQ(s.ambientLight, Color::gray);
    // A refresh counts even when flat mode leaves the colour alone.
    EXPECT_EQ(RenderSettings::environmentRefreshCount(), 2);
}

TEST(RenderSettings, EachEngineKeepsItsOwn) {
    testsupport::TestWorld first;
    RenderSettings::Current().fog = true;
    RenderSettings::RefreshEnvironmentLighting();
    {
        testsupport::TestWorld second;
        EXPECT_FALSE(RenderSettings::Current().fog);
        EXPECT_EQ(RenderSettings::environmentRefreshCount(), 0);
    }
    // Once the inner world is destroyed, Current() must lead back to the first engine.
    EXPECT_TRUE(RenderSettings::Current().fog);
    EXPECT_EQ(RenderSettings::environmentRefreshCount(), 1);
}

}  // namespace
