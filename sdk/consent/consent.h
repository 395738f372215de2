// The privacy-consent service: finds out whether the player's consent is needed where they
// are, shows its consent form, and says whether ads may be requested. Its answers arrive on
// the service's own thread; the form's outcome is kept in the application's default
// preferences as the IAB TCF values ("IABTCF_PurposeConsents").
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace sdk::consent {

// Where the player's consent stands, as the service reports it.
enum class ConsentStatus { Unknown = 0, NotRequired = 1, Required = 2, Obtained = 3 };
const char* StatusName(ConsentStatus status);

// Debug settings pretend the device is somewhere else; they apply only on the test devices
// they name.
enum class DebugGeography { Disabled = 0, EEA = 1, NotEEA = 2 };
struct ConsentDebugSettings {
    DebugGeography debugGeography = DebugGeography::Disabled;
    std::vector<std::string> testDeviceHashedIds;
};
struct ConsentRequestParameters {
    bool tagForUnderAgeOfConsent = false;
    std::optional<ConsentDebugSettings> consentDebugSettings;
};

struct FormError {
    int errorCode = 0;
    std::string message;
};
// Every answer of the service: no error, or what went wrong.
using Completion = std::function<void(std::optional<FormError>)>;

// The application's default-preferences key of the purpose consents: one '0' or '1' per
// TCF purpose, purpose 1 first.
inline constexpr const char* kPurposeConsentsKey = "IABTCF_PurposeConsents";
// 1 when the consent rules apply to the player, 0 when they do not.
inline constexpr const char* kGdprAppliesKey = "IABTCF_gdprApplies";
// The TCF purposes the form asks about, in order.
inline constexpr int kPurposeCount = 11;

// A consent form that was loaded and can be shown.
class ConsentForm {
  public:
    virtual ~ConsentForm() = default;
    // Main thread. onDismissed runs on the service's thread once the player answered.
    virtual void Show(Completion onDismissed) = 0;
};
using FormLoaded = std::function<void(std::shared_ptr<ConsentForm>, std::optional<FormError>)>;

class ConsentService {
  public:
    virtual ~ConsentService() = default;

    // Main thread. Asks where the player's consent stands; onUpdated runs on the service's
    // thread, after Status() has taken the new value.
    virtual void Update(const ConsentRequestParameters& parameters, Completion onUpdated) = 0;
    // Any thread.
    virtual ConsentStatus Status() const = 0;
    // Ads may be requested: consent obtained or not required.
    virtual bool CanRequestAds() const = 0;
    // Main thread. Shows the form when consent is required; onDone runs on the service's
    // thread when the player answered (or at once when no form was needed).
    virtual void LoadAndShowConsentFormIfRequired(Completion onDone) = 0;
    // Main thread. Loads the form; onLoaded runs on the service's thread.
    virtual void LoadConsentForm(FormLoaded onLoaded) = 0;
};

// The installed consent backend (the simulated one when none was installed).
ConsentService& Consent();
void InstallConsent(std::unique_ptr<ConsentService> service);

}  // namespace sdk::consent
