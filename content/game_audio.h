// The game's sounds, made once, off the main thread, when the game starts. They play through
// the game's mixer (content/game_mixer.h): the music in the group "MusicSFX", every other
// sound in "SoundSFX".
#pragma once

#include "content/generated_sounds.h"

namespace engine {
class AudioSource;
class Object;
class World;
}  // namespace engine

namespace content {

struct GameAudio {
    ClipPtr music, spray, splash, click, coin, sparkle, fanfare;

    // Starts making the sounds on a thread of their own (they take a tenth of a second):
    // the game does at start-up, so the first scenes come up meanwhile. Main thread.
    static void StartMaking();
    // The sounds, waiting for them if they are not made yet (and starting them if nobody
    // did). Main thread.
    static const GameAudio& Get();
};

// A source on `o` for `clip` in the music group (looping, from the start) or the sound group.
engine::AudioSource* AddSpeaker(engine::Object& o, ClipPtr clip, bool music = false);
// The music, one player that survives scene loads, started by the first scene that shows
// (nothing when it plays already).
void KeepMusicPlaying(engine::World& world);
// What every scene with buttons plays: the music, a click for each button press and a coin
// when the coins go up.
void AddSceneSounds(engine::World& world);

}  // namespace content
