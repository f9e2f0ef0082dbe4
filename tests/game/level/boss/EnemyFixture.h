#pragma once
// The boss beside a real runner: both boss models (each an animator, a body part
// to kick two levels down, one more limb, attack effects), a recorder standing in
// for the play screen, and helpers to tap, beat the boss and reach the flight.

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "engine/services/Haptics.h"
#include "game/level/boss/BossHud.h"
#include "game/level/boss/EnemyController.h"
#include "game/level/boss/EnemyFX.h"
#include "game/player/CharacterShape.h"
#include "game/player/Shape.h"
#include "tests/game/player/PlayerFixture.h"

namespace bosstest {

struct BossHudRecorder : ovorun::BossHud {
    std::vector<std::string> calls;  // "Hp 3", "Gauge on", "Prompt on", ... (gauge values are not kept)
    float gauge = 0.0f;

    void UpdateEnemyHp(int hp) override { calls.push_back("Hp " + std::to_string(hp)); }
    void ShowLastShotGauge(bool visible) override { calls.push_back(visible ? "Gauge on" : "Gauge off"); }
    void SetLastShotGauge(float value) override { gauge = value; }
    void ShowLastTouchPrompt(bool visible) override { calls.push_back(visible ? "Prompt on" : "Prompt off"); }
};

struct BossSetup {
    int level = 1;
    float playerPower = 50.0f;  // the boss's scene values, read at start
    int recommendPower = 40;
    int hp = 10;
    int attackDamage = 0;
};

class EnemyTest : public playertest::PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        world.engine().Provide<ovorun::BossHud>(&bossHud);
    }
    // A wired boss logs no errors.
    void TearDown() override { EXPECT_EQ(world.Errors(), 0); }

    // Creates the boss for `setup.level` and lets its Start run.
    ovorun::EnemyController& MakeBoss(const BossSetup& setup) {
        gm->Data.User.Level = setup.level;
        engine::GameObject& go = engine::GameObject::Create("Boss");
        boss = &go.AddComponent<ovorun::EnemyController>();
        boss->hp = setup.hp;
        boss->attackDamage = setup.attackDamage;
        boss->_playerPower = setup.playerPower;
        boss->_recommendPlayerPower = setup.recommendPower;
        boss->normalMe = &MakeModel("Normal", go.transform(), boss->meFx);
        boss->rainbowBlue = &MakeModel("Rainbow", go.transform(), boss->rainbowFx);
        world.Frames(1);
        Clear();
        bossHud.calls.clear();
        return *boss;
    }

    void Tap() {
        engine::Input::Current()->PointerDown(1, {100.0f, 100.0f});
        world.Frames(1);
        engine::Input::Current()->PointerUp(1, {100.0f, 100.0f});
        world.Frames(1);
    }

    // Two hits of the boss's full hp: the first leaves it negative, the second starts the last kick.
    void Beat() {
        Post(ovorun::GameEvent::PlayerAttack, boss->hp + 1);
        Post(ovorun::GameEvent::PlayerAttack, 1);
    }

    int Medium() {
        auto* haptics = static_cast<engine::RecordingHaptics*>(world.engine().Service<engine::Haptics>());
        int n = 0;
        for (engine::HapticKind kind : haptics->played()) n += kind == engine::HapticKind::MediumImpact;
        return n;
    }

    engine::Rigidbody& Kicked() { return *boss->_characterRigid; }

    static constexpr int kShapeKinds = 4;

    BossHudRecorder bossHud;
    ovorun::EnemyController* boss = nullptr;

private:
    static engine::AnimatorController BossAnimator() {
        engine::AnimatorController c;
        c.name = "Boss";
        c.parameters = {
            engine::AnimatorParameter::Trigger(ovorun::CharacterAnim::Attack),
            engine::AnimatorParameter::Trigger(ovorun::CharacterAnim::TakeDamage),
            engine::AnimatorParameter::Trigger(ovorun::EnemyAnim::TakeHit),
        };
        c.states = {engine::AnimatorState{.name = "Idle"}};
        return c;
    }

    engine::GameObject& MakeModel(const std::string& name, engine::Transform& parent,
                                  engine::Ref<ovorun::EnemyFX>& fx) {
        engine::GameObject& model = engine::GameObject::Create(name, &parent);
        model.AddComponent<engine::Animator>(BossAnimator());
        engine::GameObject& hips = engine::GameObject::Create(name + "Hips", &model.transform());
        engine::GameObject& spine = engine::GameObject::Create(name + "Spine", &hips.transform());
        spine.AddComponent<engine::Rigidbody>();
        engine::GameObject& arm = engine::GameObject::Create(name + "Arm", &spine.transform());
        arm.AddComponent<engine::Rigidbody>();

        engine::GameObject& effects = engine::GameObject::Create(name + "FX", &parent);
        ovorun::EnemyFX& enemyFx = effects.AddComponent<ovorun::EnemyFX>();
        enemyFx.headFx = &engine::GameObject::Create("Head", &effects.transform());
        enemyFx.leftFx = &engine::GameObject::Create("Left", &effects.transform());
        enemyFx.rightFx = &engine::GameObject::Create("Right", &effects.transform());
        enemyFx.headFx->SetActive(false);
        enemyFx.leftFx->SetActive(false);
        fx = &enemyFx;

        // The body-shape randomiser: kShapeKinds kinds of hidden parts under the model.
        ovorun::CharacterShape& shape = model.AddComponent<ovorun::CharacterShape>();
        engine::Transform& parts = engine::GameObject::Create(name + "Parts", &model.transform()).transform();
        for (int kind = 0; kind < kShapeKinds; ++kind) {
            ovorun::Shape s;
            for (engine::Ref<engine::GameObject>* part :
                 {&s.leftLeg, &s.rightLeg, &s.leftArm, &s.rightArm, &s.head, &s.body}) {
                engine::GameObject& go = engine::GameObject::Create("Part", &parts);
                go.SetActive(false);
                *part = &go;
            }
            shape.characters.push_back(s);
        }
        return model;
    }
};

}  // namespace bosstest
