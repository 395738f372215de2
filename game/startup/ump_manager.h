// The privacy-consent flow the ad facade starts once the remote ad configuration is
// settled: asks the consent service where consent stands, shows its form when consent is
// required, reads the purposes granted to decide on personalised ads and analytics storage,
// and ends every path in the facade's LoadAds or StartGameWithoutAds.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "engine/component.h"
#include "engine/ref.h"
#include "engine/sequence.h"
#include "game/ads/ads_partners.h"
#include "sdk/consent/consent.h"

namespace MaxAndAdmob::Mediation {
class AdsManager;
}

namespace engine {
class Preferences;
}

namespace game {

class UmpManager : public MaxAndAdmob::Mediation::ConsentStep {
  public:
    // Whether an earlier start had the player's consent answer: the consent service keeps the
    // form's outcome (or that no consent is needed here) in the application's default
    // preferences. Until then no ad may show, not even the splash's.
    static bool ConsentAnsweredBefore(const engine::Preferences& defaultPrefs);

    // --- settings and state --------------------------------------------------------------
    // Working copy of the purpose consents, one character per TCF purpose (purpose 1 first).
    std::array<char, 11> purposeConsentsDefault{};
    bool datastore = false;         // analytics storage granted (purpose 1)
    bool isAdPersonalized = false;  // personalised ads granted
    engine::Ref<MaxAndAdmob::Mediation::AdsManager>
        adsManager;  // setting; the singleton when unset
    // The test device the debug settings name (setting): a developer's phone, on which the
    // consent form always shows as in the EEA. Elsewhere the player's own region decides.
    std::string testDeviceHashedId = "2077F5A1C3D94E0B8A6B1F3C9D0E4A57";
    // Unscaled seconds the start-up waits for the consent service's first answer before it
    // goes on without personalised ads.
    float consentAnswerTimeout = 10;

    void InitializeConscent() override;
    // The consent service's answers, run on the main thread.
    void OnConsentInfoUpdated(std::optional<sdk::consent::FormError> consentError);
    void OnDismissForm();
    void InitializeAds();

  private:
    engine::Sequence WaitForConsentAnswer();

    bool answered_ = false;  // the consent information update has answered
    bool timedOut_ = false;  // ... or was given up on
    engine::SequenceHandle timeout_;
};

}  // namespace game
