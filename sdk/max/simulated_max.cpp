/*
 * Plays a mediation network against an ad simulation and raises the outcomes as events on thread_.
 * Banners live in banners_ by unit id, each tied to a banner on the simulation's screen, and a
 * refresh loop reloads them until they are destroyed or replaced. Interstitials and rewarded ads
 * share one path: a load puts an entry in a ready map, and a show takes it out, opens it on the
 * screen and raises what follows. mutex_ guards this state and is not recursive, so it is released
 * before events are raised, as a handler may call back in.
 */
#include "sdk/max/simulated_max.h"

#include <cmath>

#include "engine/log.h"

namespace sdk::max {
namespace {

namespace sim = ad_simulation;
using sim::AdFormat;

constexpr const char* kNetwork = "AppLovin MAX";
// Why a load gave no ad, in MAX's own terms.
ErrorInfo LoadError(sim::Serving serving) {
    // Fill does not arrive here, since Refusal returns before asking for an error; whatever is not
    // one of the two named causes reads as no fill.
    switch (serving) {
        case sim::Serving::NoConnection:
            return {-1009, "No network connection"};
        case sim::Serving::NoAdUnit:
            return {-5601, "The ad unit ID is empty"};
        default:
            return {204, "No fill"};
    }
}
const ErrorInfo kNoSdkKey{-5602, "MAX was started without an SDK key"};
constexpr int kBannerWidthDp = 320, kBannerHeightDp = 50;

sim::ScreenAnchor AnchorOf(BannerPosition position) {
    switch (position) {
        case BannerPosition::TopLeft:
            return sim::ScreenAnchor::TopLeft;
        case BannerPosition::TopCenter:
            return sim::ScreenAnchor::Top;
        case BannerPosition::TopRight:
            return sim::ScreenAnchor::TopRight;
        case BannerPosition::Centered:
            return sim::ScreenAnchor::Centre;
        case BannerPosition::CenterLeft:
            return sim::ScreenAnchor::Left;
        case BannerPosition::CenterRight:
            return sim::ScreenAnchor::Right;
        case BannerPosition::BottomLeft:
            return sim::ScreenAnchor::BottomLeft;
        case BannerPosition::BottomCenter:
            return sim::ScreenAnchor::Bottom;
        case BannerPosition::BottomRight:
            return sim::ScreenAnchor::BottomRight;
    }
    // Reached by a value outside the enumerators, such as a cast integer.
    return sim::ScreenAnchor::Bottom;
}

// These strings go out as AdInfo::adFormat, so a handler comparing them depends on the exact
// spelling. This class itself passes Banner, Interstitial and Rewarded.
const char* FormatName(AdFormat format) {
    switch (format) {
        case AdFormat::Banner:
            return "BANNER";
        case AdFormat::Rectangle:
            return "MREC";
        case AdFormat::Interstitial:
            return "INTER";
        case AdFormat::Rewarded:
            return "REWARDED";
        case AdFormat::AppOpen:
            return "APP_OPEN";
    }
    return "";
}

}  // namespace

SimulatedMax::SimulatedMax(std::shared_ptr<sim::AdSimulation> simulation)
    : simulation_(std::move(simulation)),
      thread_(std::make_shared<ServiceThread>("the simulated MAX network")) {}

// The body runs before the members are destroyed, so thread_ may still be at work on banners_;
// hence the lock.
SimulatedMax::~SimulatedMax() {
    // Its banners leave the screen with it; a full-screen ad up now stays until closed.
    std::lock_guard lock(mutex_);
    for (const auto& [unit, banner] : banners_) simulation_->Screen().RemoveBanner(banner.screenId);
}

// Reads nothing that mutex_ guards, so it needs no lock. The revenue is the settings' value at the
// moment of the call.
AdInfo SimulatedMax::Info(const std::string& adUnitId, AdFormat format, std::string network) const {
    return {adUnitId, FormatName(format), std::move(network),
            simulation_->Settings().Revenue(format)};
}

std::function<void()> SimulatedMax::Later(std::function<void()> event) const {
    // Held by the simulation's screen: a weak hold, or the two would keep each other.
    return [simulation = std::weak_ptr<sim::AdSimulation>(simulation_),
            thread = std::weak_ptr<ServiceThread>(thread_), event = std::move(event)] {
        // A simulation that is gone drops the event here; the thread is passed on as a weak hold,
        // so a waiting event does not keep it alive.
        if (auto alive = simulation.lock()) alive->After(0, thread, event);
    };
}

// Why a load of the unit gets nothing now, or nothing when it fills. Under mutex_.
std::optional<ErrorInfo> SimulatedMax::Refusal(const std::string& adUnitId) {
    // As its warning says, MAX without an SDK key serves nothing.
    if (sdkKey_.empty()) return kNoSdkKey;
    // Asked after the key check, so a load without a key does not reach the simulation's fill
    // policy.
    const sim::Serving serving = simulation_->Serve(adUnitId);
    if (serving == sim::Serving::Fill) return std::nullopt;
    return LoadError(serving);
}

// --- start-up ----------------------------------------------------------------------------

void SimulatedMax::SetSdkKey(const std::string& sdkKey) {
    std::lock_guard lock(mutex_);
    sdkKey_ = sdkKey;
}

// The consent and age flags go into the start-up log line; Refusal does not look at them, so they
// change no load.
void SimulatedMax::SetHasUserConsent(bool consent) {
    std::lock_guard lock(mutex_);
    hasUserConsent_ = consent;
}

void SimulatedMax::SetIsAgeRestrictedUser(bool ageRestricted) {
    std::lock_guard lock(mutex_);
    ageRestricted_ = ageRestricted;
}

void SimulatedMax::InitializeSdk() {
    bool keyed = false;
    {
        std::lock_guard lock(mutex_);
        keyed = !sdkKey_.empty();
        // The key itself stays out of the log.
        engine::Log::Info(engine::Str("ads: the simulated MAX network starts (SDK key of ",
                                      sdkKey_.size(), " characters, user consent ",
                                      hasUserConsent_ ? "given" : "not given", ", age-restricted ",
                                      ageRestricted_ ? "yes" : "no", ")"));
    }
    if (!keyed) engine::Log::Warning("ads: MAX was started without an SDK key; it serves nothing");
    // The answer comes without a key too, with isSuccessfullyInitialized false, so a game waiting
    // for the event is not left hanging. `keyed` is the state at the call: a key set afterwards
    // does not change this answer, though later loads see it.
    simulation_->Answer(thread_, [this, keyed] {
        onSdkInitialized.Invoke(SdkConfiguration{.isSuccessfullyInitialized = keyed});
    });
}

void SimulatedMax::ShowMediationDebugger() {
    std::string networks;
    for (const std::string& name : simulation_->Settings().mediatedNetworks)
        networks += (networks.empty() ? "" : ", ") + name;
    engine::Log::Info("ads: MAX mediation debugger: the simulated networks " + networks +
                      " are integrated and ready");
}

// --- banner ------------------------------------------------------------------------------

void SimulatedMax::CreateBanner(const std::string& adUnitId, BannerPosition position) {
    std::lock_guard lock(mutex_);
    sim::AdScreen& screen = simulation_->Screen();
    // A second creation for the same unit replaces the first banner.
    if (auto it = banners_.find(adUnitId); it != banners_.end())
        screen.RemoveBanner(it->second.screenId);
    // The generation tells this banner from an earlier one of the same unit. If the first got 1
    // and its replacement 2, a load still queued for 1 finds 2 in the map and ends.
    Banner banner{.screenId = screen.AddBanner({.network = kNetwork,
                                                .adUnitId = adUnitId,
                                                .anchor = AnchorOf(position),
                                                .widthDp = kBannerWidthDp,
                                                .heightDp = kBannerHeightDp,
                                                .background = {0, 0, 0, 1}}),
                  .generation = nextGeneration_++};
    // MAX keeps a banner hidden until the game shows it.
    screen.SetBannerHidden(banner.screenId, true);
    // The whole entry is replaced, so refreshing, adaptive and width fall back to their defaults:
    // a recreated banner needs its auto-refresh started and its size set again.
    banners_[adUnitId] = banner;
}

void SimulatedMax::SetBannerBackgroundColor(const std::string& adUnitId, Color color) {
    std::lock_guard lock(mutex_);
    // A unit without a banner is ignored, here and in the other banner calls, so CreateBanner has
    // to come first.
    if (auto it = banners_.find(adUnitId); it != banners_.end())
        simulation_->Screen().SetBannerBackground(it->second.screenId,
                                                  {color.r, color.g, color.b, color.a});
}

void SimulatedMax::StartBannerAutoRefresh(const std::string& adUnitId) {
    std::lock_guard lock(mutex_);
    auto it = banners_.find(adUnitId);
    // A second start would put another refresh loop beside the first and double the loads and paid
    // impressions.
    if (it == banners_.end() || it->second.refreshing) return;
    it->second.refreshing = true;
    simulation_->Answer(thread_, [this, adUnitId, generation = it->second.generation] {
        LoadBanner(adUnitId, generation);
    });
}

// On the network's thread: one load of the banner, then the next after the refresh time.
void SimulatedMax::LoadBanner(const std::string& adUnitId, uint64_t generation) {
    bool fills = false;
    std::string network;
    ErrorInfo error;
    {
        std::lock_guard lock(mutex_);
        auto it = banners_.find(adUnitId);
        // This check is what ends the loop: a destroyed banner has no entry and a replaced one has
        // another generation, and returning here queues no further load.
        if (it == banners_.end() || it->second.generation != generation) return;
        std::optional<ErrorInfo> refused = Refusal(adUnitId);
        fills = !refused;
        if (refused) error = *refused;
        if (fills) {
            network = simulation_->NextMediatedNetwork();
            // Set on a fill and not cleared on a refusal, so a banner that has filled once keeps
            // its loaded mark through a failed refresh.
            simulation_->Screen().SetBannerLoaded(it->second.screenId, true);
        }
    }
    // From here on only local copies are used, as the lock is gone and a handler may destroy or
    // recreate the banner.
    if (fills) {
        const AdInfo info = Info(adUnitId, AdFormat::Banner, network);
        bannerEvents.onAdLoaded.Invoke(adUnitId, info);
        bannerEvents.onAdRevenuePaid.Invoke(adUnitId, info);
    } else {
        bannerEvents.onAdLoadFailed.Invoke(adUnitId, error);
    }
    // Queued after a failure as well, so an unfilled banner tries again. The wait is requested
    // once the handlers have returned, and each pass queues one successor, so passes of one loop
    // do not overlap.
    simulation_->After(simulation_->Settings().bannerRefreshSeconds, thread_,
                       [this, adUnitId, generation] { LoadBanner(adUnitId, generation); });
}

void SimulatedMax::SetBannerExtraParameter(const std::string& adUnitId, const std::string& key,
                                           const std::string& value) {
    std::lock_guard lock(mutex_);
    auto it = banners_.find(adUnitId);
    // Other keys are accepted and ignored. For this key, any value but the exact text "true" turns
    // the adaptive size off.
    if (it == banners_.end() || key != "adaptive_banner") return;
    it->second.adaptive = value == "true";
    Resize(it->second);
}

void SimulatedMax::SetBannerWidth(const std::string& adUnitId, float width) {
    std::lock_guard lock(mutex_);
    auto it = banners_.find(adUnitId);
    // Infinity and NaN must not reach the rounding in Resize, and 0 is kept to mean that no width
    // was set.
    if (it == banners_.end() || !std::isfinite(width) || width <= 0) return;
    it->second.width = width;
    Resize(it->second);
}

// An adaptive banner takes the screen's width (or the width set) at the adaptive height.
void SimulatedMax::Resize(Banner& banner) {
    sim::AdScreen& screen = simulation_->Screen();
    // A set width wins whether or not the banner is adaptive. With 400.4 set, a plain banner
    // becomes 400 by 50 and an adaptive one 400 by the adaptive height; with none set, a plain one
    // is 320 by 50.
    const int width = banner.width > 0  ? static_cast<int>(std::lround(banner.width))
                      : banner.adaptive ? sim::kFullWidthDp
                                        : kBannerWidthDp;
    screen.SetBannerSize(banner.screenId, width,
                         banner.adaptive ? screen.AdaptiveBannerHeightDp() : kBannerHeightDp);
}

void SimulatedMax::ShowBanner(const std::string& adUnitId) {
    std::lock_guard lock(mutex_);
    if (auto it = banners_.find(adUnitId); it != banners_.end())
        simulation_->Screen().SetBannerHidden(it->second.screenId, false);
}

void SimulatedMax::HideBanner(const std::string& adUnitId) {
    // Hiding leaves the refresh loop running, so loads and their events go on; destroying the
    // banner ends it.
    std::lock_guard lock(mutex_);
    if (auto it = banners_.find(adUnitId); it != banners_.end())
        simulation_->Screen().SetBannerHidden(it->second.screenId, true);
}

void SimulatedMax::DestroyBanner(const std::string& adUnitId) {
    std::lock_guard lock(mutex_);
    if (auto it = banners_.find(adUnitId); it != banners_.end()) {
        simulation_->Screen().RemoveBanner(it->second.screenId);
        // With the entry gone, the next queued LoadBanner stops by itself; nothing has to be
        // cancelled.
        banners_.erase(it);
    }
}

// --- interstitials and rewarded videos -----------------------------------------------------

void SimulatedMax::LoadFullScreen(Ready& ready, AdEvents& events, const std::string& adUnitId,
                                  AdFormat format) {
    // Decided at the call and delivered later, so a key set in between does not turn a refusal
    // into a fill.
    std::optional<ErrorInfo> refused;
    {
        std::lock_guard lock(mutex_);
        refused = Refusal(adUnitId);
    }
    // `ready` and `events` are members of this object, which lets the answer hold them by
    // reference; a local passed here would dangle.
    simulation_->Answer(thread_, [this, &ready, &events, adUnitId, format, refused] {
        if (refused) {
            events.onAdLoadFailed.Invoke(adUnitId, *refused);
            return;
        }
        const std::string network = simulation_->NextMediatedNetwork();
        {
            std::lock_guard lock(mutex_);
            // Loading a unit that is already ready overwrites its entry, which restarts its
            // expiry. The entry is stored before onAdLoaded is raised, so a handler that asks
            // finds the ad ready.
            ready[adUnitId] = {simulation_->Now(), network};
        }
        events.onAdLoaded.Invoke(adUnitId, Info(adUnitId, format, network));
    });
}

bool SimulatedMax::IsReady(const Ready& ready, const std::string& adUnitId, AdFormat format) const {
    std::lock_guard lock(mutex_);
    auto it = ready.find(adUnitId);
    // The age must stay below the expiry: with 3600 s, an ad loaded at 100 is ready at 3699 and no
    // longer at 3700. An expired entry stays in the map until a new load overwrites it.
    return it != ready.end() &&
           simulation_->Now() - it->second.loadedAt < simulation_->Settings().ExpirySeconds(format);
}

void SimulatedMax::Show(Ready& ready, AdEvents& events, const std::string& adUnitId,
                        AdFormat format) {
    // IsReady takes mutex_ itself, so it has to be called before the lock below.
    if (!IsReady(ready, adUnitId, format)) {
        engine::Log::Warning(engine::Str("ads: MAX has no ", sim::FormatKey(format),
                                         " ad ready for ", adUnitId, "; nothing is shown"));
        return;
    }
    ReadyAd ad;
    {
        std::lock_guard lock(mutex_);
        ad = ready[adUnitId];
        // Taken out before the screen opens it, so one load gives one showing and the unit reads
        // as not ready while its ad is up.
        ready.erase(adUnitId);
    }
    // Made once and copied into every event of this showing, so displayed, paid, reward and hidden
    // agree on network and revenue.
    const AdInfo info = Info(adUnitId, format, ad.network);
    sim::FullScreenDetails details{.network = kNetwork,
                                   .adUnitId = adUnitId,
                                   .servedBy = ad.network,
                                   .format = format,
                                   .onClosed = Later([this, &events, adUnitId, info] {
                                       events.onAdHidden.Invoke(adUnitId, info);
                                   })};
    // The reward hangs on the countdown and not on closing: an ad closed before its countdown is
    // done raises onAdHidden without a reward.
    if (format == AdFormat::Rewarded)
        details.onCountdownDone = Later([this, adUnitId, info] {
            onRewardedAdReceivedReward.Invoke(adUnitId, Reward{"coins", 1}, info);
        });
    if (!simulation_->Screen().OpenFullScreen(std::move(details), simulation_->Now())) {
        engine::Log::Warning(engine::Str("ads: MAX cannot show the ", sim::FormatKey(format),
                                         " ad of ", adUnitId,
                                         " while another full-screen ad is up; it stays ready"));
        std::lock_guard lock(mutex_);
        // Put back with its old loadedAt, so the failed attempt does not lengthen its life.
        ready[adUnitId] = ad;
        return;
    }
    engine::Log::Info(engine::Str("ads: MAX shows the ", sim::FormatKey(format), " ad of ",
                                  adUnitId, " from ", ad.network));
    // Called on the spot, which queues the event for the network's thread instead of running
    // handlers on the caller's. Both events share one action, so displayed comes before paid.
    Later([&events, adUnitId, info] {
        events.onAdDisplayed.Invoke(adUnitId, info);
        events.onAdRevenuePaid.Invoke(adUnitId, info);
    })();
}

void SimulatedMax::LoadInterstitial(const std::string& adUnitId) {
    LoadFullScreen(interstitials_, interstitialEvents, adUnitId, AdFormat::Interstitial);
}

bool SimulatedMax::IsInterstitialReady(const std::string& adUnitId) const {
    return IsReady(interstitials_, adUnitId, AdFormat::Interstitial);
}

// Placement and custom data are accepted for the interface and have no effect here or in
// ShowRewardedAd.
void SimulatedMax::ShowInterstitial(const std::string& adUnitId, const std::string&,
                                    const std::string&) {
    Show(interstitials_, interstitialEvents, adUnitId, AdFormat::Interstitial);
}

void SimulatedMax::LoadRewardedAd(const std::string& adUnitId) {
    LoadFullScreen(rewarded_, rewardedEvents, adUnitId, AdFormat::Rewarded);
}

bool SimulatedMax::IsRewardedAdReady(const std::string& adUnitId) const {
    return IsReady(rewarded_, adUnitId, AdFormat::Rewarded);
}

void SimulatedMax::ShowRewardedAd(const std::string& adUnitId, const std::string&,
                                  const std::string&) {
    Show(rewarded_, rewardedEvents, adUnitId, AdFormat::Rewarded);
}

}  // namespace sdk::max
