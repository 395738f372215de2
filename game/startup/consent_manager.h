// A general consent gatherer over the consent service: one gathering at a time, the form
// shown when consent is required (the game stands still meanwhile), and a completion with
// the status and a message. Nothing in the game calls it; it is there for screens to come.
#pragma once

#include <functional>
#include <string>

#include "engine/component.h"
#include "sdk/consent/consent.h"

namespace game {

class ConsentManager : public engine::Component {
  public:
    using OnComplete = std::function<void(sdk::consent::ConsentStatus status, std::string message)>;

    // True while a gathering runs.
    static inline bool IsFetching = false;
    // The device the debug settings name beside the simulator (setting).
    static inline std::string debugDeviceId = "2077F5A1C3D94E0B8A6B1F3C9D0E4A57";

    // Main thread; onComplete runs on the main thread. Does nothing while a gathering runs.
    static void GatherConsent(bool debugConsent, bool targetUnderAge, OnComplete onComplete);
    // The service does not know yet whether consent is needed.
    static bool ConsentStillRequired();
};

}  // namespace game
