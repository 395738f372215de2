// The sounds every screen shares: a click for each button press and a coin whenever the
// player's coins go up (a reward, a purchase refund). Listens while enabled.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "engine/audio.h"
#include "engine/component.h"
#include "engine/event.h"

namespace game {

class InterfaceSounds : public engine::Component {
  public:
    // --- settings ---
    engine::Ref<engine::AudioSource> source;
    std::shared_ptr<const engine::AudioClip> clickClip, coinClip;

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    void Play(const std::shared_ptr<const engine::AudioClip>& clip);

    engine::ListenerId pressed_ = 0, economy_ = 0;
    // The balance last heard; a rise from it rings. Unknown until the first balance, so
    // the balance a loaded save brings in is taken as it is.
    std::optional<int32_t> coins_;
};

}  // namespace game
