// What the live camera shows in each state of a won level, played headless by the
// autoplayer on a 720 x 1280 screen: the runner low on the screen with the road
// ahead, both fighters inside the view and clear of the fight's bars, the kicked
// boss beside the runner, the creature whole above the upgrade buttons and out of its shell.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/camera/Camera.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/object/FindObjects.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/GameState.h"
#include "game/level/boss/EnemyController.h"
#include "game/player/PlayerController.h"
#include "tests/app/AppFixture.h"

namespace apptest {
namespace {

using engine::Vector3;
using ovorun::GameState;

constexpr float kAspect = 720.0f / 1280.0f;
constexpr int kSettle = 30;  // frames in a state before looking, as a screenshot waits

// A point as the player sees it: x from the left, y from the top, both 0..1; z > 0 in front.
struct OnScreen {
    float x, y, z;
};

OnScreen Project(const Vector3& world) {
    engine::Camera* camera = engine::Camera::main();
    const Vector3 v = camera->WorldToViewportPoint(world);
    return {v.x, 1.0f - v.y, v.z};
}

// The runner's feet and the top of its head.
struct Figure {
    OnScreen feet, top;
};

Figure RunnerFigure() {
    ovorun::PlayerController* player = engine::FindObjectOfType<ovorun::PlayerController>();
    const engine::Transform& t = player->transform();
    const float height = 2.0f * t.lossyScale().y;
    return {Project(t.position()), Project(t.position() + Vector3(0.0f, height, 0.0f))};
}

Figure BossFigure() {
    ovorun::EnemyController* boss = engine::FindObjectOfType<ovorun::EnemyController>();
    engine::GameObject* model = boss->character.get();
    const engine::Transform& t = model ? model->transform() : boss->transform();
    const float height = 2.0f * t.lossyScale().y;
    return {Project(t.position()), Project(t.position() + Vector3(0.0f, height, 0.0f))};
}

// Inside the view, in front of the camera, clear of the top bar and the fight's bars (the top 18 %).
void ExpectInView(const OnScreen& p, const char* what) {
    EXPECT_GT(p.z, 0.0f) << what << " is behind the camera";
    EXPECT_TRUE(p.x > 0.02f && p.x < 0.98f) << what << " is cut at the side: x " << p.x;
    EXPECT_TRUE(p.y > 0.18f && p.y < 0.98f) << what << " is off screen or under the top bars: y " << p.y;
}

class FramingTest : public ::testing::Test {
protected:
    // Runs to `state`, holds the bot and waits as a screenshot does.
    void Reach(GameState state, int settle = kSettle) {
        ASSERT_TRUE(game.RunUntilState(state, 60 * 60 * 3)) << "never reached " << ToString(state);
        if (auto* bot = game.session().bot()) bot->SetPaused(true);
        for (int f = 0; f < settle; ++f) game.Frame();
        if (auto* bot = game.session().bot()) bot->SetPaused(false);
        engine::Camera::main()->SetAspect(kAspect);
        game.Frame(false);
    }
    Game game;
};

TEST_F(FramingTest, EachStateFramesWhatMatters) {
    // Five seconds into the run: the runner stands in the lower third, the road running up the screen.
    Reach(GameState::Play, 300);
    const Figure runner = RunnerFigure();
    ExpectInView(runner.feet, "the runner's feet");
    EXPECT_GT(runner.feet.y, 2.0f / 3.0f) << "the runner is above the lower third";
    EXPECT_NEAR(runner.feet.x, 0.5f, 0.2f);

    // The evolved creature, whole, above the upgrade buttons (from about half the screen down).
    Reach(GameState::Evolve, 90);
    const Figure evolved = RunnerFigure();
    ExpectInView(evolved.top, "the creature's head");
    EXPECT_LT(evolved.feet.y, 0.52f) << "the creature stands behind the upgrade buttons";
    // The egg broke: its shell is off the creature and every piece of it flies free.
    ovorun::PlayerController* player = engine::FindObjectOfType<ovorun::PlayerController>();
    ASSERT_TRUE(player->_eggMesh);
    EXPECT_FALSE(player->_eggMesh->enabled()) << "the whole egg still hangs on the creature";
    ASSERT_TRUE(player->brokenEgg);
    if (player->brokenEgg->activeInHierarchy()) {
        for (engine::Transform* piece : player->brokenEgg->transform().children()) {
            const engine::Rigidbody* body = piece->gameObject().GetComponent<engine::Rigidbody>();
            EXPECT_TRUE(body && !body->isKinematic()) << piece->gameObject().name() << " is still attached";
        }
    }

    // Once the runner has walked in, both fighters are whole on screen, the runner left of the boss.
    Reach(GameState::Fighting, 120);
    const Figure fighter = RunnerFigure(), boss = BossFigure();
    for (const OnScreen& p : {fighter.feet, fighter.top}) ExpectInView(p, "the runner");
    for (const OnScreen& p : {boss.feet, boss.top}) ExpectInView(p, "the boss");
    EXPECT_LT(fighter.feet.x + 0.2f, boss.feet.x) << "the fighters overlap";

    // The last kick: the boss beside the runner, not behind it.
    Reach(GameState::EndFight, kSettle);
    const Figure kicker = RunnerFigure(), kicked = BossFigure();
    ExpectInView(kicked.feet, "the kicked boss");
    EXPECT_GT(std::abs(kicker.feet.x - kicked.feet.x), 0.2f) << "the boss stands inside the runner";
}

}  // namespace
}  // namespace apptest
