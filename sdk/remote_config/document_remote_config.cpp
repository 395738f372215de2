#include "sdk/remote_config/document_remote_config.h"

#include "engine/atomic_file.h"
#include "engine/content_path.h"
#include "engine/log.h"
#include "sdk/remote_config/http_get.h"

namespace sdk::remote_config {
namespace {

// Reads a document file, refusing one over the limit before reading it all.
std::optional<std::string> ReadDocumentFile(const std::filesystem::path& path, std::string* error) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    if (ec) {
        *error = "cannot be read (" + ec.message() + ")";
        return std::nullopt;
    }
    if (size > DocumentRemoteConfig::kMaxDocumentBytes) {
        *error = engine::Str("is ", size, " bytes, over the limit of ",
                             DocumentRemoteConfig::kMaxDocumentBytes);
        return std::nullopt;
    }
    auto text = engine::ReadWholeFile(path);
    if (!text) *error = "cannot be read";
    return text;
}

}  // namespace

DocumentRemoteConfig::DocumentRemoteConfig(DocumentRemoteConfigOptions options)
    : options_(std::move(options)) {}

DocumentRemoteConfig::~DocumentRemoteConfig() {
    stopping_ = true;
}

std::filesystem::path DocumentRemoteConfig::DefaultDocument() {
    return engine::ContentPath("remote_config.json");
}

std::optional<nlohmann::json> DocumentRemoteConfig::ParseDocument(const std::string& text,
                                                                  std::string* error) {
    if (text.size() > kMaxDocumentBytes) {
        *error = engine::Str("is ", text.size(), " bytes, over the limit of ", kMaxDocumentBytes);
        return std::nullopt;
    }
    nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
    if (document.is_discarded()) {
        *error = "is not valid JSON";
        return std::nullopt;
    }
    if (!document.is_object()) {
        *error = "is not a JSON object of keys and values";
        return std::nullopt;
    }
    return document;
}

std::string DocumentRemoteConfig::CheckDocumentFile(const std::filesystem::path& path) {
    std::string error;
    const auto text = ReadDocumentFile(path, &error);
    if (text) ParseDocument(*text, &error);
    return error;
}

std::string DocumentRemoteConfig::SourceName() const {
    return options_.source.empty() ? DefaultDocument().string() : options_.source;
}

void DocumentRemoteConfig::InitializeCore(const InitializationOptions& options, Completion done) {
    thread_.Post([options, done = std::move(done)] {
        std::optional<ServiceError> error;
        if (options.environmentName.empty())
            error = ServiceError{"no environment name was given"};
        else
            engine::Log::Info("sdk: remote configuration environment '" + options.environmentName +
                              "'");
        if (done) done(error);
    });
}

void DocumentRemoteConfig::SignInAnonymously(Completion done) {
    thread_.Post([this, done = std::move(done)] {
        signedIn_ = true;
        if (done) done(std::nullopt);
    });
}

void DocumentRemoteConfig::FetchConfigs(const Attributes&, const Attributes&, Completion done) {
    thread_.Post([this, done = std::move(done)]() mutable {
        if (!options_.offline) {
            std::string error;
            if (auto document = Load(&error)) {
                WriteCache(*document);
                return Answer(ConfigOrigin::Remote, std::move(*document), std::move(done));
            }
            engine::Log::Warning("sdk: remote configuration " + SourceName() + " " + error +
                                 "; the cached values stand in");
        }
        if (auto cached = ReadCache())
            return Answer(ConfigOrigin::Cached, std::move(*cached), std::move(done));
        Answer(ConfigOrigin::Default, nlohmann::json::object(), std::move(done));
    });
}

std::optional<nlohmann::json> DocumentRemoteConfig::Load(std::string* error) const {
    if (IsHttpAddress(options_.source)) {
        const HttpResult got =
            HttpGet(options_.source, options_.httpTimeout, kMaxDocumentBytes, &stopping_);
        if (!got.ok) {
            *error = "could not be fetched (" + got.error + ")";
            return std::nullopt;
        }
        return ParseDocument(got.body, error);
    }
    const auto text = ReadDocumentFile(SourceName(), error);
    if (!text) return std::nullopt;
    return ParseDocument(*text, error);
}

std::optional<nlohmann::json> DocumentRemoteConfig::ReadCache() const {
    if (options_.cacheFile.empty() || !std::filesystem::exists(options_.cacheFile))
        return std::nullopt;
    std::string error;
    const auto text = ReadDocumentFile(options_.cacheFile, &error);
    auto document = text ? ParseDocument(*text, &error) : std::nullopt;
    if (!document)
        engine::Log::Warning("sdk: the remote configuration cache " + options_.cacheFile.string() +
                             " " + error + "; it is not used");
    return document;
}

void DocumentRemoteConfig::WriteCache(const nlohmann::json& document) const {
    if (options_.cacheFile.empty()) return;
    std::string error;
    if (!engine::WriteFileAtomically(options_.cacheFile, document.dump(2) + "\n", &error))
        engine::Log::Warning("sdk: the remote configuration cache could not be written: " + error);
}

void DocumentRemoteConfig::Answer(ConfigOrigin origin, nlohmann::json values, Completion done) {
    const std::string body = values.dump();
    {
        std::lock_guard lock(mutex_);
        values_ = std::move(values);
    }
    // Raised with no lock held: listeners may call GetJson or queue work on the main thread.
    fetchCompleted.Invoke(ConfigResponse{origin, body});
    if (done) done(std::nullopt);
}

std::string DocumentRemoteConfig::GetJson(const std::string& key,
                                          const std::string& fallback) const {
    std::lock_guard lock(mutex_);
    const auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    // A string value is taken as JSON text in its own right.
    return it->is_string() ? it->get<std::string>() : it->dump();
}

}  // namespace sdk::remote_config
