#include "game/core/PvMonobehavior.h"

#include "engine/object/Transform.h"
#include "game/core/ConfigManager.h"
#include "game/core/GameManager.h"

namespace ovorun {

engine::Transform& PvMonobehavior::CachedTransform() {
    if (!transform_) transform_ = &transform();
    return *transform_;
}

GameManager* PvMonobehavior::GM() {
    // A Ref rather than a pointer: the manager of an earlier engine may be gone.
    if (!gm_) gm_ = GameManager::Instance();
    return gm_.get();
}

ConfigManager* PvMonobehavior::Cfg() {
    if (!cfg_) cfg_ = ConfigManager::Instance();
    return cfg_.get();
}

void PvMonobehavior::OnSpawned() {}
void PvMonobehavior::OnDespawned() {}

}  // namespace ovorun
