#include "content/hero_screens.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <utility>

#include "content/game_mixer.h"
#include "content/hero_card_caption.h"
#include "content/hero_models.h"
#include "content/hero_voices.h"
#include "content/menu_art.h"
#include "content/menu_widgets.h"
#include "content/store_screen.h"
#include "engine/audio.h"
#include "engine/material.h"
#include "engine/mesh_builders.h"
#include "engine/mesh_filter.h"
#include "engine/mesh_renderer.h"
#include "engine/object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/shape_sprites.h"
#include "engine/ui/text.h"
#include "engine/ui/widget_builder.h"
#include "engine/world.h"
#include "game/heroes/hero_selection_ui_handler.h"
#include "game/heroes/hero_unlock_panel_handler.h"
#include "game/heroes/heros_buy_buttons_type.h"
#include "game/heroes/heros_handler.h"
#include "game/heroes/wrestler_selection_camera.h"
#include "game/menus/add_ui_panel.h"

namespace content {

std::string HeroSideButtonName(int index) {
    return "Hero Side Button " + std::to_string(index + 1);
}

namespace {

using engine::Color;
using engine::Object;
using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;
using namespace engine::ui;
namespace art = menu_art;

// The unlock panel sits over the menu and its top bar, under the dialogs (500).
constexpr int kPopupCanvasOrder = 10;
constexpr int kPositions = 10;  // the hero screen's row
// The banner's strip and the menu's top bar under it take the top of the screen: the title
// runs along the top bar, between its back button and balances; the rest hangs below it.
constexpr float kCanvasHeight = 1080;
constexpr float kTopBarLine = -(kCanvasHeight * kBannerStripShare + 75);
constexpr float kBelowTopBar = kTopBarLine - 117;  // the store button's line
// The hero card, a little smaller than drawn, so it fits between the top bar and the row.
constexpr float kCardScale = 0.9f;
// The row of heroes along the bottom.
constexpr float kRowStep = 132;
constexpr float kSideButtonSize = 112;
// Where on screen the hero stands while the hero card fills the left: the camera aims this
// far to the hero's left (in world units) so the figure sits in the free right part.
constexpr float kAimLeftOfHero = 1.1f;
constexpr float kCameraDistance = 3.9f;
// Heights over the stand: the camera's eye, and the chest it looks at.
constexpr float kCameraHeight = 1.6f;
constexpr float kChestHeight = 1.05f;
// Each hero is framed from an angle of its own, so changing heroes swings the camera a
// little round the stand (degrees, catalogue order).
constexpr std::array<float, kPositions> kPoseAngles{-8, 7, -3, 11, -11, 4, -6, 9, -1, 13};
const char* const kStatNames[] = {"STRENGTH", "STAMINA", "HEALTH", "POTENTIAL"};
// The stand the hero steps onto, under the hero's feet.
constexpr float kPodiumRadius = 1.1f;
constexpr float kPodiumHeight = 0.3f;
constexpr Color kPodiumColor{0.92f, 0.94f, 0.97f, 1};

std::shared_ptr<Sprite> HeroPicture(const game::HerosHandler* heroes, int index) {
    if (!heroes || index < 0 || index >= static_cast<int>(heroes->herosData.size())) return nullptr;
    auto sprite = std::make_shared<Sprite>();
    sprite->name = heroes->herosData[static_cast<size_t>(index)].heroSprite.file;
    return sprite;
}

// A button with an icon and a number on it: a price in coins or gold.
Text* PriceButton(UiBuilder& ui, const std::string& name, Object* parent, const Place& place,
                  Color color, Color iconColor, std::shared_ptr<Sprite> icon,
                  std::function<void()> onClick) {
    Button* button = MenuButton(ui, name, parent, place, color, "", 0, std::move(onClick));
    Object* o = &button->GetObject();
    const float h = place.size.y;
    ui.Picture(name + " Icon", o,
               {.anchor = {0, 0.5f}, .position = {h * 0.55f, 0}, .size = {h * 0.55f, h * 0.55f}},
               iconColor, std::move(icon));
    return ui.Label(name + " Price", o,
                    {.position = {h * 0.3f, 0}, .size = {place.size.x - h * 1.2f, h * 0.7f}}, "0",
                    {.fontSize = static_cast<int>(h * 0.42f)});
}

// How the hero card's unlock button and the unlock panel's own buttons reach each other
// once the scene is built: shared by the buttons' handlers, each part read while it lives.
struct UnlockPanelLink {
    engine::Ref<game::HeroSelectionUiHandler> screen;
    engine::Ref<game::HeroUnlockPanelHandler> unlock;
    engine::Ref<game::HerosBuyButtonsType> button;  // names the hero the panel is for
    engine::Ref<Object> panel;

    void Open() const {
        // The hero on the card is the one the panel offers.
        const game::HeroData* hero = screen ? screen->foundData : nullptr;
        if (!hero || !unlock || !button || !panel) return;
        button->heroType = hero->heroData->heroType;
        screen->OpenUnlockPanel(*button);
        unlock->UpdateStats(button->heroType);
        if (unlock->congratulationPanel) unlock->congratulationPanel->SetActive(false);
        panel->SetActive(true);
    }
    void Close() const {
        if (panel) panel->SetActive(false);
        // The selection screen holds play while the unlock panel is up; it is down again.
        if (screen && screen->playButton) screen->playButton->interactable = true;
    }
};

class HeroScreensBuilder {
  public:
    HeroScreensBuilder(UiBuilder& ui, const HeroScreensSetting& setting, game::HerosHandler* heroes)
        : ui_(ui), world_(setting.canvas.GetWorld()), setting_(setting), heroes_(heroes) {}
    HeroScreens Build();

  private:
    void BuildStage(Object& panel);
    void BuildCameraPoses();
    void BuildCard(Object& panel);
    void BuildStats(Object& card);
    void BuildActions(Object& card);
    void BuildArrows(Object& panel);
    void BuildRow(Object& panel);
    void BuildMessages(Object& panel);
    void BuildUnlockPanel();

    UiBuilder& ui_;
    engine::World& world_;
    const HeroScreensSetting& setting_;
    game::HerosHandler* heroes_;
    game::HeroSelectionUiHandler* screen_ = nullptr;
    game::WrestlerSelectionCamera* rig_ = nullptr;
    HeroCardCaption* caption_ = nullptr;
    game::HeroUnlockPanelHandler* unlock_ = nullptr;
    std::shared_ptr<UnlockPanelLink> link_ = std::make_shared<UnlockPanelLink>();
    Object* store_ = nullptr;
};

HeroScreens HeroScreensBuilder::Build() {
    store_ = BuildStoreScreen(ui_, setting_.canvas, heroes_);
    Object* panel =
        &ui_.Widget(kHeroSelectionPanelName, &setting_.canvas, {.stretch = true})->GetObject();
    panel->SetActive(false);
    panel->AddComponent<game::AddUiPanel>();
    screen_ = panel->AddComponent<game::HeroSelectionUiHandler>();
    screen_->heroHandler = heroes_;
    screen_->loadingPanel = &setting_.loadingPanel;
    BuildStage(*panel);
    // The voice stands beside the panel: a source inside it would not be on yet when the
    // screen opens and plays the equipped hero's call.
    Object* voice = world_.CreateObject("Hero Voice");
    auto* source = voice->AddComponent<engine::AudioSource>();
    source->outputAudioMixerGroup = MixerGroup(kSoundGroup);
    source->playOnAwake = false;
    screen_->playerAudioSource = source;
    for (int i = 0; i < kPositions; ++i) screen_->heroSounds.push_back(HeroVoice(i));
    // The preview camera takes the menu's camera to the hero's pose while the screen shows.
    rig_ = panel->AddComponent<game::WrestlerSelectionCamera>();
    rig_->wrestlerCamera = &setting_.camera;
    BuildCameraPoses();
    caption_ = panel->AddComponent<HeroCardCaption>();
    caption_->screen = screen_;

    ui_.Label("Hero Selection Title", panel,
              {.anchor = {0.5f, 1}, .position = {0, kTopBarLine}, .size = {800, 80}},
              "CHOOSE YOUR HERO", {.fontSize = 58});
    caption_->levelText =
        ui_.Label("Hero Selection Level", panel,
                  {.anchor = {0.5f, 1}, .position = {0, kTopBarLine - 55}, .size = {600, 44}}, "",
                  {.fontSize = 32, .color = art::kCoin});
    MenuButton(ui_, "Hero Store Button", panel,
               {.anchor = {1, 1}, .position = {-160, kBelowTopBar}, .size = {240, 84}},
               art::kAction, "STORE", 34, Open(store_));
    BuildCard(*panel);
    BuildArrows(*panel);
    BuildRow(*panel);
    BuildMessages(*panel);
    BuildUnlockPanel();
    return {panel, store_};
}

void HeroScreensBuilder::BuildStage(Object& panel) {
    // The screen's own podium and figures: they come and go with the panel, as the main
    // menu's do with its own.
    const engine::Transform& stand = setting_.stand.GetTransform();
    Object* podium = world_.CreateObject("Hero Podium", &panel);
    podium->GetTransform().SetPosition(stand.Position() - Vector3{0, kPodiumHeight / 2, 0});
    podium->AddComponent<engine::MeshFilter>(
        engine::MeshBuilders::Share(engine::MeshBuilders::Cylinder(kPodiumRadius, kPodiumHeight)));
    auto material = std::make_shared<engine::Material>();
    material->color = kPodiumColor;
    podium->AddComponent<engine::MeshRenderer>()->sharedMaterial = std::move(material);
    for (Object* hero : BuildHeroModels(world_, heroes_, "Hero Screen Model ", &panel)) {
        hero->GetTransform().SetPosition(stand.Position());
        hero->GetTransform().SetRotation(stand.Rotation());
        screen_->allHeros.emplace_back(hero);
    }
}

void HeroScreensBuilder::BuildCameraPoses() {
    const Vector3 stand = setting_.stand.GetTransform().Position();
    const Vector3 chest = stand + Vector3{0, kChestHeight, 0};
    for (int i = 0; i < kPositions; ++i) {
        const float a = kPoseAngles[static_cast<size_t>(i)] * engine::kDeg2Rad;
        const float d = kCameraDistance + 0.12f * static_cast<float>(i % 3);
        const Vector3 at = stand + Vector3{std::sin(a) * d, kCameraHeight, -std::cos(a) * d};
        // Aim to the hero's left as the camera sees it, so the figure stands right of centre.
        const Vector3 toHero = (chest - at).Normalized();
        const Vector3 left = Vector3::Cross(toHero, Vector3::Up()).Normalized();
        const Vector3 aim = chest + left * kAimLeftOfHero;
        Object* pose = world_.CreateObject("Hero Camera Pose " + std::to_string(i + 1));
        pose->GetTransform().SetPosition(at);
        pose->GetTransform().SetRotation(Quaternion::LookRotation(aim - at));
        rig_->allPosition.emplace_back(pose);
    }
}

void HeroScreensBuilder::BuildCard(Object& panel) {
    Object* card = &ui_.Picture("Hero Card", &panel,
                                {.anchor = {0, 0.5f}, .position = {390, -80}, .size = {640, 640}},
                                art::kCard, RoundedRectSprite({640, 640}, 48))
                        ->GetObject();
    card->GetTransform().SetLocalScale(engine::Vector3::One() * kCardScale);
    caption_->nameText = ui_.Label("Hero Name", card, {.position = {0, 260}, .size = {560, 76}}, "",
                                   {.fontSize = 58});
    caption_->stateText = ui_.Label("Hero State", card, {.position = {0, 205}, .size = {560, 40}},
                                    "", {.fontSize = 26, .color = art::kMuted});
    // A padlock in the card's corner while the hero is not the player's.
    Object* lock = &ui_.Picture("Hero Lock", card, {.position = {250, 262}, .size = {70, 70}},
                                Color(0.06f, 0.08f, 0.13f, 0.9f), DiscSprite(70))
                        ->GetObject();
    screen_->lockImage = lock->GetComponent<Image>();
    ui_.Picture("Hero Lock Shackle", lock, {.position = {0, 9}, .size = {32, 32}}, art::kCoin,
                RingSprite(32, 6));
    ui_.Picture("Hero Lock Body", lock, {.position = {0, -8}, .size = {38, 28}}, art::kCoin,
                RoundedRectSprite({38, 28}, 6));
    BuildStats(*card);
    BuildActions(*card);
}

void HeroScreensBuilder::BuildStats(Object& card) {
    engine::Ref<Image>* fills[] = {&screen_->strengthImage, &screen_->staminaImage,
                                   &screen_->healthImage, &screen_->potentialImage};
    const Color colours[] = {{0.95f, 0.4f, 0.35f, 1},
                             {0.3f, 0.8f, 0.5f, 1},
                             {0.35f, 0.65f, 1, 1},
                             {0.98f, 0.75f, 0.25f, 1}};
    for (size_t i = 0; i < 4; ++i) {
        const float y = 140 - 70 * static_cast<float>(i);
        const std::string name = kStatNames[i];
        ui_.Label(name + " Label", &card, {.position = {-170, y}, .size = {220, 40}}, name,
                  {.fontSize = 26, .color = art::kMuted, .alignment = TextAnchor::MiddleLeft});
        const Place bar{.position = {80, y}, .size = {260, 22}};
        Image* fill = ProgressBar(ui_, name + " Bar", &card, bar);
        fill->color = colours[i];
        *fills[i] = fill;
        caption_->statTexts[i] =
            ui_.Label(name + " Value", &card, {.position = {255, y}, .size = {70, 40}}, "",
                      {.fontSize = 26, .alignment = TextAnchor::MiddleRight});
    }
}

void HeroScreensBuilder::BuildActions(Object& card) {
    const Place place{.position = {0, -230}, .size = {560, 110}};
    // Not owned: buy with coins, or open the unlock panel for the other ways.
    Object* buy = &ui_.Widget("Hero Buy Row", &card, place)->GetObject();
    screen_->buyButton = buy;
    screen_->buyCoinsText = PriceButton(
        ui_, kHeroBuyButton, buy, {.position = {-95, 0}, .size = {370, 110}}, art::kPlay,
        art::kCoin, DiscSprite(60), Call(screen_, &game::HeroSelectionUiHandler::BuyFromCoins));
    ui_.Label("Hero Buy Caption", buy, {.position = {-95, 76}, .size = {370, 34}}, "BUY WITH COINS",
              {.fontSize = 22, .color = art::kMuted});
    const std::shared_ptr<const UnlockPanelLink> link = link_;
    link_->button =
        MenuButton(ui_, "Hero Unlock Button", buy, {.position = {190, 0}, .size = {180, 110}},
                   art::kAction, "MORE", 34, [link] { link->Open(); })
            ->GetObject()
            .AddComponent<game::HerosBuyButtonsType>();
    ui_.Label("Hero Unlock Caption", buy, {.position = {190, 76}, .size = {180, 34}}, "OR GOLD",
              {.fontSize = 22, .color = art::kMuted});
    screen_->selectButton =
        &MenuButton(ui_, kHeroSelectButton, &card, place, art::kAction, "SELECT", 48,
                    Call(screen_, static_cast<void (game::HeroSelectionUiHandler::*)()>(
                                      &game::HeroSelectionUiHandler::SelectPlayer)))
             ->GetObject();
    screen_->playButton = MenuButton(ui_, kHeroPlayButton, &card, place, art::kPlay, "PLAY", 60,
                                     Call(screen_, &game::HeroSelectionUiHandler::LoadLevel));
}

void HeroScreensBuilder::BuildArrows(Object& panel) {
    // Left and right of the hero, stopping at the row's ends.
    const engine::Ref<game::HeroSelectionUiHandler> screen = screen_;
    const int last =
        heroes_ ? std::min<int>(kPositions, static_cast<int>(heroes_->herosData.size())) - 1 : -1;
    MenuButton(ui_, "Hero Previous Button", &panel, {.position = {-70, 20}, .size = {96, 120}},
               art::kQuiet, "<", 60, [screen] {
                   if (screen && screen->currentPlayerIndex > 0) screen->ShowPreviousPlayer();
               });
    MenuButton(ui_, "Hero Next Button", &panel, {.position = {690, 20}, .size = {96, 120}},
               art::kQuiet, ">", 60, [screen, last] {
                   if (screen && screen->currentPlayerIndex < last) screen->ShowNextPlayer();
               });
}

void HeroScreensBuilder::BuildRow(Object& panel) {
    const int count =
        heroes_ ? std::min<int>(kPositions, static_cast<int>(heroes_->herosData.size())) : 0;
    Object* row = &ui_.Widget("Hero Row", &panel,
                              {.anchor = {0.5f, 0}, .position = {0, 100}, .size = {1400, 150}})
                       ->GetObject();
    const engine::Ref<game::HeroSelectionUiHandler> screen = screen_;
    const engine::Ref<game::WrestlerSelectionCamera> rig = rig_;
    for (int i = 0; i < count; ++i) {
        const float x = (static_cast<float>(i) - static_cast<float>(count - 1) / 2) * kRowStep;
        screen_->allhighlighters.emplace_back(
            &ui_.Picture("Hero Highlighter " + std::to_string(i + 1), row,
                         {.position = {x, 0}, .size = {150, 150}}, art::kCoin, RingSprite(150, 10))
                 ->GetObject());
        Button* side =
            ui_.PressButton(HeroSideButtonName(i), row,
                            {.position = {x, 0}, .size = {kSideButtonSize, kSideButtonSize}}, "",
                            [screen, rig, i] {
                                if (screen) screen->SelectPlayer(i);
                                if (rig) rig->ChangeCameraPosition(i);
                            },
                            {.fill = Color::White()});
        side->GetObject().GetComponent<Image>()->sprite = HeroPicture(heroes_, i);
        side->GetObject().AddComponent<game::HerosBuyButtonsType>()->heroType =
            static_cast<game::HeroType>(i);
        screen_->allsideButtons.emplace_back(&side->GetObject());
    }
}

void HeroScreensBuilder::BuildMessages(Object& panel) {
    // Not enough coins: a red note at the hero's feet for a moment, clear of the face.
    Object* note =
        &ui_.Picture("Hero No Cash", &panel, {.position = {400, -250}, .size = {560, 90}},
                     art::kDanger, RoundedRectSprite({560, 90}, 45))
             ->GetObject();
    screen_->noCurrencyText =
        ui_.Label("Hero No Cash Text", note, {.stretch = true}, "", {.fontSize = 38});
    note->SetActive(false);
    screen_->noCurrencyObject = note;

    // Bought or equipped: stars round the hero for a moment.
    Object* effect =
        &ui_.Widget("Hero Buy Effect", &panel, {.position = {400, 40}, .size = {10, 10}})
             ->GetObject();
    for (int i = 0; i < 10; ++i) {
        const float a = static_cast<float>(i) * 36.0f * engine::kDeg2Rad;
        const float r = 250 + 40 * static_cast<float>(i % 2);
        const float s = 40 + 22 * static_cast<float>((i * 7) % 3);
        ui_.Picture("Hero Buy Star", effect,
                    {.position = {std::cos(a) * r, std::sin(a) * r * 1.3f}, .size = {s, s}},
                    i % 3 == 0 ? art::kGold : art::kCoin, StarSprite(64));
    }
    effect->SetActive(false);
    screen_->buyEffect = effect;

    auto [congrats, card] =
        CardPanel(ui_, kHeroCongratulationsPanel, panel, {820, 420}, "NEW HERO!");
    ui_.Label("Hero Congratulations Text", card, {.position = {0, 40}, .size = {720, 60}},
              "A new hero joins your crew.", {.fontSize = 34, .color = art::kMuted});
    MenuButton(ui_, kHeroCongratulationsButton, card, {.position = {0, -120}, .size = {320, 100}},
               art::kPlay, "GREAT", 40, Close(congrats));
    screen_->congratulationPanel = congrats;
}

void HeroScreensBuilder::BuildUnlockPanel() {
    Object* popups = world_.CreateObject("Hero Popups");
    popups->AddComponent<Canvas>()->sortingOrder = kPopupCanvasOrder;
    popups->AddComponent<RectTransform>();
    auto [panel, card] = CardPanel(ui_, "Hero Unlock Panel", *popups, {900, 620}, "UNLOCK HERO");
    unlock_ = panel->AddComponent<game::HeroUnlockPanelHandler>();
    link_->screen = screen_;
    link_->unlock = unlock_;
    link_->panel = panel;
    const std::shared_ptr<const UnlockPanelLink> link = link_;
    unlock_->heroHandler = heroes_;
    unlock_->heroUIHandler = screen_;
    ui_.Picture("Hero Unlock Ring", card, {.position = {-230, -10}, .size = {270, 270}},
                art::kCardEdge, DiscSprite(270));
    unlock_->playerImage = ui_.Picture(
        "Hero Unlock Picture", card, {.position = {-230, -10}, .size = {250, 250}}, Color::White());
    ui_.Label("Hero Unlock Player Caption", card, {.position = {150, 150}, .size = {400, 36}},
              "PLAYER", {.fontSize = 24, .color = art::kMuted});
    unlock_->playerNameText =
        ui_.Label("Hero Unlock Player", card, {.position = {150, 108}, .size = {440, 50}}, "",
                  {.fontSize = 38});
    unlock_->buyCoinsText = PriceButton(
        ui_, "Hero Unlock Coins", card, {.position = {150, 10}, .size = {400, 104}}, art::kPlay,
        art::kCoin, DiscSprite(60), Call(unlock_, &game::HeroUnlockPanelHandler::BuyFromCoins));
    unlock_->buyGoldText = PriceButton(
        ui_, "Hero Unlock Gold", card, {.position = {150, -112}, .size = {400, 104}}, art::kAction,
        art::kGold, art::GemIcon(60), Call(unlock_, &game::HeroUnlockPanelHandler::BuyFromGold));
    MenuButton(ui_, "Hero Unlock Close", card, {.position = {390, 250}, .size = {84, 84}},
               art::kQuiet, "X", 40, [link] { link->Close(); });

    Object* note =
        &ui_.Picture("Hero Unlock No Currency", card, {.position = {0, -245}, .size = {620, 80}},
                     art::kDanger, RoundedRectSprite({620, 80}, 40))
             ->GetObject();
    unlock_->noCurrencyText =
        ui_.Label("Hero Unlock No Currency Text", note, {.stretch = true}, "", {.fontSize = 34});
    note->SetActive(false);
    unlock_->noCurrencyObject = note;

    // Bought: the panel's card turns into the good news, and its button closes the panel.
    Object* done = &ui_.Picture("Hero Unlock Done", card, {.stretch = true}, art::kCard,
                                RoundedRectSprite({900, 620}, 48))
                        ->GetObject();
    done->GetComponent<Image>()->raycastTarget = true;
    ui_.Label("Hero Unlock Done Title", done, {.position = {0, 150}, .size = {800, 80}},
              "UNLOCKED!", {.fontSize = 64, .color = art::kCoin});
    ui_.Label("Hero Unlock Done Text", done, {.position = {0, 40}, .size = {800, 60}},
              "Your new hero is ready to wash.", {.fontSize = 34, .color = art::kMuted});
    MenuButton(ui_, "Hero Unlock Done Button", done, {.position = {0, -140}, .size = {340, 104}},
               art::kPlay, "GREAT", 42, [link] { link->Close(); });
    done->SetActive(false);
    unlock_->congratulationPanel = done;
}

}  // namespace

HeroScreens BuildHeroScreens(UiBuilder& ui, const HeroScreensSetting& setting,
                             game::HerosHandler* heroes) {
    return HeroScreensBuilder(ui, setting, heroes).Build();
}

void AddStoreEntryAndCameraHome(UiBuilder& ui, Object& mainMenuPanel, Object& store,
                                Object& camera) {
    MenuButton(ui, "Menu Store Button", &mainMenuPanel,
               {.anchor = {1, 1}, .position = {-160, kBelowTopBar}, .size = {240, 84}},
               art::kAction, "STORE", 34, Open(&store));
    Object* home = mainMenuPanel.GetWorld().CreateObject("Menu Camera Pose");
    home->GetTransform().SetPosition(camera.GetTransform().Position());
    home->GetTransform().SetRotation(camera.GetTransform().Rotation());
    auto* rig = mainMenuPanel.AddComponent<game::WrestlerSelectionCamera>();
    rig->wrestlerCamera = &camera;
    rig->allPosition.emplace_back(home);
}

}  // namespace content
