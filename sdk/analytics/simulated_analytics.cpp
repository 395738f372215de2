/*
 * Records analytics events and consent changes as JSON lines. LogEvent checks names and limits on
 * the caller's thread, so a refusal is known at once, and posts the finished line to the service's
 * thread. There Append adds it to the list in memory and, if a file is set, to the file. A mutex
 * guards the list, because Lines may read it from another thread.
 */
#include "sdk/analytics/simulated_analytics.h"

#include <cctype>
#include <nlohmann/json.hpp>

#include "engine/log.h"
#include "sdk/utc_time.h"

namespace sdk::analytics {
namespace {

// The service's limits on what it records.
constexpr size_t kMaxNameLength = 40;
constexpr size_t kMaxParameters = 25;
constexpr size_t kMaxStringValue = 100;

// Names start with a letter, go on in letters, digits and underscores, and stay clear of the
// service's own prefixes. Empty when the name is fine, else why not.
std::string NameProblem(const std::string& name) {
    // Must come first: it rules out the empty name before name[0] is read.
    if (name.empty() || name.size() > kMaxNameLength)
        return engine::Str("names have 1 to ", kMaxNameLength, " characters");
    // The cast matters: passing a negative char to isalpha is undefined behaviour.
    if (!std::isalpha(static_cast<unsigned char>(name[0]))) return "names start with a letter";
    for (char c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_')
            return "names hold only letters, digits and underscores";
    // rfind from position 0 matches at the start only: "ga_level" is refused, "saga_level" is
    // fine.
    for (const char* reserved : {"firebase_", "google_", "ga_"})
        if (name.rfind(reserved, 0) == 0)
            return engine::Str("the prefix ", reserved, " is reserved");
    return {};
}

const char* ConsentTypeName(ConsentType type) {
    return type == ConsentType::AnalyticsStorage ? "analytics_storage" : "ad_storage";
}

}  // namespace

// Each status needs its own text, because ParseDependencyStatus finds a status by comparing these
// names.
const char* StatusName(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Available:
            return "Available";
        case DependencyStatus::UnavailableDisabled:
            return "UnavailableDisabled";
        case DependencyStatus::UnavailableInvalid:
            return "UnavailableInvalid";
        case DependencyStatus::UnavailableMissing:
            return "UnavailableMissing";
        case DependencyStatus::UnavailablePermission:
            return "UnavailablePermission";
        case DependencyStatus::UnavailableUpdating:
            return "UnavailableUpdating";
        case DependencyStatus::UnavailableUpdaterequired:
            return "UnavailableUpdaterequired";
        case DependencyStatus::UnavailableOther:
            return "UnavailableOther";
    }
    return "UnavailableOther";
}

std::optional<DependencyStatus> ParseDependencyStatus(std::string_view name) {
    // Relies on the enum counting up from 0 without gaps and on UnavailableOther staying last; a
    // status added after it would not be found.
    for (int i = 0; i <= static_cast<int>(DependencyStatus::UnavailableOther); ++i) {
        const auto status = static_cast<DependencyStatus>(i);
        if (name == StatusName(status)) return status;
    }
    return std::nullopt;
}

SimulatedAnalytics::SimulatedAnalytics(SimulatedAnalyticsSettings settings)
    : settings_(std::move(settings)) {}

SimulatedAnalytics::~SimulatedAnalytics() {
    // The last lines reach the file before the service goes.
    if (!thread_.WaitIdle(std::chrono::seconds(5)))
        engine::Log::Warning("analytics: the last events were still being written after 5 s");
}

bool SimulatedAnalytics::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) {
    // The callback is dropped here without being called, so the caller has to act on the false.
    if (settings_.checkCannotStart) return false;
    const DependencyStatus found = settings_.dependencies;
    thread_.Post(
        [done = std::move(done), found] {
            if (done) done(found);
        },
        settings_.latency);
    return true;
}

// True means the line was queued, not that it has reached the file.
bool SimulatedAnalytics::LogEvent(const std::string& name,
                                  const std::vector<Parameter>& parameters) {
    std::string problem = NameProblem(name);
    if (problem.empty() && parameters.size() > kMaxParameters)
        problem = engine::Str("an event has at most ", kMaxParameters, " parameters");
    nlohmann::ordered_json params = nlohmann::ordered_json::object();
    for (const Parameter& p : parameters) {
        // The first bad parameter ends the loop and the whole event is refused, not just that
        // parameter. A repeated name overwrites the earlier value.
        if (!problem.empty()) break;
        problem = NameProblem(p.name);
        if (const auto* text = std::get_if<std::string>(&p.value)) {
            // Counts bytes, not letters: 51 two-byte characters make 102 and are refused.
            if (text->size() > kMaxStringValue)
                problem =
                    engine::Str("string values have at most ", kMaxStringValue, " characters");
            params[p.name] = *text;
        } else {
            params[p.name] = std::get<double>(p.value);
        }
    }
    if (!problem.empty()) {
        engine::Log::Warning(engine::Str("analytics: event '", name, "' refused: ", problem));
        return false;
    }
    // The time is taken at the call, so a wait in the queue does not shift it. The ordered JSON
    // type keeps the fields in this sequence.
    nlohmann::ordered_json line{{"event", name},
                                {"parameters", params},
                                {"time", UtcText(std::chrono::system_clock::now())}};
    // Invalid UTF-8 in a value is replaced rather than losing the event.
    thread_.Post(
        [this, text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace)] {
            Append(text);
        });
    return true;
}

void SimulatedAnalytics::SetConsent(const ConsentMap& consent) {
    nlohmann::ordered_json entries = nlohmann::ordered_json::object();
    for (const auto& [type, status] : consent)
        entries[ConsentTypeName(type)] = status == ConsentStatus::Granted ? "granted" : "denied";
    nlohmann::ordered_json line{{"consent", entries},
                                {"time", UtcText(std::chrono::system_clock::now())}};
    // The plain dump is enough here, as the consent names and answers are fixed ASCII text.
    thread_.Post([this, text = line.dump()] { Append(text); });
}

std::vector<std::string> SimulatedAnalytics::Lines() const {
    std::lock_guard lock(mutex_);
    return lines_;
}

void SimulatedAnalytics::Append(std::string line) {
    std::lock_guard lock(mutex_);
    // Kept in memory before the file is tried, so Lines also has what the file could not take.
    lines_.push_back(line);
    if (settings_.file.empty() || fileFailed_) return;
    // Opened with the first line and in append mode, so records from earlier runs stay.
    if (!out_.is_open()) out_.open(settings_.file, std::ios::app);
    if (out_) out_ << line << '\n' << std::flush;
    // Catches a failed open as well as a failed write; from then on the file is not tried again.
    if (!out_) {
        // Once: the game plays on without a record on disk.
        fileFailed_ = true;
        engine::Log::Error(engine::Str("analytics: cannot write ", settings_.file.string(),
                                       "; events from now on are not kept"));
    }
}

}  // namespace sdk::analytics
