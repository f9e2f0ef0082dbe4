/*
 * Runs the local ad network against a simulated engine and compares the reports its listener
 * receives, as lines of text, with what the settings call for. AdNetworkWorld adds the network to
 * an engine, attaches a Recorder, initialises and waits, so that a test can begin with Load or
 * Ready, go on to Show and end with CloseShown. Time moves only through RunFor or Frames, which
 * makes latencies, countdowns and refreshes exact to check. The AdOverlayTest cases put the
 * network on the interface fixture's engine to see the ad on screen.
 */
#include "engine/services/LocalAdNetwork.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/services/AdOverlay.h"
#include "engine/services/Reachability.h"
#include "engine/ui/Button.h"
#include "tests/engine/ui/UIFixture.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::AdErrorCode;
using engine::AdFormat;
using engine::AdInfo;
using engine::AdNetworkSettings;
using engine::LocalAdNetwork;

std::string Name(AdFormat f) { return std::string(engine::AdFormatKey(f)); }

// Writes down every report with the engine time it arrived at.
class Recorder final : public engine::AdMediationListener {
public:
    // Only a reference is kept, so the engine must outlive the recorder.
    explicit Recorder(engine::Engine& engine) : engine_(engine) {}
    std::vector<std::string> lines;

    void OnSdkInitialized() override { Add("initialized"); }
    void OnAdLoaded(AdFormat f, const AdInfo& i) override {
        // Revenue is written to six decimals, so comparing whole lines also compares the amounts.
        Add(fmt::format("loaded {} {} {} {:.6f}", Name(f), i.adUnitId, i.networkName, i.revenue));
    }
    void OnAdLoadFailed(AdFormat f, std::string_view unit, AdErrorCode c) override {
        Add(fmt::format("failed {} {} {}", Name(f), unit, engine::AdErrorName(c)));
    }
    void OnAdDisplayed(AdFormat f, const AdInfo& i) override { Add(fmt::format("displayed {} {}", Name(f), i.placement)); }
    void OnAdDisplayFailed(AdFormat f, const AdInfo&, AdErrorCode c) override {
        Add(fmt::format("display failed {} {}", Name(f), engine::AdErrorName(c)));
    }
    void OnAdHidden(AdFormat f, const AdInfo&) override { Add(fmt::format("hidden {}", Name(f))); }
    void OnAdRevenuePaid(AdFormat f, const AdInfo& i) override { Add(fmt::format("paid {} {:.6f}", Name(f), i.revenue)); }
    void OnRewardReceived(AdFormat f, const AdInfo&) override { Add(fmt::format("reward {}", Name(f))); }
    void OnAdClicked(AdFormat f, const AdInfo&) override { Add(fmt::format("clicked {}", Name(f))); }

    // The lines that start with `what`.
    std::vector<std::string> Of(std::string_view what) const {
        std::vector<std::string> out;
        // A match at position 0 only: "display" finds both "displayed" and "display failed" lines,
        // while "reward" does not find "hidden rewarded".
        for (const std::string& l : lines)
            if (l.rfind(what, 0) == 0) out.push_back(l);
        return out;
    }
    double lastTime = 0.0;

private:
    void Add(std::string line) {
        // Unscaled time, so the stamp does not depend on the game's time scale.
        lastTime = engine_.clock().unscaledTime;
        lines.push_back(std::move(line));
    }
    engine::Engine& engine_;
};

// A started network on a fresh engine, its reports recorded.
class AdNetworkWorld {
public:
    // On an engine of its own, or on `on` (a test's world with its interface).
    explicit AdNetworkWorld(AdNetworkSettings settings = {}, uint64_t seed = 1, engine::Engine* on = nullptr)
        : own_(on ? nullptr : std::make_unique<testsupport::TestWorld>()),
          engine_(on ? *on : own_->engine()),
          recorder(engine_) {
        // The engine owns the module; `network` is a plain pointer that is valid as long as that
        // engine keeps it.
        network = &static_cast<LocalAdNetwork&>(
            engine_.AddModule(std::make_unique<LocalAdNetwork>(engine_, std::move(settings), seed)));
        network->SetListener(&recorder);
        network->Initialize();
        // One second outlasts the start-up delay. The recorder therefore already holds
        // "initialized" as its first line when a test begins, and line counts have to allow for
        // it.
        engine_.RunFor(1.0f);
    }
    void RunFor(float seconds) { engine_.RunFor(seconds); }
    double now() { return engine_.clock().unscaledTime; }
    // Loads and waits until the ad is there.
    void Ready(AdFormat format, const char* unit = "unit") {
        network->Load(format, unit);
        // Has to be longer than the load latency in the settings used, or the check below fails.
        // That ASSERT leaves only this helper; the calling test carries on.
        RunFor(4.0f);
        ASSERT_TRUE(network->IsReady(format, unit));
    }

private:
    // Members are built in the order they are declared: engine_ may refer into own_, and recorder
    // takes engine_, so these three must keep their order.
    std::unique_ptr<testsupport::TestWorld> own_;
    engine::Engine& engine_;

public:
    Recorder recorder;
    LocalAdNetwork* network = nullptr;
};

// Gives every format the same fill rate and an exact latency, by making minimum and maximum equal.
// An empty failure list leaves the default failures in place.
AdNetworkSettings With(float fill, float latency, std::vector<std::pair<AdErrorCode, float>> failures = {}) {
    AdNetworkSettings s;
    for (auto& f : s.formats) {
        f.fillRate = fill;
        f.loadLatencyMin = f.loadLatencyMax = latency;
        if (!failures.empty()) f.failures = failures;
    }
    return s;
}

TEST(LocalAdNetworkTest, InitialisesAfterAShortDelayAndNotBeforeLoadsAreRefused) {
    testsupport::TestWorld world;
    auto& network = static_cast<LocalAdNetwork&>(
        world.engine().AddModule(std::make_unique<LocalAdNetwork>(world.engine(), AdNetworkSettings{}, 3)));
    Recorder recorder(world.engine());
    network.SetListener(&recorder);
    // Asked for before Initialize, so it is refused with DoNotLoad instead of being held back
    // until the network is up.
    network.Load(AdFormat::Interstitial, "early");
    network.Initialize();
    // A single frame is shorter than the start-up delay.
    world.Frames(1);
    EXPECT_FALSE(network.IsInitialized());
    world.RunFor(1.0f);
    EXPECT_TRUE(network.IsInitialized());
    EXPECT_EQ(recorder.lines, (std::vector<std::string>{"failed interstitial early DoNotLoad", "initialized"}));
}

// A load waits its latency, then fills at the fill rate or fails with one of the weighted codes.
TEST(LocalAdNetworkTest, LoadsFillOrFailAsTheSettingsSay) {
    struct Case {
        float fill;
        float latency;
        std::vector<std::pair<AdErrorCode, float>> failures;
        std::string expected;
    };
    const Case cases[] = {
        {1.0f, 0.5f, {}, "loaded interstitial unit LocalNet"},
        {1.0f, 3.0f, {}, "loaded interstitial unit LocalNet"},
        {0.0f, 1.0f, {{AdErrorCode::NetworkTimeout, 1.0f}}, "failed interstitial unit NetworkTimeout"},
        {0.0f, 1.0f, {{AdErrorCode::NoFill, 5.0f}}, "failed interstitial unit NoFill"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected + fmt::format(" after {} s", c.latency));
        AdNetworkWorld w(With(c.fill, c.latency, c.failures));
        const double asked = w.now();
        w.network->Load(AdFormat::Interstitial, "unit");
        // Stops 0.05 s short of the latency; the 0.1 s run further down then ends 0.05 s past it,
        // so the answer has to fall inside that window.
        w.RunFor(c.latency - 0.05f);
        // The one line is "initialized", left by the set-up.
        EXPECT_TRUE(w.recorder.lines.size() == 1) << "nothing before the latency has passed";
        w.RunFor(0.1f);
        ASSERT_EQ(w.recorder.lines.size(), 2u);
        // Compared as a prefix, because a "loaded" line goes on with the revenue.
        EXPECT_EQ(w.recorder.lines[1].rfind(c.expected, 0), 0u) << w.recorder.lines[1];
        EXPECT_NEAR(w.recorder.lastTime - asked, c.latency, 0.05);
        EXPECT_EQ(w.network->IsReady(AdFormat::Interstitial, "unit"), c.fill > 0.0f);
    }
    // Half the loads fill at a rate of one half, over many tries.
    AdNetworkWorld half(With(0.5f, 0.1f));
    // With 200 tries at one half, 100 fills are expected with a standard deviation of about 7, so
    // a margin of 25 is wide. The default seed also keeps the outcome the same from run to run.
    for (int i = 0; i < 200; ++i) {
        // A new unit each time, since a unit that already holds an ad would not load again.
        half.network->Load(AdFormat::Rewarded, fmt::format("u{}", i));
        half.RunFor(0.15f);
    }
    EXPECT_NEAR(static_cast<double>(half.recorder.Of("loaded").size()), 100.0, 25.0);
    // Without a network no load fills.
    AdNetworkWorld offline(With(1.0f, 0.1f));
    auto reach = std::make_unique<engine::FixedReachability>(engine::NetworkReachability::NotReachable);
    // Goes to the current engine, which has to be the one `offline` has just made; `half` is still
    // alive beside it.
    engine::Engine::Current().ProvideOwned<engine::Reachability>(std::move(reach));
    offline.network->Load(AdFormat::Rewarded, "unit");
    offline.RunFor(0.5f);
    EXPECT_EQ(offline.recorder.lines.back(), "failed rewarded unit NoNetwork");
}

TEST(LocalAdNetworkTest, OneAdPerUnitIsLoadedOrLoadingAtATime) {
    AdNetworkWorld w(With(1.0f, 1.0f));
    w.network->Load(AdFormat::Interstitial, "a");
    w.network->Load(AdFormat::Interstitial, "a");  // already loading
    w.network->Load(AdFormat::Interstitial, "b");  // another unit loads beside it
    // Half a second beyond the latency, so both units hold an ad before "a" is asked for again.
    w.RunFor(1.5f);
    w.network->Load(AdFormat::Interstitial, "a");  // already loaded
    w.RunFor(1.5f);
    EXPECT_EQ(w.recorder.Of("loaded interstitial a").size(), 1u);
    EXPECT_EQ(w.recorder.Of("loaded interstitial b").size(), 1u);
    // Once shown, the unit loads again.
    w.network->Show(AdFormat::Interstitial, "a", "Inter_test");
    // Showing uses the ad up at once, even though it is still on screen; that is what lets the
    // next Load through.
    EXPECT_FALSE(w.network->IsReady(AdFormat::Interstitial, "a"));
    w.network->Load(AdFormat::Interstitial, "a");
    w.RunFor(1.5f);
    EXPECT_EQ(w.recorder.Of("loaded interstitial a").size(), 2u);
}

TEST(LocalAdNetworkTest, ShowingWhatIsNotThereOrOverAnotherAdFails) {
    AdNetworkWorld w;
    w.network->Show(AdFormat::Rewarded, "unit", "Reward_x");
    w.RunFor(0.1f);
    EXPECT_EQ(w.recorder.lines.back(), "display failed rewarded FullscreenAdNotReady");
    EXPECT_FALSE(w.network->Showing());

    w.Ready(AdFormat::Rewarded);
    // Both formats use the same unit name, which works because ads are kept by format and unit
    // together. Both must be ready before the first Show, or the second would fail for a different
    // reason.
    w.Ready(AdFormat::Interstitial);
    w.network->Show(AdFormat::Rewarded, "unit", "Reward_x");
    w.network->Show(AdFormat::Interstitial, "unit", "Inter_y");
    w.RunFor(0.1f);
    EXPECT_EQ(w.recorder.Of("display"), (std::vector<std::string>{"display failed rewarded FullscreenAdNotReady",
                                                                 "displayed rewarded Reward_x",
                                                                 "display failed interstitial FullscreenAdAlreadyShowing"}));
    EXPECT_EQ(w.network->Showing(), AdFormat::Rewarded);
    // The interstitial that could not show is still there for later.
    EXPECT_TRUE(w.network->IsReady(AdFormat::Interstitial, "unit"));
}

// A shown ad pays its impression at once; a rewarded one rewards only when watched to the end,
// and an interstitial can't be closed before its countdown has run.
TEST(LocalAdNetworkTest, RewardsOnlyAnAdWatchedToTheEnd) {
    struct Case {
        AdFormat format;
        float watchFor;
        bool closes;
        std::vector<std::string> after;  // the reports after the impression
    };
    // Watch times lie on either side of each format's limit under the default settings: 5 and 15.2
    // s for rewarded, 2 and 5.2 s for interstitial, 1 and 2.2 s for app open. A rewarded ad can be
    // closed early at the price of its reward; the other two refuse.
    const Case cases[] = {
        {AdFormat::Rewarded, 5.0f, true, {"hidden rewarded"}},
        {AdFormat::Rewarded, 15.2f, true, {"reward rewarded", "hidden rewarded"}},
        {AdFormat::Interstitial, 2.0f, false, {}},
        {AdFormat::Interstitial, 5.2f, true, {"hidden interstitial"}},
        {AdFormat::AppOpen, 1.0f, false, {}},
        {AdFormat::AppOpen, 2.2f, true, {"hidden app_open"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(fmt::format("{} closed after {} s", Name(c.format), c.watchFor));
        AdNetworkWorld w;
        w.Ready(c.format);
        // Marks where the set-up and load reports end, so that only what follows Show is compared.
        const size_t before = w.recorder.lines.size();
        w.network->Show(c.format, "unit", "here");
        w.RunFor(c.watchFor);
        EXPECT_EQ(w.network->CloseShown(), c.closes);
        w.RunFor(0.1f);
        std::vector<std::string> reports(w.recorder.lines.begin() + static_cast<long>(before),
                                         w.recorder.lines.end());
        // Guards the two indexed reads and the begin() + 2 below.
        ASSERT_GE(reports.size(), 2u);
        EXPECT_EQ(reports[0], "displayed " + Name(c.format) + " here");
        EXPECT_EQ(reports[1].rfind("paid " + Name(c.format), 0), 0u);
        EXPECT_EQ(std::vector<std::string>(reports.begin() + 2, reports.end()), c.after);
        // A refused close leaves the ad up, so Showing() still holds a format.
        EXPECT_EQ(w.network->Showing().has_value(), !c.closes);
    }
}

TEST(LocalAdNetworkTest, AShownBannerPaysOnShowAndAtEveryRefresh) {
    AdNetworkSettings settings;
    settings.bannerRefreshSeconds = 30.0f;
    AdNetworkWorld w(settings);
    w.network->CreateBanner("banner", "Banner");
    w.network->ShowBanner("banner");
    w.RunFor(2.0f);
    EXPECT_TRUE(w.network->BannerShowing());
    // Makes 65 s in all. The banner appears within the first 2 s and pays then, 30 s later and 60
    // s later, which gives three; the next would come after 90 s.
    w.RunFor(63.0f);
    EXPECT_EQ(w.recorder.Of("paid banner").size(), 3u);
    w.network->HideBanner("banner");
    // Three refresh intervals long, so a hidden banner that still paid would show up in the count.
    w.RunFor(90.0f);
    EXPECT_FALSE(w.network->BannerShowing());
    EXPECT_EQ(w.recorder.Of("paid banner").size(), 3u);
}

// The same calls at the same moments under one seed give the same ads, to the revenue.
TEST(LocalAdNetworkTest, ASeedReplaysExactly) {
    const auto script = [](uint64_t seed) {
        AdNetworkSettings settings = With(0.5f, 0.0f);
        // The minimum stays 0 while the maximum becomes 3, so the seed decides the latency as well
        // as the fill.
        for (auto& f : settings.formats) f.loadLatencyMax = 3.0f;
        AdNetworkWorld w(settings, seed);
        for (int i = 0; i < 12; ++i) {
            w.network->Load(AdFormat::Interstitial, "i");
            w.network->Load(AdFormat::Rewarded, "r");
            // Shorter than the longest latency, so some shows may come too early and fail; those
            // failures are part of the replay too.
            w.RunFor(2.0f);
            w.network->Show(AdFormat::Interstitial, "i", "p");
            // Long enough for an interstitial's countdown to run out, so CloseShown can end it
            // before the next round.
            w.RunFor(6.0f);
            w.network->CloseShown();
        }
        return w.recorder.lines;
    };
    const std::vector<std::string> first = script(7);
    EXPECT_EQ(first, script(7));
    EXPECT_NE(first, script(8));
}

// On screen: the ad covers the interface under it, and its buttons do what the network says.
class AdOverlayTest : public uitest::UITest {};

TEST_F(AdOverlayTest, TheOverlayTakesThePressesAndItsCloseButtonEndsTheAd) {
    engine::GameObject& canvas = MakeCanvas("Game", 50);
    // Covers the whole 1080 by 1920 screen, so without the overlay a press at the centre would
    // land on it.
    engine::GameObject& gameButton = Box("play", canvas, {0.0f, 0.0f}, {1080.0f, 1920.0f});
    gameButton.AddComponent<engine::Button>();
    // Shares the fixture's engine, so that the overlay appears in the interface that `ui`
    // inspects.
    AdNetworkWorld w({}, 1, &world.engine());
    w.Ready(AdFormat::Rewarded);
    w.network->Show(AdFormat::Rewarded, "unit", "Reward_x");
    world.Frames(2);
    ASSERT_TRUE(ui->FindItem(engine::AdOverlay::kBackdrop));
    EXPECT_TRUE(ui->FindItem(engine::AdOverlay::kRewardTimer));
    // Nothing of the game can be pressed: the middle of the screen is the ad's.
    engine::GameObject* top = ui->ElementAt({540.0f, 960.0f});
    ASSERT_TRUE(top);
    EXPECT_NE(top, &gameButton);

    // Closed early with its button: no reward, and the overlay is gone.
    const engine::UIItem* close = ui->FindItem(engine::AdOverlay::kCloseButton);
    ASSERT_TRUE(close);
    // Aims at the middle of the button. Item rectangles and taps count y from opposite edges, so a
    // centre at y = 100 is tapped at 1820, while x stays as it is.
    Tap({(close->min.x + close->max.x) / 2, 1920.0f - (close->min.y + close->max.y) / 2});
    world.Frames(2);
    EXPECT_FALSE(w.network->Showing());
    EXPECT_FALSE(ui->FindItem(engine::AdOverlay::kBackdrop));
    EXPECT_EQ(w.recorder.lines.back(), "hidden rewarded");
    EXPECT_TRUE(w.recorder.Of("reward").empty());
}

TEST_F(AdOverlayTest, TheInterstitialCountsDownThenOffersItsCloseButton) {
    AdNetworkWorld w({}, 1, &world.engine());
    w.Ready(AdFormat::Interstitial);
    w.network->Show(AdFormat::Interstitial, "unit", "Inter_x");
    w.RunFor(2.1f);
    const engine::UIItem* countdown = nullptr;
    // The countdown is found by its text. The pointer leads into the current draw list, so it is
    // read before the engine runs on.
    for (const engine::UIItem& item : ui->drawList().items)
        if (item.kind == engine::UIItemKind::Text && item.text.rfind("Close in", 0) == 0) countdown = &item;
    ASSERT_TRUE(countdown);
    EXPECT_EQ(countdown->text, "Close in 3");
    EXPECT_FALSE(ui->FindItem(engine::AdOverlay::kCloseButton));
    // Brings the ad to 5.1 s, when the button has replaced the countdown.
    w.RunFor(3.0f);
    EXPECT_TRUE(ui->FindItem(engine::AdOverlay::kCloseButton));
}

TEST_F(AdOverlayTest, WhileTheAppIsAwayTheAdsClockStandsStill) {
    AdNetworkWorld w({}, 1, &world.engine());
    w.Ready(AdFormat::Rewarded);
    w.network->Show(AdFormat::Rewarded, "unit", "Reward_x");
    w.RunFor(2.0f);
    world.engine().SetApplicationPause(true);
    w.RunFor(20.0f);
    world.engine().SetApplicationPause(false);
    w.RunFor(1.0f);
    // 2 s before the pause and 1 s after it. Had the 20 s away counted, the total would be 23 s
    // and the video would be over.
    EXPECT_NEAR(w.network->Watched(), 3.0f, 0.1f);
    EXPECT_TRUE(ui->FindItem(engine::AdOverlay::kRewardTimer)) << "the video has not ended";
}

}  // namespace
