// The game's values from the preference store, read with their types and ranges checked: a
// value of the wrong type or out of range is reported once with its key and read as a safe
// value, so a damaged or edited preferences file can neither pay twice nor break a setting.
#pragma once

#include <optional>
#include <string>

namespace engine {
class Preferences;
}

namespace game::checked {

// The integer under key: an int, or text holding one (reported). Nothing when absent; a value
// that is no integer at all is reported and reads as nothing too.
std::optional<int> StoredInt(const engine::Preferences& prefs, const std::string& key);

// "WinningPrice": coins waiting to be paid, never below 0.
int WinningPrice(const engine::Preferences& prefs);
// "FirstTimeLogin": whether the login reward was paid. Only an absent key or 0 says it was
// not; any other value (text, a float, 7) counts as paid, since paying twice is the fault.
bool LoginRewardPaid(const engine::Preferences& prefs);
// "MusicSFXValue" and "SoundSFXValue", 0 to 1 (NaN reads as the default 1).
float MusicVolume(const engine::Preferences& prefs);
float SoundVolume(const engine::Preferences& prefs);
// "SensitivityValue", within the look-speed slider's range (NaN reads as the default 3).
float Sensitivity(const engine::Preferences& prefs);

}  // namespace game::checked
