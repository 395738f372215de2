// The first ad network (AdMob) as the game sees it: start-up with a completion, the
// app-state notifier, requests with extras, banner views, interstitials and app-open ads,
// ad sizes and the device scale. Answers and ad events arrive on the network's own thread.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/event.h"

namespace sdk::admob {

// Where a banner view is anchored on the screen.
enum class AdPosition {
    Top = 0,
    Bottom = 1,
    TopLeft = 2,
    TopRight = 3,
    BottomLeft = 4,
    BottomRight = 5,
    Center = 6
};

enum class AppState { Background = 0, Foreground = 1 };

struct AdSize {
    // The width that asks for the full width of the screen.
    static constexpr int kFullWidth = -1;
    static AdSize MediumRectangle() { return {300, 250}; }

    int width = 0;  // density-independent pixels, or kFullWidth
    int height = 0;
    friend bool operator==(const AdSize&, const AdSize&) = default;
};

// One ad request: text extras the network reads ("npa", test-device ids).
struct AdRequest {
    std::map<std::string, std::string> extras;
    AdRequest& AddExtra(std::string key, std::string value) {
        extras[std::move(key)] = std::move(value);
        return *this;
    }
};

struct AdError {
    int code = 0;
    std::string message;
    std::string ToString() const { return "code " + std::to_string(code) + ": " + message; }
};

// What the network says about the ad it served.
struct ResponseInfo {
    std::string responseId;
    std::string adSource;
    std::string ToString() const { return "response " + responseId + " from " + adSource; }
};

// An impression's paid value in micros of the currency.
struct AdValue {
    int64_t valueMicros = 0;
    std::string currencyCode;
};

struct InitializationStatus {
    std::map<std::string, bool> adapterReady;  // adapter name -> ready
};

// A banner or medium rectangle. Its events are raised on the network's thread, never while
// the network holds a lock of its own.
class BannerView {
  public:
    virtual ~BannerView() = default;
    virtual void LoadAd(const AdRequest& request) = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual void Destroy() = 0;
    virtual ResponseInfo GetResponseInfo() const = 0;

    engine::Event<> onAdLoaded;
    engine::Event<const AdError&> onAdLoadFailed;
    engine::Event<> onAdFullScreenContentClosed;
    engine::Event<const AdValue&> onAdPaid;
};

// An interstitial or app-open ad, held once loaded until it is destroyed.
class FullScreenAd {
  public:
    virtual ~FullScreenAd() = default;
    virtual bool CanShowAd() const = 0;
    virtual void Show() = 0;
    virtual void Destroy() = 0;
    virtual ResponseInfo GetResponseInfo() const = 0;

    engine::Event<const AdValue&> onAdPaid;
    engine::Event<> onAdImpressionRecorded;
    engine::Event<> onAdClicked;
    engine::Event<> onAdFullScreenContentOpened;
    engine::Event<> onAdFullScreenContentClosed;
    engine::Event<const AdError&> onAdFullScreenContentFailed;
};
class InterstitialAd : public FullScreenAd {};
class AppOpenAd : public FullScreenAd {};

// A load answer: the ad, or the error when none was served.
template <typename Ad>
using LoadCallback = std::function<void(std::shared_ptr<Ad> ad, std::optional<AdError> error)>;

class AdmobService {
  public:
    virtual ~AdmobService() = default;

    // --- start-up ------------------------------------------------------------------------
    virtual void SetiOSAppPauseOnBackground(bool pause) = 0;
    // Our networks always answer on their own thread; the game hands answers to the main
    // thread itself. The setting is kept so the start-up can say what it wants.
    virtual void SetRaiseAdEventsOnMainThread(bool onMainThread) = 0;
    virtual void Initialize(std::function<void(const InitializationStatus&)> onComplete) = 0;
    // The app-state notifier: Foreground when the game comes back from the background.
    engine::Event<AppState> appStateChanged;

    // --- formats -------------------------------------------------------------------------
    virtual std::shared_ptr<BannerView> CreateBannerView(const std::string& adUnitId, AdSize size,
                                                         AdPosition position) = 0;
    virtual void LoadInterstitial(const std::string& adUnitId, const AdRequest& request,
                                  LoadCallback<InterstitialAd> onLoaded) = 0;
    virtual void LoadAppOpenAd(const std::string& adUnitId, const AdRequest& request,
                               LoadCallback<AppOpenAd> onLoaded) = 0;

    // --- sizes ---------------------------------------------------------------------------
    // The anchored adaptive banner for the current orientation at `width` (or kFullWidth).
    virtual AdSize AnchoredAdaptiveBannerSize(int width) const = 0;
    // Screen pixels per density-independent pixel.
    virtual float DeviceScale() const = 0;
};

// The installed network, or one that never fills when none was installed. Main thread.
AdmobService& Admob();
void InstallAdmob(std::unique_ptr<AdmobService> backend);

}  // namespace sdk::admob
