/*
 * Sends the stored volumes to the mixer when the menu is created and keeps the hero on show in
 * step with the player's selection. Two paths meet in ShowPlayer: the panel being enabled, and the
 * hero catalogue announcing a change, which passes through ShowHero and may replace the picture
 * too. Name and hero index are read from XMLData at the moment of showing rather than cached. The
 * login reward runs apart from this, as a delayed sequence begun in OnCreate.
 */
#include "game/menus/main_menu_ui_handler.h"

#include "engine/audio.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/statics.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/world.h"
#include "game/ads/ads_manager.h"
#include "game/ads/screen_ads.h"
#include "game/heroes/heros_handler.h"
#include "game/menus/chat_dialogue_handler.h"
#include "game/menus/mixer_volumes.h"
#include "game/progress/checked_preferences.h"
#include "game/progress/preference_keys.h"
#include "game/progress/xml_data.h"
#include "sdk/rate_prompt/rate_prompt.h"

namespace game {
namespace {
// The instance is static and so belongs to no single menu object; this registers the function that
// empties it.
const engine::StaticReset kStaticsReset([] { MainMenuUiHandler::instance.Reset(); });
}  // namespace

void MainMenuUiHandler::OnCreate() {
    // The first menu keeps the slot: a later one does not replace it while the reference is still
    // set.
    if (!instance) instance = this;
    engine::Preferences& prefs = GetObject().GetWorld().Prefs();
    // The stored mark decides whether the sequence starts at all, which is what keeps the reward
    // to a single payment.
    if (!checked::LoginRewardPaid(prefs)) showPanelRoutine = StartSequence(LoginReward());
    SetMusicValue();
    SetSoundValue();
    // The listener holds a reference instead of a bare this, so a call that finds the menu gone
    // does nothing.
    const engine::Ref<MainMenuUiHandler> self = this;
    heroListener_ = HerosHandler::PlayerIdChanged().Add([self](int32_t index) {
        if (MainMenuUiHandler* menu = self.Get()) menu->ShowHero(index);
    });
}

void MainMenuUiHandler::OnStart() {
    // This second refresh, a second later, picks up a name that was not yet available when the
    // panel was enabled.
    Invoke(&MainMenuUiHandler::UpdatePlayerName, 1.0f);
}

void MainMenuUiHandler::OnEnable() {
    ShowPlayer();
    // The delayed refresh of the start is lost when the panel closes before it runs (a
    // quick Play and Back): every showing of the menu shows the name.
    UpdatePlayerName();
    screen_ads::ShowInterstitial(adType);
    screen_ads::ShowOrHideBanner();
}

// Undoes the registration made in OnCreate, using the id kept from it.
void MainMenuUiHandler::OnDestroy() {
    HerosHandler::PlayerIdChanged().Remove(heroListener_);
}

engine::Sequence MainMenuUiHandler::LoginReward() {
    co_await engine::Wait(kLoginRewardDelay);
    XMLData* data = XMLData::instance.Get();
    if (!data) {
        // Marked paid with nothing to pay into, the reward would be gone for good.
        engine::Log::Warning("menus: no player data to pay the login reward into; it waits");
        // Leaving here skips the mark as well, so the next menu to be created starts the sequence
        // again.
        co_return;
    }
    // The message is optional: with no chat handler the coins are still paid below.
    if (ChatDialogueHandler* chat = ChatDialogueHandler::instance.Get())
        chat->ShowChatDialogue(kLoginRewardText);
    // The coins and the "FirstTimeLogin" mark are saved together.
    data->PayReward(kLoginReward, {{prefkeys::kFirstTimeLogin, 1}});
}

void MainMenuUiHandler::SetMusicValue() {
    if (mixer)
        mixer->SetFloat(kMusicVolumeParameter, StoredMusicVolume(GetObject().GetWorld().Prefs()));
}

void MainMenuUiHandler::SetSoundValue() {
    if (mixer)
        mixer->SetFloat(kSoundVolumeParameter, StoredSoundVolume(GetObject().GetWorld().Prefs()));
}

void MainMenuUiHandler::UpdatePlayerName() {
    const XMLData* data = XMLData::instance.Get();
    // Player data without a name gives an empty text, while missing player data leaves the old
    // text standing.
    if (data && mainMenuPlayerName) mainMenuPlayerName->text = data->nameOfPlayer.value_or("");
}

void MainMenuUiHandler::UpdatePlayerImage(std::shared_ptr<engine::ui::Sprite> spriteToUpdate) {
    if (mainMenuPlayerImage) mainMenuPlayerImage->sprite = std::move(spriteToUpdate);
}

void MainMenuUiHandler::ShowHero(int heroIndex) {
    // An index outside the catalogue, or no catalogue, keeps the old picture; the model is still
    // refreshed below.
    if (herosHandler && heroIndex >= 0 &&
        heroIndex < static_cast<int>(herosHandler->herosData.size())) {
        // A fresh sprite carrying the hero's picture file replaces the old pointer, so a sprite
        // shared with other holders is not altered.
        auto sprite = std::make_shared<engine::ui::Sprite>();
        sprite->name = herosHandler->GetImageByIndex(heroIndex).file;
        UpdatePlayerImage(std::move(sprite));
    }
    ShowPlayer();
}

void MainMenuUiHandler::ShowPlayer() {
    if (XMLData* data = XMLData::instance.Get()) {
        const int32_t index = data->GetSelectedHeroIndex();
        // An index without a model empties activeObject, so no hero is shown. Without player data
        // this block is skipped and the previous activeObject is shown again.
        activeObject = index >= 0 && index < static_cast<int32_t>(mainMenuPlayers.size())
                           ? mainMenuPlayers[static_cast<size_t>(index)]
                           : engine::Ref<engine::Object>();
    }
    // The listed models are all hidden before one is shown, so the previous hero cannot stay
    // visible beside the new one.
    for (const auto& hero : mainMenuPlayers)
        if (hero) hero->SetActive(false);
    if (engine::Object* hero = activeObject.Get()) {
        hero->SetActive(true);
        // The model takes the place and facing of baseObject; without one it stays where it
        // already stands.
        if (const engine::Object* base = baseObject.Get()) {
            hero->GetTransform().SetPosition(base->GetTransform().Position());
            hero->GetTransform().SetRotation(base->GetTransform().Rotation());
        }
    }
}

void MainMenuUiHandler::RateUs() {
    sdk::rate_prompt::RatePrompt().Show();
}

void MainMenuUiHandler::MoreGames() {
    GetObject().GetWorld().GetPlatform().OpenURL(moreGamesUrl);
}

void MainMenuUiHandler::QuitApplication() {
    engine::Log::Info("menus: quit");
    GetObject().GetWorld().GetPlatform().Quit();
}

void MainMenuUiHandler::Showbanner() {
    if (auto* ads = MaxAndAdmob::Mediation::AdsManager::Instance())
        ads->ShowBanner(ads->Config().BannerAd);
}

}  // namespace game
