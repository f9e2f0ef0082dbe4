#pragma once
// Connects the game to its outside services when the app starts: cloud
// messaging's token, the analytics service (after its dependency check) with
// the remote configuration, the user properties and the session timeout, and
// the attribution SDK. A persistent component of the start scene; its start-up
// runs in Start and does not wait for the game manager. Every SDK is reached
// through the engine's service of its interface; a missing one is skipped.

#include <memory>
#include <string>
#include <string_view>

#include "game/core/Singleton.h"

namespace engine {
class Analytics;
}

namespace ovorun {

class GameServices : public Singleton<GameServices> {
public:
    static constexpr const char* TypeName() { return "GameServices"; }

    // The analytics service once its dependency check said it is available; null before and after a failure.
    engine::Analytics* FirebaseApp = nullptr;
    bool firebaseInited = false;
    // The latest cloud-messaging registration token; empty until one arrives.
    std::string FirebaseMesssageToken;

    static constexpr int kSessionTimeoutMinutes = 30;

    // True once the analytics service's dependency check succeeded and its app object exists:
    // AnalyticManager sends events from then on. False without an instance.
    static bool FirebaseInited();

    // One event with one string value to the attribution SDK (not prefixed; the
    // mediation adapter's impression and click events). Skipped without the SDK.
    static void SendAttributionEvent(std::string_view eventName, std::string_view key, std::string_view value);
    // The attribution SDK's device identifier (the mediation SDK's user id); empty without the SDK.
    static std::string AttributionDeviceId();

    GameServices();
    ~GameServices() override;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    class MessagingHook;
    void OnDependencyStatus(int status, std::string_view statusName);
    void InitializeFirebase();
    void StartAttribution();
    void SetUserProperties();

    // Hears cloud messaging while this lives; created in Start.
    std::unique_ptr<MessagingHook> messaging_;
};

}  // namespace ovorun
