// The washer's sounds in the gameplay scene: the spray's hiss while it fires (its pitch and
// loudness the nozzle's), a splash when the spray lands on something and every so often
// while it keeps landing, a sparkle when a surface reaches the level's threshold, and a
// fanfare when the level is complete. It only listens to the controller; it changes nothing.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio.h"
#include "engine/component.h"
#include "game/gameplay/threshold_crossings.h"

namespace game {

class WasherSounds : public engine::Component {
  public:
    // --- settings ---
    engine::Ref<engine::AudioSource> spray;    // loops the hiss while the washer fires
    engine::Ref<engine::AudioSource> effects;  // plays the one-shots
    std::shared_ptr<const engine::AudioClip> splashClip, sparkleClip, fanfareClip;
    // The hiss of each nozzle, by the controller's nozzle index: a narrow jet sings higher
    // and louder than a wide cone.
    struct NozzleSound {
        float pitch = 1;
        float volume = 1;
    };
    std::vector<NozzleSound> nozzleSounds;
    float turnedPitch = 1.06f;  // times the nozzle's pitch while it is turned
    float fadeSeconds = 0.06f;  // the hiss swells and dies this fast, so it never clicks
    float splashEvery = 0.5f;   // seconds between splashes while the spray keeps landing

  protected:
    // After the controller's every-frame work, so this frame's spray and aim are heard.
    void OnLateUpdate() override;

  private:
    void UpdateSpray(bool firing, float step);
    void Splash(bool landing, float step);
    void Sparkles();
    void OneShot(const std::shared_ptr<const engine::AudioClip>& clip, float pitch);
    // A factor within 1 +- spread, from its own sequence: sounds never shift the random
    // numbers the game plays by.
    float Vary(float spread);

    float level_ = 0;  // the hiss's loudness, 0..1 of the nozzle's
    bool landing_ = false, completed_ = false;
    float untilSplash_ = 0;
    ThresholdCrossings crossings_;
    uint32_t variety_ = 0x9E3779B9u;
};

}  // namespace game
