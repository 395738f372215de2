// The AdMob network the game runs against on the desktop and in tests: it starts, serves
// banners, rectangles, interstitials and app-open ads by the simulation's fill policies
// after its latency, puts them on the simulation's screen, reports what each impression
// paid, expires what was loaded too long ago, and raises the app-state notifier when the
// platform sends the game to the background and back. Answers come on its own thread.
#pragma once

#include <memory>

#include "engine/event.h"
#include "sdk/ad_simulation/ad_simulation.h"
#include "sdk/admob/admob.h"

namespace sdk::admob {

class SimulatedAdmob : public AdmobService {
  public:
    explicit SimulatedAdmob(std::shared_ptr<ad_simulation::AdSimulation> simulation);
    ~SimulatedAdmob() override;

    void SetiOSAppPauseOnBackground(bool pause) override;
    void SetRaiseAdEventsOnMainThread(bool onMainThread) override;
    void Initialize(std::function<void(const InitializationStatus&)> onComplete) override;
    std::shared_ptr<BannerView> CreateBannerView(const std::string& adUnitId, AdSize size,
                                                 AdPosition position) override;
    void LoadInterstitial(const std::string& adUnitId, const AdRequest& request,
                          LoadCallback<InterstitialAd> onLoaded) override;
    void LoadAppOpenAd(const std::string& adUnitId, const AdRequest& request,
                       LoadCallback<AppOpenAd> onLoaded) override;
    AdSize AnchoredAdaptiveBannerSize(int width) const override;
    float DeviceScale() const override;

    ad_simulation::AdSimulation& Simulation() { return *simulation_; }

  private:
    template <typename Ad>
    void Load(const std::string& adUnitId, ad_simulation::AdFormat format,
              LoadCallback<Ad> onLoaded);

    std::shared_ptr<ad_simulation::AdSimulation> simulation_;
    engine::ListenerId pauseListener_ = 0;
    // Last: the thread stops (and drops what waits) before anything its answers use goes.
    std::shared_ptr<ServiceThread> thread_;
};

}  // namespace sdk::admob
