#pragma once
// Reloads the gameplay scene in the background between runs and tells the game
// (LoadSceneFinished) once the fresh scene is active. It lives in the scene
// that survives loads, so its routine outlives the scene it replaces.

#include "engine/time/Routine.h"
#include "game/core/Singleton.h"

namespace ovorun {

class SceneController : public Singleton<SceneController> {
public:
    static constexpr const char* TypeName() { return "SceneController"; }

    // Loads the active scene again by its build index.
    void ReloadScene();

private:
    engine::Routine ReloadSceneDelay();
};

}  // namespace ovorun
