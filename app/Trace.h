#pragma once
// A machine-readable record of a run: one JSON line per game event (id, name,
// payload), state transition, committed save (with a hash of the stored text),
// analytics event, ad request, panel shown or closed, button pressed, and what
// the run recorder tells (layout objects, detours, parts, boss hits, the kick,
// the landing, camera switches), each stamped with the frame number and the
// game time; README.md lists every line type. Lives in the scene that survives loads; install it before the
// first scene loads so nothing is missed. It observes the services it records
// (saves, analytics, the ad side's events, the run's coin reward) beside their
// providers, and acts on none of them.

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <utility>

#include <fmt/core.h>

#include "engine/core/Delegate.h"
#include "engine/services/LocalNotifications.h"
#include "engine/object/Component.h"
#include "game/ads/AdEvents.h"
#include "game/core/CoreServices.h"
#include "game/core/EventDispatcherExtension.h"
#include "game/core/EventParam.h"
#include "game/core/GameEvent.h"
#include "game/core/RunRecorder.h"
#include "game/level/bonus/BonusHud.h"
#include "game/services/RemoteConfigManager.h"
#include "game/ui/PanelTypes.h"

namespace engine {
class Button;
}

namespace ovorun::app {

// FNV-1a, 64 bits: enough to tell two stored documents apart in a trace.
uint64_t HashText(std::string_view text);
// The payload as JSON (null, a number, a state name, [x, y, z], an object path, or a pair).
std::string PayloadJson(const EventParam& param);

class Trace final : public engine::Component,
                    public SaveObserver,
                    public AnalyticsLog,
                    public AdEvents,
                    public BonusHud,
                    public RunRecorder,
                    public RemoteConfigEvents,
                    public engine::LocalNotificationEvents {
public:
    // Writes to `out` (not owned, may be null: then only the counters and the coin record work).
    explicit Trace(std::FILE* out = nullptr) : out_(out) {}

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    void OnSaved(std::string_view storedText) override;
    void LogEvent(std::string_view name, std::string_view parameterName, std::string_view value) override;
    void AdRequested(std::string_view placement, int kind, bool shown) override;
    void RewardRequested(std::string_view placement, RewardAdStatus status) override;
    void BannerRequested(bool shown) override;
    void AdLoadRequested(engine::AdFormat format) override;
    void AdLoaded(engine::AdFormat format, std::string_view networkName) override;
    void AdLoadFailed(engine::AdFormat format, engine::AdErrorCode code, float retryInSeconds) override;
    void AdDisplayed(engine::AdFormat format, std::string_view placement) override;
    void AdDisplayFailed(engine::AdFormat format, std::string_view placement, engine::AdErrorCode code) override;
    void AdHidden(engine::AdFormat format, std::string_view placement) override;
    void AdRewarded(engine::AdFormat format, std::string_view placement, bool paid) override;
    void AdRevenuePaid(engine::AdFormat format, const engine::AdInfo& info) override;
    void SetCoinCollected(int coins) override;

    void Placed(std::string_view pool, std::string_view templ, const engine::Vector3& at, int block) override;
    void Removed(std::string_view pool, std::string_view templ, const engine::Vector3& at) override;
    void DetourSwitched(std::string_view module, bool on) override;
    void PartGrown(std::string_view part, int kind, int power) override;
    void Evolved(int legs, int arms, int body, int head, int total) override;
    void BossHit(int damage, int hp) override;
    void Kicked(float strength, float gaugeShare, const engine::Vector3& impulse) override;
    void Landed(int block, std::string_view label, int value, const engine::Vector3& at) override;
    void CameraSwitched(std::string_view camera, int index) override;

    void OnRemoteConfigFetched(std::string_view result) override;
    void OnRemoteConfigApplied(const RemoteConfigManager& values) override;
    void OnRemoteConfigActivated() override;
    void OnNotificationScheduled(int id, const engine::LocalNotification& n, std::string_view channelId) override;
    void OnNotificationCanceled(int id) override;
    void OnNotificationShown(int id, const engine::LocalNotification& n) override;

    int64_t lines() const { return lines_; }
    // For the summary: the last coin reward the bonus zone set, and the coins picked up, since the reset.
    int coinCollected() const { return coinCollected_; }
    int coinsClaimed() const { return coinsClaimed_; }
    void ResetLevel() {
        coinCollected_ = 0;
        coinsClaimed_ = 0;
    }

private:
    template <GameEvent Id>
    void On(const EventParam& param) {
        Event(Id, param);
    }
    template <int... I>
    void ForEachEvent(std::integer_sequence<int, I...>, bool add) {
        (Listen(static_cast<GameEvent>(I), engine::Bind<&Trace::On<static_cast<GameEvent>(I)>>(this), add), ...);
    }
    void Listen(GameEvent id, const EventCallback& callback, bool add);
    // The panel manager and the interface come up after the trace: it joins them once they exist.
    void WatchInterface();
    void OnPanel(UI_PANEL id, bool visible);
    void OnButton(const engine::Button& button);
    void Event(GameEvent id, const EventParam& param);
    // One line of `type` whose fields (each starting with a comma) `fields` formats.
    template <typename... Args>
    void Line(std::string_view type, fmt::format_string<Args...> fields, Args&&... args);

    std::FILE* out_;
    std::string line_;  // the line being written, reused so that tracing allocates nothing per frame
    int64_t lines_ = 0;
    int coinCollected_ = 0;
    int coinsClaimed_ = 0;
    bool listening_ = false;
    bool watchingPanels_ = false;
    bool watchingButtons_ = false;
};

}  // namespace ovorun::app
