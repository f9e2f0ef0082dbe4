/*
 * Reloads the active scene in a coroutine that checks the background load once per frame and posts
 * LoadSceneFinished when it reports done. If the load can't be started, the routine ends and the
 * event is not sent.
 */
#include "game/flow/SceneController.h"

#include <memory>

#include "engine/core/Engine.h"
#include "engine/object/Scene.h"
#include "engine/object/SceneManager.h"
#include "game/core/EventDispatcherExtension.h"

namespace ovorun {

void SceneController::ReloadScene() {
    StartCoroutine(ReloadSceneDelay());
}

engine::Routine SceneController::ReloadSceneDelay() {
    engine::SceneManager& scenes = engine::Engine::Current().scenes();
    const std::shared_ptr<engine::AsyncOperation> load =
        scenes.LoadSceneAsync(scenes.GetActiveScene().buildIndex());
    if (!load) co_return;  // not a build scene; the scene manager has said so
    while (!load->isDone()) co_await engine::NextFrame();
    PostEvent(this, GameEvent::LoadSceneFinished);
}

}  // namespace ovorun
