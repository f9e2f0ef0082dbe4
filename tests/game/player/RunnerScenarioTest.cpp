// One run from the start line to the evolve phase, played with scripted drags
// on a small road: the runner steers into DNA lanes, passes four gates, and the
// creature that breaks out of the egg wears the parts the gates gave it.

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/input/TouchAxisControl.h"
#include "engine/input/TouchScript.h"
#include "engine/math/Math.h"
#include "engine/object/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/player/CharacterShape.h"
#include "game/player/DNA.h"
#include "tests/game/player/PlayerFixture.h"

using ovorun::GameController;
using ovorun::GameEvent;
using ovorun::GameState;
using ovorun::kCharacterKinds;

namespace {

constexpr float kRight = 5.5f;  // lane centres; a lane is 7 wide, so it holds the runner at any size
constexpr float kLeft = -5.5f;

class RunnerScenarioTest : public playertest::PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        for (int k = 0; k < kCharacterKinds; ++k)
            kinds[k] = std::make_shared<engine::Material>("Egg " + std::to_string(k));
        BuildRoad();
        // 0.6 axis units a pixel: 10 pixels a frame take the runner across the road in under two seconds.
        engine::GameObject::Create("Steering").AddComponent<engine::TouchAxisControl>("Horizontal", 0.6f);
        world.Frames(1);
    }

    void Box(const char* tag, const engine::Vector3& at, const engine::Vector3& size, bool trigger) {
        engine::GameObject& go = engine::GameObject::Create(tag);
        go.SetTag(tag);
        go.transform().SetPosition(at);
        go.AddComponent<engine::BoxCollider>(size).SetIsTrigger(trigger);
    }
    void Dna(int kind, float x, float z) {
        engine::GameObject& go = engine::GameObject::Create("DNA");
        go.SetTag("Item");
        go.transform().SetPosition({x, 1.0f, z});
        auto& dna = go.AddComponent<ovorun::DNA>();
        dna.type = static_cast<ovorun::CharacterType>(kind);
        dna.eggMaterial = kinds[kind];
        go.AddComponent<engine::BoxCollider>(engine::Vector3(7.0f, 1.0f, 1.0f)).SetIsTrigger(true);
    }
    // The runner starts at the origin heading +z at 12 units a second (0.2 a frame).
    void BuildRoad() {
        Box("Road", {0.0f, -0.55f, 100.0f}, {16.0f, 1.0f, 240.0f}, false);
        // Legs: three of kind 3 on the right, two of kind 6 on the left.
        for (float z : {24.0f, 28.0f, 32.0f}) Dna(3, kRight, z);
        for (float z : {26.0f, 30.0f}) Dna(6, kLeft, z);
        // Arms: two of kind 5 on the left, one of kind 3 on the right.
        for (float z : {68.0f, 72.0f}) Dna(5, kLeft, z);
        Dna(3, kRight, 70.0f);
        // Body: only the right lane has DNA, and the runner keeps left.
        for (float z : {100.0f, 110.0f}) Dna(7, kRight, z);
        // Head: two of kind 9 on the left, one of kind 2 on the right.
        for (float z : {140.0f, 145.0f}) Dna(9, kLeft, z);
        Dna(2, kRight, 142.0f);
        for (float z : {40.0f, 80.0f, 120.0f, 160.0f})
            Box("Port", {0.0f, 1.0f, z}, {30.0f, 4.0f, 1.0f}, true);
        Box("OffController", {0.0f, 1.0f, 150.0f}, {30.0f, 4.0f, 1.0f}, true);
        Box("Endpoint", {0.0f, 1.0f, 190.0f}, {30.0f, 4.0f, 1.0f}, true);
    }

    bool RunUntil(GameState state, int maxFrames) {
        for (int i = 0; i < maxFrames && GameController::CurrentState != state; ++i) world.Frames(1);
        return GameController::CurrentState == state;
    }
    std::vector<GameState> States() const {
        std::vector<GameState> states;
        for (const playertest::Posted& p : log->posted)
            if (p.id == GameEvent::TransitionState) states.push_back(p.param.AsState());
        return states;
    }
    // The parts of a shape on show: legs, arms, head, body as "LRabHB", '.' for a hidden one.
    static std::string Shown(const ovorun::Shape& s) {
        const engine::Ref<engine::GameObject> ovorun::Shape::*parts[] = {
            &ovorun::Shape::leftLeg,  &ovorun::Shape::rightLeg, &ovorun::Shape::leftArm,
            &ovorun::Shape::rightArm, &ovorun::Shape::head,     &ovorun::Shape::body};
        std::string out;
        for (int i = 0; i < 6; ++i) out += (s.*parts[i])->activeSelf() ? "LRabHB"[i] : '.';
        return out;
    }

    std::array<std::shared_ptr<engine::Material>, kCharacterKinds> kinds;
};

TEST_F(RunnerScenarioTest, DragsThroughFourGatesGrowTheCreatureThatBreaksOutOfTheEgg) {
    engine::TouchScript script(*engine::Input::Current());
    script
        .Drag(1, {540.0f, 900.0f}, {1440.0f, 900.0f}, 90)      // to the right lane before z 18
        .Drag(210, {1440.0f, 900.0f}, {240.0f, 900.0f}, 120);  // to the left lane from z 42 to z 66
    Clear();
    gc->Play();

    ASSERT_TRUE(RunUntil(GameState::BreakEgg, 1500));
    EXPECT_EQ(log->Count(GameEvent::ClaimItem), 7);
    EXPECT_EQ(log->Count(GameEvent::PassingPort), 4);
    EXPECT_NEAR(player->transform().localPosition().x, 0.0f, 1e-3f);  // centred for the last stretch

    script.Tap(script.frame() + 1, {540.0f, 900.0f});
    ASSERT_TRUE(RunUntil(GameState::Evolve, 300));
    EXPECT_EQ(States(), (std::vector<GameState>{GameState::Play, GameState::BreakEgg, GameState::Evolve}));
    EXPECT_EQ(log->Count(GameEvent::EggBeater), 1);

    // Legs of kind 3, arms of kind 5, the default body (nothing collected), the head of kind 9.
    const ovorun::CharacterShape& shape = *player->_characterShape;
    EXPECT_EQ(Shown(shape.characters[3]), "LR....");
    EXPECT_EQ(Shown(shape.characters[5]), "..ab..");
    EXPECT_EQ(Shown(shape.characters[9]), "....H.");
    EXPECT_EQ(Shown(shape.defaultShape), ".....B");
    for (int k : {2, 6, 7}) EXPECT_EQ(Shown(shape.characters[k]), "......") << "kind " << k;
    std::vector<std::string> parts;
    for (const std::string& call : hud.calls)
        if (call.rfind("Part ", 0) == 0) parts.push_back(call);
    EXPECT_EQ(parts, (std::vector<std::string>{"Part Leg 3", "Part Arm 5", "Part Body -1", "Part Head 9"}));

    EXPECT_EQ(player->_bodyPower, 3);
    for (int power : {player->_legsPower, player->_handPower, player->_headPower}) {
        EXPECT_GE(power, 7);
        EXPECT_LT(power, 12);
    }
    EXPECT_EQ(player->_playerPower,
              player->_legsPower + player->_handPower + player->_bodyPower + player->_headPower);
    EXPECT_EQ(player->_typeCount[3], 1);
    EXPECT_EQ(player->_typeCount[5], 1);
    EXPECT_EQ(player->_typeCount[9], 1);
    // The shell broke in the colour of the head's kind, the last one gathered.
    for (engine::Transform* piece : player->brokenEgg->transform().children())
        EXPECT_EQ(piece->gameObject().GetComponent<engine::MeshRenderer>()->sharedMaterial(), kinds[9]);
    EXPECT_EQ(world.Errors(), 0);
}

}  // namespace
