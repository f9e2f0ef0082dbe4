/*
 * Checks what the runner does when it touches DNA pieces, gates, coins, keys, traps, water and the
 * endpoint. The tests build a trigger, hand its collider straight to OnTriggerEnter, and then read
 * the player's fields, the event log and the recorded HUD calls. Claimed pieces add to a count per
 * kind, the leading kind is the one on show, and a gate grows the next part in that kind, while
 * the endpoint uses it for the broken shell. Counts and parts stay on the player between calls, so
 * the order of pickups and gates within a test matters.
 */
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/math/Math.h"
#include "engine/object/GameObject.h"
#include "engine/object/Template.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/pool/PoolManager.h"
#include "engine/pool/SpawnPool.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/player/DNA.h"
#include "tests/game/player/PlayerFixture.h"

using ovorun::CharacterType;
using ovorun::DNA;
using ovorun::GameEvent;
using ovorun::GameState;
using ovorun::kCharacterKinds;
using ovorun::PlayerController;
namespace Vec3 = engine::Vec3;

namespace {

// Far below the road, so the physics never reports these contacts by itself.
constexpr engine::Vector3 kAway{0.0f, -1000.0f, 0.0f};

class PlayerPickupsTest : public playertest::PlayerTest {
protected:
    // Gives each kind an egg material of its own, so comparing pointers is enough to tell which
    // kind the egg or the shell shows.
    PlayerPickupsTest() {
        for (int k = 0; k < kCharacterKinds; ++k)
            kinds[k] = std::make_shared<engine::Material>("Egg " + std::to_string(k));
    }

    // A trigger tagged `tag`, as the level places it.
    engine::Collider& Trigger(const char* tag, const engine::Vector3& at = kAway) {
        engine::GameObject& go = engine::GameObject::Create(tag);
        go.SetTag(tag);
        go.transform().SetPosition(at);
        auto& box = go.AddComponent<engine::BoxCollider>();
        box.SetIsTrigger(true);
        return box;
    }
    // A DNA piece of `kind`: the DNA on the object, its trigger on a child as the art has it.
    DNA& Piece(int kind, const engine::Vector3& at = kAway) {
        engine::GameObject& go = engine::GameObject::Create("DNA");
        go.transform().SetPosition(at);
        auto& dna = go.AddComponent<DNA>();
        dna.type = static_cast<CharacterType>(kind);
        // The index is not checked, so kind must lie between 0 and kCharacterKinds - 1.
        dna.eggMaterial = kinds[kind];
        // The tag and the collider sit on the child alone, so the player has to find its way from
        // the collider it touched to the DNA above it.
        engine::GameObject& hit = engine::GameObject::Create("Hit", &go.transform());
        hit.SetTag("Item");
        hit.AddComponent<engine::BoxCollider>().SetIsTrigger(true);
        return dna;
    }
    void Claim(DNA& piece) { player->OnTriggerEnter(*piece.GetComponentInChildren<engine::Collider>()); }
    // Enters a gate with pieces of these kinds collected since the last one.
    void Gate(std::initializer_list<int> collected) {
        // The pieces come first because the gate goes by what has been collected so far. Their
        // order counts too: in a tie the latest kind can win. An empty list makes a gate passed
        // without DNA.
        for (int k : collected) Claim(Piece(k));
        player->OnTriggerEnter(Trigger("Port", {0.0f, -1000.0f, 40.0f}));
    }
    const std::shared_ptr<engine::Material>& EggMaterial() { return player->_eggMesh->sharedMaterial(); }
    // Legs, hands, body, head: the order in which the gates grow them.
    std::array<int, 4> Powers() const {
        return {player->_legsPower, player->_handPower, player->_bodyPower, player->_headPower};
    }

    std::array<std::shared_ptr<engine::Material>, kCharacterKinds> kinds;
};

TEST_F(PlayerPickupsTest, TheEggShowsTheKindWithMostPiecesAndATieGoesToTheLatest) {
    struct Case {
        std::vector<int> kinds;
        int dominant;
    };
    // Lists the pieces in pickup order with the kind expected to lead after the last one. In the
    // second case 2 leads with two pieces until the third 5 makes it 3 to 2.
    const Case cases[] = {
        {{3}, 3},
        {{2, 2, 5, 5, 5}, 5},
        {{2, 2, 5, 5, 5, 2}, 2},  // 3 to 3, and 2 came last
        {{5, 5, 2, 2, 2, 5}, 5},  // 3 to 3, and 5 came last though 2 is the lower kind
        {{4, 7, 7, 4, 1}, 4},     // 2 to 2, the latest not among them: the lower kind
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.kinds));
        // One player serves all the cases, so the counts and the list are emptied by hand. The
        // kind on show is left from the case before; the first claim replaces it, as its kind is
        // then the only one with a count.
        player->_dnaCount.fill(0);
        player->listDnaCollected.clear();
        std::vector<DNA*> pieces;
        for (int k : c.kinds) {
            // Kept for the check below. A claimed piece is switched off and not destroyed, so the
            // pointer can still be read afterwards.
            pieces.push_back(&Piece(k));
            Claim(*pieces.back());
        }
        EXPECT_EQ(player->_maxDnaType, c.dominant);
        // The first piece of that kind is the one on show.
        DNA* first = nullptr;
        // For {2, 2, 5, 5, 5, 2} this is the first piece of the list, not the sixth, although the
        // sixth is what brought 2 back into the lead.
        for (DNA* p : pieces)
            if (static_cast<int>(p->type) == c.dominant && !first) first = p;
        EXPECT_EQ(player->displayDna.get(), first);
        EXPECT_EQ(EggMaterial(), kinds[c.dominant]);
        // The pieces of the other kinds stay in the list as well.
        EXPECT_EQ(player->listDnaCollected.size(), c.kinds.size());
    }
}

TEST_F(PlayerPickupsTest, APieceIsAnnouncedWithItsKindAndPlaceThenTakenOffTheRoad) {
    DNA& placed = Piece(6, {2.0f, -1000.0f, 30.0f});
    Claim(placed);
    // Stops the test here if nothing was sent, because the next line dereferences the last event.
    ASSERT_EQ(log->Count(GameEvent::ClaimItem), 1);
    const ovorun::IntVector3 item = log->Last(GameEvent::ClaimItem)->param.AsIntVector3();
    EXPECT_EQ(item.first, 6);
    EXPECT_TRUE(Vec3::Approximately(item.second, {2.0f, -1000.0f, 30.0f}));
    EXPECT_FALSE(placed.gameObject().activeSelf());

    // One spawned by the item pool goes back to it.
    engine::SpawnPool& pool = world.engine().pools().CreatePool("Items");
    // Here the DNA, the tag and the trigger share one object, unlike in Piece, so both layouts are
    // covered. The material is the one at index 4, the index under which Mutant is counted below.
    pool.AddTemplate(engine::Template("Dna", [this](engine::GameObject& root) {
        auto& dna = root.AddComponent<DNA>();
        dna.type = CharacterType::Mutant;
        dna.eggMaterial = kinds[4];
        root.SetTag("Item");
        root.AddComponent<engine::BoxCollider>().SetIsTrigger(true);
    }));
    engine::Transform* spawned = pool.Spawn("Dna", kAway, engine::Quat::identity);
    ASSERT_NE(spawned, nullptr);
    player->OnTriggerEnter(*spawned->gameObject().GetComponent<engine::Collider>());
    EXPECT_FALSE(pool.IsSpawned(*spawned));
    // The object waits in the pool for its next use, whereas the piece placed by hand above was
    // just switched off.
    EXPECT_EQ(pool.DespawnedCount(), 1);
    EXPECT_EQ(player->_dnaCount[4], 1);
    EXPECT_EQ(world.Errors(), 0);
}

TEST_F(PlayerPickupsTest, AGateWithoutDnaGivesDefaultLegsOfPowerThree) {
    // Cleared first, so the 3 below can only come from the gate.
    player->_legsPower = 0;
    player->OnTriggerEnter(Trigger("Port", {1.0f, -1000.0f, 40.0f}));

    EXPECT_EQ(player->_legsPower, 3);
    // The HUD gets -1 in place of a kind when no DNA was collected.
    EXPECT_EQ(hud.calls, std::vector<std::string>{"Part Leg -1"});
    ASSERT_EQ(log->Count(GameEvent::PassingPort), 1);
    const ovorun::IntVector3 port = log->Last(GameEvent::PassingPort)->param.AsIntVector3();
    // The event carries the power gained and the position of the gate.
    EXPECT_EQ(port.first, 3);
    EXPECT_TRUE(Vec3::Approximately(port.second, {1.0f, -1000.0f, 40.0f}));
    EXPECT_TRUE(PlayerController::FirstEvolve);
    // Compared with an array of zeros: a gate without DNA counts towards no kind.
    EXPECT_EQ(player->_typeCount, (std::array<int, kCharacterKinds>{}));
}

TEST_F(PlayerPickupsTest, FourGatesGrowLegsArmsBodyHeadAndOnlyTheLastKeepsItsPieces) {
    struct Case {
        std::initializer_list<int> collected;
        const char* part;
        bool piecesKept;
    };
    // Kind 8 leads at each gate, by 2 to 1, 1 to 0, 2 to 1 and 2 to 0, so the four parts end up in
    // the same kind. The first and third lists hold a stray 1 to show that one other piece doesn't
    // change the part.
    const Case gates[] = {
        {{8, 8, 1}, "Part Leg 8", false},
        {{8}, "Part Arm 8", false},
        {{1, 8, 8}, "Part Body 8", false},
        {{8, 8}, "Part Head 8", true},
    };
    for (const Case& g : gates) {
        SCOPED_TRACE(g.part);
        // Emptied per gate, so the comparison below sees this gate's call alone.
        hud.calls.clear();
        Gate(g.collected);
        EXPECT_EQ(hud.calls, std::vector<std::string>{g.part});
        const int power = log->Last(GameEvent::PassingPort)->param.AsIntVector3().first;
        // Held to a range and not to one number: 7 to 11 for a part grown from DNA, against the
        // fixed 3 without.
        EXPECT_GE(power, 7);
        EXPECT_LT(power, 12);
        EXPECT_EQ(player->displayDna.get() != nullptr, g.piecesKept);
        EXPECT_EQ(player->listDnaCollected.size(), g.piecesKept ? g.collected.size() : 0u);
        // The last list holds two pieces of kind 8, hence the 2 that remains after the fourth
        // gate. The earlier gates must leave 0, or old pieces would weigh on the next part.
        EXPECT_EQ(player->_dnaCount[8], g.piecesKept ? 2 : 0);
    }
    EXPECT_EQ(player->_typeCount[8], 4);
    EXPECT_EQ(player->_portCounting, 4);
    // Each gate filled a different part, so all four powers must now lie in the range.
    for (int power : Powers()) {
        EXPECT_GE(power, 7);
        EXPECT_LT(power, 12);
    }
}

// What the gates show ahead (Runner::GateKind) is the kind the next gate grows its part in; once
// passed, the next one shows no kind until new pieces are picked up.
TEST_F(PlayerPickupsTest, TheGateAheadShowsTheKindItThenGrows) {
    const ovorun::Runner& runner = *player;
    struct Case {
        std::initializer_list<int> collected;
        int shown;
        const char* grown;
    };
    // The kind with two pieces wins over the single one whether its number is higher (6 over 2) or
    // lower (2 over 6), and with no pieces at all the answer is -1.
    const Case gates[] = {
        {{}, -1, "Part Leg -1"},
        {{2, 6, 6}, 6, "Part Arm 6"},
        {{6, 2, 2}, 2, "Part Body 2"},
    };
    for (const Case& g : gates) {
        SCOPED_TRACE(g.grown);
        hud.calls.clear();
        // Claimed one by one instead of through Gate, because GateKind has to be read between the
        // last piece and the gate.
        for (int k : g.collected) Claim(Piece(k));
        EXPECT_EQ(runner.GateKind(), g.shown);
        player->OnTriggerEnter(Trigger("Port", {0.0f, -1000.0f, 40.0f}));
        EXPECT_EQ(hud.calls, std::vector<std::string>{g.grown});
        EXPECT_EQ(runner.GateKind(), -1);
    }
}

TEST_F(PlayerPickupsTest, ATrapWithoutAnExplosionOnlyAnnouncesTheHit) {
    const std::array<int, 4> before = Powers();
    player->OnTriggerEnter(Trigger("Boom"));
    // Comparing the whole list also shows that no other event was sent.
    EXPECT_EQ(log->Ids(), std::vector<GameEvent>{GameEvent::HitBoom});
    EXPECT_EQ(Powers(), before);
}

TEST_F(PlayerPickupsTest, CoinsAndKeysAreAnnouncedWithTheirTransform) {
    struct Case {
        const char* tag;
        GameEvent event;
        std::vector<std::string> hudCalls;
    };
    for (const Case& c :
         {Case{"Coin", GameEvent::ClaimCoin, {}}, Case{"Key", GameEvent::ClaimKey, {"KeyLayer"}}}) {
        SCOPED_TRACE(c.tag);
        // Without this the coin's event would still be in the log when the key is checked.
        Clear();
        engine::Collider& pickup = Trigger(c.tag);
        player->OnTriggerEnter(pickup);
        EXPECT_EQ(log->Ids(), std::vector<GameEvent>{c.event});
        // Compares addresses: the event hands over the pickup's own transform, not just its
        // position.
        EXPECT_EQ(log->Last(c.event)->param.AsTransform().get(), &pickup.transform());
        EXPECT_EQ(hud.calls, c.hudCalls);
    }
}

TEST_F(PlayerPickupsTest, TheEndpointBreaksTheEggInTheShownKindOnce) {
    // Switched on so that the endpoint has something to switch off.
    player->Magnet->SetActive(true);
    Claim(Piece(2));
    engine::Collider& end = Trigger("Endpoint");
    player->OnTriggerEnter(end);
    // Entering a second time must send nothing more, which the count of 1 below confirms.
    player->OnTriggerEnter(end);

    EXPECT_EQ(log->Count(GameEvent::TriggerEndpoint), 1);
    EXPECT_EQ(ovorun::GameController::CurrentState, GameState::BreakEgg);
    EXPECT_TRUE(player->_isEnd);
    EXPECT_FALSE(player->Magnet->activeSelf());
    EXPECT_FALSE(player->eggModel->activeSelf());
    EXPECT_TRUE(player->brokenEgg->activeSelf());
    for (engine::Transform* piece : player->brokenEgg->transform().children())
        EXPECT_EQ(piece->gameObject().GetComponent<engine::MeshRenderer>()->sharedMaterial(), kinds[2]);
    EXPECT_TRUE(Creature().GetBool(ovorun::PlayerAnim::Finish));
    EXPECT_FALSE(Creature().GetBool(ovorun::PlayerAnim::Run));

    // The runner does not have to be in place at once; by 0.35 s it must have come to its resting
    // point within the wrapper.
    world.RunFor(0.35f);
    EXPECT_TRUE(Vec3::Approximately(player->transform().localPosition(), {0.0f, 1.0f, 0.0f}));
}

TEST_F(PlayerPickupsTest, WithoutDnaTheShellShowsTheDefaultKind) {
    player->OnTriggerEnter(Trigger("Endpoint"));
    // Both checks below dereference defaultDna, so the test can't go on without it.
    ASSERT_TRUE(player->defaultDna);
    EXPECT_EQ(player->displayDna.get(), player->defaultDna.get());
    for (engine::Transform* piece : player->brokenEgg->transform().children())
        EXPECT_EQ(piece->gameObject().GetComponent<engine::MeshRenderer>()->sharedMaterial(),
                  player->defaultDna->eggMaterial);
}

TEST_F(PlayerPickupsTest, WaterTurnsGravityOffAndAnnouncesTheFall) {
    player->OnTriggerEnter(Trigger("Water"));
    EXPECT_FALSE(player->rigid->useGravity());
    EXPECT_EQ(log->Ids(), std::vector<GameEvent>{GameEvent::PlayerFallingToWater});
}

TEST_F(PlayerPickupsTest, APickupPunchesTheEggAndASecondOneFinishesTheFirst) {
    engine::Transform& eggT = player->egg->transform();
    // Read before the first pickup, as later the scale may be caught in mid-punch.
    const engine::Vector3 rest = eggT.localScale();
    Claim(Piece(1));
    world.RunFor(0.05f);
    EXPECT_FALSE(Vec3::Approximately(eggT.localScale(), rest));

    Claim(Piece(1));  // the first punch jumps to its end before the second starts
    // No frame has run since the second claim, so the jump to the end must happen inside the claim
    // itself. Otherwise the second punch would start from a distorted scale and the egg would not
    // return to its true size.
    EXPECT_TRUE(Vec3::Approximately(eggT.localScale(), rest));
    world.RunFor(0.05f);
    EXPECT_FALSE(Vec3::Approximately(eggT.localScale(), rest));
    // By now 0.25 s have passed since the second claim, and the egg must be back at the size read
    // at the start.
    world.RunFor(0.2f);
    EXPECT_TRUE(Vec3::Approximately(eggT.localScale(), rest));
}

}  // namespace
