/*
 * Plays the remote-configuration service for tests, journalling each step and answering it from
 * its own service thread. Every step ends in Finish, which posts the completion with an error or
 * with none. A fetch may first post the fetch-completed event, and the values themselves are read
 * separately through GetJson, from a map under mutex_.
 */
#include "tests/support/fake_remote_config.h"

#include "engine/log.h"

namespace testing_support {

namespace rc = sdk::remote_config;

FakeRemoteConfig& FakeRemoteConfig::Install() {
    auto fake = std::make_unique<FakeRemoteConfig>();
    FakeRemoteConfig& ref = *fake;
    rc::InstallRemoteConfig(std::move(fake));
    return ref;
}

void FakeRemoteConfig::SetJson(const std::string& key, std::string json) {
    std::lock_guard lock(mutex_);
    values_[key] = std::move(json);
}

void FakeRemoteConfig::Settle() {
    if (!thread_.WaitIdle()) engine::Log::Error("fake remote config: still answering after 30 s");
}

void FakeRemoteConfig::RaiseFetchCompleted() {
    // The origin is copied now, so a later change affects only later events.
    const rc::ConfigOrigin answer = origin;
    thread_.Post([this, answer] { fetchCompleted.Invoke(rc::ConfigResponse{answer, "{}"}); });
}

// what is kept as a bare pointer until the task runs, so callers must pass text that outlives it,
// such as a literal. A failing fetch reports "fetch refused"; an empty completion is skipped.
void FakeRemoteConfig::Finish(rc::Completion done, bool fail, const char* what) {
    thread_.Post([done = std::move(done), fail, what] {
        if (!done) return;
        if (fail)
            done(rc::ServiceError{std::string(what) + " refused"});
        else
            done(std::nullopt);
    });
}

void FakeRemoteConfig::InitializeCore(const rc::InitializationOptions& options,
                                      rc::Completion done) {
    journal.Record("InitializeCore " + options.environmentName);
    Finish(std::move(done), failInitialize, "initialisation");
}

void FakeRemoteConfig::SignInAnonymously(rc::Completion done) {
    journal.Record("SignInAnonymously");
    // Set before the completion is posted, so IsSignedIn is already true when the callback runs. A
    // refused sign-in leaves the flag as it was.
    if (!failSignIn) signedIn = true;
    Finish(std::move(done), failSignIn, "sign-in");
}

void FakeRemoteConfig::FetchConfigs(const rc::Attributes& userAttributes,
                                    const rc::Attributes& appAttributes, rc::Completion done) {
    journal.Record("FetchConfigs " + std::to_string(userAttributes.size()) + " " +
                   std::to_string(appAttributes.size()));
    const bool fail = failFetch;
    // The event is posted ahead of the completion, and tasks run in order, so listeners hear of
    // the fetch before done is called, even when raiseBeforeFailing makes done report a failure.
    if (!fail || raiseBeforeFailing) {
        const rc::ConfigOrigin answer = origin;
        thread_.Post([this, answer] {
            fetchCompleted.Invoke(rc::ConfigResponse{answer, "{\"fake\":true}"});
        });
    }
    Finish(std::move(done), fail, "fetch");
}

std::string FakeRemoteConfig::GetJson(const std::string& key, const std::string& fallback) const {
    std::lock_guard lock(mutex_);
    const auto it = values_.find(key);
    return it == values_.end() ? fallback : it->second;
}

}  // namespace testing_support
