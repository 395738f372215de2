/*
 * Works out each frame how far the start-up has come and moves the bar and its label towards that
 * value. Before the ads' report the target is a sum of fixed shares, at most 0.1 + 0.35 + 0.1 =
 * 0.55; the report's time, kept by the listener, switches it to a timed climb from 0.8 to 1.
 */
#include "game/startup/data_download_progress.h"

#include <algorithm>
#include <cmath>

#include "engine/log.h"
#include "engine/time.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/ads/ads_manager.h"
#include "game/startup/firebase_analytics_handler.h"

namespace game {

using MaxAndAdmob::Mediation::AdsManager;

void DataDownloadProgress::OnEnable() {
    adsListener_ = AdsManager::onAdsInitializationComplete.Add(
        [self = engine::Ref<DataDownloadProgress>(this)] {
            // Only the first report sets the time, so a second one does not restart the climb.
            if (self && self->readyAt_ < 0) self->readyAt_ = engine::Time::timeAsDouble();
        });
}

void DataDownloadProgress::OnDisable() {
    AdsManager::onAdsInitializationComplete.Remove(adsListener_);
    adsListener_ = 0;
}

float DataDownloadProgress::Target() const {
    if (readyAt_ >= 0) {
        const double waited = engine::Time::timeAsDouble() - readyAt_;
        // With finalWait 2, one second after the report gives 0.8 + 0.2 * 0.5 = 0.9. The floor of
        // 0.01 keeps a zero or negative setting from dividing by zero.
        return 0.8f +
               0.2f * static_cast<float>(std::clamp(waited / std::max(0.01f, finalWait), 0.0, 1.0));
    }
    float target = 0.1f;  // the fetch is asked for as the panel opens
    AdsManager* ads = AdsManager::Instance();
    if (!ads) return target;
    if (ads->isAdsMetaFecthed) target += 0.35f;
    if (ads->firebaseAnalyticsHandler && ads->firebaseAnalyticsHandler->FirebaseInitialized())
        target += 0.1f;
    return target;
}

void DataDownloadProgress::OnUpdate() {
    // Glides rather than jumps: a stage that ends at once still reads as progress.
    constexpr float kPerSecond = 1.2f;
    const float target = Target();
    // Unscaled time keeps the glide going while the game's time scale is 0. From 0.55 to 0.8 takes
    // about 0.2 s; a target that falls pulls the bar down at once.
    shown_ = std::min(target, shown_ + kPerSecond * engine::Time::unscaledDeltaTime());
    if (engine::ui::Image* bar = fill.Get()) bar->SetFillAmount(shown_);
    if (engine::ui::Text* label = percent.Get())
        label->text = engine::Str(static_cast<int>(std::lround(shown_ * 100)), "%");
}

}  // namespace game
