/*
 * Lands a body in a bonus zone and checks what follows: the reward shown, the ad or the popup in
 * its place, the saved best score and the marker above it. Screens keeps the calls of three
 * services in one list, so their order is checked along with their content. MakeZone has to come
 * before Land, which posts GetBonus with the body's transform, and a saved best score has to be
 * set before MakeZone, because the zone reads it when it starts. Lit blocks, the marker and the
 * scenery also depend on the game state, which the tests step through.
 */
#include "game/level/bonus/Bonus.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/services/Reachability.h"
#include "game/core/CoreServices.h"
#include "game/level/bonus/BonusController.h"
#include "game/level/bonus/BonusHud.h"
#include "tests/game/player/PlayerFixture.h"

namespace bonustest {
namespace {

using ovorun::Bonus;
using playertest::GameEvent;
using playertest::GameState;

struct Screens : ovorun::BonusHud, ovorun::InterstitialAds, ovorun::NoInternetPopup {
    std::vector<std::string> calls;  // "Coins 500", "Ad Win game 1", "NoInternet"
    void SetCoinCollected(int coins) override { calls.push_back("Coins " + std::to_string(coins)); }
    void ShowInterstitial(std::string_view placement, int id) override {
        calls.push_back("Ad " + std::string(placement) + " " + std::to_string(id));
    }
    void Show() override { calls.push_back("NoInternet"); }
};

// A zone of three blocks 40 apart towards lower x, a body to fly, and the real run's services.
class BonusTest : public playertest::PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        engine::Engine& e = world.engine();
        e.Provide<ovorun::BonusHud>(&screens);
        e.Provide<ovorun::InterstitialAds>(&screens);
        e.Provide<ovorun::NoInternetPopup>(&screens);
    }

    Bonus& MakeZone() {
        engine::GameObject& go = engine::GameObject::Create("Bonus");
        go.transform().SetRotation(engine::Quat::Euler(0.0f, -45.0f, 0.0f));
        zone = &go.AddComponent<Bonus>();
        // An empty template is enough, as the tests look only at the marker's position and whether
        // it is active.
        zone->bestScoreObj = engine::Template("BestScore", [](engine::GameObject&) {});
        for (int i = 0; i < 3; ++i) {
            engine::GameObject& block = engine::GameObject::Create("Block " + std::to_string(i), &go.transform());
            // SetPosition works in world space, so the zone's rotation does not shift the blocks:
            // they stand at (0, 0, 0), (-40, 0, 40) and (-80, 0, 80).
            block.transform().SetPosition({-40.0f * static_cast<float>(i), 0.0f, 40.0f * static_cast<float>(i)});
            // The renderer sits on a child of the block, which is why Lit searches with
            // GetComponentInChildren.
            engine::GameObject& mesh = engine::GameObject::Create("Mesh", &block.transform());
            mesh.AddComponent<engine::MeshFilter>(engine::Primitives::Cube());
            mesh.AddComponent<engine::MeshRenderer>(unlit);
            zone->bonusPoints.emplace_back(block);
            // Each block gets a material of its own, so Lit can tell that block i received colour
            // i and not a neighbour's.
            zone->bonusColors.push_back(std::make_shared<engine::Material>("Lit " + std::to_string(i)));
        }
        body = &engine::GameObject::Create("Body");
        zone->enemy = body;
        // The zone starts in this frame, so its blocks, colours and body are filled in before it;
        // a saved best score has its marker afterwards.
        world.Frames(1);
        return *zone;
    }

    void Land(int value, engine::Vector3 at) {
        // The body is moved first because the event carries a reference to its transform, not a
        // position of its own.
        body->transform().SetPosition(at);
        Post(GameEvent::GetBonus, EventParamOf(value));
    }
    ovorun::EventParam EventParamOf(int value) {
        return ovorun::EventParam(value, engine::Ref<engine::Transform>(body->transform()));
    }
    // Null as long as no best score has been saved or reached.
    engine::GameObject* Marker() { return zone->_bonus.get(); }
    std::vector<bool> Lit() {
        std::vector<bool> lit;
        for (size_t i = 0; i < zone->bonusPoints.size(); ++i)
            lit.push_back(zone->bonusPoints[i]->GetComponentInChildren<engine::MeshRenderer>()->sharedMaterial() ==
                          zone->bonusColors[i]);
        return lit;
    }

    Screens screens;
    std::shared_ptr<engine::Material> unlit = std::make_shared<engine::Material>("Block");
    Bonus* zone = nullptr;
    engine::GameObject* body = nullptr;
};

TEST_F(BonusTest, FirstLandingEverSetsTheRewardAndCreatesTheMarkerOverIt) {
    MakeZone();
    EXPECT_EQ(Marker(), nullptr);  // no best score yet
    Land(500, {-30.0f, 1.0f, 70.0f});

    EXPECT_EQ(screens.calls, (std::vector<std::string>{"Coins 500", "Ad Win game 1"}));
    ASSERT_NE(Marker(), nullptr);
    // The marker floats 3 above the landing point, so y goes from 1 to 4, while the saved score
    // below keeps the landing's own y of 1.
    EXPECT_EQ(Marker()->transform().position(), engine::Vector3(-30.0f, 4.0f, 70.0f));
    const ovorun::Vector3Data best{-30.0f, 1.0f, 70.0f};
    EXPECT_EQ(gm->Data.User.BestScore, best);
}

TEST_F(BonusTest, ObserversHearTheRewardAndTheAdAfterTheScreens) {
    Screens watcher;
    world.engine().Observe<ovorun::BonusHud>(&watcher);
    world.engine().Observe<ovorun::InterstitialAds>(&watcher);
    MakeZone();
    Land(500, {-30.0f, 1.0f, 70.0f});
    // Observing adds a listener and does not replace the provider, so both recorders must end up
    // with the same calls.
    EXPECT_EQ(watcher.calls, screens.calls);
    EXPECT_EQ(watcher.calls, (std::vector<std::string>{"Coins 500", "Ad Win game 1"}));
    // watcher is local and the engine outlives it, so it is taken off before the test ends.
    world.engine().StopObserving<ovorun::BonusHud>(&watcher);
    world.engine().StopObserving<ovorun::InterstitialAds>(&watcher);
}

TEST_F(BonusTest, OnlyAFartherLandingMovesTheBestScore) {
    gm->Data.User.BestScore = {-50.0f, 1.0f, 90.0f};
    MakeZone();
    ASSERT_NE(Marker(), nullptr);
    EXPECT_FALSE(Marker()->activeSelf());  // hidden until the fight is over
    EXPECT_EQ(Marker()->transform().position(), engine::Vector3(-50.0f, 4.0f, 90.0f));

    // Short of the saved landing in both x and z, so neither the score nor the marker may move;
    // the landing at z 120 below passes it and moves both.
    Land(300, {-20.0f, 1.0f, 60.0f});  // nearer
    EXPECT_EQ(gm->Data.User.BestScore.z, 90.0f);
    EXPECT_EQ(Marker()->transform().position().z, 90.0f);

    Land(900, {-70.0f, 1.0f, 120.0f});
    EXPECT_EQ(gm->Data.User.BestScore.z, 120.0f);
    EXPECT_EQ(Marker()->transform().position(), engine::Vector3(-70.0f, 4.0f, 120.0f));
}

TEST_F(BonusTest, WithoutNetworkTheNoInternetPopupReplacesTheAd) {
    MakeZone();
    // Switched off after the zone has started, so the network state has to be read at the landing
    // and not remembered from the start.
    world.network().Set(engine::NetworkReachability::NotReachable);
    Land(200, {0.0f, 1.0f, 10.0f});
    EXPECT_EQ(screens.calls, (std::vector<std::string>{"Coins 200", "NoInternet"}));
}

TEST_F(BonusTest, AdsSwitchedOffRemotelyAreNotRequested) {
    struct Off : ovorun::RemoteAdsSwitch {
        bool AdsEnabled() const override { return false; }
    } off;
    world.engine().Provide<ovorun::RemoteAdsSwitch>(&off);
    MakeZone();
    Land(200, {0.0f, 1.0f, 10.0f});
    // The network is up here, so the popup must stay away as well; only the reward is shown.
    EXPECT_EQ(screens.calls, std::vector<std::string>{"Coins 200"});
    world.engine().Provide<ovorun::RemoteAdsSwitch>(nullptr);
}

TEST_F(BonusTest, MarkerIsHiddenDuringTheRunAndShownAfterTheFight) {
    gm->Data.User.BestScore = {-50.0f, 1.0f, 90.0f};
    MakeZone();
    SetState(GameState::EndFight);
    EXPECT_TRUE(Marker()->activeSelf());
    SetState(GameState::Win);  // other states leave it
    EXPECT_TRUE(Marker()->activeSelf());
    SetState(GameState::Play);
    EXPECT_FALSE(Marker()->activeSelf());
}

TEST_F(BonusTest, BlocksLightAsTheBodyComesWithinThirtyInXAndStayLit) {
    MakeZone();
    // At x 5 the body is already within reach of the first block, so it is only the state that
    // keeps it dark in this first check.
    body->transform().SetPosition({5.0f, 3.0f, 0.0f});
    world.Frames(1);
    EXPECT_EQ(Lit(), (std::vector<bool>{false, false, false}));  // not in EndFight

    SetState(GameState::EndFight);
    world.Frames(1);
    EXPECT_EQ(Lit(), (std::vector<bool>{true, false, false}));  // 5 < 0 + 30
    // The third block stays dark, because -15 is not below -80 + 30 = -50.
    body->transform().SetPosition({-15.0f, 3.0f, 20.0f});
    world.Frames(1);
    EXPECT_EQ(Lit(), (std::vector<bool>{true, true, false}));  // -15 < -40 + 30
    // At x 20 the second block is out of reach again, as 20 is not below -10, yet it must stay
    // lit.
    body->transform().SetPosition({20.0f, 3.0f, 0.0f});        // bounced back
    world.Frames(1);
    EXPECT_EQ(Lit(), (std::vector<bool>{true, true, false}));
}

TEST_F(BonusTest, GeneratesTenCheckpointsSixtyOneApart) {
    MakeZone();
    engine::GameObject& start = engine::GameObject::Create("Start", &zone->transform());
    start.transform().SetLocalPosition({5.0f, 1.0f, 2.0f});
    zone->startPoint = start;
    zone->checkpointPrefab = engine::Template("Checkpoint", [](engine::GameObject&) {});
    // Taken after Start has become a child of the zone, so the difference counts the checkpoints
    // alone.
    const int before = zone->transform().childCount();
    zone->GenerateCheckPoint();
    ASSERT_EQ(zone->transform().childCount(), before + 10);
    // The first checkpoint sits on the start point and each further one 61 lower in local x, so
    // the tenth is at 5 - 549 = -544.
    EXPECT_EQ(zone->transform().GetChild(before + 9).localPosition(), engine::Vector3(5.0f - 61.0f * 9, 1.0f, 2.0f));
}

TEST_F(BonusTest, ControllerShowsTheSceneryOnlyAfterTheFight) {
    engine::GameObject& go = engine::GameObject::Create("BonusController");
    auto& controller = go.AddComponent<ovorun::BonusController>();
    engine::GameObject& island = engine::GameObject::Create("Island");
    engine::GameObject& scenery = engine::GameObject::Create("Scenery");
    controller.island = island;
    controller.bonus = scenery;
    world.Frames(1);

    // The steps run in order on one controller: the last one, Play, has to hide again what
    // EndFight showed and Win kept.
    const std::vector<std::pair<GameState, bool>> steps = {
        {GameState::Play, false}, {GameState::BreakEgg, false}, {GameState::EndFight, true}, {GameState::Win, true},
        {GameState::Play, false}};
    for (const auto& [state, shown] : steps) {
        SetState(state);
        EXPECT_EQ(island.activeSelf(), shown) << ovorun::ToString(state);
        EXPECT_EQ(scenery.activeSelf(), shown) << ovorun::ToString(state);
    }
}

}  // namespace
}  // namespace bonustest
