#pragma once
// Which of the two boss models fights this level: the rainbow one every third level.

namespace ovorun {

enum class EnemyMod { Normal = 0, Rainbow = 1 };

}  // namespace ovorun
