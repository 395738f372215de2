// The analytics service: a dependency check before first use, events with string and number
// parameters (and the service's standard login event), and the player's storage consent.
// Events may be logged from any thread; the check's answer arrives on the service's thread.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace sdk::analytics {

// What the dependency check found: everything the service needs is there, or why not.
enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdating,
    UnavailableUpdaterequired,
    UnavailableOther,
};
const char* StatusName(DependencyStatus status);
std::optional<DependencyStatus> ParseDependencyStatus(std::string_view name);

// The kinds of storage the player consents to, and the answers.
enum class ConsentType { AnalyticsStorage, AdStorage };
enum class ConsentStatus { Granted, Denied };
using ConsentMap = std::map<ConsentType, ConsentStatus>;

struct Parameter {
    Parameter(std::string n, std::string v) : name(std::move(n)), value(std::move(v)) {}
    Parameter(std::string n, const char* v) : name(std::move(n)), value(std::string(v)) {}
    Parameter(std::string n, double v) : name(std::move(n)), value(v) {}
    std::string name;
    std::variant<std::string, double> value;
};

// The service's standard event for a player who starts a session.
inline constexpr const char* kEventLogin = "login";

// The service's default application; empty until a dependency check found it available.
struct App {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

class AnalyticsService {
  public:
    virtual ~AnalyticsService() = default;

    // Checks (and where it can, fixes) what the service needs. `done` runs on the service's
    // thread. False when the check could not even be started.
    virtual bool CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) = 0;
    virtual App DefaultApp() const = 0;
    // Any thread. False when the service refuses the event (a name it does not allow).
    virtual bool LogEvent(const std::string& name,
                          const std::vector<Parameter>& parameters = {}) = 0;
    virtual void SetConsent(const ConsentMap& consent) = 0;
};

// The installed analytics backend (the simulated one, keeping nothing on disk, when none
// was installed).
AnalyticsService& Analytics();
void InstallAnalytics(std::unique_ptr<AnalyticsService> service);

}  // namespace sdk::analytics
