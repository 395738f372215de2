// The remote-configuration service as the game sees it: core start-up with an environment
// name, anonymous sign-in, a fetch with user and app attributes, a fetch-completed event
// carrying where the values came from, and JSON values by key. Answers arrive on the
// service's own thread, never while the service holds a lock of its own.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/event.h"

namespace sdk::remote_config {

// Where the values of a completed fetch came from.
enum class ConfigOrigin {
    Default = 0,  // nothing fetched and nothing cached: no values
    Cached = 1,   // the values an earlier start fetched
    Remote = 2    // fetched now
};

struct ConfigResponse {
    ConfigOrigin requestOrigin = ConfigOrigin::Default;
    std::string body;  // the response as JSON text
};

struct ServiceError {
    std::string message;
};
// Called with no error on success.
using Completion = std::function<void(std::optional<ServiceError> error)>;

struct InitializationOptions {
    std::string environmentName;
};
using Attributes = std::map<std::string, std::string>;

class RemoteConfigService {
  public:
    virtual ~RemoteConfigService() = default;

    virtual bool HasInternetConnection() const = 0;
    virtual void InitializeCore(const InitializationOptions& options, Completion done) = 0;
    virtual bool IsSignedIn() const = 0;
    virtual void SignInAnonymously(Completion done) = 0;
    // Raises fetchCompleted (on success, or with cached or default values when the
    // service cannot be reached), then calls `done`.
    virtual void FetchConfigs(const Attributes& userAttributes, const Attributes& appAttributes,
                              Completion done) = 0;
    // The value stored under `key` as JSON text, or `fallback` when there is none.
    // Callable from any thread.
    virtual std::string GetJson(const std::string& key, const std::string& fallback) const = 0;

    engine::Event<const ConfigResponse&> fetchCompleted;
};

// The installed service, or the shipped default configuration when none was installed.
// Main thread.
RemoteConfigService& RemoteConfig();
void InstallRemoteConfig(std::unique_ptr<RemoteConfigService> backend);

}  // namespace sdk::remote_config
