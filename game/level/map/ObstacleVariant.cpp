/*
 * Awake records the children and their local positions in two parallel lists, and OnEnable replays
 * them by shared index. Only the active flag and position are restored; rotation and scale are
 * left alone.
 */
#include "game/level/map/ObstacleVariant.h"

#include "engine/object/Transform.h"

namespace ovorun {

void ObstacleVariant::Awake() {
    childObs.clear();
    initialPositions.clear();
    for (engine::Transform* child : transform().children()) {
        childObs.emplace_back(child->gameObject());
        initialPositions.push_back(child->localPosition());
    }
}

void ObstacleVariant::OnEnable() {
    for (size_t i = 0; i < childObs.size() && i < initialPositions.size(); ++i) {
        engine::GameObject* child = childObs[i].get();
        if (!child) continue;  // a part destroyed for good stays gone
        child->SetActive(true);
        child->transform().SetLocalPosition(initialPositions[i]);
    }
}

}  // namespace ovorun
