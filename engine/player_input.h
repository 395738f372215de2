// The player's input set-up: which control scheme (touch, gamepad, keyboard and mouse) is
// in use, and whether the device layer may switch schemes when another device is used.
#pragma once

#include <string>
#include <utility>

#include "engine/component.h"

namespace engine {

class PlayerInput : public Component {
  public:
    std::string defaultControlScheme = "Touch";
    // When set, using another kind of device never changes the scheme.
    bool neverAutoSwitchControlSchemes = false;

    const std::string& CurrentControlScheme() const {
        return current_.empty() ? defaultControlScheme : current_;
    }
    // An explicit switch, always honoured.
    void SwitchCurrentControlScheme(std::string scheme) { current_ = std::move(scheme); }
    // The device layer reports the scheme of the device just used; returns true when the
    // current scheme changed.
    bool OnDeviceUsed(const std::string& scheme) {
        if (neverAutoSwitchControlSchemes || scheme == CurrentControlScheme()) return false;
        current_ = scheme;
        return true;
    }

  private:
    std::string current_;
};

}  // namespace engine
