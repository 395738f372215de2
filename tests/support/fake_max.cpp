/*
 * Plays the MAX network for tests, journalling requests on the caller's thread and raising events
 * from tasks on its own service thread. Two sets under mutex_ hold the ad units that are ready: a
 * load that fills adds its unit just before the loaded event, and a show takes it out again. A
 * show therefore needs an earlier load or a direct SetInterstitialReady or SetRewardedReady call.
 * fill and rewardOnShow are read when the request is made, so a test sets them beforehand.
 */
#include "tests/support/fake_max.h"

#include "engine/log.h"

namespace testing_support {
namespace {

sdk::max::AdInfo Info(const std::string& adUnitId, const char* format) {
    return {adUnitId, format, "FakeNetwork", 0.01};
}

}  // namespace

FakeMax& FakeMax::Install() {
    auto fake = std::make_unique<FakeMax>();
    // Taken before the move empties the unique_ptr; the installation owns the fake from then on.
    FakeMax& ref = *fake;
    sdk::max::InstallMax(std::move(fake));
    return ref;
}

void FakeMax::Settle() {
    if (!thread_.WaitIdle()) engine::Log::Error("fake MAX: answers still running after 30 s");
}

// Changes readiness at once on the caller's thread, with no event and no journal line, so a test
// can set up a ready ad without a load.
void FakeMax::SetInterstitialReady(const std::string& adUnitId, bool ready) {
    std::lock_guard lock(mutex_);
    if (ready)
        interstitialsReady_.insert(adUnitId);
    else
        interstitialsReady_.erase(adUnitId);
}

void FakeMax::SetRewardedReady(const std::string& adUnitId, bool ready) {
    std::lock_guard lock(mutex_);
    if (ready)
        rewardedReady_.insert(adUnitId);
    else
        rewardedReady_.erase(adUnitId);
}

void FakeMax::SetSdkKey(const std::string& sdkKey) {
    journal.Record("SetSdkKey " + sdkKey);
}

void FakeMax::SetHasUserConsent(bool consent) {
    journal.Record(std::string("SetHasUserConsent ") + (consent ? "true" : "false"));
}

void FakeMax::SetIsAgeRestrictedUser(bool ageRestricted) {
    journal.Record(std::string("SetIsAgeRestrictedUser ") + (ageRestricted ? "true" : "false"));
}

void FakeMax::InitializeSdk() {
    journal.Record("InitializeSdk");
    thread_.Post([this] { onSdkInitialized.Invoke(sdk::max::SdkConfiguration{true, "DE"}); });
}

void FakeMax::ShowMediationDebugger() {
    journal.Record("ShowMediationDebugger");
}

void FakeMax::CreateBanner(const std::string& adUnitId, sdk::max::BannerPosition position) {
    journal.Record("CreateBanner " + adUnitId + " at " +
                   std::to_string(static_cast<int>(position)));
}

void FakeMax::SetBannerBackgroundColor(const std::string& adUnitId, sdk::max::Color color) {
    journal.Record(engine::Str("SetBannerBackgroundColor ", adUnitId, " ", color.r, ",", color.g,
                               ",", color.b, ",", color.a));
}

void FakeMax::StartBannerAutoRefresh(const std::string& adUnitId) {
    journal.Record("StartBannerAutoRefresh " + adUnitId);
    // Captured by value, so the answer follows the setting at the time of the call, not when the
    // task runs.
    const bool fills = fill;
    thread_.Post([this, adUnitId, fills] {
        if (fills)
            bannerEvents.onAdLoaded.Invoke(adUnitId, Info(adUnitId, "BANNER"));
        else
            bannerEvents.onAdLoadFailed.Invoke(adUnitId, {204, "no fill"});
    });
}

void FakeMax::SetBannerExtraParameter(const std::string& adUnitId, const std::string& key,
                                      const std::string& value) {
    journal.Record("SetBannerExtraParameter " + adUnitId + " " + key + "=" + value);
}

void FakeMax::SetBannerWidth(const std::string& adUnitId, float width) {
    journal.Record(engine::Str("SetBannerWidth ", adUnitId, " ", width));
}

void FakeMax::ShowBanner(const std::string& adUnitId) {
    journal.Record("ShowBanner " + adUnitId);
}

void FakeMax::HideBanner(const std::string& adUnitId) {
    journal.Record("HideBanner " + adUnitId);
}

void FakeMax::DestroyBanner(const std::string& adUnitId) {
    journal.Record("DestroyBanner " + adUnitId);
}

// Shared by both full-screen formats, which pass their own ready set and event group. The task
// keeps references to both, so they must be members that live until the service thread is joined,
// never locals of the caller.
void FakeMax::AnswerLoad(std::set<std::string>& ready, sdk::max::AdEvents& events,
                         const std::string& adUnitId) {
    const bool fills = fill;
    thread_.Post([this, &ready, &events, adUnitId, fills] {
        if (fills) {
            {
                // The unit is marked before the event, so a listener that asks whether the ad is
                // ready gets true. The inner block frees the mutex first, because that query locks
                // it too and a std::mutex cannot be locked twice by one thread.
                std::lock_guard lock(mutex_);
                ready.insert(adUnitId);
            }
            events.onAdLoaded.Invoke(adUnitId, Info(adUnitId, "AD"));
        } else {
            events.onAdLoadFailed.Invoke(adUnitId, {204, "no fill"});
        }
    });
}

// Tests and removes under a single lock, so one load serves one show: the first call for a ready
// unit returns true, and a second returns false until the unit is ready again.
bool FakeMax::Take(std::set<std::string>& ready, const std::string& adUnitId) {
    std::lock_guard lock(mutex_);
    return ready.erase(adUnitId) > 0;
}

void FakeMax::LoadInterstitial(const std::string& adUnitId) {
    journal.Record("LoadInterstitial " + adUnitId);
    AnswerLoad(interstitialsReady_, interstitialEvents, adUnitId);
}

bool FakeMax::IsInterstitialReady(const std::string& adUnitId) const {
    std::lock_guard lock(mutex_);
    return interstitialsReady_.count(adUnitId) > 0;
}

void FakeMax::ShowInterstitial(const std::string& adUnitId, const std::string&,
                               const std::string&) {
    journal.Record("ShowInterstitial " + adUnitId);
    // A show of a unit that is not ready stays in the journal but raises no events, not even a
    // failure. The unit stops being ready here, before the displayed event is raised.
    if (!Take(interstitialsReady_, adUnitId)) return;
    // All three events go out from one task, so no other answer of this fake can come between
    // them.
    thread_.Post([this, adUnitId] {
        const sdk::max::AdInfo info = Info(adUnitId, "INTER");
        interstitialEvents.onAdDisplayed.Invoke(adUnitId, info);
        interstitialEvents.onAdRevenuePaid.Invoke(adUnitId, info);
        interstitialEvents.onAdHidden.Invoke(adUnitId, info);
    });
}

void FakeMax::LoadRewardedAd(const std::string& adUnitId) {
    journal.Record("LoadRewardedAd " + adUnitId);
    AnswerLoad(rewardedReady_, rewardedEvents, adUnitId);
}

bool FakeMax::IsRewardedAdReady(const std::string& adUnitId) const {
    std::lock_guard lock(mutex_);
    return rewardedReady_.count(adUnitId) > 0;
}

void FakeMax::ShowRewardedAd(const std::string& adUnitId, const std::string&, const std::string&) {
    journal.Record("ShowRewardedAd " + adUnitId);
    if (!Take(rewardedReady_, adUnitId)) return;
    const bool pays = rewardOnShow;
    thread_.Post([this, adUnitId, pays] {
        const sdk::max::AdInfo info = Info(adUnitId, "REWARDED");
        rewardedEvents.onAdDisplayed.Invoke(adUnitId, info);
        rewardedEvents.onAdRevenuePaid.Invoke(adUnitId, info);
        // The reward comes after the revenue event and before the hidden one, so a listener that
        // settles up when the ad hides already knows whether it was paid. Without rewardOnShow the
        // other three events still come.
        if (pays) onRewardedAdReceivedReward.Invoke(adUnitId, {"coins", 100}, info);
        rewardedEvents.onAdHidden.Invoke(adUnitId, info);
    });
}

}  // namespace testing_support
