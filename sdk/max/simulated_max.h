// The mediation network (MAX) the game runs against on the desktop and in tests: it starts
// once given its SDK key, keeps interstitials and rewarded videos ready by the simulation's
// fill policies after its latency, auto-refreshes its banner, shows full-screen ads on the
// simulation's screen until they are closed, pays out rewards, and reports every paid
// impression (network, unit, format, US dollars). Answers come on its own thread.
#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "sdk/ad_simulation/ad_simulation.h"
#include "sdk/max/max.h"

namespace sdk::max {

class SimulatedMax : public MaxService {
  public:
    explicit SimulatedMax(std::shared_ptr<ad_simulation::AdSimulation> simulation);
    ~SimulatedMax() override;

    void SetSdkKey(const std::string& sdkKey) override;
    void SetHasUserConsent(bool consent) override;
    void SetIsAgeRestrictedUser(bool ageRestricted) override;
    void InitializeSdk() override;
    void ShowMediationDebugger() override;
    void CreateBanner(const std::string& adUnitId, BannerPosition position) override;
    void SetBannerBackgroundColor(const std::string& adUnitId, Color color) override;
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

    ad_simulation::AdSimulation& Simulation() { return *simulation_; }

  private:
    struct Banner {
        uint64_t screenId = 0;
        uint64_t generation = 0;  // a refresh of an older banner is dropped
        bool refreshing = false;
        bool adaptive = false;
        float width = 0;  // dp; 0: the network's choice
    };
    struct ReadyAd {
        double loadedAt = 0;  // on the simulation's clock
        std::string network;  // the mediated network that filled it
    };
    using Ready = std::map<std::string, ReadyAd>;

    void LoadBanner(const std::string& adUnitId, uint64_t generation);
    std::optional<ErrorInfo> Refusal(const std::string& adUnitId);
    void Resize(Banner& banner);
    void LoadFullScreen(Ready& ready, AdEvents& events, const std::string& adUnitId,
                        ad_simulation::AdFormat format);
    bool IsReady(const Ready& ready, const std::string& adUnitId,
                 ad_simulation::AdFormat format) const;
    void Show(Ready& ready, AdEvents& events, const std::string& adUnitId,
              ad_simulation::AdFormat format);
    AdInfo Info(const std::string& adUnitId, ad_simulation::AdFormat format,
                std::string network) const;
    // An action for the screen to run (on the main thread) that raises `event` on the
    // network's thread; it touches nothing of a network that is gone by then.
    std::function<void()> Later(std::function<void()> event) const;

    std::shared_ptr<ad_simulation::AdSimulation> simulation_;
    mutable std::mutex mutex_;
    std::string sdkKey_;
    bool hasUserConsent_ = false;
    bool ageRestricted_ = false;
    std::map<std::string, Banner> banners_;
    uint64_t nextGeneration_ = 1;
    Ready interstitials_;
    Ready rewarded_;
    // Last: the thread stops (and drops what waits) before anything its answers use goes.
    std::shared_ptr<ServiceThread> thread_;
};

}  // namespace sdk::max
