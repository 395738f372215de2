// The backend a service answers with: the one the app (or a test) installed, else a default
// made on first use. Every service header offers it through two free functions, e.g.
// sdk::admob::Admob() and sdk::admob::InstallAdmob(). Main thread only; the installed
// backend is dropped (and its thread joined) by engine::Statics::ResetAll.
#pragma once

#include <functional>
#include <memory>
#include <utility>

#include "engine/statics.h"

namespace sdk {

template <typename Service>
class InstalledService {
  public:
    explicit InstalledService(std::function<std::unique_ptr<Service>()> makeDefault)
        : makeDefault_(std::move(makeDefault)) {
        engine::Statics::OnReset([this] { backend_.reset(); });
    }
    InstalledService(const InstalledService&) = delete;
    InstalledService& operator=(const InstalledService&) = delete;

    Service& Get() {
        if (!backend_) backend_ = makeDefault_();
        return *backend_;
    }
    // Replaces the backend; the one it replaces is destroyed first, so two never answer.
    void Install(std::unique_ptr<Service> backend) {
        backend_.reset();
        backend_ = std::move(backend);
    }

  private:
    std::function<std::unique_ptr<Service>()> makeDefault_;
    std::unique_ptr<Service> backend_;
};

}  // namespace sdk
