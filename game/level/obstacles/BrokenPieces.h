#pragma once
// The pieces a breakable obstacle leaves behind, built ahead and hidden when the obstacle is built
// or spawned for a level (the level's layout), so that breaking it mid-run only places and shows
// them and allocates nothing. Each wall or crate owns one set, in the level's scene, and shows the
// same set each time it breaks.
// Shown pieces hide again after `lifeSeconds` (scaled time); a negative life keeps them.

#include "engine/math/Math.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/object/Template.h"
#include "engine/time/Routine.h"

namespace engine {
class GameObject;
}

namespace ovorun {

class BrokenPieces : public engine::Component {
public:
    float lifeSeconds = -1.0f;

    // A hidden instance of `recipe` (named as Instantiate names it) carrying its BrokenPieces;
    // null for an empty recipe.
    static engine::Ref<BrokenPieces> Build(const engine::Template& recipe, float lifeSeconds);
    // What an obstacle does when it goes: its hidden pieces go with it, shown ones stay (a tapped
    // crate is freed at once while its pieces lie there).
    static void Release(const engine::Ref<BrokenPieces>& pieces);

    // Places the pieces at the world pose and shows them; shown ones start their life again.
    void Show(const engine::Vector3& position, const engine::Quaternion& rotation);
    bool shown() const;

private:
    engine::Routine HideLater();
};

}  // namespace ovorun
