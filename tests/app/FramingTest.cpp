// What the live camera shows in each state of a won level, played headless by the
// autoplayer on a 720 x 1280 screen: the runner low on the screen with the road
// ahead, both fighters whole and big between the fight's bars and the attack prompt,
// the kick showing both, the landing on its numbered block, the creature whole above
// the upgrade buttons and out of its shell.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/camera/Camera.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/object/FindObjects.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextMesh.h"
#include "game/core/GameState.h"
#include "game/level/bonus/Bonus.h"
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

// Inside the view, in front of the camera, clear of the top bar and the fight's bars (the top 18 %).
void ExpectInView(const OnScreen& p, const char* what) {
    EXPECT_GT(p.z, 0.0f) << what << " is behind the camera";
    EXPECT_TRUE(p.x > 0.02f && p.x < 0.98f) << what << " is cut at the side: x " << p.x;
    EXPECT_TRUE(p.y > 0.18f && p.y < 0.98f) << what << " is off screen or under the top bars: y " << p.y;
}

// The part of the screen an object's visible meshes cover: their bounds' corners, projected.
struct ScreenBox {
    float left = 1e9f, right = -1e9f, top = 1e9f, bottom = -1e9f;
    bool behind = false;
    float height() const { return bottom - top; }
};

ScreenBox BoxOf(engine::GameObject& root) {
    ScreenBox box;
    for (engine::MeshRenderer* renderer : root.GetComponentsInChildren<engine::MeshRenderer>()) {
        const auto* filter = renderer->gameObject().GetComponent<engine::MeshFilter>();
        if (!renderer->enabled() || !renderer->gameObject().activeInHierarchy() || !filter || !filter->sharedMesh())
            continue;
        const engine::Bounds bounds = filter->sharedMesh()->bounds();
        for (int corner = 0; corner < 8; ++corner) {
            const Vector3 sign(corner & 1 ? 1.0f : -1.0f, corner & 2 ? 1.0f : -1.0f, corner & 4 ? 1.0f : -1.0f);
            const OnScreen p = Project(renderer->transform().TransformPoint(bounds.center + sign * bounds.extents));
            box.left = std::min(box.left, p.x);
            box.right = std::max(box.right, p.x);
            box.top = std::min(box.top, p.y);
            box.bottom = std::max(box.bottom, p.y);
            box.behind = box.behind || p.z <= 0.0f;
        }
    }
    return box;
}

// Whole on screen, between `top` and `bottom` (fractions from the top).
void ExpectWithin(const ScreenBox& b, float top, float bottom, const char* what) {
    EXPECT_FALSE(b.behind) << what << " is partly behind the camera";
    EXPECT_TRUE(b.left >= 0.0f && b.right <= 1.0f) << what << " is cut at the side: x " << b.left << ".." << b.right;
    EXPECT_TRUE(b.top >= top && b.bottom <= bottom)
        << what << " leaves the band " << top << ".." << bottom << ": y " << b.top << ".." << b.bottom;
}

engine::GameObject& RunnerObject() {
    return engine::FindObjectOfType<ovorun::PlayerController>()->gameObject();
}

engine::GameObject& BossModel() {
    ovorun::EnemyController* boss = engine::FindObjectOfType<ovorun::EnemyController>();
    return boss->character ? *boss->character.get() : boss->gameObject();
}

// The number of the block the kicked body lies on: the last label before it along the zone.
const engine::TextMesh* LandedLabel() {
    const ovorun::Bonus* zone = engine::FindObjectOfType<ovorun::Bonus>();
    if (!zone || !zone->enemy) return nullptr;
    const float body = zone->transform().InverseTransformPoint(zone->enemy->transform().position()).z;
    const engine::TextMesh* landed = nullptr;
    float nearest = 1e9f;
    for (const engine::Ref<engine::GameObject>& block : zone->bonusPoints) {
        for (engine::TextMesh* label : block->GetComponentsInChildren<engine::TextMesh>()) {
            const float behind = body - zone->transform().InverseTransformPoint(label->transform().position()).z;
            if (behind >= 0.0f && behind < nearest) {
                nearest = behind;
                landed = label;
            }
        }
    }
    return landed;
}

class FramingTest : public ::testing::Test {
protected:
    // Runs to `state`, holds the bot and waits as a screenshot does.
    void Reach(GameState state, int settle = kSettle) {
        ASSERT_TRUE(game.RunUntilState(state, 60 * 60 * 3)) << "never reached " << ToString(state);
        // The phone's screen while the camera settles, as its aim depends on the aspect.
        engine::Camera::main()->SetAspect(kAspect);
        if (auto* bot = game.session().bot()) bot->SetPaused(true);
        for (int f = 0; f < settle; ++f) game.Frame();
        if (auto* bot = game.session().bot()) bot->SetPaused(false);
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

    // Once the runner has dashed in, both fighters stand whole between the fight's bars (the top
    // 18 %) and the attack prompt and buttons (the bottom 22 %), each a fifth of the screen high
    // or more, the runner left of the boss.
    Reach(GameState::Fighting, 120);
    const ScreenBox fighter = BoxOf(RunnerObject()), boss = BoxOf(BossModel());
    ExpectWithin(fighter, 0.18f, 0.78f, "the runner");
    ExpectWithin(boss, 0.18f, 0.78f, "the boss");
    EXPECT_GE(fighter.height(), 0.2f) << "the runner is too small to read";
    EXPECT_GE(boss.height(), 0.2f) << "the boss is too small to read";
    EXPECT_LT(fighter.left + fighter.right, boss.left + boss.right) << "the runner is not left of the boss";

    // The kick: both fighters on screen, the boss beside the runner, not behind it.
    Reach(GameState::EndFight, 20);
    const ScreenBox kicker = BoxOf(RunnerObject()), kicked = BoxOf(BossModel());
    ExpectWithin(kicker, 0.0f, 1.0f, "the kicking runner");
    ExpectWithin(kicked, 0.0f, 1.0f, "the kicked boss");
    EXPECT_GT((kicked.left + kicked.right) - (kicker.left + kicker.right), 0.4f) << "the boss stands inside the runner";

    // The landing: the body on screen and the number of the block it lies on in view below the top bar.
    Reach(GameState::Win, 10);
    ExpectWithin(BoxOf(BossModel()), 0.0f, 1.0f, "the landed boss");
    const engine::TextMesh* label = LandedLabel();
    ASSERT_TRUE(label) << "no block under the landed body";
    ExpectInView(Project(label->transform().position()), "the landed block's number");
}

}  // namespace
}  // namespace apptest
