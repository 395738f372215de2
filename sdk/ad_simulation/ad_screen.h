// What the simulated ad networks have on the screen: banners and rectangles pinned to a
// point of the screen at their size in pixels, and at most one full-screen ad with its
// count-down and close button. Tests read it; the overlay draws it. Any thread.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/math.h"
#include "sdk/ad_simulation/simulation_settings.h"

namespace sdk::ad_simulation {

// The nine points of the screen an ad can be pinned to.
enum class ScreenAnchor {
    TopLeft,
    Top,
    TopRight,
    Left,
    Centre,
    Right,
    BottomLeft,
    Bottom,
    BottomRight
};

struct BannerDetails {
    std::string network;  // "AdMob" or "AppLovin MAX"
    std::string adUnitId;
    AdFormat format = AdFormat::Banner;  // Banner or Rectangle
    ScreenAnchor anchor = ScreenAnchor::Bottom;
    int widthDp = 320;  // kFullWidthDp: as wide as the screen
    int heightDp = 50;
    engine::Color background{0.96f, 0.96f, 0.97f, 1};
};
inline constexpr int kFullWidthDp = -1;

// A banner or rectangle as the screen holds it.
struct ShownBanner {
    uint64_t id = 0;
    BannerDetails details;
    bool loaded = false;  // holds an ad
    bool hidden = false;  // the game hid it
    engine::Rect rect;    // screen pixels from the bottom-left corner
    bool Visible() const { return loaded && !hidden; }
};

// What a full-screen ad does when the player acts on it; each runs on the caller's thread,
// never under the screen's lock.
struct FullScreenDetails {
    std::string network;
    std::string adUnitId;
    std::string servedBy;  // the network whose ad it is
    AdFormat format = AdFormat::Interstitial;
    std::function<void()> onCountdownDone;  // the close button appears (a video was watched)
    std::function<void()> onClicked;
    std::function<void()> onClosed;
};

struct ShownFullScreenAd {
    uint64_t id = 0;
    std::string network;
    std::string adUnitId;
    std::string servedBy;
    AdFormat format = AdFormat::Interstitial;
    double secondsLeft = 0;  // of the count-down
    bool closable = false;   // the close button shows
};

class AdScreen {
  public:
    explicit AdScreen(const SimulationSettings& settings);

    // --- the screen ---------------------------------------------------------------------
    void SetScreenSize(int width, int height);  // pixels; the overlay keeps it current
    int Width() const;
    int Height() const;
    // Screen pixels per density-independent pixel.
    float DeviceScale() const;
    // The width in dp of a banner as wide as the screen.
    int FullWidthDp() const;
    // The height in dp of an anchored adaptive banner: 15 % of the screen's height, from
    // 50 to 90.
    int AdaptiveBannerHeightDp() const;

    // --- banners and rectangles ---------------------------------------------------------
    uint64_t AddBanner(BannerDetails details);
    void SetBannerLoaded(uint64_t id, bool loaded);
    void SetBannerHidden(uint64_t id, bool hidden);
    void SetBannerSize(uint64_t id, int widthDp, int heightDp);
    void SetBannerBackground(uint64_t id, engine::Color color);
    void RemoveBanner(uint64_t id);
    std::vector<ShownBanner> Banners() const;  // in the order they were added
    std::optional<ShownBanner> Banner(uint64_t id) const;
    // The visible banners and rectangles of a format.
    std::vector<ShownBanner> Visible(AdFormat format) const;

    // --- the full-screen ad -------------------------------------------------------------
    // Puts the ad on the screen at clock time `now`; false when another one is up.
    bool OpenFullScreen(FullScreenDetails details, double now);
    std::optional<ShownFullScreenAd> FullScreen() const;
    // The player presses the close button (Escape, a click, a touch): false while there is
    // none to press.
    bool CloseFullScreen();
    // The player taps the ad itself.
    void ClickFullScreen();
    // The clock moved on: the count-down runs out, an unattended ad closes itself.
    void Advance(double now);

  private:
    struct OpenAd {
        uint64_t id = 0;
        FullScreenDetails details;
        double openedAt = 0;
        double now = 0;
        bool countdownDone = false;
    };
    engine::Rect PlaceLocked(const BannerDetails& details) const;
    ShownBanner ShownLocked(const ShownBanner& banner) const;
    float ScaleLocked() const;
    double CountdownLocked(const OpenAd& ad) const;

    const SimulationSettings& settings_;
    mutable std::mutex mutex_;
    int width_ = 1280;
    int height_ = 720;
    uint64_t nextId_ = 1;
    std::map<uint64_t, ShownBanner> banners_;
    std::optional<OpenAd> fullScreen_;
};

}  // namespace sdk::ad_simulation
