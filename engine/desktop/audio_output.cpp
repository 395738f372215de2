#include "engine/desktop/audio_output.h"

#include <SDL.h>
#if !defined(__EMSCRIPTEN__)
#include <dlfcn.h>
#endif

#include <algorithm>
#include <cstddef>
#include <iterator>

#include "engine/log.h"

namespace engine::desktop {
namespace {

// ALSA's own error printer: SDL tells us why a device would not open, so ALSA's lines on
// stderr are only noise before ours.
extern "C" void QuietAlsaError(const char*, int, const char*, int, const char*, ...) {}

// Turns ALSA's printing off in the copy of the library SDL uses (the same one: a library is
// loaded once per process). Nothing to do where there is no ALSA.
void QuietAlsa() {
#if defined(__EMSCRIPTEN__)
    // The browser plays through Web Audio: no ALSA there.
#else
    void* alsa = dlopen("libasound.so.2", RTLD_NOW);
    if (!alsa) return;
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    using SetHandler = int (*)(Handler);
    void* set = dlsym(alsa, "snd_lib_error_set_handler");
    if (set) reinterpret_cast<SetHandler>(set)(QuietAlsaError);
        // Kept loaded: the handler must outlive every ALSA call SDL makes.
#endif
}

// One frame is two floats, 8 bytes, so a buffer of 8192 bytes asks the mixer for 1024 frames.
void Callback(void* user, Uint8* stream, int bytes) {
    auto* mixer = static_cast<SoundMixer*>(user);
    mixer->Mix(reinterpret_cast<float*>(stream), bytes / static_cast<int>(2 * sizeof(float)));
}

float Factor(const AudioMixer& mixer, const std::string& name) {
    float v = 1;
    return mixer.GetFloat(name, v) ? v : 1.0f;
}

}  // namespace

float GroupGain(const AudioMixerGroup* group) {
    if (!group) return 1;
    const std::shared_ptr<AudioMixer> mixer = group->mixer.lock();
    if (!mixer) return 1;
    return Factor(*mixer, group->name + "Volume") * Factor(*mixer, "MasterVolume");
}

AudioOutput::AudioOutput() {
#if defined(__EMSCRIPTEN__)
    // The page's sound belongs to its main thread.
    Open();
    opened_ = true;
#else
    // Opening takes from a few milliseconds to a tenth of a second (ALSA looking for a
    // device it may not find): on a thread of its own, so the first frame shows meanwhile.
    // An SDL thread, so that SDL lets go of what it keeps for the thread when it ends.
    opening_ = SDL_CreateThread(
        [](void* self) {
            auto* output = static_cast<AudioOutput*>(self);
            output->Open();
            output->opened_.store(true, std::memory_order_release);
            return 0;
        },
        "washer audio", this);
    if (!opening_) {
        Open();
        opened_ = true;
    }
#endif
}

void AudioOutput::FinishOpening() {
    if (!opening_) return;
    SDL_WaitThread(opening_, nullptr);
    opening_ = nullptr;
    if (device_ && paused_) SDL_PauseAudioDevice(device_, 1);  // paused while it opened
}

bool AudioOutput::Opened() {
    if (!opened_.load(std::memory_order_acquire)) return false;
    FinishOpening();
    return true;
}

bool AudioOutput::HasDevice() {
    FinishOpening();
    return device_ != 0;
}

void AudioOutput::Open() {
    QuietAlsa();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(Str("desktop: no sound (", SDL_GetError(), "); the game plays silently"));
        return;
    }
    SDL_AudioSpec want{}, have{};
    want.freq = 48000;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = Callback;
    // The mixer is created for the rate the device agrees to; the callback sees it only
    // once the device runs.
    mixer_ = std::make_unique<SoundMixer>(want.freq);
    want.userdata = mixer_.get();
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (!device_) {
        Log::Warning(
            Str("desktop: no sound device (", SDL_GetError(), "); the game plays silently"));
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    if (have.freq != want.freq) *mixer_ = SoundMixer(have.freq);
    SDL_PauseAudioDevice(device_, 0);
    Log::Info(Str("desktop: sound on '", SDL_GetCurrentAudioDriver(), "' at ", have.freq, " Hz"));
}

AudioOutput::~AudioOutput() {
    FinishOpening();
    if (device_) {
        SDL_CloseAudioDevice(device_);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

float AudioOutput::GainOf(const PlayedSound& s) const {
    float volume = s.volume;
    // A playing clip follows its source live; a one-shot keeps the volume it started with.
    if (!s.oneShot) {
        const AudioSource* source = s.source.Get();
        volume = source && !source->mute ? source->volume : 0.0f;
    }
    return volume * GroupGain(s.group.get());
}

void AudioOutput::Update() {
    std::vector<PlayedSound> fresh = AudioQueue::Drain();
    if (!Opened()) {
        // Kept for the device (the music starts with the first scene), as many as the
        // queue keeps.
        waiting_.insert(waiting_.end(), std::make_move_iterator(fresh.begin()),
                        std::make_move_iterator(fresh.end()));
        if (waiting_.size() > AudioQueue::kCapacity)
            waiting_.erase(waiting_.begin(),
                           waiting_.end() - static_cast<std::ptrdiff_t>(AudioQueue::kCapacity));
        return;
    }
    if (!waiting_.empty()) {
        fresh.insert(fresh.begin(), std::make_move_iterator(waiting_.begin()),
                     std::make_move_iterator(waiting_.end()));
        waiting_.clear();
    }
    if (!device_) return;
    SDL_LockAudioDevice(device_);
    for (PlayedSound& s : fresh) {
        if (!s.clip) continue;
        // Playing a source again restarts its clip rather than layering a second copy.
        if (!s.oneShot)
            for (Tracked& t : tracked_)
                if (!t.sound.oneShot && t.sound.source == s.source) mixer_->Stop(t.voice);
        VoiceSettings v;
        v.samples = std::shared_ptr<const std::vector<float>>(s.clip, &s.clip->samples);
        v.channels = s.clip->channels;
        v.sampleRate = s.clip->sampleRate;
        v.gain = GainOf(s);
        v.pitch = s.pitch;
        v.loop = s.loop && !s.oneShot;
        const uint64_t id = mixer_->Start(std::move(v));
        if (id) tracked_.push_back({id, std::move(s)});
    }
    for (Tracked& t : tracked_) {
        if (!t.sound.oneShot) {
            const AudioSource* source = t.sound.source.Get();
            if (!source || !source->IsPlaying() || source->clip != t.sound.clip) {
                mixer_->Stop(t.voice);
                continue;
            }
            // Like its volume, a playing clip's pitch follows the source (the spray's hiss
            // rises and falls with the nozzle).
            mixer_->SetPitch(t.voice, source->pitch);
        }
        mixer_->SetGain(t.voice, GainOf(t.sound));
    }
    std::erase_if(tracked_, [&](const Tracked& t) { return !mixer_->IsPlaying(t.voice); });
    SDL_UnlockAudioDevice(device_);
}

void AudioOutput::SetPaused(bool paused) {
    paused_ = paused;  // for a device still opening, which starts playing
    if (Opened() && device_) SDL_PauseAudioDevice(device_, paused ? 1 : 0);
}

}  // namespace engine::desktop
