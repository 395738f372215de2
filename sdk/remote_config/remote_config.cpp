#include "sdk/remote_config/remote_config.h"

#include "sdk/installed_service.h"
#include "sdk/service_thread.h"

namespace sdk::remote_config {
namespace {

// Answers every fetch with the default origin: no values.
class NoValuesRemoteConfig : public RemoteConfigService {
  public:
    bool HasInternetConnection() const override { return false; }
    void InitializeCore(const InitializationOptions&, Completion done) override {
        Done(std::move(done));
    }
    bool IsSignedIn() const override { return false; }
    void SignInAnonymously(Completion done) override { Done(std::move(done)); }
    void FetchConfigs(const Attributes&, const Attributes&, Completion done) override {
        thread_.Post([this, done = std::move(done)] {
            fetchCompleted.Invoke(ConfigResponse{ConfigOrigin::Default, "{}"});
            if (done) done(std::nullopt);
        });
    }
    std::string GetJson(const std::string&, const std::string& fallback) const override {
        return fallback;
    }

  private:
    void Done(Completion done) {
        thread_.Post([done = std::move(done)] {
            if (done) done(std::nullopt);
        });
    }
    ServiceThread thread_{"the remote configuration"};
};

InstalledService<RemoteConfigService>& Slot() {
    static InstalledService<RemoteConfigService> slot(
        [] { return std::make_unique<NoValuesRemoteConfig>(); });
    return slot;
}

}  // namespace

RemoteConfigService& RemoteConfig() {
    return Slot().Get();
}

void InstallRemoteConfig(std::unique_ptr<RemoteConfigService> backend) {
    Slot().Install(std::move(backend));
}

}  // namespace sdk::remote_config
