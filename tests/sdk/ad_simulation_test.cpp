/*
 * Tests the simulated ad service from its settings up to the two networks built on it, AdMob and
 * MAX. An AdSimulation decides by policy whether a unit fills, queues answers against a clock that
 * moves only through Tick, and keeps the screen state of banners and the full-screen ad. The
 * networks turn those answers into their own callbacks, which run on a service thread, so what the
 * callbacks write is guarded by a mutex or atomic. The usual order in a test is request, advance
 * the clock, then check the events or the screen.
 */
#include "sdk/ad_simulation/ad_simulation.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "engine/log.h"
#include "sdk/admob/simulated_admob.h"
#include "sdk/max/simulated_max.h"

namespace {

namespace sim = sdk::ad_simulation;
using sim::AdFormat;
using sim::FillPolicy;
using sim::SimulationSettings;

// Asks for a unit count times and keeps the answers in order. Each call uses up one draw of that
// unit, so a second call on the same simulation carries on where the first stopped.
std::vector<bool> Draws(sim::AdSimulation& simulation, const std::string& unit, int count) {
    std::vector<bool> out;
    for (int i = 0; i < count; ++i) out.push_back(simulation.Fills(unit));
    return out;
}

TEST(AdSimulationSettingsTest, TheFileSetsWhatItNamesAndRefusesWhatItDoesNotKnow) {
    SimulationSettings settings;
    std::string error;
    ASSERT_TRUE(sim::ReadSettings(R"({"latencySeconds": 0.25, "fill": {"failFirst": 2},
        "units": {"a": "never", "b": {"random": 0.3, "seed": 9}},
        "countdownSeconds": {"rewarded": 30}, "autoCloseSeconds": 1, "deviceScale": 2})",
                                  settings, error))
        << error;
    EXPECT_EQ(settings.latencySeconds, 0.25);
    // A unit without an entry of its own falls back to the general fill policy, while \"a\" and
    // \"b\" below use theirs.
    EXPECT_EQ(settings.PolicyFor("other").kind, FillPolicy::Kind::FailFirst);
    EXPECT_EQ(settings.PolicyFor("a").kind, FillPolicy::Kind::Never);
    EXPECT_EQ(settings.PolicyFor("b").seed, 9u);
    EXPECT_EQ(settings.Countdown(AdFormat::Rewarded), 30);
    EXPECT_EQ(settings.Countdown(AdFormat::Interstitial), 5) << "the others stay";
    EXPECT_EQ(settings.autoCloseSeconds, 1.0);

    const std::tuple<const char*, const char*> bad[] = {
        {"[1", "not valid JSON"},
        {"[]", "member '(root)': expected an object"},
        {R"({"fil": "always"})", "unknown member 'fil'"},
        {R"({"fill": "sometimes"})", "member 'fill': expected"},
        {R"({"fill": {"failFirst": -1}})", "member 'fill.failFirst'"},
        {R"({"units": {"x": {"random": 2}}})", "member 'units.x.random'"},
        {R"({"latencySeconds": -1})", "member 'latencySeconds': expected a number from 0"},
        {R"({"countdownSeconds": {"popup": 1}})", "member 'countdownSeconds.popup'"},
        {R"({"mediatedNetworks": []})", "member 'mediatedNetworks'"}};
    for (const auto& [text, message] : bad) {
        // Fresh settings for each bad text, so the default latency of 1 s shows that a refused
        // file changed nothing. The error must also name the full path of the offending member,
        // such as 'units.x.random'.
        SimulationSettings untouched;
        EXPECT_FALSE(sim::ReadSettings(text, untouched, error)) << text;
        EXPECT_NE(error.find(message), std::string::npos) << text << " gave: " << error;
        EXPECT_EQ(untouched.latencySeconds, 1.0) << "nothing taken from " << text;
    }
}

TEST(AdSimulationSettingsTest, TheAdsFlagReplacesEveryPolicy) {
    const std::tuple<const char*, FillPolicy::Kind> flags[] = {{"fill", FillPolicy::Kind::Always},
                                                               {"nofill", FillPolicy::Kind::Never},
                                                               {"flaky", FillPolicy::Kind::Random}};
    for (const auto& [flag, kind] : flags) {
        SimulationSettings settings;
        // Without this entry the test would pass even if the flag changed just the general policy;
        // the flag has to override a unit's own policy too.
        settings.units["a"] = {.kind = FillPolicy::Kind::Never};
        ASSERT_TRUE(sim::ApplyAdsFlag(flag, 7, settings));
        EXPECT_EQ(settings.PolicyFor("a").kind, kind) << flag;
    }
    SimulationSettings settings;
    EXPECT_FALSE(sim::ApplyAdsFlag("sometimes", 7, settings));
}

TEST(AdSimulationTest, EachUnitFillsByItsPolicyAndASeedRepeatsItsAnswers) {
    SimulationSettings settings;
    settings.fill = {.kind = FillPolicy::Kind::FailFirst, .failFirst = 2};
    settings.units["never"] = {.kind = FillPolicy::Kind::Never};
    // An empty policy is the default one, and it fills every time.
    settings.units["always"] = {};
    settings.units["random"] = {.kind = FillPolicy::Kind::Random, .fillRate = 0.5, .seed = 7};
    // Two simulations from the same settings, so that their draws can be compared. Each keeps its
    // own count and random state per unit.
    sim::AdSimulation a(settings), b(settings);
    // FailFirst counts requests per unit: with failFirst = 2 the first two draws fail and the
    // later ones fill.
    EXPECT_EQ(Draws(a, "other", 4), (std::vector<bool>{false, false, true, true}));
    EXPECT_EQ(Draws(a, "never", 3), (std::vector<bool>(3, false)));
    EXPECT_EQ(Draws(a, "always", 3), (std::vector<bool>(3, true)));

    // The same seed answers the same, whatever other units asked in between.
    const std::vector<bool> first = Draws(a, "random", 200);
    // These draws would shift the random answers that follow if all units drew from one sequence.
    // The check after it shows that each unit has its own.
    Draws(b, "other", 17);
    EXPECT_EQ(Draws(b, "random", 200), first);
    const int fills = static_cast<int>(std::count(first.begin(), first.end(), true));
    // A rate of 0.5 over 200 draws centres on 100, and 71 to 129 is accepted. The seed is fixed,
    // so the result is the same in each run and the range cannot fail by chance.
    EXPECT_GT(fills, 70);
    EXPECT_LT(fills, 130);
    // Changes the settings after a and b were built, so only c sees seed 8. A different seed must
    // give a different run of answers.
    settings.units["random"].seed = 8;
    sim::AdSimulation c(settings);
    EXPECT_NE(Draws(c, "random", 200), first);
}

TEST(AdSimulationTest, AnswersWaitForTheClockAndComeInTheOrderTheyFallDue) {
    SimulationSettings settings;
    settings.latencySeconds = 1;
    sim::AdSimulation simulation(settings);
    auto thread = std::make_shared<sdk::ServiceThread>("the test network");
    std::mutex mutex;
    std::vector<int> order;
    auto note = [&](int n) {
        // n is copied because it is a parameter that is gone once note returns, long before the
        // answer runs. The mutex and the list outlive the calls and are taken by reference.
        return [&, n] {
            std::lock_guard lock(mutex);
            order.push_back(n);
        };
    };
    // Queued in the order 1, 2, 3 but due at 1 s (the latency), 0.5 s and 0 s, so the right order
    // of delivery is 3, 2, 1.
    simulation.Answer(thread, note(1));
    simulation.After(0.5, thread, note(2));
    simulation.After(0, thread, note(3));
    simulation.Tick(0.4);  // only what was due at once
    {
        // The lock has its own block because the next Tick waits for callbacks that take the same
        // mutex. Holding it across that call would deadlock.
        std::lock_guard lock(mutex);
        EXPECT_EQ(order, (std::vector<int>{3}));
    }
    simulation.Tick(2);  // Tick waits for the answers it hands out
    std::lock_guard lock(mutex);
    EXPECT_EQ(order, (std::vector<int>{3, 2, 1}));
    EXPECT_EQ(simulation.Waiting(), 0u);
}

// --- the simulated AdMob -----------------------------------------------------------------------

class SimulatedAdmobTest : public ::testing::Test {
  protected:
    // The settings are filled in before the simulation is built from them, and the network is
    // built on the simulation, so this order matters.
    SimulatedAdmobTest() {
        settings.latencySeconds = 1;
        settings.deviceScale = 2;
        simulation = std::make_shared<sim::AdSimulation>(settings);
        network = std::make_unique<sdk::admob::SimulatedAdmob>(simulation);
    }
    // Tick takes the absolute time, not a step, so the fixture keeps the running total. Advance(0)
    // is useful too: it hands out what is already due without moving the clock.
    void Advance(double seconds) {
        now += seconds;
        simulation->Tick(now);
    }
    // Moves the clock by the 1 s latency, so the ad's age counts from the moment this returns. The
    // callback may write to the local by reference because Tick waits for it. The result is null
    // if the unit did not fill.
    std::shared_ptr<sdk::admob::InterstitialAd> LoadInterstitial() {
        std::shared_ptr<sdk::admob::InterstitialAd> loaded;
        network->LoadInterstitial("inter", {}, [&](auto ad, auto) { loaded = std::move(ad); });
        Advance(1);
        return loaded;
    }

    SimulationSettings settings;
    std::shared_ptr<sim::AdSimulation> simulation;
    std::unique_ptr<sdk::admob::SimulatedAdmob> network;
    double now = 0;
};

TEST_F(SimulatedAdmobTest, BannersSitWhereAndAsLargeAsTheirSizeAndPositionSay) {
    using sdk::admob::AdPosition;
    using sdk::admob::AdSize;
    // At scale 2 these pixels are 640 x 360 dp, the figures from which the sizes below follow.
    simulation->Screen().SetScreenSize(1280, 720);
    const int adaptive = network->AnchoredAdaptiveBannerSize(AdSize::kFullWidth).height;
    EXPECT_EQ(adaptive, 54) << "15 % of 360 dp";
    struct Case {
        AdSize size;
        AdPosition position;
        engine::Rect rect;
    };
    // Rectangles are in pixels from the bottom left. A 320 x 50 dp banner is 640 x 100 pixels,
    // centred at x = (1280 - 640) / 2 = 320. A medium rectangle of 600 x 500 pixels in the centre
    // starts at x = (1280 - 600) / 2 = 340 and y = (720 - 500) / 2 = 110. The last case asks for
    // 2000 pixels and is cut to 1280.
    const Case cases[] = {
        {{AdSize::kFullWidth, 54}, AdPosition::Top, {0, 612, 1280, 108}},
        {{320, 50}, AdPosition::Bottom, {320, 0, 640, 100}},
        {{320, 50}, AdPosition::TopRight, {640, 620, 640, 100}},
        {AdSize::MediumRectangle(), AdPosition::BottomLeft, {0, 0, 600, 500}},
        {AdSize::MediumRectangle(), AdPosition::Center, {340, 110, 600, 500}},
        {{1000, 50}, AdPosition::Top, {0, 620, 1280, 100}},  // never wider than the screen
    };
    for (const Case& c : cases) {
        auto view = network->CreateBannerView("unit", c.size, c.position);
        view->LoadAd({});
        Advance(1);
        const std::vector<sim::ShownBanner> shown = simulation->Screen().Banners();
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_TRUE(shown[0].Visible()) << "AdMob shows what has loaded";
        EXPECT_EQ(shown[0].rect, c.rect)
            << c.size.width << "x" << c.size.height << " at " << static_cast<int>(c.position);
        // Takes the banner off the screen before the next case, which expects to find exactly one.
        view->Destroy();
    }
    EXPECT_TRUE(simulation->Screen().Banners().empty());
}

// A rectangle the game hid before its load stays hidden once it has loaded: it is drawn
// only when shown, never for a frame between its load and the game's answer to it.
TEST_F(SimulatedAdmobTest, AHiddenViewStaysHiddenWhenItLoads) {
    auto view = network->CreateBannerView("rect", sdk::admob::AdSize::MediumRectangle(),
                                          sdk::admob::AdPosition::Center);
    view->Hide();
    view->LoadAd({});
    Advance(1);
    // The screen lists hidden banners as well. Loaded and visible are separate states, and the
    // list's size says nothing about what the player sees.
    ASSERT_EQ(simulation->Screen().Banners().size(), 1u);
    EXPECT_TRUE(simulation->Screen().Banners()[0].loaded);
    EXPECT_FALSE(simulation->Screen().Banners()[0].Visible());
    view->Show();
    EXPECT_TRUE(simulation->Screen().Banners()[0].Visible());
    view->Destroy();
}

// Offline nothing is served, and an empty unit id never fills: each fails with its own error
// and no impression (so no revenue) is reported.
TEST(SimulatedNetworksTest, OfflineOrWithoutAUnitIdOrAKeyNothingIsServed) {
    struct Case {
        bool offline;
        std::string unit;
        bool maxKeyed;
        int admobCode, maxCode;
    };
    // Each row breaks one condition and leaves the others in order, so the error code can have one
    // cause alone. An admobCode of 0 means that AdMob fills. A unit id of blanks counts as empty.
    const Case cases[] = {
        {true, "unit", true, 2, -1009},
        {false, "", true, 1, -5601},
        {false, "  ", true, 1, -5601},
        {false, "unit", false, 0, -5602},  // AdMob needs no key: it fills
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "offline " << c.offline << ", unit '" << c.unit
                                        << "', MAX key " << c.maxKeyed);
        SimulationSettings settings;
        settings.offline = c.offline;
        settings.latencySeconds = 1;
        auto simulation = std::make_shared<sim::AdSimulation>(settings);
        auto admob = std::make_unique<sdk::admob::SimulatedAdmob>(simulation);
        auto max = std::make_unique<sdk::max::SimulatedMax>(simulation);
        if (c.maxKeyed) max->SetSdkKey("key");
        std::mutex mutex;
        std::vector<int> admobErrors, maxErrors;
        int paid = 0;
        auto view = admob->CreateBannerView(c.unit, {320, 50}, sdk::admob::AdPosition::Bottom);
        view->onAdLoadFailed.Add([&](const sdk::admob::AdError& e) {
            std::lock_guard lock(mutex);
            admobErrors.push_back(e.code);
        });
        view->onAdPaid.Add([&](const sdk::admob::AdValue&) {
            std::lock_guard lock(mutex);
            ++paid;
        });
        view->LoadAd({});
        // One generic callback serves both the interstitial and the app-open load, whose ad types
        // differ. It records 0 for a filled ad, and reads the error only when there is no ad.
        const auto loaded = [&](auto ad, std::optional<sdk::admob::AdError> e) {
            std::lock_guard lock(mutex);
            admobErrors.push_back(ad ? 0 : e->code);
        };
        admob->LoadInterstitial(c.unit, {}, loaded);
        admob->LoadAppOpenAd(c.unit, {}, loaded);
        // MAX reports through events shared by all units of a format, so the handlers are added
        // before the loads below are requested.
        for (sdk::max::AdEvents* events : {&max->interstitialEvents, &max->bannerEvents})
            events->onAdLoadFailed.Add([&](const std::string&, const sdk::max::ErrorInfo& e) {
                std::lock_guard lock(mutex);
                maxErrors.push_back(e.code);
            });
        max->bannerEvents.onAdRevenuePaid.Add([&](const std::string&, const sdk::max::AdInfo&) {
            std::lock_guard lock(mutex);
            ++paid;
        });
        max->LoadInterstitial(c.unit);
        max->CreateBanner(c.unit, sdk::max::BannerPosition::BottomCenter);
        max->StartBannerAutoRefresh(c.unit);
        // The answers fall due at 1 s. The later tick hands out anything they queued in turn, so
        // nothing is still on its way when the lists are compared.
        simulation->Tick(1);
        simulation->Tick(1.5);
        std::lock_guard lock(mutex);
        const int admobCode = c.admobCode;
        if (admobCode)
            EXPECT_EQ(admobErrors, (std::vector<int>{admobCode, admobCode, admobCode}));
        else
            EXPECT_EQ(admobErrors, (std::vector<int>{0, 0}));  // the banner has no answer call
        // One failure from the interstitial and one from the banner. MAX fails in the last row as
        // well, because it has no key there.
        EXPECT_EQ(maxErrors, (std::vector<int>{c.maxCode, c.maxCode}));
        // The single paid impression is AdMob's banner, which shows as soon as it loads. The
        // interstitial and app-open ads are loaded but never shown, so they earn nothing.
        EXPECT_EQ(paid, admobCode ? 0 : 1);
        EXPECT_FALSE(max->IsInterstitialReady(c.unit));
        view->Destroy();
    }
}

TEST_F(SimulatedAdmobTest, AnInterstitialIsShownOnceUntilClosedAndExpiresAfterAnHour) {
    auto ad = LoadInterstitial();
    ASSERT_TRUE(ad);
    std::atomic<int> opened{0}, closed{0}, failed{0}, paid{0};
    ad->onAdFullScreenContentOpened.Add([&] { ++opened; });
    ad->onAdFullScreenContentClosed.Add([&] { ++closed; });
    ad->onAdFullScreenContentFailed.Add([&](const sdk::admob::AdError&) { ++failed; });
    // Adds up the micros instead of counting calls, so a second report for the same impression
    // would show as 24000.
    ad->onAdPaid.Add(
        [&](const sdk::admob::AdValue& v) { paid += static_cast<int>(v.valueMicros); });
    EXPECT_TRUE(ad->CanShowAd());
    ad->Show();
    // A short tick to deliver the callbacks of Show. An eighth of a second is exact in binary, so
    // these steps add no rounding error to the times checked later.
    Advance(0.125);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(paid, 12000) << "0.012 USD in micros";
    auto screen = simulation->Screen().FullScreen();
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->format, AdFormat::Interstitial);
    EXPECT_FALSE(screen->closable);
    EXPECT_FALSE(simulation->Screen().CloseFullScreen()) << "no close button yet";
    // The ad was shown before the last tick, so 5 s more takes it past its count-down and the
    // close button appears.
    Advance(5);
    EXPECT_TRUE(simulation->Screen().FullScreen()->closable);
    EXPECT_TRUE(simulation->Screen().CloseFullScreen());
    Advance(0.125);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(simulation->Screen().FullScreen());
    EXPECT_FALSE(ad->CanShowAd()) << "used";
    // A used ad does not throw or show again; it reports a failure through its event.
    ad->Show();
    Advance(0.125);
    EXPECT_EQ(failed, 1);

    auto stale = LoadInterstitial();
    // Tests both sides of the limit: at 3599 s after the load the ad is still good, at exactly
    // 3600 s it is not.
    Advance(3599);
    EXPECT_TRUE(stale->CanShowAd());
    Advance(1);
    EXPECT_FALSE(stale->CanShowAd()) << "an hour after its load";
}

TEST_F(SimulatedAdmobTest, OneFullScreenAdAtATimeAndAnUnattendedOneWaitsForThePlayer) {
    auto first = LoadInterstitial();
    auto second = LoadInterstitial();
    std::atomic<int> failed{0};
    second->onAdFullScreenContentFailed.Add([&](const sdk::admob::AdError&) { ++failed; });
    first->Show();
    // Refused because the first ad holds the screen. The refusal must not use the ad up, or the
    // game would have to load another one.
    second->Show();
    Advance(0.125);
    EXPECT_EQ(failed, 1);
    EXPECT_TRUE(second->CanShowAd()) << "still good for later";
    // Far beyond the 5 s count-down. The end of the count-down makes an ad closable, but with the
    // default settings it does not close it.
    Advance(600);
    EXPECT_TRUE(simulation->Screen().FullScreen()) << "only the player closes it";
}

TEST_F(SimulatedAdmobTest, PauseAndResumeRaiseTheAppStateOnTheNetworksThread) {
    std::mutex mutex;
    std::vector<sdk::admob::AppState> states;
    bool offMain = true;
    const auto mainThread = std::this_thread::get_id();
    network->appStateChanged.Add([&](sdk::admob::AppState state) {
        std::lock_guard lock(mutex);
        states.push_back(state);
        // Starts true and is combined with each call, so one callback on the main thread is enough
        // to turn it false. The check of the states covers the case of no call at all.
        offMain = offMain && std::this_thread::get_id() != mainThread;
    });
    simulation->applicationPaused.Invoke(true);
    simulation->applicationPaused.Invoke(false);
    // The clock does not move; the tick is there to deliver the two state changes before they are
    // read.
    Advance(0);
    std::lock_guard lock(mutex);
    EXPECT_EQ(states, (std::vector<sdk::admob::AppState>{sdk::admob::AppState::Background,
                                                         sdk::admob::AppState::Foreground}));
    EXPECT_TRUE(offMain);
}

TEST(SimulatedAdsTest, AHeadlessRunClosesItsFullScreenAdItself) {
    SimulationSettings settings;
    settings.latencySeconds = 0;
    // Counted from the end of the count-down, not from the moment of showing: 3 s + 0.5 s = 3.5 s.
    // The ad must be up at 3.4 s and gone at 3.5 s.
    settings.autoCloseSeconds = 0.5;
    auto simulation = std::make_shared<sim::AdSimulation>(settings);
    sdk::admob::SimulatedAdmob network(simulation);
    std::shared_ptr<sdk::admob::AppOpenAd> ad;
    network.LoadAppOpenAd("open", {}, [&](auto loaded, auto) { ad = std::move(loaded); });
    simulation->Tick(0);
    ASSERT_TRUE(ad);
    ad->Show();
    simulation->Tick(3.4);  // the app-open count-down is 3 s
    EXPECT_TRUE(simulation->Screen().FullScreen());
    simulation->Tick(3.5);
    EXPECT_FALSE(simulation->Screen().FullScreen());
}

// --- the simulated MAX -------------------------------------------------------------------------

class SimulatedMaxTest : public ::testing::Test {
  protected:
    SimulatedMaxTest() {
        settings.latencySeconds = 1;
        settings.deviceScale = 2;
        settings.bannerRefreshSeconds = 30;
        simulation = std::make_shared<sim::AdSimulation>(settings);
        network = std::make_unique<sdk::max::SimulatedMax>(simulation);
        // Without a key MAX answers loads with an error, so the tests of this fixture depend on
        // this call.
        network->SetSdkKey("the game's key");
        // Builds a handler that writes an event as one line: what happened, unit, format, mediated
        // network and revenue. A revenue of 0.012 becomes \"0.012000\", because std::to_string
        // writes six decimals. Comparing whole lines checks the content and the order of events
        // together.
        auto record = [this](const char* what) {
            return [this, what](const std::string& unit, const sdk::max::AdInfo& info) {
                std::lock_guard lock(mutex);
                events.push_back(std::string(what) + " " + unit + " " + info.adFormat + " " +
                                 info.networkName + " " + std::to_string(info.revenue));
            };
        };
        for (sdk::max::AdEvents* e :
             {&network->bannerEvents, &network->interstitialEvents, &network->rewardedEvents}) {
            e->onAdLoaded.Add(record("loaded"));
            e->onAdDisplayed.Add(record("displayed"));
            e->onAdHidden.Add(record("hidden"));
            e->onAdRevenuePaid.Add(record("paid"));
        }
        // The reward event carries an extra argument, so the shared handler does not fit it.
        network->onRewardedAdReceivedReward.Add(
            [this](const std::string& unit, const sdk::max::Reward&, const sdk::max::AdInfo&) {
                std::lock_guard lock(mutex);
                events.push_back("reward " + unit);
            });
    }
    void Advance(double seconds) {
        now += seconds;
        simulation->Tick(now);
    }
    // Returns what has happened since the last call and starts afresh, so each check sees just the
    // events of its own step.
    std::vector<std::string> Events() {
        std::lock_guard lock(mutex);
        std::vector<std::string> out = std::move(events);
        // A moved-from vector is valid but its content is not specified; clearing it makes sure
        // that it is empty.
        events.clear();
        return out;
    }

    SimulationSettings settings;
    std::shared_ptr<sim::AdSimulation> simulation;
    double now = 0;
    std::mutex mutex;
    std::vector<std::string> events;
    std::unique_ptr<sdk::max::SimulatedMax> network;  // last: its thread stops first
};

TEST_F(SimulatedMaxTest, AShownInterstitialReportsItsPaidImpressionAndHidesWhenClosed) {
    network->LoadInterstitial("inter");
    EXPECT_FALSE(network->IsInterstitialReady("inter"));
    Advance(1);
    EXPECT_TRUE(network->IsInterstitialReady("inter"));
    EXPECT_EQ(Events(), (std::vector<std::string>{"loaded inter INTER AppLovin 0.012000"}));
    network->ShowInterstitial("inter", "", "");
    Advance(0.125);
    // Showing uses the ad up, so the unit is not ready again until another load is answered.
    EXPECT_FALSE(network->IsInterstitialReady("inter"));
    EXPECT_EQ(Events(), (std::vector<std::string>{"displayed inter INTER AppLovin 0.012000",
                                                  "paid inter INTER AppLovin 0.012000"}));
    Advance(5);
    simulation->Screen().CloseFullScreen();
    Advance(0.125);
    EXPECT_EQ(Events(), (std::vector<std::string>{"hidden inter INTER AppLovin 0.012000"}));

    // The next impression is credited to the next mediated network; an hour on it expires.
    network->LoadInterstitial("inter");
    Advance(1);
    EXPECT_EQ(Events(), (std::vector<std::string>{"loaded inter INTER Google AdMob 0.012000"}));
    Advance(3601);
    EXPECT_FALSE(network->IsInterstitialReady("inter"));
}

TEST_F(SimulatedMaxTest, ARewardedVideoPaysOutWhenWatchedToTheEnd) {
    network->LoadRewardedAd("video");
    Advance(1);
    // Drops the loaded event, so the count after the show covers the show alone.
    Events();
    network->ShowRewardedAd("video", "", "");
    // The video starts at 1 s, so this stops at 15 s, one second before its end at 16 s.
    Advance(14);
    EXPECT_EQ(Events().size(), 2u) << "displayed and paid, no reward yet";
    Advance(1);  // the 15 s video ends: the reward, and the close button
    // Delivers the reward that the end of the video set off, without moving the clock.
    Advance(0);
    EXPECT_EQ(Events(), (std::vector<std::string>{"reward video"}));
    simulation->Screen().CloseFullScreen();
    Advance(0);
    // The reward came before the close. Hiding the ad afterwards adds its own event and no second
    // reward.
    EXPECT_EQ(Events(), (std::vector<std::string>{"hidden video REWARDED AppLovin 0.025000"}));
}

TEST_F(SimulatedMaxTest, TheBannerShowsOnlyWhenAskedAndRefreshesUntilDestroyed) {
    simulation->Screen().SetScreenSize(1280, 720);
    network->CreateBanner("banner", sdk::max::BannerPosition::TopCenter);
    network->StartBannerAutoRefresh("banner");
    // Set after the banner was created but before its load is answered, and it still applies to
    // the size checked below.
    network->SetBannerExtraParameter("banner", "adaptive_banner", "true");
    Advance(1);
    std::vector<sim::ShownBanner> shown = simulation->Screen().Banners();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_TRUE(shown[0].loaded);
    EXPECT_FALSE(shown[0].Visible()) << "MAX waits for ShowBanner";
    EXPECT_EQ(shown[0].rect, (engine::Rect{0, 612, 1280, 108})) << "adaptive: the full width";
    network->ShowBanner("banner");
    // 320 dp is 640 pixels, centred at x = 320. The adaptive height of 108 pixels stays, since
    // only the width changes.
    network->SetBannerWidth("banner", 320);
    // Banners() was copied into the vector, so it has to be fetched again to see the change.
    shown = simulation->Screen().Banners();
    EXPECT_TRUE(shown[0].Visible());
    EXPECT_EQ(shown[0].rect, (engine::Rect{320, 612, 640, 108}));
    EXPECT_EQ(Events(), (std::vector<std::string>{"loaded banner BANNER AppLovin 0.000600",
                                                  "paid banner BANNER AppLovin 0.000600"}));
    // One refresh period of 30 s passes, which gives one more loaded and one more paid event.
    Advance(30);
    EXPECT_EQ(Events().size(), 2u) << "refreshed";
    network->DestroyBanner("banner");
    // Two refresh periods: a banner that still refreshed after being destroyed would leave events
    // here.
    Advance(60);
    EXPECT_TRUE(Events().empty());
    EXPECT_TRUE(simulation->Screen().Banners().empty());
}

}  // namespace
