// A crate breaks when the player taps it, through the same pointer path as the
// buttons: a press that no interface element takes goes to the collider under
// the finger, and a press on a button in front of it never does.

#include <gtest/gtest.h>

#include "engine/object/FindObjects.h"
#include "engine/object/Ref.h"
#include "engine/object/Template.h"
#include "engine/physics/BoxCollider.h"
#include "game/level/obstacles/Destructible.h"
#include "tests/engine/ui/UIFixture.h"

namespace {

using namespace engine;

class CrateTap : public ::testing::Test, public uitest::UIWorld {};

TEST_F(CrateTap, ATapOnTheCrateBreaksItAndATapOnAButtonBeforeItDoesNot) {
    MakeSceneCamera();
    GameObject& crate = GameObject::Create("Crate");
    crate.AddComponent<BoxCollider>(Vector3(4.0f));
    crate.AddComponent<ovorun::Destructible>().destroyedVersion =
        Template("Broken crate", [](GameObject& root) { root.SetName("Broken crate"); });
    const Ref<GameObject> intact = &crate;
    // A button over the crate's left half.
    GameObject& canvas = MakeCanvas();
    Box("Button", canvas, {-150, 0}, {300, 600});
    world.Frames(1);

    Tap({540 - 150, 960});
    EXPECT_TRUE(intact) << "the press belonged to the button";
    Tap({540 + 150, 960});
    EXPECT_FALSE(intact);
    int broken = 0;
    ForEachComponentOfType<Transform>(false, [&broken](Transform& t) {
        broken += t.gameObject().name().rfind("Broken crate", 0) == 0;
        return true;
    });
    EXPECT_EQ(broken, 1);
    EXPECT_EQ(world.Errors(), 0);
}

}  // namespace
