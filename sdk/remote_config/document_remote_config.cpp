#include "sdk/remote_config/document_remote_config.h"

#include "engine/atomic_file.h"
#include "engine/content_path.h"
#include "engine/data_reader.h"
#include "engine/log.h"
#include "sdk/remote_config/http_get.h"

namespace sdk::remote_config {
namespace {

// Reads a document file, refusing one over the limit before reading it all.
std::optional<std::string> ReadDocumentFile(const std::filesystem::path& path, std::string* error) {
    std::error_code ec;
    // A pipe or a device says what it is, not the system's "Operation not supported".
    if (const auto status = std::filesystem::status(path, ec);
        !ec && std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
        *error = std::filesystem::is_directory(status) ? "cannot be read (is a directory)"
                                                       : "cannot be read (is not a regular file)";
        return std::nullopt;
    }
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

// The document when the game takes it, else nothing with `error` naming what it refuses.
std::optional<nlohmann::json> Checked(std::optional<nlohmann::json> document,
                                      const DocumentCheck& check, std::string* error) {
    if (!document || !check) return document;
    if (const std::string refused = check(*document); !refused.empty()) {
        *error = refused;
        return std::nullopt;
    }
    return document;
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
    // The configuration is a few levels of records: a document nested deeper is refused
    // while it is read, before it can cost memory, stack or a cache that grows with its depth.
    engine::DataReader reader;
    std::optional<nlohmann::json> document = reader.Parse(text, kMaxDepth);
    if (!document) {
        *error = "is " + reader.Summary();
        return std::nullopt;
    }
    if (!document->is_object()) {
        *error = "is not a JSON object of keys and values";
        return std::nullopt;
    }
    return document;
}

std::string DocumentRemoteConfig::CheckDocumentFile(const std::filesystem::path& path,
                                                    const DocumentCheck& check) {
    std::string error;
    const auto text = ReadDocumentFile(path, &error);
    if (text) Checked(ParseDocument(*text, &error), check, &error);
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
        // Whatever goes wrong in the fetch, the game hears an answer: start-up waits for one.
        std::pair<ConfigOrigin, nlohmann::json> answer;
        try {
            answer = Fetch();
        } catch (const std::exception& e) {
            engine::Log::Error(std::string("sdk: the remote configuration fetch failed (") +
                               e.what() + "); the values as they stand are kept");
            std::lock_guard lock(mutex_);
            answer = {origin_, values_};
        }
        Answer(answer.first, std::move(answer.second), std::move(done));
    });
}

std::pair<ConfigOrigin, nlohmann::json> DocumentRemoteConfig::Fetch() {
    std::string error;
    if (!options_.offline) {
        if (auto document = Load(&error)) {
            WriteCache(*document);
            return {ConfigOrigin::Remote, std::move(*document)};
        }
    }
    auto cached = ReadCache();
    if (!options_.offline)
        engine::Log::Warning("sdk: remote configuration " + SourceName() + " " + error +
                             (cached ? "; the cached values stand in"
                                     : "; there is no cache, the game's own values stand in"));
    if (cached) return {ConfigOrigin::Cached, std::move(*cached)};
    return {ConfigOrigin::Default, nlohmann::json::object()};
}

std::optional<nlohmann::json> DocumentRemoteConfig::Load(std::string* error) const {
    if (IsHttpAddress(options_.source)) {
        const HttpResult got =
            HttpGet(options_.source, options_.httpTimeout, kMaxDocumentBytes, &stopping_);
        if (!got.ok) {
            *error = "could not be fetched (" + got.error + ")";
            return std::nullopt;
        }
        return Checked(ParseDocument(got.body, error), options_.check, error);
    }
    const auto text = ReadDocumentFile(SourceName(), error);
    if (!text) return std::nullopt;
    return Checked(ParseDocument(*text, error), options_.check, error);
}

std::optional<nlohmann::json> DocumentRemoteConfig::ReadCache() const {
    if (options_.cacheFile.empty()) return std::nullopt;
    // No cache yet is quiet; one that is there but cannot be read (a link to itself) is not.
    std::error_code ec;
    if (!std::filesystem::exists(options_.cacheFile, ec) && !ec) return std::nullopt;
    std::string error;
    const auto text = ReadDocumentFile(options_.cacheFile, &error);
    auto document =
        text ? Checked(ParseDocument(*text, &error), options_.check, &error) : std::nullopt;
    if (!document)
        engine::Log::Warning("sdk: the remote configuration cache " + options_.cacheFile.string() +
                             " " + error + "; it is not used");
    return document;
}

void DocumentRemoteConfig::WriteCache(const nlohmann::json& document) const {
    if (options_.cacheFile.empty()) return;
    std::string error;
    // Compact: an indented copy grows with the square of the nesting.
    if (!engine::WriteFileAtomically(options_.cacheFile, document.dump() + "\n", &error))
        engine::Log::Warning("sdk: the remote configuration cache could not be written: " + error);
}

void DocumentRemoteConfig::Answer(ConfigOrigin origin, nlohmann::json values, Completion done) {
    const std::string body = values.dump();
    {
        std::lock_guard lock(mutex_);
        origin_ = origin;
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
