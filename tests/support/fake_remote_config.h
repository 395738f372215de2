// A test double of the remote-configuration service: records every call, answers on its
// own thread with the origin and values the test sets, and can fail any step.
#pragma once

#include <atomic>
#include <map>
#include <mutex>
#include <optional>
#include <string>

#include "sdk/remote_config/remote_config.h"
#include "sdk/service_thread.h"
#include "tests/support/call_journal.h"

namespace testing_support {

class FakeRemoteConfig : public sdk::remote_config::RemoteConfigService {
  public:
    // Installs a new fake as the service and returns it (reset between tests).
    static FakeRemoteConfig& Install();

    CallJournal journal;
    std::atomic<bool> online{true};
    std::atomic<bool> signedIn{false};
    std::atomic<bool> failInitialize{false};
    std::atomic<bool> failSignIn{false};
    // The fetch fails; with raiseBeforeFailing the completed event still comes first.
    std::atomic<bool> failFetch{false};
    std::atomic<bool> raiseBeforeFailing{false};
    std::atomic<sdk::remote_config::ConfigOrigin> origin{sdk::remote_config::ConfigOrigin::Remote};

    // The value under `key`, as JSON text (absent keys answer the fallback).
    void SetJson(const std::string& key, std::string json);
    void Settle();
    // The service reports another completed fetch on its own (as after a later refresh).
    void RaiseFetchCompleted();

    bool HasInternetConnection() const override { return online; }
    void InitializeCore(const sdk::remote_config::InitializationOptions& options,
                        sdk::remote_config::Completion done) override;
    bool IsSignedIn() const override { return signedIn; }
    void SignInAnonymously(sdk::remote_config::Completion done) override;
    void FetchConfigs(const sdk::remote_config::Attributes& userAttributes,
                      const sdk::remote_config::Attributes& appAttributes,
                      sdk::remote_config::Completion done) override;
    std::string GetJson(const std::string& key, const std::string& fallback) const override;

  private:
    void Finish(sdk::remote_config::Completion done, bool fail, const char* what);

    mutable std::mutex mutex_;
    std::map<std::string, std::string> values_;
    sdk::ServiceThread thread_{"the fake remote configuration"};  // last: joined first
};

}  // namespace testing_support
