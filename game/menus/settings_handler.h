// The settings panel: music and sound volume sliders (with step buttons) that drive the
// mixer's two exposed volumes, and the look-sensitivity slider the gameplay look reads.
#pragma once

#include <memory>

#include "engine/component.h"
#include "engine/ref.h"
#include "game/ads/ads_meta_data.h"
#include "game/progress/preference_keys.h"

namespace engine {
class AudioMixer;
class Preferences;
namespace ui {
class Slider;
}
}  // namespace engine

namespace game {

class SettingsHandler : public engine::Component {
  public:
    // The look-speed slider's range; the stored default (3) lies inside it.
    static constexpr float kMinSensitivity = prefkeys::kSensitivityMin,
                           kMaxSensitivity = prefkeys::kSensitivityMax;

    AdType adType = AdType::SettingsAd;
    std::shared_ptr<engine::AudioMixer> mixer;
    engine::Ref<engine::ui::Slider> musicSlider;
    engine::Ref<engine::ui::Slider> soundSlider;
    engine::Ref<engine::ui::Slider> sensitivitySlider;

    // The stored values ("MusicSFXValue", "SoundSFXValue", "SensitivityValue").
    float MusicValue() const;
    void MusicValue(float value);
    float SoundValue() const;
    void SoundValue(float value);
    float SensitivityValue() const;
    void SensitivityValue(float value);

    // Slider handlers: the slider's value is stored as it is.
    void SetMusicValue(const engine::ui::Slider& slider);
    void SetSoundValue(const engine::ui::Slider& slider);
    void SetSensitivityValue(const engine::ui::Slider& slider);
    // Step buttons: add `value` to the stored volume, kept within 0..1.
    void SetMusicValue(float value);
    void SetSoundValue(float value);

    // How much the stored look speed scales the gameplay look's tuned sensitivity: 1 at the
    // default; a value outside the slider's range (a hand-edited file) is held to it.
    static float LookSpeedScale(const engine::Preferences& prefs);

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    engine::Preferences& Prefs() const;
};

}  // namespace game
