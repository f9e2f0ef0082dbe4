/*
 * Turns ad callbacks and one game-state change into lines of the engine's event log. Awake
 * subscribes to both sources and OnDestroy undoes that. In between, the ad callbacks pack their
 * arguments into a fixed-size field array and hand it to Ad, which does nothing when there is no
 * log. Level starts take a separate path through OnStateChanged, because the level number has to
 * come from the game manager.
 */
#include "game/analytics/LocalDiagnostics.h"

#include <array>

#include "engine/core/Delegate.h"
#include "engine/core/Engine.h"
#include "engine/object/FindObjects.h"
#include "engine/object/GameObject.h"
#include "engine/services/EventLog.h"
#include "game/ads/IAdsManager.h"
#include "game/core/EventDispatcherExtension.h"
#include "game/core/GameManager.h"
#include "game/core/GameState.h"

namespace ovorun {

namespace {

using Field = engine::EventLog::Field;

engine::EventLog* Log() {
    return engine::Engine::Current().Service<engine::EventLog>();
}

// The array size is deduced from the caller, so lines with one to four fields share this path. The
// log is looked up on every call instead of being kept, so no pointer to it can outlive the
// service.
template <size_t N>
void Ad(std::string_view what, const std::array<Field, N>& fields) {
    if (engine::EventLog* log = Log()) log->Append(LocalDiagnostics::kAdKind, what, fields);
}

std::string_view YesNo(bool b) {
    return b ? "yes" : "no";
}

}  // namespace

void LocalDiagnostics::Awake() {
    // The object must survive scene loads, or the subscriptions made below would end with the
    // first scene.
    engine::DontDestroyOnLoad(gameObject());
    engine::Engine::Current().Observe<AdEvents>(this);
    RegisterListener(this, GameEvent::TransitionState, engine::Bind<&LocalDiagnostics::OnStateChanged>(this));
    listening_ = true;
}

void LocalDiagnostics::OnDestroy() {
    engine::Engine::Current().StopObserving<AdEvents>(this);
    // The flag is set at the end of Awake, so a component destroyed before that does not remove a
    // listener it never registered.
    if (listening_)
        RemoveListener(this, GameEvent::TransitionState,
                       engine::Bind<&LocalDiagnostics::OnStateChanged>(this));
    listening_ = false;
}

void LocalDiagnostics::OnApplicationPause(bool paused) {
    // A phone may end a backgrounded app without another word: write what is buffered now.
    if (paused)
        if (engine::EventLog* log = Log()) log->Flush();
}

void LocalDiagnostics::OnStateChanged(const EventParam& param) {
    // The order of the tests matters: AsState is read only once the parameter is known to hold a
    // state. Every entry into PrePlay writes a line, so replaying a level counts as another start.
    if (!param.IsState() || param.AsState() != GameState::PrePlay) return;
    engine::EventLog* log = Log();
    // Falls back to a search for the object when no instance is registered. If that finds nothing
    // either, the line is dropped instead of being written without a level.
    const GameManager* gm =
        GameManager::HasInstance() ? GameManager::Instance() : engine::FindObjectOfType<GameManager>();
    if (!log || !gm) return;
    const std::array<Field, 1> fields{{{"level", static_cast<double>(gm->Data.User.Level)}}};
    log->Append(kLevelKind, "start", fields);
}

void LocalDiagnostics::AdRequested(std::string_view placement, int kind, bool shown) {
    // A rewarded request's own interstitial step: the rewarded request is recorded already.
    if (kind == AdKind::RewardedVideo) return;
    // Requests that showed nothing are written too, with "shown" set to "no", so shown and refused
    // requests can be compared.
    Ad("request", std::array<Field, 4>{{{"format", "interstitial"},
                                        {"placement", placement},
                                        {"kind", static_cast<double>(kind)},
                                        {"shown", YesNo(shown)}}});
}

void LocalDiagnostics::RewardRequested(std::string_view placement, RewardAdStatus status) {
    // Two statuses count as shown, because a reward can be served by a rewarded video or by an
    // interstitial. The format below stays the rewarded one in both cases; the status field tells
    // them apart.
    const bool shown =
        status == RewardAdStatus::ShowVideoReward || status == RewardAdStatus::ShowInterstitialReward;
    Ad("request", std::array<Field, 4>{{{"format", AdFormatName(engine::AdFormat::Rewarded)},
                                        {"placement", placement},
                                        {"status", ToString(status)},
                                        {"shown", YesNo(shown)}}});
}

void LocalDiagnostics::BannerRequested(bool shown) {
    // The callback brings no placement, so a fixed one is written to give banner requests the same
    // field as the other request lines.
    Ad("request", std::array<Field, 3>{{{"format", AdFormatName(engine::AdFormat::Banner)},
                                        {"placement", "Banner"},
                                        {"shown", YesNo(shown)}}});
}

void LocalDiagnostics::AdLoadRequested(engine::AdFormat format) {
    Ad("load", std::array<Field, 1>{{{"format", AdFormatName(format)}}});
}

void LocalDiagnostics::AdLoaded(engine::AdFormat format, std::string_view networkName) {
    Ad("fill", std::array<Field, 2>{{{"format", AdFormatName(format)}, {"network", networkName}}});
}

void LocalDiagnostics::AdLoadFailed(engine::AdFormat format, engine::AdErrorCode code, float retryInSeconds) {
    Ad("load_failed", std::array<Field, 3>{{{"format", AdFormatName(format)},
                                            {"code", engine::AdErrorName(code)},
                                            {"retry_s", static_cast<double>(retryInSeconds)}}});
}

void LocalDiagnostics::AdDisplayed(engine::AdFormat format, std::string_view placement) {
    Ad("displayed", std::array<Field, 2>{{{"format", AdFormatName(format)}, {"placement", placement}}});
}

void LocalDiagnostics::AdDisplayFailed(engine::AdFormat format, std::string_view placement,
                                       engine::AdErrorCode code) {
    Ad("display_failed", std::array<Field, 3>{{{"format", AdFormatName(format)},
                                               {"placement", placement},
                                               {"code", engine::AdErrorName(code)}}});
}

void LocalDiagnostics::AdHidden(engine::AdFormat format, std::string_view placement) {
    Ad("hidden", std::array<Field, 2>{{{"format", AdFormatName(format)}, {"placement", placement}}});
}

void LocalDiagnostics::AdRewarded(engine::AdFormat format, std::string_view placement, bool paid) {
    Ad("rewarded", std::array<Field, 3>{
                       {{"format", AdFormatName(format)}, {"placement", placement}, {"paid", YesNo(paid)}}});
}

}  // namespace ovorun
