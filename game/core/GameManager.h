#pragma once
// The first service to exist and the last to go. It loads the saved document
// when created and owns it for the whole process (Data), arms the come-back
// notification, runs the start-up steps of later subsystems, counts play time
// every frame, closes a play session when the app is paused, loses focus or
// quits, applies the frame-rate setting, and answers app-wide questions: may ads
// be shown, is the network reachable, which version and package this is.

#include <string>
#include <vector>

#include "game/core/GameData.h"
#include "game/core/PvGameSetting.h"
#include "game/core/Singleton.h"

namespace ovorun {

class GameManager : public Singleton<GameManager> {
public:
    static constexpr const char* TypeName() { return "GameManager"; }

    GameData Data;
    PvGameSetting GameSetting;
    bool GameInited = false;

    static constexpr int NumberOfHat = 10;
    static constexpr int NumberOfWing = 10;
    static constexpr int NumberOfPet = 14;

    float rewardTime = 600.0f;
    float wheelTime = 14400.0f;
    bool claimGift = false;
    bool claimWheel = false;
    int secondToRemindComeback = 0;
    std::vector<int> rateLevel{7, 12, 22, 37, 57, 82, 122, 150, 200};

    // True unless the remote configuration exists and switches ads off.
    static bool EnableAds();
    // The device reports some internet reachability.
    static bool NetworkAvailable();
    const std::string& PackageId() const { return GameSetting.PackageName; }
    // "GameVersion.BundleVersion.BuildVersion", e.g. "1.0.1.0".
    std::string GameVersion() const;

    // Reports the play-session counters to analytics.
    void PushTracking();
    // Ends the play session: resets the per-session counters and saves.
    void Logout();
    // Re-arms the come-back notification and saves.
    void SetupOfflinePN();
    // Applies the frame-rate setting (raised through EventGlobalManager.OnUpdateSetting).
    void UpdateGraphicSetting();

    static constexpr const char* kComebackText = "More funny challenges ahead. Play now!";

    // Replaces the singleton's creation step: the instance is found through
    // Instance() on first access instead.
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool focused) override;
    void OnApplicationQuit() override;

private:
    void EndPlaySession();
};

}  // namespace ovorun
