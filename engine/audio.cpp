/*
 * Keeps the state of playing sounds and mixer parameters, and hands started sounds over through
 * one shared queue. Play and PlayOneShot push a PlayedSound carrying the source's settings at that
 * moment, and Drain moves the waiting ones out. Each source also runs its own clock in OnUpdate,
 * which decides when IsPlaying ends, whether or not the queue is drained.
 */
#include "engine/audio.h"

#include <algorithm>
#include <cmath>

#include "engine/log.h"
#include "engine/statics.h"
#include "engine/time.h"

namespace engine {

// --- mixer ------------------------------------------------------------------------------

void AudioMixer::ExposeParameter(std::string name, float defaultValue) {
    // Exposing a name again replaces both its default and its current value.
    parameters_[std::move(name)] = {defaultValue, defaultValue};
}

bool AudioMixer::SetFloat(std::string_view name, float value) {
    auto it = parameters_.find(name);
    if (it == parameters_.end()) {
        Log::Warning(Str("engine: audio mixer ", name_, ": no exposed parameter \"", name, "\""));
        return false;
    }
    it->second.value = value;
    return true;
}

// Leaves value untouched when the parameter is not exposed.
bool AudioMixer::GetFloat(std::string_view name, float& value) const {
    auto it = parameters_.find(name);
    if (it == parameters_.end()) return false;
    value = it->second.value;
    return true;
}

bool AudioMixer::ClearFloat(std::string_view name) {
    auto it = parameters_.find(name);
    if (it == parameters_.end()) return false;
    it->second.value = it->second.defaultValue;
    return true;
}

std::shared_ptr<AudioMixerGroup> AudioMixer::AddGroup(std::string name) {
    // Names stay unique: adding an existing one returns the group already there.
    if (auto existing = FindGroup(name)) return existing;
    auto group = std::make_shared<AudioMixerGroup>();
    group->name = std::move(name);
    // The mixer owns its groups, so the link back is weak to avoid an ownership cycle. It is only
    // set when a shared_ptr owns the mixer.
    group->mixer = weak_from_this();
    groups_.push_back(group);
    return group;
}

std::shared_ptr<AudioMixerGroup> AudioMixer::FindGroup(std::string_view name) const {
    for (const auto& g : groups_)
        if (g->name == name) return g;
    return nullptr;
}

// --- queue ------------------------------------------------------------------------------

namespace {

std::deque<PlayedSound>& Queue() {
    static std::deque<PlayedSound> queue;
    static const StaticReset staticsReset([] { Queue().clear(); });
    return queue;
}

}  // namespace

std::vector<PlayedSound> AudioQueue::Drain() {
    auto& q = Queue();
    std::vector<PlayedSound> out(std::make_move_iterator(q.begin()),
                                 std::make_move_iterator(q.end()));
    q.clear();
    return out;
}

size_t AudioQueue::Size() {
    return Queue().size();
}

void AudioQueue::Push(PlayedSound sound) {
    auto& q = Queue();
    q.push_back(std::move(sound));
    while (q.size() > kCapacity) q.pop_front();
}

// --- source -----------------------------------------------------------------------------

void AudioSource::Play() {
    if (!clip) return;
    playing_ = true;
    paused_ = false;
    time_ = 0;
    // A muted source still counts as playing and its clock runs, but nothing is queued, and
    // unmuting later does not queue it.
    if (!mute) AudioQueue::Push({clip, volume, pitch, false, loop, outputAudioMixerGroup, this});
}

// Affects only the source's own state; a sound already queued stays there.
void AudioSource::Stop() {
    playing_ = paused_ = false;
    time_ = 0;
}

void AudioSource::Pause() {
    if (playing_) paused_ = true;
}

void AudioSource::UnPause() {
    paused_ = false;
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> oneShot, float volumeScale) {
    if (!oneShot) {
        Log::Warning(Str("engine: AudioSource on ", Name(), ": PlayOneShot without a clip"));
        return;
    }
    // One-shots need an active, enabled source, a check Play does not make. They leave playing_
    // and time_ alone, so a clip in progress carries on.
    if (mute || !IsActiveAndEnabled()) return;
    AudioQueue::Push({std::move(oneShot), volume * volumeScale, pitch, true, false,
                      outputAudioMixerGroup, this});
}

void AudioSource::OnEnable() {
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::OnUpdate() {
    if (!playing_ || paused_ || !clip) return;
    // A negative pitch counts as 0, so the clock stands still instead of running backwards.
    time_ += Time::deltaTime() * std::max(0.0f, pitch);
    const float length = clip->Length();
    if (time_ >= length) {
        // Wrapping keeps the overshoot: 2.3 s into a 2 s clip continues at 0.3. The loop flag went
        // out with the sound, so nothing is queued again. An empty clip stops even when looping,
        // as fmod by 0 gives NaN.
        if (loop && length > 0)
            time_ = std::fmod(time_, length);
        else
            Stop();
    }
}

}  // namespace engine
