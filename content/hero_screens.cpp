/*
 * Puts together the hero selection panel and gives the main menu its way into the store. The
 * builder makes the store first, then a closed panel whose selection handler, camera rig and
 * caption are kept as members, because the later steps hang their widgets and poses on them. That
 * makes the order of the steps matter. A separate function adds the store button and the camera's
 * resting pose to the main menu.
 */
#include "content/hero_screens.h"

#include <memory>
#include <utility>

#include "content/game_mixer.h"
#include "content/hero_screens/hero_screens_builder.h"
#include "content/hero_voices.h"
#include "content/menu_art.h"
#include "content/menu_widgets.h"
#include "content/store_screen.h"
#include "engine/audio.h"
#include "engine/object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/widget_builder.h"
#include "engine/world.h"
#include "game/heroes/hero_selection_ui_handler.h"
#include "game/heroes/heros_handler.h"
#include "game/heroes/wrestler_selection_camera.h"
#include "game/menus/add_ui_panel.h"
#include "look/hero_card_caption.h"

namespace content {

// Turns a position counted from 0 into a name counted from 1: index 0 gives "Hero Side Button 1".
std::string HeroSideButtonName(int index) {
    return "Hero Side Button " + std::to_string(index + 1);
}

}  // namespace content

namespace content::hero_screens {

// Returns null without a catalogue or for an index outside it, so callers must allow for no
// picture. The new sprite carries only the picture's file name; no image is read here.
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
    // The button's own caption is left empty, as the number gets a label of its own beside the
    // icon.
    Button* button = MenuButton(ui, name, parent, place, color, "", 0, std::move(onClick));
    Object* o = &button->GetObject();
    // Everything scales with the button's height. At 80 the icon is 44 square, centred 44 from the
    // left edge, and the font size is 33, cut down from 33.6. The width must exceed 1.2 times the
    // height, or the label has no room.
    const float h = place.size.y;
    ui.Picture(name + " Icon", o,
               {.anchor = {0, 0.5f}, .position = {h * 0.55f, 0}, .size = {h * 0.55f, h * 0.55f}},
               iconColor, std::move(icon));
    // Returns the label, not the button, so the caller can replace the "0" with the real price.
    return ui.Label(name + " Price", o,
                    {.position = {h * 0.3f, 0}, .size = {place.size.x - h * 1.2f, h * 0.7f}}, "0",
                    {.fontSize = static_cast<int>(h * 0.42f)});
}

HeroScreens HeroScreensBuilder::Build() {
    // Comes before the panel because the Store button below needs store_ to open.
    store_ = BuildStoreScreen(ui_, setting_.canvas, heroes_);
    Object* panel =
        &ui_.Widget(kHeroSelectionPanelName, &setting_.canvas, {.stretch = true})->GetObject();
    // Closed before it gets its components, and still closed when Build returns.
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
    // Keeps the source silent until something asks it to play.
    source->playOnAwake = false;
    screen_->playerAudioSource = source;
    // Voices are added in position order, so entry i belongs to position i.
    for (int i = 0; i < kPositions; ++i) screen_->heroSounds.push_back(HeroVoice(i));
    // The preview camera takes the menu's camera to the hero's pose while the screen shows.
    rig_ = panel->AddComponent<game::WrestlerSelectionCamera>();
    rig_->wrestlerCamera = &setting_.camera;
    BuildCameraPoses();
    caption_ = panel->AddComponent<look::HeroCardCaption>();
    caption_->screen = screen_;

    ui_.Label("Hero Selection Title", panel,
              {.anchor = {0.5f, 1}, .position = {0, kTopBarLine}, .size = {800, 80}},
              "CHOOSE YOUR HERO", {.fontSize = 58});
    // Starts empty; the caption component holds the label through levelText.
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

}  // namespace content::hero_screens

namespace content {

using namespace hero_screens;

HeroScreens BuildHeroScreens(UiBuilder& ui, const HeroScreensSetting& setting,
                             game::HerosHandler* heroes) {
    // The builder is a temporary that ends with this call, so nothing it creates may keep a
    // pointer to it.
    return HeroScreensBuilder(ui, setting, heroes).Build();
}

void AddStoreEntryAndCameraHome(UiBuilder& ui, Object& mainMenuPanel, Object& store,
                                Object& camera) {
    // Same corner, offset and size as the hero screen's Store button, so the two coincide on
    // screen.
    MenuButton(ui, "Menu Store Button", &mainMenuPanel,
               {.anchor = {1, 1}, .position = {-160, kBelowTopBar}, .size = {240, 84}},
               art::kAction, "STORE", 34, Open(&store));
    // Records the camera's pose as it is now, so call this while the camera still stands where the
    // menu wants it. The object has no parent, which keeps the pose independent of the panel.
    Object* home = mainMenuPanel.GetWorld().CreateObject("Menu Camera Pose");
    home->GetTransform().SetPosition(camera.GetTransform().Position());
    home->GetTransform().SetRotation(camera.GetTransform().Rotation());
    // The same component that drives the hero screen's camera, here with the recorded pose as its
    // one position.
    auto* rig = mainMenuPanel.AddComponent<game::WrestlerSelectionCamera>();
    rig->wrestlerCamera = &camera;
    rig->allPosition.emplace_back(home);
}

}  // namespace content
