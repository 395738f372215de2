// Every key the game keeps in the preference store, with its type and the value it reads as
// when absent. One place, so a typo cannot make a second key.
#pragma once

namespace game::prefkeys {

// int, 0: coins waiting to be paid at the next start-up of the player data.
inline constexpr const char* kWinningPrice = "WinningPrice";
// int, 0: 1 once the first-login reward of 500 coins has been paid.
inline constexpr const char* kFirstTimeLogin = "FirstTimeLogin";
// float, 1: music volume, applied to the mixer parameter "MusicSFXVolume".
inline constexpr const char* kMusicSFXValue = "MusicSFXValue";
// float, 1: sound-effects volume, applied to the mixer parameter "SoundSFXVolume".
inline constexpr const char* kSoundSFXValue = "SoundSFXValue";
// float, 3: look-sensitivity slider value.
inline constexpr const char* kSensitivityValue = "SensitivityValue";
// int, tested for presence: written as 1 the first time the consent screen is shown.
inline constexpr const char* kShownConscent = "ShownConscent";
// int: 1 when the consent form allowed personalised ads; 0, absent or anything else means
// non-personalised ads.
inline constexpr const char* kAdsPersonalized = "AdsPersonalized";
// int, 0: 1 once a remote ad configuration has been received.
inline constexpr const char* kGotServerValues = "GotServerValues";
// int, tested for presence: written at the first start; switches on app-open ads later.
inline constexpr const char* kShowAppOpen = "ShowAppOpen";
// int, 0: 1 once the reminder notifications have been scheduled.
inline constexpr const char* kNotificationSent = "NotificationSent";

// Values the keys read as when absent.
inline constexpr int kWinningPriceDefault = 0;
inline constexpr float kMusicSFXValueDefault = 1.0f;
inline constexpr float kSoundSFXValueDefault = 1.0f;
inline constexpr float kSensitivityValueDefault = 3.0f;
// The look-speed slider's range, which holds the default.
inline constexpr float kSensitivityMin = 1.0f;
inline constexpr float kSensitivityMax = 10.0f;
inline constexpr int kGotServerValuesDefault = 0;
inline constexpr int kNotificationSentDefault = 0;

}  // namespace game::prefkeys
