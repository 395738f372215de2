// Sounds the game makes in code when it starts (no recorded samples): the spray's hiss, a
// splash, a button click, a coin, a sparkle, the fanfare of a finished level and a calm
// music loop. All mono and deterministic; the two loops repeat without a seam.
#pragma once

#include <atomic>
#include <memory>

#include "engine/audio.h"

namespace content {

inline constexpr int kEffectRate = 44100;
inline constexpr int kMusicRate = 22050;  // calm music needs nothing above 11 kHz

using ClipPtr = std::shared_ptr<const engine::AudioClip>;

// Played looping while the spray is on; its pitch is the nozzle's.
ClipPtr MakeSprayLoop();
ClipPtr MakeSplash();
ClipPtr MakeClick();
ClipPtr MakeCoin();
ClipPtr MakeSparkle();
ClipPtr MakeFanfare();
// Four sections of eight bars at 84 beats a minute, played looping.
ClipPtr MakeMusicLoop();
// The same song; gives up soon after `stop` is set (empty then), so a game that quits
// before its song is made does not wait for it.
ClipPtr MakeMusicLoop(const std::atomic<bool>& stop);

}  // namespace content
