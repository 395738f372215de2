/*
 * Plays a consent service on the device itself. Update works out the status from the region and
 * the stored answer, and the calls that follow go by that status. Callbacks are posted to the
 * service's thread with a delay, while the form's outcome is written to the preferences when the
 * form closes. The working state sits in Core, which loaded forms hold only weakly, so they may
 * outlive the service.
 */
#include "sdk/consent/simulated_consent.h"

#include <algorithm>
#include <atomic>
#include <mutex>

#include "engine/log.h"
#include "engine/world.h"
#include "sdk/service_thread.h"

namespace sdk::consent {
namespace {

// Error codes as a consent service reports them.
constexpr int kInternalError = 1;
constexpr int kNetworkError = 2;

// The application's default preferences, where the outcome of the form is kept; null
// without a world (then nothing was ever answered).
engine::Preferences* DefaultPrefs() {
    engine::World* world = engine::World::Current();
    return world ? &world->DefaultPrefs() : nullptr;
}

bool Offline() {
    engine::World* world = engine::World::Current();
    return world &&
           world->GetPlatform().InternetReachability() == engine::Reachability::NotReachable;
}

bool HasStoredAnswer() {
    const engine::Preferences* prefs = DefaultPrefs();
    // Any stored string counts, even one of all zeros, as long as the rules flag is 1 or absent.
    // Update writes 0 there when the rules do not apply, which sets an older answer aside: if they
    // apply again later, the player is asked anew.
    return prefs && prefs->HasKey(kPurposeConsentsKey) && prefs->GetInt(kGdprAppliesKey, 1) == 1;
}

// The region the service believes the player is in: the debug geography on a listed test
// device, the real one everywhere else.
bool RulesApply(const SimulatedConsentSettings& settings,
                const ConsentRequestParameters& parameters) {
    if (const auto& debug = parameters.consentDebugSettings) {
        const auto& ids = debug->testDeviceHashedIds;
        // Disabled, or a device that is not listed, falls through to settings.inEea. A listed
        // device with NotEEA gets false even where inEea is true.
        const bool testDevice = std::find(ids.begin(), ids.end(), settings.deviceId) != ids.end();
        if (testDevice && debug->debugGeography == DebugGeography::EEA) return true;
        if (testDevice && debug->debugGeography == DebugGeography::NotEEA) return false;
    }
    return settings.inEea;
}

}  // namespace

// ShowForm calls weak_from_this, so a Core has to be owned by a shared_ptr, as the service's
// constructor arranges.
struct SimulatedConsent::Core : std::enable_shared_from_this<Core> {
    explicit Core(SimulatedConsentSettings s) : settings(std::move(s)) {}

    // Runs `answer` on the service's thread after the configured latency.
    void Answer(std::function<void()> answer) { thread.Post(std::move(answer), settings.latency); }
    void ShowForm(Completion onDismissed);

    const SimulatedConsentSettings settings;
    std::atomic<ConsentStatus> status{ConsentStatus::Unknown};
    // Guards lastRequest alone; status is atomic and settings is const.
    mutable std::mutex mutex;
    std::optional<ConsentRequestParameters> lastRequest;
    ServiceThread thread{"the consent service"};  // last: joins before the rest goes
};

namespace {

class SimulatedForm : public ConsentForm {
  public:
    explicit SimulatedForm(std::weak_ptr<SimulatedConsent::Core> core) : core_(std::move(core)) {}
    void Show(Completion onDismissed) override {
        // The locked pointer keeps Core alive until ShowForm has returned.
        if (auto core = core_.lock()) {
            core->ShowForm(std::move(onDismissed));
            return;
        }
        engine::Log::Warning("consent: the consent service that loaded this form is gone");
        // Without Core there is no service thread left, so the error is delivered at once on the
        // caller's thread.
        if (onDismissed) onDismissed(FormError{kInternalError, "The consent service is gone."});
    }

  private:
    std::weak_ptr<SimulatedConsent::Core> core_;
};

}  // namespace

// The lambda runs when the form closes. If Core is gone by then, nothing is stored or reported.
// Closing without an answer leaves preferences and status as they were, and onDismissed still
// hears of no error.
void SimulatedConsent::Core::ShowForm(Completion onDismissed) {
    std::weak_ptr<Core> weak = weak_from_this();
    ConsentFormOverlay::Open(
        [weak, onDismissed = std::move(onDismissed)](std::optional<std::string> purposes) {
            auto core = weak.lock();
            if (!core) return;
            if (purposes) {
                if (engine::Preferences* prefs = DefaultPrefs()) {
                    prefs->SetString(kPurposeConsentsKey, *purposes);
                    prefs->SetInt(kGdprAppliesKey, 1);
                }
                // Set before the completion is posted, so onDismissed already sees the new status.
                core->status = ConsentStatus::Obtained;
            }
            core->Answer([onDismissed] {
                if (onDismissed) onDismissed(std::nullopt);
            });
        },
        settings.form);
}

SimulatedConsent::SimulatedConsent(SimulatedConsentSettings settings)
    : core_(std::make_shared<Core>(std::move(settings))) {}

SimulatedConsent::~SimulatedConsent() = default;

void SimulatedConsent::Update(const ConsentRequestParameters& parameters, Completion onUpdated) {
    Core& core = *core_;
    {
        std::lock_guard lock(core.mutex);
        core.lastRequest = parameters;
    }
    // Both are worked out here and not in the posted answer, so the service's thread gets finished
    // values and does not touch the world's preferences.
    const bool applies = RulesApply(core.settings, parameters);
    const bool stored = HasStoredAnswer();
    engine::Log::Info(engine::Str("consent: consent information requested (consent rules ",
                                  applies ? "apply" : "do not apply", ", under-age tag ",
                                  parameters.tagForUnderAgeOfConsent ? "on" : "off", ")"));
    // Nothing is posted on this path: onUpdated is not called and the status stays as it is.
    if (core.settings.silent) {
        engine::Log::Info("consent: the consent service stays silent");
        return;
    }
    if (core.settings.updateFails || Offline()) {
        // A failed update (the service cannot be reached without internet) leaves what the
        // device remembers from earlier starts.
        const ConsentStatus kept = stored && applies ? ConsentStatus::Obtained : core.status.load();
        // A plain reference to Core is enough, because its thread member joins before status is
        // destroyed.
        core.Answer([&core, kept, onUpdated] {
            core.status = kept;
            if (onUpdated)
                onUpdated(
                    FormError{kNetworkError, "The consent information could not be updated."});
        });
        return;
    }
    // Only the 0 is written here; ShowForm writes the 1 together with the purpose string.
    if (!applies)
        if (engine::Preferences* prefs = DefaultPrefs()) prefs->SetInt(kGdprAppliesKey, 0);
    const ConsentStatus next = !applies ? ConsentStatus::NotRequired
                               : stored ? ConsentStatus::Obtained
                                        : ConsentStatus::Required;
    core.Answer([&core, next, onUpdated] {
        core.status = next;
        if (onUpdated) onUpdated(std::nullopt);
    });
}

ConsentStatus SimulatedConsent::Status() const {
    return core_->status.load();
}

bool SimulatedConsent::CanRequestAds() const {
    // Read once, so both comparisons see the same value even if the service's thread changes it in
    // between.
    const ConsentStatus s = Status();
    return s == ConsentStatus::Obtained || s == ConsentStatus::NotRequired;
}

// Any status but Required, Unknown included, ends without a form and without an error, so an
// Update has to be answered first.
void SimulatedConsent::LoadAndShowConsentFormIfRequired(Completion onDone) {
    Core& core = *core_;
    if (Status() != ConsentStatus::Required) {
        core.Answer([onDone] {
            if (onDone) onDone(std::nullopt);
        });
        return;
    }
    if (core.settings.formFails) {
        core.Answer([onDone] {
            if (onDone) onDone(FormError{kInternalError, "The consent form could not be loaded."});
        });
        return;
    }
    core.ShowForm(std::move(onDone));
}

// Does not look at the status, so a form can also be loaded after Obtained, to change the choice.
void SimulatedConsent::LoadConsentForm(FormLoaded onLoaded) {
    Core& core = *core_;
    if (core.settings.formFails) {
        core.Answer([onLoaded] {
            if (onLoaded)
                onLoaded(nullptr,
                         FormError{kInternalError, "The consent form could not be loaded."});
        });
        return;
    }
    auto form = std::make_shared<SimulatedForm>(core_);
    core.Answer([onLoaded, form] {
        if (onLoaded) onLoaded(form, std::nullopt);
    });
}

// Returns a copy made under the lock; empty until the first Update.
std::optional<ConsentRequestParameters> SimulatedConsent::LastRequest() const {
    std::lock_guard lock(core_->mutex);
    return core_->lastRequest;
}

// Changes only the fields its word concerns, and on failure leaves settings alone and fills error.
// "101" selects Purposes; "102", an empty text or twelve digits are refused.
bool ParseConsentFlag(std::string_view text, SimulatedConsentSettings& settings,
                      std::string& error) {
    if (text == "accept") {
        settings.form.choice = FormChoice::AcceptAll;
    } else if (text == "reject") {
        settings.form.choice = FormChoice::RejectAll;
    } else if (text == "error") {
        settings.updateFails = true;
    } else if (text == "silent") {
        settings.silent = true;
    } else if (!text.empty() && text.size() <= kPurposeCount &&
               text.find_first_not_of("01") == std::string_view::npos) {
        settings.form.choice = FormChoice::Purposes;
        settings.form.purposes = std::string(text);
    } else {
        error = engine::Str(
            "--consent needs accept, reject, error, silent or a purpose string of "
            "'0' and '1' (at most ",
            kPurposeCount, "), not '", text, "'");
        return false;
    }
    return true;
}

}  // namespace sdk::consent
