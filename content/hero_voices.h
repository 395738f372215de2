// Each hero's call, made in code: a short cheer in the hero's own pitch and vowel, then the
// hiss of the washer. The hero screen plays it when a hero steps onto the stand.
#pragma once

#include <memory>

namespace engine {
struct AudioClip;
}

namespace content {

// The call of the hero at catalogue position `index`; made once and shared. The row's calls
// wait for their making when it has been started and is not done. Main thread.
std::shared_ptr<const engine::AudioClip> HeroVoice(int index);
// Starts making the calls of the hero screen's row on a thread of their own, so that the
// menu does not make them when it is built. Main thread.
void StartMakingHeroVoices();

}  // namespace content
