#pragma once
// Loads a scene in the background behind the loading overlay and runs the
// action registered for that scene once it is up. The first load waits for
// the first app-open ad: the new scene is activated as soon as that ad has
// been shown, after about 6 seconds of waiting for it, or at once when ads
// are disabled. Used once, by the game manager's start-up: the gameplay scene,
// then the main screen. (Reloads between runs go through SceneController,
// without the overlay.)
// A Singleton: it lives in the scene that survives loads, so its timed
// sequence outlives the scene it replaces.

#include <map>

#include "engine/core/Delegate.h"
#include "engine/object/Ref.h"
#include "engine/time/Routine.h"
#include "game/core/Singleton.h"
#include "game/flow/SceneIndex.h"

namespace ovorun {

class UILoading;

// What the scene loader asks of the app-open ads: has the first one been shown
// in this run? Provided by the ad stack; without a provider no ad was shown.
class AppOpenAdsState {
public:
    virtual ~AppOpenAdsState() = default;
    virtual bool FirstAdShown() const = 0;
};

class LoadingManager : public Singleton<LoadingManager> {
public:
    static constexpr const char* TypeName() { return "LoadingManager"; }

    using SceneAction = engine::Delegate<void()>;

    static constexpr float kStartDelay = 0.1f;          // seconds before the background load starts
    static constexpr float kActivationProgress = 0.9f;  // a held load waits at this progress
    static constexpr float kAppOpenAdWait = 6.0f;       // longest wait for the first app-open ad, seconds
    static constexpr float kNoWait = 999.0f;            // the wait counted as over at once
    static constexpr float kHideDelay = 0.05f;          // seconds between the action and hiding the overlay

    // The overlay; taken from the panel manager on the first load.
    engine::Ref<UILoading> loading;
    // Run after the scene of that index has loaded; entries stay after use.
    std::map<SCENE_INDEX, SceneAction> SceneLoadedSpecialAction;

    // Raises OnStartLoadScene (the panel manager shows the overlay) and starts
    // the load. `action` replaces the scene's stored action when set, or when
    // `overrideNullAction` asks for a missing one to clear it.
    void LoadScene(SCENE_INDEX type, SceneAction action = {}, bool overrideNullAction = false);
    // Adds or replaces the action run after `scene` loads.
    void SetSceneAction(SCENE_INDEX scene, SceneAction action);

    // Loads started and not yet finished (overlay hidden).
    int pendingLoads() const { return pending_; }

private:
    engine::Routine LoadSceneAsync(SCENE_INDEX type);
    // The first load holds the scene for the app-open ad: ads are on, an ad
    // stack is there and its first ad has not shown yet.
    static bool AppOpenAdAwaited();
    void HideOverlay();

    int pending_ = 0;
};

}  // namespace ovorun
