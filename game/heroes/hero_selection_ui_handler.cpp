/*
 * Runs the hero screen from browsing to the level load. BrowseTo moves currentPlayerIndex, and
 * HandleWholeData fills the card and keeps its entry in foundData, which is what BuyFromCoins pays
 * for. The model and its sound change separately, through EnablePlayer, so the next and previous
 * buttons leave them alone. Play runs through LoadLevel and CheckAndLoadLevel to a delayed scene
 * load, and rateUsShown holds that back while the rate prompt is open.
 */
#include "game/heroes/hero_selection_ui_handler.h"

#include <limits>

#include "engine/audio.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/world.h"
#include "game/ads/ads_manager.h"
#include "game/ads/screen_ads.h"
#include "game/heroes/hero_entries.h"
#include "game/heroes/heros_buy_buttons_type.h"
#include "game/heroes/shown_for_a_while.h"
#include "game/progress/constants.h"
#include "game/progress/scene_names.h"
#include "game/progress/xml_data.h"
#include "sdk/rate_prompt/rate_prompt.h"

namespace game {
namespace {

// The screen has a model, a highlighter and a side button for positions 0 to 9.
constexpr int32_t kPositions = 10;
constexpr const char* kLevelLoadEvent = "FromMainMenu_level_load_called_";

void SetActive(const engine::Ref<engine::Object>& object, bool active) {
    if (engine::Object* o = object.Get()) o->SetActive(active);
}

void Fill(const engine::Ref<engine::ui::Image>& bar, int32_t stat) {
    // A stat of 150 gives 150 / 300 = 0.5; a stat above 300 is passed on as more than 1.
    if (engine::ui::Image* image = bar.Get())
        image->SetFillAmount(static_cast<float>(stat) / HeroSelectionUiHandler::kStatMaximum);
}

// One step of browsing; the position stops at the ends of int32 rather than wrap.
int32_t Step(int32_t position, int32_t by) {
    constexpr auto kMax = std::numeric_limits<int32_t>::max();
    constexpr auto kMin = std::numeric_limits<int32_t>::min();
    // Tested before the addition, because signed overflow is undefined behaviour in C++.
    if (by > 0 && position == kMax) return kMax;
    if (by < 0 && position == kMin) return kMin;
    return position + by;
}

}  // namespace

// Position 4 gives the type with value 4; zero, negative positions and those above 10 give Hero_1.
// Browsing past an end therefore still fills the card, with the Hero_1 entry.
HeroType HeroSelectionUiHandler::HeroTypeAt(int32_t position) {
    return position >= 1 && position <= kPositions ? static_cast<HeroType>(position)
                                                   : HeroType::Hero_1;
}

bool HeroSelectionUiHandler::RatePromptDue(int32_t unlockedLevels, int32_t currentLevel) {
    // Both numbers must agree: level 2 with 2 levels unlocked is due, level 2 with 5 unlocked is
    // not.
    return (unlockedLevels == 2 && currentLevel == 2) || (unlockedLevels == 7 && currentLevel == 7);
}

void HeroSelectionUiHandler::OnEnable() {
    if (const HeroData* equipped = heroHandler ? heroHandler->GetSelectedHeroData() : nullptr) {
        EnablePlayer(equipped->heroData->heroType);
    } else {
        engine::Log::Warning("heroes: no hero is owned and equipped; showing the first hero");
        EnablePlayer(HeroType::Hero_1);
    }
    // One step on from -1 is 0, so the card starts at the first position and stays there if no
    // hero is equipped.
    currentPlayerIndex = -1;
    ShowNextPlayer();
    SetActive(enableObject, true);
    SetActive(buyEffect, false);
    SetActive(congratulationPanel, false);
    // The card shows the hero the model and the highlighter show, the equipped one: were it
    // the first hero's, its SELECT would equip a hero the player never picked.
    const int32_t equipped = heroHandler ? heroHandler->GetSelectedHeroIndex() : -1;
    if (equipped >= 0)
        BrowseTo(equipped);
    else
        ShowHighlighter(currentPlayerIndex);
    screen_ads::ShowInterstitial(adType);
    // The listener holds a Ref and checks it, since a raw this could dangle if the screen were
    // destroyed before the prompt closes.
    const engine::Ref<HeroSelectionUiHandler> self = this;
    rateListener_ = sdk::rate_prompt::RatePrompt().Closed().Add([self] {
        if (HeroSelectionUiHandler* screen = self.Get()) screen->RateUsPopupClosed();
    });
}

void HeroSelectionUiHandler::OnDisable() {
    // Undoes OpenUnlockPanel, which makes play unresponsive; no other method here turns it back
    // on.
    if (engine::ui::Button* play = playButton.Get()) play->interactable = true;
    SetActive(enableObject, false);
    // Pairs with the Add in OnEnable. Without it every reopening would leave one more listener,
    // and a single close would be handled several times.
    sdk::rate_prompt::RatePrompt().Closed().Remove(rateListener_);
    PutAway(noCurrencyRoutine, noCurrencyObject);
    PutAway(buyEffectRoutine, buyEffect);
}

void HeroSelectionUiHandler::EnablePlayer(HeroType heroType) {
    for (const auto& model : allHeros) SetActive(model, false);
    const auto value = static_cast<int32_t>(heroType);
    // A type outside 0 to 9 leaves activeObject and soundIndexToPlay as they were, so the previous
    // model is switched on again below.
    if (value >= 0 && value < kPositions) {
        // A position the scene gave no model shows none rather than another hero's.
        activeObject = static_cast<size_t>(value) < allHeros.size()
                           ? allHeros[static_cast<size_t>(value)]
                           : engine::Ref<engine::Object>();
        soundIndexToPlay = value;
    }
    SetActive(activeObject, true);
    PlaySound(soundIndexToPlay);
}

void HeroSelectionUiHandler::PlaySound(int32_t index) {
    engine::AudioSource* source = playerAudioSource.Get();
    // No source, an index outside the list and an empty slot all mean silence, so the scene may
    // supply fewer sounds than heroes.
    if (!source || index < 0 || static_cast<size_t>(index) >= heroSounds.size()) return;
    if (const auto& clip = heroSounds[static_cast<size_t>(index)]) source->PlayOneShot(clip);
}

void HeroSelectionUiHandler::HandleWholeData(HeroData& gotData) {
    // Keeps a pointer, not a copy: the argument must be an entry that stays in the catalogue,
    // never a temporary.
    foundData = &gotData;
    const HerosBasicData& record = *gotData.heroData;
    const bool owned = record.isPurchased;
    if (engine::ui::Text* price = buyCoinsText.Get())
        price->text = std::to_string(gotData.coinBuyPrice);
    // The two flags leave one of three buttons active: buy for a hero not owned, select for one
    // owned but not equipped, play for one owned and equipped.
    if (engine::ui::Image* lock = lockImage.Get()) lock->GetObject().SetActive(!owned);
    SetActive(buyButton, !owned);
    if (engine::ui::Button* play = playButton.Get())
        play->GetObject().SetActive(owned && record.isHeroEquipped);
    SetActive(selectButton, owned && !record.isHeroEquipped);
    Fill(strengthImage, gotData.strengthValue);
    Fill(staminaImage, gotData.staminaValue);
    Fill(healthImage, gotData.healthValue);
    Fill(potentialImage, gotData.potentialValue);
    // Goes by the browsing position rather than the entry, so a call from the unlock panel does
    // not move the highlighter.
    ShowHighlighter(currentPlayerIndex);
}

void HeroSelectionUiHandler::ShowHighlighter(int32_t index) {
    for (const auto& highlighter : allhighlighters) SetActive(highlighter, false);
    // Browsing past either end leaves no highlighter on and every side button at rest.
    for (size_t i = 0; i < allsideButtons.size(); ++i) {
        // Every button gets its scale anew, scaleAmount for the chosen one and 1 for the rest, so
        // the previous choice need not be remembered.
        const bool chosen = index >= 0 && i == static_cast<size_t>(index);
        if (engine::Object* side = allsideButtons[i].Get())
            side->GetTransform().SetLocalScale(engine::Vector3::One() * (chosen ? scaleAmount : 1));
    }
    if (index >= 0 && static_cast<size_t>(index) < allhighlighters.size())
        SetActive(allhighlighters[static_cast<size_t>(index)], true);
}

void HeroSelectionUiHandler::BrowseTo(int32_t position) {
    // Set first, because HandleWholeData passes it on to ShowHighlighter. Without a catalogue the
    // position still moves but the card keeps its contents.
    currentPlayerIndex = position;
    if (HeroData* entry = heroes::EntryOf(heroHandler, HeroTypeAt(position)))
        HandleWholeData(*entry);
}

void HeroSelectionUiHandler::ShowNextPlayer() {
    BrowseTo(Step(currentPlayerIndex, 1));
}

void HeroSelectionUiHandler::ShowPreviousPlayer() {
    BrowseTo(Step(currentPlayerIndex, -1));
}

void HeroSelectionUiHandler::SelectPlayer(int32_t index) {
    BrowseTo(index);
    // Picking a position directly also switches the model and plays its sound, unlike a step with
    // next or previous.
    EnablePlayer(HeroTypeAt(index));
}

void HeroSelectionUiHandler::OpenUnlockPanel(const HerosBuyButtonsType& heroButton) {
    EnablePlayer(heroButton.heroType);
    if (engine::ui::Button* play = playButton.Get()) play->interactable = false;
}

void HeroSelectionUiHandler::SelectSelected(const HerosBuyButtonsType& heroButton) {
    Equip(heroButton.heroType);
}

void HeroSelectionUiHandler::SelectPlayer() {
    Equip(HeroTypeAt(currentPlayerIndex));
    ShowBuyEffect();
}

void HeroSelectionUiHandler::Equip(HeroType heroType) {
    HeroData* entry = heroes::EntryOf(heroHandler, heroType);
    if (!entry || !heroes::MayEquip(*entry)) return;
    heroHandler->UpdateSelectedHero(entry->heroData->heroType);
    // Refilled after the update, so the buttons follow the flags as UpdateSelectedHero left them.
    HandleWholeData(*entry);
}

void HeroSelectionUiHandler::BuyFromCoins() {
    XMLData* store = XMLData::instance.Get();
    // MayBuy has to come before the balance test: with 0 coins a price of -50 would pass it, and
    // AddCoins(50) would follow.
    if (!store || !foundData || !heroes::MayBuy(*foundData, foundData->coinBuyPrice)) return;
    if (store->coins < foundData->coinBuyPrice) {
        ShowGhareebPanel(kNotEnoughCash);
        return;
    }
    store->AddCoins(-foundData->coinBuyPrice);
    PurchaseSucceeded();
}

void HeroSelectionUiHandler::PurchaseSucceeded() {
    heroHandler->HeroPurchased(foundData->heroData->heroType);
    SetActive(congratulationPanel, true);
    // Looked up again by browsing position instead of reusing foundData, which the unlock panel
    // may have pointed at another hero; the card returns to the browsed one.
    if (HeroData* entry = heroes::EntryOf(heroHandler, HeroTypeAt(currentPlayerIndex)))
        HandleWholeData(*entry);
    ShowBuyEffect();
}

void HeroSelectionUiHandler::ShowGhareebPanel(const std::string& text) {
    if (engine::ui::Text* message = noCurrencyText.Get()) message->text = text;
    ShowForAWhile(*this, noCurrencyRoutine, noCurrencyObject);
}

void HeroSelectionUiHandler::ShowBuyEffect() {
    ShowForAWhile(*this, buyEffectRoutine, buyEffect);
}

void HeroSelectionUiHandler::LoadLevel() {
    sdk::rate_prompt::RatePromptService& prompt = sdk::rate_prompt::RatePrompt();
    // The level test comes first, so the prompt service is asked only on the two levels where the
    // prompt is due.
    if (RatePromptDue(Constants::GetUnlockedLevels(), Constants::currentLevel) &&
        prompt.MayShow()) {
        prompt.Show();
        rateUsShown = true;
        if (auto* ads = MaxAndAdmob::Mediation::AdsManager::Instance()) ads->HideRectBanner();
    }
    // Returns at once while the prompt is up; closing the prompt clears the flag and calls it
    // again.
    CheckAndLoadLevel();
}

void HeroSelectionUiHandler::CheckAndLoadLevel() {
    if (rateUsShown) return;  // the load goes on when the prompt closes
    // Play and the prompt's close may both arrive: one load, one ad, one report.
    if (IsInvoking(&HeroSelectionUiHandler::LoadLevelWithDelay)) return;
    SetActive(loadingPanel, true);
    // Scheduled before the ads are touched, so the level loads even when there is no ads manager.
    Invoke(&HeroSelectionUiHandler::LoadLevelWithDelay, kLoadDelay);
    if (auto* ads = MaxAndAdmob::Mediation::AdsManager::Instance()) {
        screen_ads::ShowInterstitial(loadingAdType);
        ads->UpdateAnalytics(kLevelLoadEvent, kLevelLoadEvent,
                             std::to_string(Constants::currentLevel));
    }
}

void HeroSelectionUiHandler::RateUsPopupClosed() {
    engine::Log::Info("Got Callback");
    RateUsClosed();
}

void HeroSelectionUiHandler::RateUsClosed() {
    // Cleared before the call, which would otherwise return without loading.
    rateUsShown = false;
    CheckAndLoadLevel();
}

void HeroSelectionUiHandler::LoadLevelWithDelay() {
    GetObject().GetWorld().LoadScene(kGamePlayScene);
}

}  // namespace game
