// The consent service the game runs against on the desktop and in tests: the player's region
// and every answer are settings, the form is a real overlay (or answers itself), and the
// outcome is kept in the application's default preferences as a real service keeps it.
#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "sdk/consent/consent.h"
#include "sdk/consent/consent_form_overlay.h"

namespace sdk::consent {

struct SimulatedConsentSettings {
    // The player's region: the consent rules apply there (the EEA and alike).
    bool inEea = true;
    // This device's identifier as a test-device list names it (debug settings apply then).
    std::string deviceId = "WASHER-DESKTOP";
    // Who answers the form, and with what.
    AutomaticAnswer form;
    bool updateFails = false;              // the consent-information update answers with an error
    bool formFails = false;                // the form cannot be loaded
    bool silent = false;                   // the consent-information update never answers
    std::chrono::milliseconds latency{0};  // before every answer
};

// The --consent flag: accept, reject, error, silent or a purpose string ('0' and '1', one
// per purpose, at most 11). Fills `settings`; false with `error` set on anything else.
bool ParseConsentFlag(std::string_view text, SimulatedConsentSettings& settings,
                      std::string& error);

class SimulatedConsent : public ConsentService {
  public:
    explicit SimulatedConsent(SimulatedConsentSettings settings = {});
    ~SimulatedConsent() override;

    void Update(const ConsentRequestParameters& parameters, Completion onUpdated) override;
    ConsentStatus Status() const override;
    bool CanRequestAds() const override;
    void LoadAndShowConsentFormIfRequired(Completion onDone) override;
    void LoadConsentForm(FormLoaded onLoaded) override;

    // What the last update asked (tests).
    std::optional<ConsentRequestParameters> LastRequest() const;

    struct Core;

  private:
    std::shared_ptr<Core> core_;
};

}  // namespace sdk::consent
