// Each hero's call, made in code: a short cheer in the hero's own pitch and vowel, then the
// hiss of the washer. The hero screen plays it when a hero steps onto the stand.
#pragma once

#include <memory>

namespace engine {
struct AudioClip;
}

namespace content {

// The call of the hero at catalogue position `index`; made once and shared.
std::shared_ptr<const engine::AudioClip> HeroVoice(int index);

}  // namespace content
