/*
 * Moves settings between the preferences, the mixer and the sliders. Opening the panel sends the
 * stored volumes out to the mixer and the two volume sliders; a slider or step button works the
 * other way, storing the value and then setting the mixer. Sensitivity has no mixer side: it is
 * stored here, and LookSpeedScale turns it into a factor on request. Ads and the analytics event
 * are tied to the panel opening.
 */
#include "game/menus/settings_handler.h"

#include <algorithm>
#include <cmath>

#include "engine/audio.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/ui/slider.h"
#include "engine/world.h"
#include "game/ads/ads_manager.h"
#include "game/ads/screen_ads.h"
#include "game/menus/mixer_volumes.h"
#include "game/progress/preference_keys.h"

namespace game {
namespace {

// NaN (a damaged preferences file) counts as silence rather than passing through.
float ClampVolume(float v) {
    // Negating the first test is what catches NaN, since a comparison with NaN is false. Otherwise
    // -0.2 gives 0, 0.4 stays 0.4 and 1.3 gives 1.
    return !(v > 0.0f) ? 0.0f : (v < 1.0f ? v : 1.0f);
}

// A missing mixer is skipped, so callers can still store a volume when there is nothing to play it
// through.
void SetParameter(const std::shared_ptr<engine::AudioMixer>& mixer, const char* name, float v) {
    if (mixer) mixer->SetFloat(name, v);
}

}  // namespace

engine::Preferences& SettingsHandler::Prefs() const {
    return GetObject().GetWorld().Prefs();
}

float SettingsHandler::MusicValue() const {
    // This is the raw stored number, or the default when none is stored; unlike StoredMusicVolume
    // it does not go through the checked reader.
    return Prefs().GetFloat(prefkeys::kMusicSFXValue, prefkeys::kMusicSFXValueDefault);
}
void SettingsHandler::MusicValue(float value) {
    Prefs().SetFloat(prefkeys::kMusicSFXValue, value);
}
float SettingsHandler::SoundValue() const {
    return Prefs().GetFloat(prefkeys::kSoundSFXValue, prefkeys::kSoundSFXValueDefault);
}
void SettingsHandler::SoundValue(float value) {
    Prefs().SetFloat(prefkeys::kSoundSFXValue, value);
}
float SettingsHandler::SensitivityValue() const {
    return Prefs().GetFloat(prefkeys::kSensitivityValue, prefkeys::kSensitivityValueDefault);
}
void SettingsHandler::SensitivityValue(float value) {
    Prefs().SetFloat(prefkeys::kSensitivityValue, value);
}

void SettingsHandler::OnEnable() {
    // The mixer is set before the sliders and ahead of the early return below, so the volumes
    // apply even without an ads manager.
    ApplyStoredVolumes(mixer, Prefs());
    // Without notifying: a stored value outside a slider's range must not be overwritten
    // by the slider's clamped one just because the panel opened.
    // A hand-edited value (NaN, 40) shows as the volume the mixer was given.
    if (musicSlider) musicSlider->SetValueWithoutNotify(StoredMusicVolume(Prefs()));
    if (soundSlider) soundSlider->SetValueWithoutNotify(StoredSoundVolume(Prefs()));
    auto* ads = MaxAndAdmob::Mediation::AdsManager::Instance();
    if (!ads) return;
    screen_ads::ShowInterstitial(adType);
    if (ads->Config().CanShowRectBannerOnSettings) ads->ShowReactBanner();
    ads->UpdateAnalytics("settings_press", "settings_press", "pressed");
}

void SettingsHandler::OnDisable() {
    // The hide request is sent whether or not the configuration let OnEnable show the rectangle.
    if (auto* ads = MaxAndAdmob::Mediation::AdsManager::Instance()) ads->HideRectBanner();
}

void SettingsHandler::SetMusicValue(const engine::ui::Slider& slider) {
    MusicValue(slider.Value());
    SetParameter(mixer, kMusicVolumeParameter, slider.Value());
}

void SettingsHandler::SetSoundValue(const engine::ui::Slider& slider) {
    SoundValue(slider.Value());
    SetParameter(mixer, kSoundVolumeParameter, slider.Value());
}

void SettingsHandler::SetSensitivityValue(const engine::ui::Slider& slider) {
    SensitivityValue(slider.Value());
}

float SettingsHandler::LookSpeedScale(const engine::Preferences& prefs) {
    const float stored =
        prefs.GetFloat(prefkeys::kSensitivityValue, prefkeys::kSensitivityValueDefault);
    float speed = stored;
    // Written as a negated "inside the range" so that NaN, which fails both comparisons, is
    // handled here too.
    if (!(stored >= kMinSensitivity && stored <= kMaxSensitivity)) {
        // NaN needs its own branch because clamping cannot bring it into range; it falls back to
        // the default, and other values go to the nearer limit.
        speed = std::isnan(stored) ? prefkeys::kSensitivityValueDefault
                                   : std::clamp(stored, kMinSensitivity, kMaxSensitivity);
        engine::Log::Warning(engine::Str("menus: the stored look speed ", stored, " is outside ",
                                         kMinSensitivity, "..", kMaxSensitivity, "; the look uses ",
                                         speed));
    }
    // Dividing by the default turns the speed into a factor: with a default of 3, a speed of 1.5
    // that lies within the range would give 0.5.
    return speed / prefkeys::kSensitivityValueDefault;
}

void SettingsHandler::SetMusicValue(float value) {
    // The step is added to the stored value and then limited: 0.95 plus 0.1 stores 1, and 0.05
    // minus 0.1 stores 0.
    MusicValue(ClampVolume(MusicValue() + value));
    // Reading the value back gives the mixer the limited volume rather than the raw sum.
    SetParameter(mixer, kMusicVolumeParameter, MusicValue());
}

void SettingsHandler::SetSoundValue(float value) {
    SoundValue(ClampVolume(SoundValue() + value));
    SetParameter(mixer, kSoundVolumeParameter, SoundValue());
}

}  // namespace game
