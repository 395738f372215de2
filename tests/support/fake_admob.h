// A test double of the AdMob network: records every call, fills or fails each request as
// the test says, and answers on its own thread like the real network. Settle() waits for
// the answers; the game's dispatcher then hands them to the main thread on the next frame.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "sdk/admob/admob.h"
#include "sdk/service_thread.h"
#include "tests/support/call_journal.h"

namespace testing_support {

template <typename Base>
class FakeAd;
using FakeInterstitialAd = FakeAd<sdk::admob::InterstitialAd>;

class FakeAdmob : public sdk::admob::AdmobService {
  public:
    // Installs a new fake as the network and returns it (owned by the installation, reset
    // between tests).
    static FakeAdmob& Install();

    CallJournal journal;
    std::atomic<bool> fill{true};  // requests load (true) or fail with "no fill"
    std::atomic<float> deviceScale{2.0f};
    // Loads are held unanswered (a network that takes minutes) until AnswerHeld.
    std::atomic<bool> silent{false};

    void Settle();
    void AnswerHeld();
    // The extras of every request, in order.
    std::vector<sdk::admob::AdRequest> Requests() const;
    // Raises the app-state notifier on the network's thread.
    void NotifyAppState(sdk::admob::AppState state);

    void SetiOSAppPauseOnBackground(bool pause) override;
    void SetRaiseAdEventsOnMainThread(bool onMainThread) override;
    void Initialize(
        std::function<void(const sdk::admob::InitializationStatus&)> onComplete) override;
    std::shared_ptr<sdk::admob::BannerView> CreateBannerView(
        const std::string& adUnitId, sdk::admob::AdSize size,
        sdk::admob::AdPosition position) override;
    void LoadInterstitial(const std::string& adUnitId, const sdk::admob::AdRequest& request,
                          sdk::admob::LoadCallback<sdk::admob::InterstitialAd> onLoaded) override;
    void LoadAppOpenAd(const std::string& adUnitId, const sdk::admob::AdRequest& request,
                       sdk::admob::LoadCallback<sdk::admob::AppOpenAd> onLoaded) override;
    sdk::admob::AdSize AnchoredAdaptiveBannerSize(int width) const override;
    float DeviceScale() const override { return deviceScale; }

    // A loaded interstitial or app-open ad, as a test hands it to the game directly.
    std::shared_ptr<FakeInterstitialAd> MakeInterstitial(std::string adUnitId);
    std::shared_ptr<FakeAd<sdk::admob::AppOpenAd>> MakeAppOpenAd(std::string adUnitId);

  private:
    void Remember(const sdk::admob::AdRequest& request);
    template <typename Ad>
    void Load(const std::string& what, const std::string& adUnitId,
              const sdk::admob::AdRequest& request, sdk::admob::LoadCallback<Ad> onLoaded);

    mutable std::mutex mutex_;
    std::vector<sdk::admob::AdRequest> requests_;
    std::vector<std::function<void()>> held_;  // answers of silent loads
    // Last: joined before the rest goes.
    std::shared_ptr<sdk::ServiceThread> thread_ =
        std::make_shared<sdk::ServiceThread>("the fake AdMob");
};

// An interstitial or app-open ad of the fake network; its events come on the network's thread.
template <typename Base>
class FakeAd : public Base, public std::enable_shared_from_this<FakeAd<Base>> {
  public:
    FakeAd(std::string unit, std::weak_ptr<sdk::ServiceThread> thread)
        : adUnitId(std::move(unit)), thread_(std::move(thread)) {}
    bool CanShowAd() const override { return ready && !destroyed; }
    void Show() override {
        ++shows;
        Raise([](FakeAd& ad) { ad.onAdFullScreenContentOpened.Invoke(); });
    }
    void Destroy() override { destroyed = true; }
    sdk::admob::ResponseInfo GetResponseInfo() const override { return {"fake", adUnitId}; }
    // The player closes the ad.
    void Close() {
        Raise([](FakeAd& ad) { ad.onAdFullScreenContentClosed.Invoke(); });
    }
    // The ad could not be put on the screen.
    void FailToShow() {
        Raise([](FakeAd& ad) { ad.onAdFullScreenContentFailed.Invoke({1, "cannot show"}); });
    }

    const std::string adUnitId;
    std::atomic<bool> ready{true};
    std::atomic<bool> destroyed{false};
    std::atomic<int> shows{0};

  private:
    template <typename Fn>
    void Raise(Fn fn) {
        if (auto thread = thread_.lock())
            thread->Post([self = this->shared_from_this(), fn] { fn(*self); });
    }
    std::weak_ptr<sdk::ServiceThread> thread_;
};
using FakeInterstitialAd = FakeAd<sdk::admob::InterstitialAd>;
using FakeAppOpenAd = FakeAd<sdk::admob::AppOpenAd>;

}  // namespace testing_support
