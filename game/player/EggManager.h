#pragma once
// The egg island: one egg and one monster per kind, in CharacterType order.
// At load it shows the monsters unlocked in this world; after a won level whose
// gates one kind dominated, it unlocks that kind (saved), lets the camera fly
// over, bursts the egg and wakes the monster, then ends the run (Transition).

#include <vector>

#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/time/Routine.h"
#include "game/core/EventParam.h"
#include "game/core/PvMonobehavior.h"

namespace ovorun {

class EggManager : public PvMonobehavior {
public:
    static constexpr const char* Active = "active";  // the monster's wake-up trigger
    static constexpr float kFocusDelay = 1.0f;       // seconds after the camera arrives
    static constexpr float kShowSeconds = 3.25f;     // the monster on show before the run ends

    // Each egg's children are its shell pieces; its parent is the camera's focus target.
    std::vector<engine::Ref<engine::GameObject>> listEggs;
    // Each has an animator with the trigger "active".
    std::vector<engine::Ref<engine::GameObject>> listCharacters;
    int _eggIndex = 0;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void InitData();
    void SelectEggHandler(const EventParam& payload);
    void BreakEgg(const EventParam& payload);
    engine::Routine RoutineBreakEgg();
    void Break(engine::GameObject* egg);
    void ActiveCharacter(int number);

private:
    engine::GameObject* Egg(int index) const;
    engine::GameObject* Monster(int index) const;

    bool listening_ = false;
};

}  // namespace ovorun
