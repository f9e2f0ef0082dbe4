#include "game/flow/LoadingManager.h"

// The load is the engine's background load with activation held: progress
// climbs to 0.9 and waits there until allowSceneActivation is set, and the
// scene is built at the start of a later frame. The wait for the app-open ad
// is counted in frame time only while it matters (ads on, no ad shown yet),
// so the same sequence runs headless, frame by frame, with no wall clock.

#include <memory>

#include "engine/core/Engine.h"
#include "engine/object/SceneManager.h"
#include "engine/time/Time.h"
#include "game/core/EventGlobalManager.h"
#include "game/core/GameManager.h"
#include "game/ui/GUIManager.h"
#include "game/ui/UILoading.h"

namespace ovorun {

void LoadingManager::LoadScene(SCENE_INDEX type, SceneAction action, bool overrideNullAction) {
    // Never creates the panel manager: a load without an interface has no overlay.
    if (!loading && GUIManager::HasInstance()) loading = GUIManager::Instance()->LoadingUI;
    if (action || overrideNullAction) SetSceneAction(type, action);
    ++pending_;
    if (EventGlobalManager* events = EventGlobalManager::Instance()) events->OnStartLoadScene.Dispatch();
    StartCoroutine(LoadSceneAsync(type));
}

void LoadingManager::SetSceneAction(SCENE_INDEX scene, SceneAction action) {
    SceneLoadedSpecialAction[scene] = action;
}

bool LoadingManager::AppOpenAdAwaited() {
    // Without an app-open ad stack no ad can ever show: waiting would only hold
    // the player behind the loading panel for nothing.
    const AppOpenAdsState* ads = engine::Engine::Current().Service<AppOpenAdsState>();
    return ads && !ads->FirstAdShown() && GameManager::EnableAds();
}

void LoadingManager::HideOverlay() {
    if (UILoading* overlay = loading.get()) overlay->Hide();
    if (pending_ > 0) --pending_;
}

engine::Routine LoadingManager::LoadSceneAsync(SCENE_INDEX type) {
    co_await engine::Wait(kStartDelay);

    const std::shared_ptr<engine::AsyncOperation> load =
        engine::Engine::Current().scenes().LoadSceneAsync(static_cast<int>(type));
    if (!load) {
        // Not a build scene (the scene manager has said so); the player must not stay behind the overlay.
        HideOverlay();
        co_return;
    }
    load->allowSceneActivation = false;
    float waited = 0.0f;
    while (!load->isDone()) {
        if (!load->allowSceneActivation) {
            if (!AppOpenAdAwaited())
                waited = kNoWait;
            else
                waited += engine::Time::deltaTime();
            if (load->progress() >= kActivationProgress && waited > kAppOpenAdWait)
                load->allowSceneActivation = true;
        }
        co_await engine::NextFrame();
    }

    // Nothing to collect or unload here: the scene manager freed the old scene with its assets.
    if (EventGlobalManager* events = EventGlobalManager::Instance()) events->OnFinishLoadScene.Dispatch();
    if (auto it = SceneLoadedSpecialAction.find(type); it != SceneLoadedSpecialAction.end()) {
        const SceneAction action = it->second;  // a copy: the action may set another
        if (action && action.TargetAlive()) action();
    }

    co_await engine::Wait(kHideDelay);
    HideOverlay();
}

}  // namespace ovorun
