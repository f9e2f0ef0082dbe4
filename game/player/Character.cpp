/*
 * Subtracts damage from hp: 10 less 15 leaves -5, and the next hit calls CharacterDie.
 */
#include "game/player/Character.h"

namespace ovorun {

void Character::TakeDamageFromOther(int damage) {
    if (hp < 0) {
        CharacterDie();
        return;
    }
    hp -= damage;
    UpdateCharacterHPtoUI();
}

}  // namespace ovorun
