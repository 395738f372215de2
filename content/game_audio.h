// The game's sounds, made once when the game starts. They play through the game's mixer
// (content/game_mixer.h): the music in the group "MusicSFX", every other sound in "SoundSFX".
#pragma once

#include "content/generated_sounds.h"

namespace content {

struct GameAudio {
    ClipPtr music, spray, splash, click, coin, sparkle, fanfare;

    // Made on first use (the game asks at start-up, so no scene waits for it).
    static const GameAudio& Get();
};

}  // namespace content
