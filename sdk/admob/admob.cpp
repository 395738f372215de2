#include "sdk/admob/admob.h"

#include "sdk/installed_service.h"
#include "sdk/service_thread.h"

namespace sdk::admob {
namespace {

const AdError kNoFill{3, "no fill"};

class NoFillBannerView : public BannerView, public std::enable_shared_from_this<NoFillBannerView> {
  public:
    explicit NoFillBannerView(std::weak_ptr<ServiceThread> thread) : thread_(std::move(thread)) {}
    void LoadAd(const AdRequest&) override {
        // A view kept past its network's shut-down answers nothing.
        if (auto thread = thread_.lock())
            thread->Post([self = shared_from_this()] { self->onAdLoadFailed.Invoke(kNoFill); });
    }
    void Show() override {}
    void Hide() override {}
    void Destroy() override {}
    ResponseInfo GetResponseInfo() const override { return {}; }

  private:
    std::weak_ptr<ServiceThread> thread_;
};

// Stands in until a network is installed: starts, then serves nothing.
class NoFillAdmob : public AdmobService {
  public:
    void SetiOSAppPauseOnBackground(bool) override {}
    void SetRaiseAdEventsOnMainThread(bool) override {}
    void Initialize(std::function<void(const InitializationStatus&)> onComplete) override {
        thread_->Post([done = std::move(onComplete)] {
            if (done) done(InitializationStatus{});
        });
    }
    std::shared_ptr<BannerView> CreateBannerView(const std::string&, AdSize, AdPosition) override {
        return std::make_shared<NoFillBannerView>(thread_);
    }
    void LoadInterstitial(const std::string&, const AdRequest&,
                          LoadCallback<InterstitialAd> onLoaded) override {
        Fail(std::move(onLoaded));
    }
    void LoadAppOpenAd(const std::string&, const AdRequest&,
                       LoadCallback<AppOpenAd> onLoaded) override {
        Fail(std::move(onLoaded));
    }
    AdSize AnchoredAdaptiveBannerSize(int width) const override { return {width, 50}; }
    float DeviceScale() const override { return 1.0f; }

  private:
    template <typename Ad>
    void Fail(LoadCallback<Ad> onLoaded) {
        thread_->Post([done = std::move(onLoaded)] {
            if (done) done(nullptr, kNoFill);
        });
    }

    std::shared_ptr<ServiceThread> thread_ = std::make_shared<ServiceThread>("the AdMob network");
};

InstalledService<AdmobService>& Slot() {
    static InstalledService<AdmobService> slot([] { return std::make_unique<NoFillAdmob>(); });
    return slot;
}

}  // namespace

AdmobService& Admob() {
    return Slot().Get();
}

void InstallAdmob(std::unique_ptr<AdmobService> backend) {
    Slot().Install(std::move(backend));
}

}  // namespace sdk::admob
