// The short rising jingle the level-complete screen plays, made in code.
#pragma once

#include <memory>

namespace engine {
struct AudioClip;
}

namespace content {

std::shared_ptr<const engine::AudioClip> LevelCompleteJingle();

}  // namespace content
