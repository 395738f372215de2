/*
 * Plays the AdMob network on top of a shared ad simulation. Each load asks the simulation at once
 * whether it fills, and the answer comes back later on the service's thread. A filled banner then
 * appears on the simulation's screen, while a filled interstitial or app-open ad waits with the
 * game until Show opens it there. Ads hold the simulation and the thread weakly, and closures
 * still queued hold their ad strongly. Flags shared between the game's calls and the network's
 * thread are atomic, and a banner's response sits behind a mutex.
 */
#include "sdk/admob/simulated_admob.h"

#include <atomic>
#include <cmath>
#include <mutex>

#include "engine/log.h"

namespace sdk::admob {
namespace {

namespace sim = ad_simulation;
using sim::AdFormat;

constexpr const char* kNetwork = "AdMob";
// Why a load gave no ad, in AdMob's own terms.
AdError LoadError(sim::Serving serving) {
    switch (serving) {
        case sim::Serving::NoConnection:
            return {2, "Network error."};
        case sim::Serving::NoAdUnit:
            return {1, "Invalid request: the ad unit ID is empty."};
        // Fill does not get here, as both callers rule it out first.
        default:
            return {3, "No fill."};
    }
}

sim::ScreenAnchor AnchorOf(AdPosition position) {
    switch (position) {
        case AdPosition::Top:
            return sim::ScreenAnchor::Top;
        case AdPosition::Bottom:
            return sim::ScreenAnchor::Bottom;
        case AdPosition::TopLeft:
            return sim::ScreenAnchor::TopLeft;
        case AdPosition::TopRight:
            return sim::ScreenAnchor::TopRight;
        case AdPosition::BottomLeft:
            return sim::ScreenAnchor::BottomLeft;
        case AdPosition::BottomRight:
            return sim::ScreenAnchor::BottomRight;
        case AdPosition::Center:
            return sim::ScreenAnchor::Centre;
    }
    // Reached only by a value outside the enum. The switch has no default, so a compiler can still
    // warn when a new position lacks a case.
    return sim::ScreenAnchor::Bottom;
}

// Converts revenue to micros: 0.0025 becomes 2500. Rounding keeps a product such as 2499.9999 from
// losing a micro to truncation.
AdValue PaidFor(const sim::AdSimulation& simulation, AdFormat format) {
    return {static_cast<int64_t>(std::llround(simulation.Settings().Revenue(format) * 1e6)), "USD"};
}

// Ids run "sim-1-<unit>", "sim-2-<unit>" across all formats. The counter is atomic because banners
// draw from it on the network's thread, full-screen ads on the thread that asks for the load.
ResponseInfo Response(const std::string& adUnitId) {
    static std::atomic<uint64_t> next{1};
    return {"sim-" + std::to_string(next++) + "-" + adUnitId, "Google AdMob"};
}

// What an ad of the network keeps of its simulation: a weak hold, so that answers waiting
// in the simulation (which keep their ad) never keep the simulation itself alive.
using WeakSimulation = std::weak_ptr<sim::AdSimulation>;

// A banner or rectangle: on the screen from its first load until it is destroyed.
class SimulatedBannerView : public BannerView,
                            public std::enable_shared_from_this<SimulatedBannerView> {
  public:
    SimulatedBannerView(const std::shared_ptr<sim::AdSimulation>& simulation,
                        std::weak_ptr<ServiceThread> thread, const std::string& adUnitId,
                        AdSize size, AdPosition position)
        : simulation_(simulation), thread_(std::move(thread)), adUnitId_(adUnitId) {
        // Only exactly 300 x 250 counts as a rectangle; 320 x 50 or a width of kFullWidth is
        // listed and paid as a banner.
        const bool rectangle = size == AdSize::MediumRectangle();
        format_ = rectangle ? AdFormat::Rectangle : AdFormat::Banner;
        id_ = simulation->Screen().AddBanner({.network = kNetwork,
                                              .adUnitId = adUnitId,
                                              .format = format_,
                                              .anchor = AnchorOf(position),
                                              .widthDp = size.width,
                                              .heightDp = size.height});
    }
    ~SimulatedBannerView() override { Destroy(); }

    void LoadAd(const AdRequest&) override {
        auto simulation = simulation_.lock();
        if (destroyed_ || !simulation) return;
        const sim::Serving serving = simulation->Serve(adUnitId_);
        // The closure keeps the view alive until it is answered, even if the game lets go of it.
        // shared_from_this needs a shared_ptr owner, which CreateBannerView provides.
        simulation->Answer(thread_,
                           [self = shared_from_this(), serving] { self->Answered(serving); });
    }
    void Show() override {
        // Remembered as well as sent to the screen, because Answered applies the flag again when
        // an ad arrives.
        hiddenByGame_ = false;
        Hide(false);
    }
    void Hide() override {
        hiddenByGame_ = true;
        Hide(true);
    }
    void Destroy() override {
        // Set before the entry is removed, so that an answer still on its way finds the flag and
        // raises nothing.
        destroyed_ = true;
        if (auto simulation = simulation_.lock()) simulation->Screen().RemoveBanner(id_);
    }
    ResponseInfo GetResponseInfo() const override {
        std::lock_guard lock(mutex_);
        return response_;
    }

  private:
    // On the network's thread.
    void Answered(sim::Serving serving) {
        auto simulation = simulation_.lock();
        if (destroyed_ || !simulation) return;  // a destroyed view raises nothing
        if (serving != sim::Serving::Fill) {
            onAdLoadFailed.Invoke(LoadError(serving));
            return;
        }
        {
            // Stored before the events go out, so an onAdLoaded handler can read it. The lock must
            // end with this block: GetResponseInfo takes the same non-recursive mutex, and a
            // handler calling it would deadlock.
            std::lock_guard lock(mutex_);
            response_ = Response(adUnitId_);
        }
        // AdMob shows a banner view as soon as it holds an ad, unless the game hid it first.
        simulation->Screen().SetBannerHidden(id_, hiddenByGame_);
        // Comes after the hidden state, so that a banner the game hid does not flash up between
        // the two calls.
        simulation->Screen().SetBannerLoaded(id_, true);
        onAdLoaded.Invoke();
        onAdPaid.Invoke(PaidFor(*simulation, format_));
    }
    void Hide(bool hidden) {
        if (auto simulation = simulation_.lock(); simulation && !destroyed_)
            simulation->Screen().SetBannerHidden(id_, hidden);
    }

    WeakSimulation simulation_;
    std::weak_ptr<ServiceThread> thread_;
    const std::string adUnitId_;
    AdFormat format_ = AdFormat::Banner;
    uint64_t id_ = 0;
    std::atomic<bool> destroyed_{false};
    std::atomic<bool> hiddenByGame_{false};  // Hide() called since the last Show()
    mutable std::mutex mutex_;
    ResponseInfo response_;  // of the last load, written on the network's thread
};

// An interstitial or app-open ad: shown once, before it expires, while no other full-screen
// ad is up; its events come on the network's thread.
template <typename Base>
class SimulatedFullScreenAd : public Base,
                              public std::enable_shared_from_this<SimulatedFullScreenAd<Base>> {
  public:
    // Members are set in the order they are declared: adUnitId_ has to stay above response_, whose
    // id is built from it.
    SimulatedFullScreenAd(WeakSimulation simulation, std::weak_ptr<ServiceThread> thread,
                          std::string adUnitId, AdFormat format)
        : simulation_(std::move(simulation)),
          thread_(std::move(thread)),
          adUnitId_(std::move(adUnitId)),
          format_(format),
          response_(Response(adUnitId_)) {}

    // The load answer is out: the ad's time to expire runs from now.
    void Loaded() {
        // Load calls this just before it hands the ad over, so the wait for the answer does not
        // count towards expiry.
        if (auto simulation = simulation_.lock()) loadedAt_ = simulation->Now();
    }

    // Covers the ad's own state only. Another ad on the screen is found out in Show, so true here
    // can still end in a failure event.
    bool CanShowAd() const override { return Problem().empty(); }
    void Show() override {
        std::string problem = Problem();
        auto simulation = simulation_.lock();
        // The screen is asked last because opening takes effect at once, and a destroyed, spent or
        // expired ad must not take the place. A refusal leaves shown_ false, so the same ad can be
        // tried again.
        if (problem.empty() && !simulation->Screen().OpenFullScreen(Details(), simulation->Now()))
            problem = "Another full-screen ad is showing.";
        if (!problem.empty()) {
            Raise([problem](Base& ad) { ad.onAdFullScreenContentFailed.Invoke({1, problem}); });
            return;
        }
        shown_ = true;
        engine::Log::Info(
            engine::Str("ads: AdMob shows the ", sim::FormatKey(format_), " ad of ", adUnitId_));
        // One closure raises all three, which fixes their order. The paid value is worked out now
        // and copied in, since the closure runs later.
        Raise([paid = PaidFor(*simulation, format_)](Base& ad) {
            ad.onAdFullScreenContentOpened.Invoke();
            ad.onAdImpressionRecorded.Invoke();
            ad.onAdPaid.Invoke(paid);
        });
    }
    // Bars later shows only. An ad already up can still report its click and close, as Raise does
    // not look at this flag.
    void Destroy() override { destroyed_ = true; }
    ResponseInfo GetResponseInfo() const override { return response_; }

  private:
    std::string Problem() const {
        auto simulation = simulation_.lock();
        if (!simulation) return "The network is gone.";
        if (destroyed_) return "The ad was destroyed.";
        if (shown_) return "The ad has already been shown.";
        // With an expiry of 3600 seconds, an ad loaded at 100 can be shown until just before 3700;
        // at 3700 it has expired.
        if (simulation->Now() - loadedAt_ >= simulation->Settings().ExpirySeconds(format_))
            return "The ad has expired.";
        return {};
    }
    // The screen holds the ad while it is up, as the network does a showing ad the game
    // may already have let go of.
    sim::FullScreenDetails Details() {
        // Wraps an event as a callback without arguments that holds the ad. This makes no cycle,
        // because the ad holds the simulation weakly.
        auto raise = [self = this->shared_from_this()](auto event) {
            return [self, event] { self->Raise(event); };
        };
        return {.network = kNetwork,
                .adUnitId = adUnitId_,
                .servedBy = "Google AdMob",
                .format = format_,
                .onClicked = raise([](Base& ad) { ad.onAdClicked.Invoke(); }),
                .onClosed = raise([](Base& ad) { ad.onAdFullScreenContentClosed.Invoke(); })};
    }
    // Queues the event for the network's thread instead of calling handlers inside Show. Once the
    // simulation is gone, nothing is raised.
    template <typename Event>
    void Raise(Event event) {
        if (auto simulation = simulation_.lock())
            simulation->After(0, thread_,
                              [self = this->shared_from_this(), event] { event(*self); });
    }

    WeakSimulation simulation_;
    std::weak_ptr<ServiceThread> thread_;
    const std::string adUnitId_;
    const AdFormat format_;
    const ResponseInfo response_;
    std::atomic<double> loadedAt_{0};
    std::atomic<bool> destroyed_{false};
    std::atomic<bool> shown_{false};
};

}  // namespace

SimulatedAdmob::SimulatedAdmob(std::shared_ptr<sim::AdSimulation> simulation)
    : simulation_(std::move(simulation)),
      thread_(std::make_shared<ServiceThread>("the simulated AdMob network")) {
    // The app-state notifier: the platform's pause and resume, on the network's thread.
    pauseListener_ = simulation_->applicationPaused.Add([this](bool paused) {
        simulation_->After(0, thread_, [this, paused] {
            appStateChanged.Invoke(paused ? AppState::Background : AppState::Foreground);
        });
    });
}

SimulatedAdmob::~SimulatedAdmob() {
    // The simulation is shared and may outlive this service; a listener left behind would use a
    // dead object at the next pause.
    simulation_->applicationPaused.Remove(pauseListener_);
}

// Both settings are accepted and change nothing: events come on the network's thread whatever is
// asked.
void SimulatedAdmob::SetiOSAppPauseOnBackground(bool) {}
void SimulatedAdmob::SetRaiseAdEventsOnMainThread(bool) {}

void SimulatedAdmob::Initialize(std::function<void(const InitializationStatus&)> onComplete) {
    simulation_->Answer(thread_, [done = std::move(onComplete)] {
        if (done) done(InitializationStatus{{{"simulated AdMob", true}}});
    });
}

std::shared_ptr<BannerView> SimulatedAdmob::CreateBannerView(const std::string& adUnitId,
                                                             AdSize size, AdPosition position) {
    return std::make_shared<SimulatedBannerView>(simulation_, thread_, adUnitId, size, position);
}

template <typename Ad>
void SimulatedAdmob::Load(const std::string& adUnitId, AdFormat format, LoadCallback<Ad> onLoaded) {
    std::shared_ptr<SimulatedFullScreenAd<Ad>> ad;
    const sim::Serving serving = simulation_->Serve(adUnitId);
    // The ad stays null without a fill, which is how the answer below tells success from failure.
    if (serving == sim::Serving::Fill)
        ad = std::make_shared<SimulatedFullScreenAd<Ad>>(simulation_, thread_, adUnitId, format);
    simulation_->Answer(thread_, [ad, serving, done = std::move(onLoaded)] {
        if (!done) return;
        if (ad) {
            ad->Loaded();
            done(ad, std::nullopt);
        } else
            done(nullptr, LoadError(serving));
    });
}

void SimulatedAdmob::LoadInterstitial(const std::string& adUnitId, const AdRequest&,
                                      LoadCallback<InterstitialAd> onLoaded) {
    Load(adUnitId, AdFormat::Interstitial, std::move(onLoaded));
}

void SimulatedAdmob::LoadAppOpenAd(const std::string& adUnitId, const AdRequest&,
                                   LoadCallback<AppOpenAd> onLoaded) {
    Load(adUnitId, AdFormat::AppOpen, std::move(onLoaded));
}

AdSize SimulatedAdmob::AnchoredAdaptiveBannerSize(int width) const {
    // The width goes back unchanged, so kFullWidth stays -1; only the height comes from the
    // screen.
    return {width, simulation_->Screen().AdaptiveBannerHeightDp()};
}

float SimulatedAdmob::DeviceScale() const {
    return simulation_->Screen().DeviceScale();
}

}  // namespace sdk::admob
