/*
 * Each late update reads the controller's state and turns it into sound. The hiss is a loop on one
 * source whose volume follows a fading level; splashes, sparkles and the fanfare are one-shots on
 * another. The previous frame's landing and completion flags are kept so that a change can be told
 * from a lasting state.
 */
#include "game/audio/washer_sounds.h"

#include <algorithm>

#include "engine/time.h"
#include "game/gameplay/game_controller.h"
#include "paint/change_counter.h"

namespace game {

void WasherSounds::OnLateUpdate() {
    GameController* c = GameController::Instance();
    // Fades run on the real clock: a paused game falls silent rather than hissing on.
    const float step = engine::Time::unscaledDeltaTime();
    const bool running = engine::Time::timeScale() > 0;
    const bool firing = c && running && c->isPaintButtonPress && !c->isGameCompleted;
    // Runs even without a controller, so a hiss still sounding fades out instead of hanging.
    UpdateSpray(firing, step);
    Splash(firing && c->hittingObject, step);
    if (!c) return;
    Sparkles();
    if (c->isGameCompleted && !completed_) OneShot(fanfareClip, 1);
    completed_ = c->isGameCompleted;
}

void WasherSounds::UpdateSpray(bool firing, float step) {
    engine::AudioSource* source = spray.Get();
    if (!source) return;
    const GameController* c = GameController::Instance();
    const int nozzle = c ? c->currentNozelIndex : -1;
    NozzleSound sound;
    if (nozzle >= 0 && nozzle < static_cast<int>(nozzleSounds.size()))
        sound = nozzleSounds[static_cast<size_t>(nozzle)];
    if (c && c->isNozelRotated) sound.pitch *= turnedPitch;
    // With a 0.06 s fade and a 0.015 s frame the rate is 0.25, so four frames reach full loudness;
    // a fade of zero or less jumps there at once.
    const float rate = fadeSeconds > 0 ? step / fadeSeconds : 1.0f;
    level_ = std::clamp(level_ + (firing ? rate : -rate), 0.0f, 1.0f);
    source->volume = level_ * sound.volume;
    source->pitch = sound.pitch;
    if (level_ > 0 && !source->IsPlaying()) source->Play();
    if (level_ <= 0 && source->IsPlaying()) source->Stop();
}

void WasherSounds::Splash(bool landing, float step) {
    untilSplash_ -= step;
    // The first frame of contact splashes at once, whatever is left of the wait; after that, a 0.5
    // s interval varies between 0.35 and 0.65 s.
    if (landing && (!landing_ || untilSplash_ <= 0)) {
        OneShot(splashClip, Vary(0.12f));
        untilSplash_ = splashEvery * Vary(0.3f);
    }
    landing_ = landing;
}

void WasherSounds::Sparkles() {
    // As many as crossed the threshold this frame; at the end the fanfare speaks for all.
    for (size_t n = crossings_.Update(*GameController::Instance()).size(); n > 0; --n)
        OneShot(sparkleClip, Vary(0.04f));
}

void WasherSounds::OneShot(const std::shared_ptr<const engine::AudioClip>& clip, float pitch) {
    engine::AudioSource* source = effects.Get();
    if (!source || !clip) return;
    source->pitch = pitch;
    source->PlayOneShot(clip);
}

float WasherSounds::Vary(float spread) {
    // A xorshift step: a nonzero state never becomes zero, so the sequence cannot get stuck. A
    // spread of 0.12 gives factors from 0.88 to 1.12.
    variety_ ^= variety_ << 13;
    variety_ ^= variety_ >> 17;
    variety_ ^= variety_ << 5;
    const float unit = static_cast<float>(variety_ & 0xFFFF) / 65535.0f;  // 0..1
    return 1 + spread * (2 * unit - 1);
}

}  // namespace game
