// The one installed backend of a service: the app installs the configured one at start-up,
// tests install doubles, and the service's default backend stands in when nothing was.
// Every reset of the game's statics (between tests) drops the installed one.
#pragma once

#include <memory>
#include <mutex>
#include <utility>

#include "engine/statics.h"

namespace sdk {

template <typename Service, typename DefaultBackend>
class InstalledService {
  public:
    // The installed backend, or a default one made on first use.
    static Service& Get() {
        State& s = Instance();
        std::lock_guard lock(s.mutex);
        if (!s.service) s.service = std::make_unique<DefaultBackend>();
        return *s.service;
    }
    static void Install(std::unique_ptr<Service> service) {
        State& s = Instance();
        std::unique_ptr<Service> old;
        {
            std::lock_guard lock(s.mutex);
            old = std::exchange(s.service, std::move(service));
        }
        // The old backend finishes its thread outside the lock: its last answers may ask
        // for the service again.
        old.reset();
    }

  private:
    struct State {
        std::mutex mutex;
        std::unique_ptr<Service> service;
    };
    static State& Instance() {
        static State state;
        static const bool registered = [] {
            engine::Statics::OnReset([] { Install(nullptr); });
            return true;
        }();
        (void)registered;
        return state;
    }
};

}  // namespace sdk
