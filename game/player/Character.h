#pragma once
// What the runner and the boss share: hit points, a body, attack values, the
// model and its animator, and the hit-point rule (a character dies on the first
// hit it takes while its hit points are already negative).

#include "engine/anim/Animator.h"
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"

namespace engine {
class Rigidbody;
}

namespace ovorun {

// Animator parameters of every character.
struct CharacterAnim {
    static constexpr const char* Attack = "attack";          // trigger
    static constexpr const char* TakeDamage = "takeDamage";  // trigger
    static constexpr const char* Death = "death";            // bool
};

class Character : public engine::Component {
public:
    int hp = 30;
    engine::Ref<engine::Rigidbody> rigid;
    int attackDamage = 0;
    float maxAttackSpeed = 0.0f;
    engine::Ref<engine::Animator> characterAnimator;
    engine::Ref<engine::GameObject> character;  // the model

    // The base start sets 30 hit points; a subclass with its own start replaces it.
    void Start() override { hp = 30; }

    virtual void CharacterAttack() {}
    virtual void CharacterDie() {}
    virtual void UpdateCharacterHPtoUI() {}
    virtual void TakeDamageFromOther(int damage);
};

}  // namespace ovorun
