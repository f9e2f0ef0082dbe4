#pragma once
// The ad side as the start scene builds it (the ad manager beside its
// mediation adapter, the app-open manager) over a mediation SDK that the test
// drives by hand: it records what it is asked and reports only what the test
// tells it to, so every outcome (a fill, a failure, a reward, a close) happens
// exactly where the test says.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/services/AdMediation.h"
#include "engine/services/Reachability.h"
#include "game/ads/AdEvents.h"
#include "game/ads/AdManager.h"
#include "game/ads/AppOpenAdManager.h"
#include "game/ads/MaxMediationController.h"
#include "game/core/CoreServices.h"
#include "tests/support/TestWorld.h"

namespace adstest {

using engine::AdFormat;

class FakeMediation final : public engine::AdMediation {
public:
    struct Shown {
        AdFormat format;
        std::string placement;
        bool operator==(const Shown&) const = default;
    };

    engine::AdMediationListener* listener = nullptr;
    bool initialized = false;
    bool initializeAsked = false;
    std::vector<AdFormat> loads;
    std::vector<Shown> shows;
    std::map<AdFormat, bool> ready;
    std::string bannerCreated;  // its placement, once created
    int bannerShows = 0;

    void SetListener(engine::AdMediationListener* l) override { listener = l; }
    void SetSdkKey(std::string_view) override {}
    void SetUserId(std::string_view) override {}
    void Initialize() override { initializeAsked = true; }
    bool IsInitialized() const override { return initialized; }
    std::string CountryCode() const override { return "VN"; }
    void Load(AdFormat format, std::string_view) override { loads.push_back(format); }
    bool IsReady(AdFormat format, std::string_view) const override {
        auto it = ready.find(format);
        return it != ready.end() && it->second;
    }
    void Show(AdFormat format, std::string_view, std::string_view placement) override {
        shows.push_back({format, std::string(placement)});
        ready[format] = false;  // a shown ad is used up
    }
    void CreateBanner(std::string_view, std::string_view placement) override { bannerCreated = placement; }
    void ShowBanner(std::string_view) override { ++bannerShows; }
    void HideBanner(std::string_view) override {}
    bool BannerShowing() const override { return bannerShows > 0; }

    // ---- The SDK's reports, when the test says ----
    void FinishInit() {
        initialized = true;
        listener->OnSdkInitialized();
    }
    void Fill(AdFormat format) {
        ready[format] = true;
        listener->OnAdLoaded(format, Info());
    }
    void Fail(AdFormat format, engine::AdErrorCode code = engine::AdErrorCode::NoFill) {
        listener->OnAdLoadFailed(format, "", code);
    }
    void Display(AdFormat format) { listener->OnAdDisplayed(format, Info()); }
    void DisplayFail(AdFormat format) {
        listener->OnAdDisplayFailed(format, Info(), engine::AdErrorCode::FullscreenAdNotReady);
    }
    void Hide(AdFormat format) { listener->OnAdHidden(format, Info()); }
    void Reward(AdFormat format) { listener->OnRewardReceived(format, Info()); }
    int LoadsOf(AdFormat format) const {
        int n = 0;
        for (AdFormat f : loads) n += f == format;
        return n;
    }

private:
    engine::AdInfo Info() const {
        engine::AdInfo info;
        info.networkName = "Fake";
        info.placement = shows.empty() ? "" : shows.back().placement;
        return info;
    }
};

struct AdSwitch : ovorun::RemoteAdsSwitch {
    bool enabled = true;
    bool AdsEnabled() const override { return enabled; }
};

// Hears the analytics events and the back-off the ad side reports.
struct Heard : ovorun::AnalyticsLog, ovorun::AdEvents {
    std::vector<std::string> events;
    std::vector<float> retries;
    void LogEvent(std::string_view name, std::string_view, std::string_view) override { events.emplace_back(name); }
    void AdLoadFailed(AdFormat, engine::AdErrorCode, float retryInSeconds) override { retries.push_back(retryInSeconds); }
};

// Counts what a screen's reward handler received.
class Screen : public engine::Component {
public:
    std::vector<int> rewards;
    void OnRewarded(int value) { rewards.push_back(value); }
    ovorun::RewardCallback Handler() { return engine::Bind<&Screen::OnRewarded>(this); }
};

// One fresh engine with the ad side on it; tables make one per case.
class AdStack {
public:
    AdStack() {
        engine::Engine& e = world.engine();
        e.Provide<engine::AdMediation>(&sdk);
        e.Provide<ovorun::RemoteAdsSwitch>(&adSwitch);
        e.Observe<ovorun::AnalyticsLog>(&heard);
        e.Observe<ovorun::AdEvents>(&heard);
        engine::GameObject& object = engine::GameObject::Create("AdManager");
        ads = &object.AddComponent<ovorun::AdManager>();
        adapter = &object.AddComponent<ovorun::MaxMediationController>();
        ads->MaxMediation = adapter;
        adapter->adsManager = ads;
        appOpen = &engine::GameObject::Create("AppOpenAdManager").AddComponent<ovorun::AppOpenAdManager>();
        screen = &engine::GameObject::Create("Screen").AddComponent<Screen>();
    }
    ~AdStack() {
        engine::Engine& e = world.engine();
        e.StopObserving<ovorun::AnalyticsLog>(&heard);
        e.StopObserving<ovorun::AdEvents>(&heard);
    }
    AdStack(const AdStack&) = delete;
    AdStack& operator=(const AdStack&) = delete;

    // Start-up as in the game: Init, the SDK comes up, the first app-open attempt ends.
    void StartWithAppOpenFilled() {
        ads->Init();
        sdk.FinishInit();
        sdk.Fill(AdFormat::AppOpen);
    }
    void StartWithAppOpenFailed() {
        ads->Init();
        sdk.FinishInit();
        sdk.Fail(AdFormat::AppOpen);
    }
    void Offline() { world.network().Set(engine::NetworkReachability::NotReachable); }

    // Before the world, so they outlive it: the scene's teardown still reaches them.
    FakeMediation sdk;
    AdSwitch adSwitch;
    Heard heard;
    testsupport::TestWorld world;
    ovorun::AdManager* ads = nullptr;
    ovorun::MaxMediationController* adapter = nullptr;
    ovorun::AppOpenAdManager* appOpen = nullptr;
    Screen* screen = nullptr;
};

class AdsTest : public ::testing::Test, public AdStack {};

}  // namespace adstest
