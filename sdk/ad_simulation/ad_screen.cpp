/*
 * Holds the state of the simulated ads behind one mutex and hands out copies of it. Banners are
 * changed by id, and their pixel rectangles are worked out anew at each read, so a new screen size
 * needs no update of the stored ones. A full-screen ad goes from OpenFullScreen through Advance,
 * which ends its count-down, to CloseFullScreen, which refuses until then. Callbacks are taken out
 * under the lock and run after its release. Methods ending in Locked expect the caller to hold the
 * mutex.
 */
#include "sdk/ad_simulation/ad_screen.h"

#include <algorithm>
#include <cmath>

namespace sdk::ad_simulation {
namespace {

// A phone held sideways is about 400 dp on its short side.
constexpr float kPhoneShortSideDp = 400;

}  // namespace

// Keeps a reference, so the settings must outlive the screen; AdSimulation declares its settings
// before its screen for this reason.
AdScreen::AdScreen(const SimulationSettings& settings) : settings_(settings) {}

// --- the screen ------------------------------------------------------------------------------

void AdScreen::SetScreenSize(int width, int height) {
    std::lock_guard lock(mutex_);
    // At least one pixel each way, so a window reporting a zero size still gives positive sizes
    // below.
    width_ = std::max(1, width);
    height_ = std::max(1, height);
}

int AdScreen::Width() const {
    std::lock_guard lock(mutex_);
    return width_;
}

int AdScreen::Height() const {
    std::lock_guard lock(mutex_);
    return height_;
}

float AdScreen::DeviceScale() const {
    std::lock_guard lock(mutex_);
    return ScaleLocked();
}

// A set deviceScale wins; otherwise 1280 x 720 gives 720 / 400 = 1.8, and a short side under 400
// pixels gives 1. Code already holding the mutex must call this and not DeviceScale, as std::mutex
// cannot be locked twice by one thread.
float AdScreen::ScaleLocked() const {
    if (settings_.deviceScale > 0) return static_cast<float>(settings_.deviceScale);
    return std::max(1.0f, static_cast<float>(std::min(width_, height_)) / kPhoneShortSideDp);
}

int AdScreen::FullWidthDp() const {
    const float scale = DeviceScale();
    // Truncates, so the width in dp never exceeds the screen: 1280 / 1.8 = 711.1 gives 711.
    return static_cast<int>(static_cast<float>(Width()) / scale);
}

int AdScreen::AdaptiveBannerHeightDp() const {
    const float heightDp = static_cast<float>(Height()) / DeviceScale();
    return std::clamp(static_cast<int>(std::lround(heightDp * 0.15f)), 50, 90);
}

// Example: 320 x 50 dp at Bottom on 1280 x 720 with scale 1.8 is 576 x 90 pixels at x = (1280 -
// 576) / 2 = 352, y = 0. A banner larger than the screen is cut to it.
engine::Rect AdScreen::PlaceLocked(const BannerDetails& details) const {
    const float scale = ScaleLocked();
    const float screenW = static_cast<float>(width_), screenH = static_cast<float>(height_);
    const float w = details.widthDp == kFullWidthDp
                        ? screenW
                        : std::min(screenW, static_cast<float>(details.widthDp) * scale);
    const float h = std::min(screenH, static_cast<float>(details.heightDp) * scale);
    // Relies on ScreenAnchor listing its points row by row from the top left: Bottom is 7, so
    // column 1 and row 2.
    const int column = static_cast<int>(details.anchor) % 3;  // left, centre, right
    const int row = static_cast<int>(details.anchor) / 3;     // top, middle, bottom
    const float x = column == 0 ? 0 : column == 1 ? std::round((screenW - w) / 2) : screenW - w;
    // y counts up from the bottom edge, so the top row gets the largest y.
    const float y = row == 0 ? screenH - h : row == 1 ? std::round((screenH - h) / 2) : 0;
    return {x, y, w, h};
}

// --- banners and rectangles ------------------------------------------------------------------

uint64_t AdScreen::AddBanner(BannerDetails details) {
    std::lock_guard lock(mutex_);
    // Banners and full-screen ads share this counter, which starts at 1, so no ad has id 0.
    const uint64_t id = nextId_++;
    banners_[id] = ShownBanner{.id = id, .details = std::move(details)};
    return id;
}

void AdScreen::SetBannerLoaded(uint64_t id, bool loaded) {
    std::lock_guard lock(mutex_);
    // An id that was removed or never given out is ignored, here and in the setters below.
    if (auto it = banners_.find(id); it != banners_.end()) it->second.loaded = loaded;
}

void AdScreen::SetBannerHidden(uint64_t id, bool hidden) {
    std::lock_guard lock(mutex_);
    if (auto it = banners_.find(id); it != banners_.end()) it->second.hidden = hidden;
}

void AdScreen::SetBannerSize(uint64_t id, int widthDp, int heightDp) {
    std::lock_guard lock(mutex_);
    if (auto it = banners_.find(id); it != banners_.end()) {
        it->second.details.widthDp = widthDp;
        it->second.details.heightDp = heightDp;
    }
}

void AdScreen::SetBannerBackground(uint64_t id, engine::Color color) {
    std::lock_guard lock(mutex_);
    if (auto it = banners_.find(id); it != banners_.end()) it->second.details.background = color;
}

void AdScreen::RemoveBanner(uint64_t id) {
    std::lock_guard lock(mutex_);
    banners_.erase(id);
}

ShownBanner AdScreen::ShownLocked(const ShownBanner& banner) const {
    ShownBanner shown = banner;
    // Only the copy gets a rectangle; the stored banner's own rect is not kept up to date.
    shown.rect = PlaceLocked(banner.details);
    return shown;
}

std::vector<ShownBanner> AdScreen::Banners() const {
    std::lock_guard lock(mutex_);
    std::vector<ShownBanner> out;
    // Ids only grow and the map sorts by them, which gives the order of adding.
    for (const auto& entry : banners_) out.push_back(ShownLocked(entry.second));
    return out;
}

std::optional<ShownBanner> AdScreen::Banner(uint64_t id) const {
    std::lock_guard lock(mutex_);
    auto it = banners_.find(id);
    if (it == banners_.end()) return std::nullopt;
    return ShownLocked(it->second);
}

std::vector<ShownBanner> AdScreen::Visible(AdFormat format) const {
    // Banners takes the lock itself, so this method must not hold it; the filter then works on the
    // copies.
    std::vector<ShownBanner> out = Banners();
    std::erase_if(
        out, [format](const ShownBanner& b) { return b.details.format != format || !b.Visible(); });
    return out;
}

// --- the full-screen ad ----------------------------------------------------------------------

double AdScreen::CountdownLocked(const OpenAd& ad) const {
    // Measured to the last Advance, not to the present: a 5 s count-down opened at 10 shows 3 once
    // Advance(12) has run.
    return std::max(0.0, settings_.Countdown(ad.details.format) - (ad.now - ad.openedAt));
}

bool AdScreen::OpenFullScreen(FullScreenDetails details, double now) {
    std::lock_guard lock(mutex_);
    if (fullScreen_) return false;
    fullScreen_ =
        OpenAd{.id = nextId_++, .details = std::move(details), .openedAt = now, .now = now};
    return true;
}

std::optional<ShownFullScreenAd> AdScreen::FullScreen() const {
    std::lock_guard lock(mutex_);
    if (!fullScreen_) return std::nullopt;
    const OpenAd& ad = *fullScreen_;
    // closable follows countdownDone, which Advance alone sets. With a count-down of 0 the ad has
    // no seconds left at once but cannot be closed before the next Advance.
    return ShownFullScreenAd{.id = ad.id,
                             .network = ad.details.network,
                             .adUnitId = ad.details.adUnitId,
                             .servedBy = ad.details.servedBy,
                             .format = ad.details.format,
                             .secondsLeft = CountdownLocked(ad),
                             .closable = ad.countdownDone};
}

bool AdScreen::CloseFullScreen() {
    std::function<void()> onClosed;
    {
        std::lock_guard lock(mutex_);
        if (!fullScreen_ || !fullScreen_->countdownDone) return false;
        // The ad is gone before onClosed runs, so the callback may open the next one, and of two
        // racing closes only one gets to call it.
        onClosed = std::move(fullScreen_->details.onClosed);
        fullScreen_.reset();
    }
    if (onClosed) onClosed();
    return true;
}

void AdScreen::ClickFullScreen() {
    std::function<void()> onClicked;
    {
        std::lock_guard lock(mutex_);
        // Copied, not moved, because the ad stays up and can be clicked again.
        if (fullScreen_) onClicked = fullScreen_->details.onClicked;
    }
    if (onClicked) onClicked();
}

void AdScreen::Advance(double now) {
    std::function<void()> onCountdownDone;
    bool closeNow = false;
    {
        std::lock_guard lock(mutex_);
        if (!fullScreen_) return;
        OpenAd& ad = *fullScreen_;
        ad.now = now;
        // The flag lets onCountdownDone run once per ad, however many frames follow.
        if (!ad.countdownDone && CountdownLocked(ad) <= 0) {
            ad.countdownDone = true;
            onCountdownDone = ad.details.onCountdownDone;
        }
        // With a count-down of 5 s and autoCloseSeconds of 2, an ad opened at 10 closes at the
        // first Advance from 17 on. A value of 0 closes it in the same call that ends the
        // count-down.
        closeNow = ad.countdownDone && settings_.autoCloseSeconds &&
                   now - ad.openedAt >=
                       settings_.Countdown(ad.details.format) + *settings_.autoCloseSeconds;
    }
    // This order matters when both fall in one call: the count-down's callback must come before
    // onClosed.
    if (onCountdownDone) onCountdownDone();
    if (closeNow) CloseFullScreen();
}

}  // namespace sdk::ad_simulation
