/*
 * Reads the game's numbers and settings from the preference store and turns each stored value into
 * one the caller can use. The integer readers go through StoredInt, which also takes digits saved
 * as text, while the volume and sensitivity readers share Within and its range check. Both paths
 * warn through Report. The store is only read, so a bad value stays there and is corrected again
 * on each read.
 */
#include "game/progress/checked_preferences.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <set>
#include <variant>

#include "engine/log.h"
#include "engine/preferences.h"
#include "engine/statics.h"
#include "game/progress/preference_keys.h"

namespace game::checked {
namespace {

std::set<std::string>& Reported() {
    static std::set<std::string> reported;
    static const engine::StaticReset staticsReset([] { Reported().clear(); });
    return reported;
}

// One line per key and stored value, however often the value is read.
void Report(const std::string& key, const std::string& stored, const std::string& used) {
    // A pair already in the set ends the call here, while a different bad value under the same key
    // is still logged.
    if (!Reported().insert(key + "\n" + stored).second) return;
    engine::Log::Warning("preferences: " + key + " holds " + stored + "; " + used + " is used");
}

std::string Shown(const engine::Preferences::Value& v) {
    if (const int* i = std::get_if<int>(&v)) return std::to_string(*i);
    if (const float* f = std::get_if<float>(&v)) return engine::Str(*f);
    return "the text \"" + std::get<std::string>(v) + "\"";
}

std::optional<int> IntFromText(const std::string& text) {
    // Twelve characters are enough for -2147483648, which takes eleven.
    if (text.empty() || text.size() > 12) return std::nullopt;
    errno = 0;
    char* end = nullptr;
    const long v = std::strtol(text.c_str(), &end, 10);
    // The number must reach the end of the text: "12a" stops at the a and is refused, as is
    // 2147483648, one past the range.
    if (*end || errno || v < INT32_MIN || v > INT32_MAX) return std::nullopt;
    return static_cast<int>(v);
}

float Within(const engine::Preferences& prefs, const char* key, float low, float high,
             float fallback) {
    const auto stored = prefs.Get(key);
    if (!stored) return fallback;
    float v = fallback;
    if (const float* f = std::get_if<float>(&*stored)) {
        v = *f;
    } else if (const int* i = std::get_if<int>(&*stored)) {
        v = static_cast<float>(*i);  // a whole number is a number all the same
    } else {
        // Text is not parsed here, unlike in StoredInt: even "0.5" gives the fallback.
        Report(key, Shown(*stored), engine::Str(fallback));
        return fallback;
    }
    if (v >= low && v <= high) return v;
    // NaN fails both comparisons above and clamp would return it unchanged, so it takes the
    // fallback; 1.5 in a range of 0 to 1 becomes 1.
    const float used = std::isnan(v) ? fallback : std::clamp(v, low, high);
    Report(key, Shown(*stored) + ", outside " + engine::Str(low, " to ", high), engine::Str(used));
    return used;
}

}  // namespace

std::optional<int> StoredInt(const engine::Preferences& prefs, const std::string& key) {
    const auto stored = prefs.Get(key);
    if (!stored) return std::nullopt;
    if (const int* i = std::get_if<int>(&*stored)) return *i;
    if (const std::string* text = std::get_if<std::string>(&*stored))
        if (auto v = IntFromText(*text)) {
            Report(key, Shown(*stored) + " where a number belongs", std::to_string(*v));
            return v;
        }
    return std::nullopt;
}

int WinningPrice(const engine::Preferences& prefs) {
    const auto stored = prefs.Get(prefkeys::kWinningPrice);
    if (!stored) return 0;
    const auto v = StoredInt(prefs, prefkeys::kWinningPrice);
    // The text "250" is already 250 here; -5 or a float goes on to the report and reads as 0.
    if (v && *v >= 0) return *v;
    Report(prefkeys::kWinningPrice, Shown(*stored) + ", not a number of coins", "0");
    return 0;
}

bool LoginRewardPaid(const engine::Preferences& prefs) {
    const auto stored = prefs.Get(prefkeys::kFirstTimeLogin);
    if (!stored) return false;
    const auto v = StoredInt(prefs, prefkeys::kFirstTimeLogin);
    // An empty optional equals neither 0 nor 1, so a float or unreadable text passes this test and
    // counts as paid.
    if (v == 0) return false;
    if (v != 1) Report(prefkeys::kFirstTimeLogin, Shown(*stored), "1 (the reward counts as paid)");
    return true;
}

float MusicVolume(const engine::Preferences& prefs) {
    return Within(prefs, prefkeys::kMusicSFXValue, 0.0f, 1.0f, prefkeys::kMusicSFXValueDefault);
}

float SoundVolume(const engine::Preferences& prefs) {
    return Within(prefs, prefkeys::kSoundSFXValue, 0.0f, 1.0f, prefkeys::kSoundSFXValueDefault);
}

float Sensitivity(const engine::Preferences& prefs) {
    return Within(prefs, prefkeys::kSensitivityValue, prefkeys::kSensitivityMin,
                  prefkeys::kSensitivityMax, prefkeys::kSensitivityValueDefault);
}

}  // namespace game::checked
