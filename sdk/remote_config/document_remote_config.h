// The remote-configuration backend the game ships with: the configuration is one JSON
// document (key -> value) read from the shipped default, a file, or an http(s) address;
// the last document fetched is cached in the data directory for offline starts.
#pragma once

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>

#include "sdk/remote_config/remote_config.h"
#include "sdk/service_thread.h"

namespace sdk::remote_config {

// What the game takes of a document: empty when it takes all of it, else the member it
// refuses and why, said of the document ("has ... which is refused (...)").
using DocumentCheck = std::function<std::string(const nlohmann::json& document)>;

struct DocumentRemoteConfigOptions {
    // A file, an http:// or https:// address, or empty for the shipped default document.
    std::string source;
    // Where the last fetched document is kept; empty keeps no cache.
    std::filesystem::path cacheFile;
    // Reports no connection: fetches answer with the cache (or no values) without trying.
    bool offline = false;
    std::chrono::milliseconds httpTimeout = std::chrono::seconds(10);
    // A document the check refuses is neither served nor cached: the last good cache stands.
    DocumentCheck check;
};

class DocumentRemoteConfig : public RemoteConfigService {
  public:
    // Documents over this size are refused; a real configuration is a few kilobytes.
    static constexpr size_t kMaxDocumentBytes = 1 << 20;
    // Documents nested deeper are refused; the game's records nest three levels.
    static constexpr int kMaxDepth = 16;
    static constexpr const char* kCacheFileName = "remote_config_cache.json";

    explicit DocumentRemoteConfig(DocumentRemoteConfigOptions options);
    ~DocumentRemoteConfig() override;

    // The shipped default document (content/remote_config.json).
    static std::filesystem::path DefaultDocument();
    // The document as the service would take it, or what is wrong with it.
    static std::optional<nlohmann::json> ParseDocument(const std::string& text, std::string* error);
    // Checks a document file up front (the command line); empty when it is usable.
    static std::string CheckDocumentFile(const std::filesystem::path& path,
                                         const DocumentCheck& check = nullptr);

    bool HasInternetConnection() const override { return !options_.offline; }
    void InitializeCore(const InitializationOptions& options, Completion done) override;
    bool IsSignedIn() const override { return signedIn_; }
    void SignInAnonymously(Completion done) override;
    void FetchConfigs(const Attributes& userAttributes, const Attributes& appAttributes,
                      Completion done) override;
    std::string GetJson(const std::string& key, const std::string& fallback) const override;

    // Waits for the answers given so far (tests).
    bool WaitIdle(std::chrono::milliseconds limit) { return thread_.WaitIdle(limit); }

  private:
    // On the service thread: the document from the source, or what went wrong.
    // On the service thread: the values a fetch answers with and where they came from.
    std::pair<ConfigOrigin, nlohmann::json> Fetch();
    std::optional<nlohmann::json> Load(std::string* error) const;
    std::optional<nlohmann::json> ReadCache() const;
    void WriteCache(const nlohmann::json& document) const;
    void Answer(ConfigOrigin origin, nlohmann::json values, Completion done);
    std::string SourceName() const;

    DocumentRemoteConfigOptions options_;
    std::atomic<bool> signedIn_{false};
    std::atomic<bool> stopping_{false};  // aborts an HTTP fetch at shut-down
    mutable std::mutex mutex_;
    ConfigOrigin origin_ = ConfigOrigin::Default;       // under mutex_
    nlohmann::json values_ = nlohmann::json::object();  // under mutex_
    ServiceThread thread_{"the remote configuration"};  // last: joined before the rest goes
};

}  // namespace sdk::remote_config
