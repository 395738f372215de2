// A test double of the MAX network: records every call, keeps which ad units are ready,
// fills or fails loads as the test says, and answers on its own thread like the real
// network. Settle() waits for the answers.
#pragma once

#include <atomic>
#include <mutex>
#include <set>
#include <string>

#include "sdk/max/max.h"
#include "sdk/service_thread.h"
#include "tests/support/call_journal.h"

namespace testing_support {

class FakeMax : public sdk::max::MaxService {
  public:
    // Installs a new fake as the network and returns it (reset between tests).
    static FakeMax& Install();

    CallJournal journal;
    std::atomic<bool> fill{true};          // loads succeed (true) or fail with "no fill"
    std::atomic<bool> rewardOnShow{true};  // a shown rewarded ad pays out before it hides

    void Settle();
    void SetInterstitialReady(const std::string& adUnitId, bool ready);
    void SetRewardedReady(const std::string& adUnitId, bool ready);

    void SetSdkKey(const std::string& sdkKey) override;
    void SetHasUserConsent(bool consent) override;
    void SetIsAgeRestrictedUser(bool ageRestricted) override;
    void InitializeSdk() override;
    void ShowMediationDebugger() override;
    void CreateBanner(const std::string& adUnitId, sdk::max::BannerPosition position) override;
    void SetBannerBackgroundColor(const std::string& adUnitId, sdk::max::Color color) override;
    void StartBannerAutoRefresh(const std::string& adUnitId) override;
    void SetBannerExtraParameter(const std::string& adUnitId, const std::string& key,
                                 const std::string& value) override;
    void SetBannerWidth(const std::string& adUnitId, float width) override;
    void ShowBanner(const std::string& adUnitId) override;
    void HideBanner(const std::string& adUnitId) override;
    void DestroyBanner(const std::string& adUnitId) override;
    void LoadInterstitial(const std::string& adUnitId) override;
    bool IsInterstitialReady(const std::string& adUnitId) const override;
    void ShowInterstitial(const std::string& adUnitId, const std::string& placement,
                          const std::string& customData) override;
    void LoadRewardedAd(const std::string& adUnitId) override;
    bool IsRewardedAdReady(const std::string& adUnitId) const override;
    void ShowRewardedAd(const std::string& adUnitId, const std::string& placement,
                        const std::string& customData) override;

  private:
    // Answers a load on the network's thread: ready and loaded, or failed.
    void AnswerLoad(std::set<std::string>& ready, sdk::max::AdEvents& events,
                    const std::string& adUnitId);
    bool Take(std::set<std::string>& ready, const std::string& adUnitId);

    mutable std::mutex mutex_;
    std::set<std::string> interstitialsReady_;
    std::set<std::string> rewardedReady_;
    sdk::ServiceThread thread_{"the fake MAX"};  // last: joined before the rest goes
};

}  // namespace testing_support
