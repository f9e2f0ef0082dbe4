// The bonus zone as the gameplay scene lays it out, with the real boss: the kick
// carries the body onto the zone for every strength a run can give, weak kicks
// stop on the first blocks and strong, well-charged ones reach the far ones.

#include <gtest/gtest.h>

#include <vector>

#include "engine/object/SceneManager.h"
#include "game/content/EndOfRoad.h"
#include "game/level/boss/EnemyController.h"
#include "tests/game/player/PlayerFixture.h"

namespace playertest {
namespace {

struct Kick {
    int level;
    float power;
    float gauge;
};

class BonusZoneTuningTest : public PlayerTest {
protected:
    // The block value the body lands on, or -1 when it never lands within `seconds`.
    int Land(const Kick& kick, float seconds = 20.0f) {
        gm->Data.User.Level = kick.level;
        engine::Scene& scene = world.engine().scenes().GetActiveScene();
        // Each kick gets an arena of its own, far from the last one.
        const engine::Vector3 arena{2000.0f * static_cast<float>(arenas_++), 0.0f, 400.0f};
        log->posted.clear();
        ovorun::EnemyController& boss = ovorun::BuildBossArena(scene, arena, -45.0f);
        ovorun::BuildBonusZone(scene, arena + engine::Quat::Euler(0.0f, -45.0f, 0.0f) * engine::Vector3(0, 0, 4),
                               -45.0f);
        world.Frames(1);
        boss._playerPower = kick.power;
        boss.lastShotGauge = kick.gauge;
        boss.StartCoroutine(boss.AddDamage());
        for (int f = 0; f < static_cast<int>(seconds * 60.0f); ++f) {
            if (const Posted* landed = log->Last(GameEvent::GetBonus)) return landed->param.AsIntTransform().first;
            world.Frames(1);
        }
        return -1;
    }

private:
    int arenas_ = 0;
};

TEST_F(BonusZoneTuningTest, WeakKicksStopOnTheFirstBlocks) {
    const int value = Land({.level = 1, .power = 9.0f, .gauge = 0.0f});
    EXPECT_GE(value, 100);
    EXPECT_LE(value, 200);
}

TEST_F(BonusZoneTuningTest, StrongChargedKicksReachTheFarBlocks) {
    EXPECT_GE(Land({.level = 8, .power = 90.0f, .gauge = 100.0f}), 800);
}

TEST_F(BonusZoneTuningTest, AnyKickARunCanGiveLandsOnABlock) {
    for (const Kick& kick : {Kick{2, 0.0f, 0.0f}, Kick{5, 40.0f, 50.0f}, Kick{9, 200.0f, 100.0f}})
        EXPECT_GT(Land(kick), 0) << "level " << kick.level << " power " << kick.power;
}

}  // namespace
}  // namespace playertest
