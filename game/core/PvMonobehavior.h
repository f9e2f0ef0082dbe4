#pragma once
// Base of the game's components: lazily cached access to the own transform and
// to the game and configuration managers, and overridable pool notifications.
// The transform accessor is CachedTransform(): a member named Transform would
// hide the engine's Transform type inside every derived class.

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace engine {
class Transform;
}

namespace ovorun {

class GameManager;
class ConfigManager;

class PvMonobehavior : public engine::Component {
public:
    engine::Transform& CachedTransform();
    // Null once the app is quitting, as Instance().
    GameManager* GM();
    ConfigManager* Cfg();

    // Derived classes call these first when they override them.
    void OnSpawned() override;
    void OnDespawned() override;

protected:
    PvMonobehavior() = default;

private:
    engine::Transform* transform_ = nullptr;  // lives exactly as long as this component
    engine::Ref<GameManager> gm_;
    engine::Ref<ConfigManager> cfg_;
};

}  // namespace ovorun
