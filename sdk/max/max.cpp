#include "sdk/max/max.h"

#include "sdk/installed_service.h"
#include "sdk/service_thread.h"

namespace sdk::max {
namespace {

const ErrorInfo kNoFill{204, "no fill"};

// Stands in until a network is installed: starts, then serves nothing.
class NoFillMax : public MaxService {
  public:
    void SetSdkKey(const std::string&) override {}
    void SetHasUserConsent(bool) override {}
    void SetIsAgeRestrictedUser(bool) override {}
    void InitializeSdk() override {
        thread_.Post([this] { onSdkInitialized.Invoke(SdkConfiguration{true, ""}); });
    }
    void ShowMediationDebugger() override {}
    void CreateBanner(const std::string&, BannerPosition) override {}
    void SetBannerBackgroundColor(const std::string&, Color) override {}
    void StartBannerAutoRefresh(const std::string& adUnitId) override {
        FailLater(bannerEvents, adUnitId);
    }
    void SetBannerExtraParameter(const std::string&, const std::string&,
                                 const std::string&) override {}
    void SetBannerWidth(const std::string&, float) override {}
    void ShowBanner(const std::string&) override {}
    void HideBanner(const std::string&) override {}
    void DestroyBanner(const std::string&) override {}
    void LoadInterstitial(const std::string& adUnitId) override {
        FailLater(interstitialEvents, adUnitId);
    }
    bool IsInterstitialReady(const std::string&) const override { return false; }
    void ShowInterstitial(const std::string&, const std::string&, const std::string&) override {}
    void LoadRewardedAd(const std::string& adUnitId) override {
        FailLater(rewardedEvents, adUnitId);
    }
    bool IsRewardedAdReady(const std::string&) const override { return false; }
    void ShowRewardedAd(const std::string&, const std::string&, const std::string&) override {}

  private:
    void FailLater(AdEvents& events, const std::string& adUnitId) {
        thread_.Post([&events, adUnitId] { events.onAdLoadFailed.Invoke(adUnitId, kNoFill); });
    }

    ServiceThread thread_{"the MAX network"};  // last: joined before the events go
};

InstalledService<MaxService>& Slot() {
    static InstalledService<MaxService> slot([] { return std::make_unique<NoFillMax>(); });
    return slot;
}

}  // namespace

MaxService& Max() {
    return Slot().Get();
}

void InstallMax(std::unique_ptr<MaxService> backend) {
    Slot().Install(std::move(backend));
}

}  // namespace sdk::max
