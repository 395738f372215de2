// The remote ad configuration as a record: which network serves each screen's ad slot
// before and after a level threshold, banners, rectangles, test ads and analytics. The
// remote document overwrites it member by member (names as in the document).
#pragma once

#include <cstdint>
#include <tuple>

#include "engine/fields.h"

namespace game {

// The ad slots; every screen that asks for an interstitial carries one.
enum class AdType : int32_t {
    // GetAdIdByType casts a slot to an int and counts that far through AdsScreenMeta::Fields(), so
    // the values must stay contiguous from 0 and in the order of that list. A new slot goes at the
    // end of both.
    MainMenuAd = 0,
    SettingsAd = 1,
    PlayerSelectionAd = 2,
    LevelSelectionAd = 3,
    DemoSelectionAd = 4,
    GamePlayLoadingAd = 5,
    PausePanelAd = 6,
    PauseButtonsAd = 7,
    LevelCompleteAd = 8,
    LevelCompleteButtonsAd = 9,
    LevelFailAd = 10,
    LevelFailButtonsAd = 11,
    OnExitAd = 12,
    OnStoreAd = 13
};

// Serving ids per slot: 0 AdMob first, 1 MAX first, anything else no ad.
struct AdsScreenMeta {
    // The default of 0 means AdMob first and not "no ad": a slot that a document leaves out keeps
    // the value the record already holds, which is 0 on a fresh record.
    int32_t OnMainMenuScreen = 0;
    int32_t OnSettingsScreen = 0;
    int32_t OnPlayerSelectionScreen = 0;
    int32_t OnLevelSelectionScreen = 0;
    int32_t OnDemoSelectionScreen = 0;
    int32_t OnGamePlayLoadingScreen = 0;
    // Slots and members are tied by position and not by name: PausePanelAd is 6, and this is the
    // member at index 6.
    int32_t OnPausePress = 0;
    int32_t PauseButtonsAd = 0;
    int32_t OnLevelComplete = 0;
    int32_t LevelCompleteButtonsAd = 0;
    int32_t OnLevelFail = 0;
    int32_t LevelFailButtonsAd = 0;
    int32_t OnExitScreen = 0;
    int32_t OnStoreScreen = 0;

    friend bool operator==(const AdsScreenMeta&, const AdsScreenMeta&) = default;

    // Document order, which is also the AdType order.
    static constexpr auto Fields() {
        using S = AdsScreenMeta;
        // Moving an entry changes which slot it answers: swapping the first two would give
        // SettingsAd the serving id meant for the main menu. The strings are the names looked for
        // in the document, so they change only together with it.
        return std::make_tuple(
            engine::Field("OnMainMenuScreen", &S::OnMainMenuScreen),
            engine::Field("OnSettingsScreen", &S::OnSettingsScreen),
            engine::Field("OnPlayerSelectionScreen", &S::OnPlayerSelectionScreen),
            engine::Field("OnLevelSelectionScreen", &S::OnLevelSelectionScreen),
            engine::Field("OnDemoSelectionScreen", &S::OnDemoSelectionScreen),
            engine::Field("OnGamePlayLoadingScreen", &S::OnGamePlayLoadingScreen),
            engine::Field("OnPausePress", &S::OnPausePress),
            engine::Field("PauseButtonsAd", &S::PauseButtonsAd),
            engine::Field("OnLevelComplete", &S::OnLevelComplete),
            engine::Field("LevelCompleteButtonsAd", &S::LevelCompleteButtonsAd),
            engine::Field("OnLevelFail", &S::OnLevelFail),
            engine::Field("LevelFailButtonsAd", &S::LevelFailButtonsAd),
            engine::Field("OnExitScreen", &S::OnExitScreen),
            engine::Field("OnStoreScreen", &S::OnStoreScreen));
    }
};

// The initial values are the settings in force until a document is read; a member the document
// omits keeps the value it had.
struct AdsMetaData {
    bool ShowInternetPopup = true;
    int32_t ShowMediationOnRam = 4;  // GiB, as AdsManager::Ram() rounds it
    int32_t NextInterstitialDelay = 10;
    // AdsMetaRemote::Settle copies this into AdsManager::testAds, also after a failed fetch, when
    // the value held here decides.
    bool TestAds = false;
    int32_t BannerAd = -1;  // serving id of the banner
    int32_t BannerType = 0;
    bool HideBannerInStart = false;
    bool HideInGameBanner = false;
    // Read for levels at or above SpecificAdsTillLevel; with that threshold at its default of 0,
    // level 0 already uses this record.
    AdsScreenMeta adsScreenMetaAfterSpecificLevel;
    int32_t ShowInterAfterLevel = 0;
    bool ShowAdmobInterOnApplovinFailOver = false;
    bool ShowApplovinOnAdmobFailOver = false;
    bool UseFirebase = false;
    bool ShowReactBanner = false;
    int32_t RewardedAdsPriority = -1;
    // The bound is exclusive: with 5, level 4 still reads adsScreenMetaTillSpecificLevel and level
    // 5 reads adsScreenMetaAfterSpecificLevel.
    int32_t SpecificAdsTillLevel = 0;
    AdsScreenMeta adsScreenMetaTillSpecificLevel;
    bool CanShowRectBannerOnSettings = false;
    bool CanShowRectBannerOnExit = false;
    bool CanShowRectBannerOnLoading = false;
    bool CanShowRectBannerOnPause = false;
    // The document has to spell this key as the field list below does; another spelling leaves the
    // value unchanged and is only named in a warning.
    bool CanShowRectBanenrOnLevelComplete = false;
    bool CanShowRectBannerOnLevelFail = false;

    friend bool operator==(const AdsMetaData&, const AdsMetaData&) = default;

    // A new member needs an entry here too. Without one the document's value has nowhere to go,
    // and AdsMetaRemote reports it as a member the game does not read. Each screen record is a
    // single entry, whose own Fields() covers the slots inside it.
    static constexpr auto Fields() {
        using M = AdsMetaData;
        return std::make_tuple(
            engine::Field("ShowInternetPopup", &M::ShowInternetPopup),
            engine::Field("ShowMediationOnRam", &M::ShowMediationOnRam),
            engine::Field("NextInterstitialDelay", &M::NextInterstitialDelay),
            engine::Field("TestAds", &M::TestAds), engine::Field("BannerAd", &M::BannerAd),
            engine::Field("BannerType", &M::BannerType),
            engine::Field("HideBannerInStart", &M::HideBannerInStart),
            engine::Field("HideInGameBanner", &M::HideInGameBanner),
            engine::Field("adsScreenMetaAfterSpecificLevel", &M::adsScreenMetaAfterSpecificLevel),
            engine::Field("ShowInterAfterLevel", &M::ShowInterAfterLevel),
            engine::Field("ShowAdmobInterOnApplovinFailOver", &M::ShowAdmobInterOnApplovinFailOver),
            engine::Field("ShowApplovinOnAdmobFailOver", &M::ShowApplovinOnAdmobFailOver),
            engine::Field("UseFirebase", &M::UseFirebase),
            engine::Field("ShowReactBanner", &M::ShowReactBanner),
            engine::Field("RewardedAdsPriority", &M::RewardedAdsPriority),
            engine::Field("SpecificAdsTillLevel", &M::SpecificAdsTillLevel),
            engine::Field("adsScreenMetaTillSpecificLevel", &M::adsScreenMetaTillSpecificLevel),
            engine::Field("CanShowRectBannerOnSettings", &M::CanShowRectBannerOnSettings),
            engine::Field("CanShowRectBannerOnExit", &M::CanShowRectBannerOnExit),
            engine::Field("CanShowRectBannerOnLoading", &M::CanShowRectBannerOnLoading),
            engine::Field("CanShowRectBannerOnPause", &M::CanShowRectBannerOnPause),
            engine::Field("CanShowRectBanenrOnLevelComplete", &M::CanShowRectBanenrOnLevelComplete),
            engine::Field("CanShowRectBannerOnLevelFail", &M::CanShowRectBannerOnLevelFail));
    }
};

}  // namespace game
