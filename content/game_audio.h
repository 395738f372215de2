// The game's sounds, made once, off the main thread, when the game starts. They play through
// the game's mixer (content/game_mixer.h): the music in the group "MusicSFX", every other
// sound in "SoundSFX".
#pragma once

#include <functional>

#include "content/generated_sounds.h"
#include "engine/component.h"

namespace engine {
class AudioSource;
class Object;
class World;
}  // namespace engine

namespace content {

// The two sounds every menu plays, made first and in a few milliseconds.
struct InterfaceClips {
    ClipPtr click, coin;
};

struct GameAudio {
    ClipPtr music, spray, splash, click, coin, sparkle, fanfare;

    // Starts making the sounds on threads of their own (the song takes a tenth of a
    // second): the game does at start-up, so the first scenes come up meanwhile. Main thread.
    static void StartMaking();
    // Every sound, waiting for the ones not made yet (and starting them if nobody did).
    // Main thread.
    static const GameAudio& Get();
    // The click and the coin, waiting for those two only. Main thread.
    static const InterfaceClips& Interface();
    // The song once it is made, empty before. Main thread.
    static ClipPtr MusicIfMade();
    // Gives up what is still being made and waits for its threads (they stop within a few
    // milliseconds): a game that quits does not wait for a song nobody hears. Main thread.
    static void StopMaking();
};

// Starts its object's source in the first frame `made` gives a clip, and is done then: the
// music of the first scenes, which show before the song is made.
class PlayWhenMade : public engine::Component {
  public:
    std::function<ClipPtr()> made;

  protected:
    void OnUpdate() override;
};

// A source on `o` for `clip` in the music group (looping, from the start) or the sound group.
engine::AudioSource* AddSpeaker(engine::Object& o, ClipPtr clip, bool music = false);
// The music, one player that survives scene loads, started by the first scene that shows
// (nothing when it plays already), or as soon as the song is made.
void KeepMusicPlaying(engine::World& world);
// What every scene with buttons plays: the music, a click for each button press and a coin
// when the coins go up. Waits for neither the music nor the washer's sounds.
void AddSceneSounds(engine::World& world);

}  // namespace content
