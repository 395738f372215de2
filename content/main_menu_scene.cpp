#include "content/main_menu_scene.h"

#include <exception>
#include <memory>
#include <utility>

#include "content/back_key.h"
#include "content/game_audio.h"
#include "content/game_mixer.h"
#include "content/hero_models.h"
#include "content/hero_screens.h"
#include "content/locked_level_tap.h"
#include "content/menu_art.h"
#include "content/menu_widgets.h"
#include "content/persistent_objects.h"
#include "engine/camera.h"
#include "engine/environment.h"
#include "engine/material.h"
#include "engine/mesh_builders.h"
#include "engine/mesh_filter.h"
#include "engine/mesh_renderer.h"
#include "engine/object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scrollbar.h"
#include "engine/ui/shape_sprites.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/widget_builder.h"
#include "engine/world.h"
#include "game/heroes/heros_handler.h"
#include "game/menus/add_ui_panel.h"
#include "game/menus/chat_dialogue_handler.h"
#include "game/menus/exit_panel_handler.h"
#include "game/menus/level_selection_handler.h"
#include "game/menus/level_ui_buttons_handler.h"
#include "game/menus/level_ui_panel_handler.h"
#include "game/menus/loading_panel_handler.h"
#include "game/menus/main_menu_ui_handler.h"
#include "game/menus/player_name_ui_handler.h"
#include "game/menus/settings_handler.h"
#include "game/menus/top_bar_ui_handler.h"
#include "game/menus/ui_screens_handler.h"
#include "game/progress/checked_preferences.h"
#include "game/progress/constants.h"
#include "game/progress/preference_keys.h"

namespace content {

std::string LevelButtonName(int level) {
    return "Level Button " + std::to_string(level);
}

namespace {

using engine::Color;
using engine::Object;
using engine::Vector2;
using engine::Vector3;
using namespace engine::ui;
namespace art = menu_art;

constexpr const char* kStoreAddress = "https://play.google.com/store/apps/developer?id=Tavrin";
// The level grid: four columns of four, under the panel's title.
constexpr int kGridColumns = 4;
constexpr Vector2 kGridStep{336, 196};
constexpr Vector2 kGridTopLeft{-504, 235};
// What one press of a volume's minus or plus changes.
constexpr float kVolumeStep = 0.1f;
// Where the hero stands, right of the menu's column.
constexpr Vector3 kHeroStand{1.7f, 0, 0};

class MainMenuBuilder {
  public:
    explicit MainMenuBuilder(engine::World& world) : world_(world), ui_(world) {
        try {
            heroes_ = &game::HerosHandler::Shipped();
        } catch (const std::exception&) {
            heroes_ = nullptr;  // the player data reports the missing catalogue
        }
    }
    void Build();

  private:
    void BuildStage();
    void BuildHeroModels(Object& panel);
    // A plain coloured piece of the stage or of a hero figure.
    Object* Solid(const std::string& name, Object* parent, engine::Mesh mesh, Vector3 localPosition,
                  Color color, Vector3 localEuler = {});
    Object& BuildCanvas();
    void BuildTopBar(Object& canvas);
    Object& BuildMainPanel(Object& canvas);
    void BuildPlayerRow(Object& column);
    Object& BuildSettings(Object& canvas);
    // A volume's row: its label, a slider, and step buttons either side.
    struct Volume {
        const char* label;
        float y;
        void (game::SettingsHandler::*fromSlider)(const Slider&);
        void (game::SettingsHandler::*step)(float);
        float (game::SettingsHandler::*stored)() const;
    };
    Slider* VolumeRow(Object& card, const Volume& volume);
    // A slider over a track of its own: the renderer's track is dark on the dark cards.
    Slider* SliderOnTrack(Object& parent, const std::string& name, const Place& place);
    Object& BuildLevelSelection(Object& canvas, Object& heroPanel);
    void BuildLevelButton(game::LevelUIPanelHandler& panel, Object& grid, int level);
    Object& BuildPlayerNamePanel(Object& canvas);
    Object& BuildExitPanel(Object& canvas);
    void BuildChatBubble(Object& mainPanel);
    Object& BuildLoadingPanel(Object& canvas);
    std::shared_ptr<Sprite> HeroSprite(int index) const;

    engine::World& world_;
    UiBuilder ui_;
    game::HerosHandler* heroes_ = nullptr;
    game::UIScreensHandler* screens_ = nullptr;
    game::MainMenuUiHandler* menu_ = nullptr;
    game::SettingsHandler* settings_ = nullptr;
    std::vector<engine::Ref<Object>> heroModels_;
    Object* stand_ = nullptr;
    Object* camera_ = nullptr;
    // The main panel's buttons that open other panels, wired once those exist.
    Button* playButton_ = nullptr;
    Button* settingsButton_ = nullptr;
    Button* nameButton_ = nullptr;
    // What the back key presses.
    Button* exitStay_ = nullptr;
    Button* back_ = nullptr;
};

void MainMenuBuilder::Build() {
    AddPlayerData(world_);
    AddDialogueManager(world_);
    world_.CreateObject("Event System")->AddComponent<EventSystem>();
    BuildStage();
    // The stack's handler first: the panels find it registered when they open.
    screens_ = world_.CreateObject("UI Screens")->AddComponent<game::UIScreensHandler>();
    Object& canvas = BuildCanvas();
    Object& loading = BuildLoadingPanel(canvas);
    Object& mainPanel = BuildMainPanel(canvas);
    const HeroScreens heroes = BuildHeroScreens(
        ui_, {.canvas = canvas, .loadingPanel = loading, .camera = *camera_, .stand = *stand_},
        heroes_);
    Object& heroPanel = *heroes.heroSelection;
    Object& levels = BuildLevelSelection(canvas, heroPanel);
    Object& settings = BuildSettings(canvas);
    Object& names = BuildPlayerNamePanel(canvas);
    Object& exit = BuildExitPanel(canvas);
    // The bubble stands on the main panel: other panels hide it with the panel, and the
    // exit panel, drawn later, covers it.
    BuildChatBubble(mainPanel);
    BuildTopBar(canvas);
    AddSceneSounds(world_);
    // Panels are drawn in the order they were made; loading covers everything.
    loading.GetTransform().SetAsLastSibling();
    screens_->mainMenuPanel = &mainPanel;
    screens_->exitScreen = &exit;
    menu_->playerNamePanel = &names;
    AddStoreEntryAndCameraHome(ui_, mainPanel, *heroes.store, *camera_);
    playButton_->onClick.AddListener(Open(&levels));
    settingsButton_->onClick.AddListener(Open(&settings));
    nameButton_->onClick.AddListener(Open(&names));
    // Back on the exit panel stays; elsewhere it is the top bar's back.
    world_.CreateObject("Back Key")->AddComponent<BackKey>()->buttons = {exitStay_, back_};
}

void MainMenuBuilder::BuildStage() {
    Object* camera = camera_ = world_.CreateObject("Main Camera");
    camera->SetTag("MainCamera");
    camera->GetTransform().SetPosition({0, 1.7f, -5.6f});
    camera->GetTransform().SetEulerAngles({6, 0, 0});
    camera->AddComponent<engine::Camera>()->backgroundColor = {0.16f, 0.34f, 0.52f, 1};
    // A back garden on a sunny day, as the levels are: the hero waits on the lawn in front
    // of a low brick wall, with trees and a house behind it fading into the haze.
    auto& look = world_.CreateObject("Environment")->AddComponent<engine::Environment>()->settings;
    look.sunDirection = {-0.35f, -0.7f, 0.6f};  // from behind the camera's left shoulder
    look.skyTop = {0.32f, 0.55f, 0.88f, 1};
    look.skyHorizon = {0.80f, 0.88f, 0.95f, 1};
    look.ground = {0.29f, 0.52f, 0.24f, 1};
    look.fogStart = 12;
    look.fogEnd = 60;
    Solid("Lawn", nullptr, engine::MeshBuilders::Plane(80, 80, 2, 2), {0, 0, 20},
          {0.33f, 0.56f, 0.27f, 1});
    Solid("Garden Wall", nullptr, engine::MeshBuilders::Box({16, 1.2f, 0.35f}), {0, 0.6f, 6.5f},
          {0.66f, 0.34f, 0.25f, 1});
    Solid("Wall Coping", nullptr, engine::MeshBuilders::Box({16.2f, 0.08f, 0.45f}),
          {0, 1.24f, 6.5f}, {0.86f, 0.84f, 0.8f, 1});
    Solid("House", nullptr, engine::MeshBuilders::Box({12, 6, 6}), {-12, 3, 24},
          {0.62f, 0.58f, 0.54f, 1});
    Solid("Roof", nullptr, engine::MeshBuilders::Box({12.6f, 0.4f, 6.6f}), {-12, 6.2f, 24},
          {0.45f, 0.27f, 0.22f, 1});
    for (float x : {-15.0f, -10.6f}) {
        Solid("House Window", nullptr, engine::MeshBuilders::Box({1.6f, 1.3f, 0.1f}),
              {x, 3.8f, 20.96f}, {0.45f, 0.6f, 0.72f, 1});
    }
    for (const Vector3 at : {Vector3{8, 0, 12}, Vector3{11.5f, 0, 17}, Vector3{-9, 0, 11}}) {
        Solid("Tree Trunk", nullptr, engine::MeshBuilders::Cylinder(0.18f, 2.4f),
              at + Vector3{0, 1.2f, 0}, {0.42f, 0.3f, 0.2f, 1});
        Solid("Tree Crown", nullptr, engine::MeshBuilders::Sphere(1.5f), at + Vector3{0, 3.3f, 0},
              {0.2f, 0.45f, 0.2f, 1});
    }
    stand_ = world_.CreateObject("Hero Stand");
    stand_->GetTransform().SetPosition(kHeroStand + Vector3{0, 0.3f, 0});
    stand_->GetTransform().SetEulerAngles({0, 200, 0});  // turned a little toward the menu
}

Object* MainMenuBuilder::Solid(const std::string& name, Object* parent, engine::Mesh mesh,
                               Vector3 localPosition, Color color, Vector3 localEuler) {
    Object* o = world_.CreateObject(name, parent);
    o->GetTransform().SetLocalPosition(localPosition);
    o->GetTransform().SetLocalEulerAngles(localEuler);
    o->AddComponent<engine::MeshFilter>(engine::MeshBuilders::Share(std::move(mesh)));
    auto material = std::make_shared<engine::Material>();
    material->color = color;
    o->AddComponent<engine::MeshRenderer>()->sharedMaterial = material;
    return o;
}

void MainMenuBuilder::BuildHeroModels(Object& panel) {
    // The heroes' figures belong to the main panel, so the hero steps off the stand when
    // another panel covers the menu.
    Solid("Podium", &panel, engine::MeshBuilders::Cylinder(1.1f, 0.3f),
          kHeroStand + Vector3{0, 0.15f, 0}, {0.92f, 0.94f, 0.97f, 1});
    for (Object* hero : content::BuildHeroModels(world_, heroes_, "Hero Model ", &panel))
        heroModels_.emplace_back(hero);
}

Object& MainMenuBuilder::BuildCanvas() {
    Object* canvas = world_.CreateObject("Menu Canvas");
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<RectTransform>();
    return *canvas;
}

std::shared_ptr<Sprite> MainMenuBuilder::HeroSprite(int index) const {
    if (!heroes_ || index < 0 || index >= static_cast<int>(heroes_->herosData.size()))
        return nullptr;
    auto sprite = std::make_shared<Sprite>();
    sprite->name = heroes_->GetImageByIndex(index).file;
    return sprite;
}

void MainMenuBuilder::BuildTopBar(Object& canvas) {
    // Below the banner's strip: the back button and the balances stay in sight.
    RectTransform* area = ui_.Widget("Top Bar", &canvas, {.stretch = true});
    area->anchorMax = {1, 1 - kBannerStripShare};
    Object* bar = &area->GetObject();
    auto* top = bar->AddComponent<game::TopBarUiHandler>();
    Button* back = back_ = MenuButton(
        ui_, "Back Button", bar, {.anchor = {0, 1}, .position = {90, -75}, .size = {110, 110}},
        art::kQuiet, "", 0, Call(top, &game::TopBarUiHandler::BackPress));
    screens_->backImage = ui_.Picture("Back Icon", &back->GetObject(), {.size = {64, 64}},
                                      art::kText, art::ExitIcon(64));
    screens_->exitSprite = art::ExitIcon(64);
    screens_->backSprite = art::BackIcon(64);

    // A pill per currency in the top-right corner: its icon, then the balance.
    auto pill = [&](const char* name, float x, float width, Color iconColor,
                    std::shared_ptr<Sprite> icon) {
        Object* o = &ui_.Picture(std::string(name) + " Pill", bar,
                                 {.anchor = {1, 1}, .position = {x, -75}, .size = {width, 84}},
                                 art::kCard, RoundedRectSprite({width, 84}, 42))
                         ->GetObject();
        ui_.Picture(std::string(name) + " Icon", o,
                    {.anchor = {0, 0.5f}, .position = {44, 0}, .size = {58, 58}}, iconColor,
                    std::move(icon));
        return ui_.Label(std::string(name) + " Text", o,
                         {.anchor = {0, 0.5f},
                          .position = {84 + (width - 110) / 2, 0},
                          .size = {width - 110, 70}},
                         "0", {.fontSize = 40});
    };
    top->coinsText = pill("Coins", -430, 300, art::kCoin, DiscSprite(58));
    top->goldText = pill("Gold", -130, 240, art::kGold, art::GemIcon(58));
}

Object& MainMenuBuilder::BuildMainPanel(Object& canvas) {
    Object* panel = &ui_.Widget(kMainMenuPanelName, &canvas, {.stretch = true})->GetObject();
    panel->SetActive(false);
    panel->AddComponent<game::AddUiPanel>();
    menu_ = panel->AddComponent<game::MainMenuUiHandler>();
    menu_->mixer = GameMixer();
    menu_->herosHandler = heroes_;
    menu_->moreGamesUrl = kStoreAddress;
    BuildHeroModels(*panel);
    menu_->mainMenuPlayers = heroModels_;
    menu_->baseObject = stand_;

    // Clear of the banner's strip above and of the back button on its left.
    Object* column =
        &ui_.Picture("Menu Column", panel,
                     {.anchor = {0, 0.5f}, .position = {520, -60}, .size = {640, 860}},
                     Color(0.08f, 0.11f, 0.17f, 0.88f), RoundedRectSprite({640, 860}, 48))
             ->GetObject();
    menu_->mainMenuBg = column;
    ui_.Label("Game Title", column, {.position = {0, 330}, .size = {600, 130}}, "WASHER",
              {.fontSize = 110});
    ui_.Label("Game Tagline", column, {.position = {0, 250}, .size = {600, 44}},
              "Power-wash the whole town", {.fontSize = 30, .color = art::kMuted});
    BuildPlayerRow(*column);
    return *panel;
}

void MainMenuBuilder::BuildPlayerRow(Object& column) {
    nameButton_ = MenuButton(ui_, "Player Name Button", &column,
                             {.position = {0, 140}, .size = {540, 100}}, art::kQuiet, "", 0, {});
    Object* row = &nameButton_->GetObject();
    ui_.Picture("Player Picture Ring", row,
                {.anchor = {0, 0.5f}, .position = {58, 0}, .size = {80, 80}}, art::kCardEdge,
                DiscSprite(80));
    menu_->mainMenuPlayerImage = ui_.Picture(
        "Player Picture", row, {.anchor = {0, 0.5f}, .position = {58, 0}, .size = {70, 70}},
        Color::White(), HeroSprite(game::Constants::playerId));
    ui_.Label("Player Caption", row, {.position = {10, 24}, .size = {300, 30}}, "PLAYER",
              {.fontSize = 22, .color = art::kMuted, .alignment = TextAnchor::MiddleLeft});
    menu_->mainMenuPlayerName =
        ui_.Label("Player Name", row, {.position = {10, -12}, .size = {300, 48}}, "",
                  {.fontSize = 36, .alignment = TextAnchor::MiddleLeft});
    ui_.Label("Player Edit", row, {.anchor = {1, 0.5f}, .position = {-60, 0}, .size = {100, 40}},
              "EDIT", {.fontSize = 24, .color = art::kMuted});

    playButton_ = MenuButton(ui_, kMainMenuPlayButton, &column,
                             {.position = {0, 0}, .size = {540, 130}}, art::kPlay, "PLAY", 60, {});
    settingsButton_ =
        MenuButton(ui_, "Settings Button", &column, {.position = {0, -130}, .size = {540, 96}},
                   art::kAction, "SETTINGS", 38, {});
    MenuButton(ui_, "Rate Us Button", &column, {.position = {-138, -250}, .size = {264, 90}},
               art::kQuiet, "RATE US", 32, Call(menu_, &game::MainMenuUiHandler::RateUs));
    MenuButton(ui_, "More Games Button", &column, {.position = {138, -250}, .size = {264, 90}},
               art::kQuiet, "MORE GAMES", 32, Call(menu_, &game::MainMenuUiHandler::MoreGames));
    MenuButton(ui_, "Quit Button", &column, {.position = {0, -360}, .size = {540, 90}}, art::kQuiet,
               "QUIT", 32, Call(menu_, &game::MainMenuUiHandler::QuitApplication));
}

Object& MainMenuBuilder::BuildSettings(Object& canvas) {
    auto [panel, card] = CardPanel(ui_, "Settings Panel", canvas, {1040, 720}, "SETTINGS");
    panel->AddComponent<game::AddUiPanel>();
    settings_ = panel->AddComponent<game::SettingsHandler>();
    settings_->mixer = GameMixer();
    using H = game::SettingsHandler;
    settings_->musicSlider =
        VolumeRow(*card, {"MUSIC", 160, &H::SetMusicValue, &H::SetMusicValue, &H::MusicValue});
    settings_->soundSlider =
        VolumeRow(*card, {"SOUND", 30, &H::SetSoundValue, &H::SetSoundValue, &H::SoundValue});

    ui_.Label("Sensitivity Label", card, {.position = {-300, -100}, .size = {300, 60}},
              "LOOK SPEED", {.fontSize = 34, .alignment = TextAnchor::MiddleLeft});
    auto* sensitivity =
        SliderOnTrack(*card, "Sensitivity Slider", {.position = {140, -100}, .size = {492, 48}});
    sensitivity->minValue = game::SettingsHandler::kMinSensitivity;
    sensitivity->maxValue = game::SettingsHandler::kMaxSensitivity;
    settings_->sensitivitySlider = sensitivity;
    // The panel sets the volume sliders when it opens, not this one: it shows the stored
    // value from the start.
    sensitivity->SetValueWithoutNotify(game::checked::Sensitivity(world_.Prefs()));
    const engine::Ref<game::SettingsHandler> handler = settings_;
    const engine::Ref<Slider> slider = sensitivity;
    sensitivity->onValueChanged.AddListener([handler, slider](float) {
        if (handler && slider) handler->SetSensitivityValue(*slider);
    });
    MenuButton(ui_, "Settings Done Button", card, {.position = {0, -260}, .size = {360, 100}},
               art::kPlay, "DONE", 40, Call(screens_, &game::UIScreensHandler::BackPress));
    return *panel;
}

Slider* MainMenuBuilder::VolumeRow(Object& card, const Volume& volume) {
    const std::string name = volume.label;
    ui_.Label(name + " Label", &card, {.position = {-300, volume.y}, .size = {300, 60}}, name,
              {.fontSize = 34, .alignment = TextAnchor::MiddleLeft});
    auto* slider =
        SliderOnTrack(card, name + " Slider", {.position = {140, volume.y}, .size = {320, 48}});
    const engine::Ref<game::SettingsHandler> handler = settings_;
    const engine::Ref<Slider> ref = slider;
    slider->onValueChanged.AddListener([handler, ref, volume](float) {
        if (handler && ref) (handler.Get()->*volume.fromSlider)(*ref);
    });
    // A step moves the stored volume, and the slider follows it.
    auto stepBy = [handler, ref, volume](float amount) {
        return [handler, ref, volume, amount] {
            if (!handler) return;
            (handler.Get()->*volume.step)(amount);
            if (ref) ref->SetValueWithoutNotify((handler.Get()->*volume.stored)());
        };
    };
    MenuButton(ui_, name + " Down", &card, {.position = {-90, volume.y}, .size = {80, 80}},
               art::kQuiet, "-", 48, stepBy(-kVolumeStep));
    MenuButton(ui_, name + " Up", &card, {.position = {370, volume.y}, .size = {80, 80}},
               art::kQuiet, "+", 48, stepBy(kVolumeStep));
    return slider;
}

Object& MainMenuBuilder::BuildLevelSelection(Object& canvas, Object& heroPanel) {
    Object* panel =
        &ui_.Picture(kLevelSelectionPanelName, &canvas, {.stretch = true}, art::kBackdrop)
             ->GetObject();
    panel->GetComponent<Image>()->raycastTarget = true;
    panel->SetActive(false);
    panel->AddComponent<game::AddUiPanel>();
    panel->AddComponent<game::LevelSelectionHandler>();
    auto* levels = panel->AddComponent<game::LevelUIPanelHandler>();
    levels->weaponSelection = &heroPanel;
    // Below the banner's strip, as the top bar is: the title sits in the bar's row between the
    // back button and the balances, and the grid starts under the balances.
    RectTransform* area = ui_.Widget("Level Selection Area", panel, {.stretch = true});
    area->anchorMax = {1, 1 - kBannerStripShare};
    Object& below = area->GetObject();
    ui_.Label("Level Selection Title", &below,
              {.anchor = {0.5f, 1}, .position = {0, -75}, .size = {600, 90}}, "SELECT LEVEL",
              {.fontSize = 52});
    Object* grid = &ui_.Widget("Level Grid", &below,
                               {.anchor = {0.5f, 1}, .position = {0, -460}, .size = {1400, 820}})
                        ->GetObject();
    for (int level = 1; level <= game::Constants::totalLevels; ++level)
        BuildLevelButton(*levels, *grid, level);
    // Sixteen levels fit on one screen: the bar has nothing to scroll and stays hidden, but
    // the panel still puts it back at its start.
    Object* bar = &ui_.Widget("Level Scrollbar", panel,
                              {.anchor = {1, 0.5f}, .position = {-40, -40}, .size = {16, 800}})
                       ->GetObject();
    levels->scrollbar = bar->AddComponent<Scrollbar>();
    levels->scrollbar->SetSize(1);
    bar->SetActive(false);
    return *panel;
}

void MainMenuBuilder::BuildLevelButton(game::LevelUIPanelHandler& panel, Object& grid, int level) {
    const int i = level - 1;
    const Vector2 at{kGridTopLeft.x + kGridStep.x * static_cast<float>(i % kGridColumns),
                     kGridTopLeft.y - kGridStep.y * static_cast<float>(i / kGridColumns)};
    const engine::Ref<game::LevelUIPanelHandler> handler = &panel;
    Button* button = ui_.PressButton(LevelButtonName(level), &grid,
                                     {.position = at, .size = art::kLevelPictureSize}, "",
                                     [handler, level] {
                                         if (handler) handler->SelectLevel(level);
                                     },
                                     {.fill = Color::White()});
    button->GetObject().GetComponent<Image>()->sprite = art::LevelPicture(level, false);
    Object* o = &button->GetObject();
    auto* parts = o->AddComponent<game::LevelUIButtonsHandler>();
    Object* lock =
        &ui_.Picture("Level Lock", o, {.stretch = true}, Color(0.02f, 0.03f, 0.06f, 0.35f),
                     RoundedRectSprite(art::kLevelPictureSize, art::kLevelPictureCorner))
             ->GetObject();
    ui_.Picture("Lock Shackle", lock, {.position = {0, 22}, .size = {52, 52}}, art::kText,
                RingSprite(52, 10));
    ui_.Picture("Lock Body", lock, {.position = {0, -10}, .size = {64, 50}}, art::kText,
                RoundedRectSprite({64, 50}, 10));
    // The lock takes the tap the locked button does not, and answers it.
    lock->GetComponent<Image>()->raycastTarget = true;
    auto* tap = lock->AddComponent<LockedLevelTap>();
    tap->level = level;
    tap->shaken = o;
    tap->speaker = AddSpeaker(*lock, nullptr);
    tap->sound = GameAudio::Get().click;
    tap->line = ui_.Label(
        "Locked Level Line", lock,
        {.anchor = {0.5f, 0}, .position = {0, 22}, .size = {art::kLevelPictureSize.x - 16, 34}}, "",
        {.fontSize = 24});
    tap->line->GetObject().SetActive(false);
    // The number stays readable over the lock.
    ui_.Picture("Level Badge", o, {.anchor = {0, 1}, .position = {42, -36}, .size = {60, 60}},
                Color(0.06f, 0.08f, 0.13f, 0.88f), DiscSprite(60));
    parts->levelNumberText =
        ui_.Label("Level Number", o, {.anchor = {0, 1}, .position = {42, -36}, .size = {60, 60}},
                  "", {.fontSize = 30});
    parts->lockObject = lock;
    parts->levelImage = o->GetComponent<Image>();
    parts->SetLevelNumberOfButton(level, false);  // the panel sets the lock when it opens

    panel.allLevels.emplace_back(button);
    panel.allLevelImages.emplace_back(o->GetComponent<Image>());
    panel.lockObjects.emplace_back(lock);
    panel.allDirtyImages.push_back(art::LevelPicture(level, false));
    panel.allCleanImages.push_back(art::LevelPicture(level, true));
}

Object& MainMenuBuilder::BuildPlayerNamePanel(Object& canvas) {
    auto [panel, card] = CardPanel(ui_, "Player Name Panel", canvas, {900, 500}, "YOUR NAME");
    panel->AddComponent<game::AddUiPanel>();
    auto* names = panel->AddComponent<game::PlayerNameUIHandler>();
    names->mainMenuUiHandler = menu_;
    Object* field =
        &ui_.Picture("Player Name Field", card, {.position = {0, 20}, .size = {700, 100}},
                     Color(0.95f, 0.96f, 0.98f, 1), RoundedRectSprite({700, 100}, 24))
             ->GetObject();
    field->GetComponent<Image>()->raycastTarget = true;
    names->iField = field->AddComponent<InputField>();
    names->iField->characterLimit = 16;
    names->iField->placeholder = "Type your name";
    names->iField->focusWhenShown = true;
    const engine::Ref<game::PlayerNameUIHandler> handler = names;
    const engine::Ref<game::UIScreensHandler> screens = screens_;
    MenuButton(ui_, "Player Name Done Button", card, {.position = {0, -150}, .size = {360, 100}},
               art::kPlay, "OK", 40, [handler, screens] {
                   if (handler) handler->UpdatePlayerName();
                   if (screens) screens->BackPress();
               });
    return *panel;
}

Object& MainMenuBuilder::BuildExitPanel(Object& canvas) {
    auto [panel, card] = CardPanel(ui_, "Exit Panel", canvas, {860, 440}, "Leave the game?");
    panel->AddComponent<game::ExitPanelHandler>();
    ui_.Label("Exit Text", card, {.position = {0, 50}, .size = {760, 50}},
              "Your progress is saved.", {.fontSize = 32, .color = art::kMuted});
    exitStay_ =
        MenuButton(ui_, "Exit Stay Button", card, {.position = {-190, -120}, .size = {330, 100}},
                   art::kQuiet, "STAY", 40, Close(panel));
    MenuButton(ui_, "Exit Quit Button", card, {.position = {190, -120}, .size = {330, 100}},
               art::kDanger, "QUIT", 40, Call(menu_, &game::MainMenuUiHandler::QuitApplication));
    return *panel;
}

void MainMenuBuilder::BuildChatBubble(Object& mainPanel) {
    Object* holder = &ui_.Widget("Chat Bubble", &mainPanel, {.stretch = true})->GetObject();
    auto* chat = holder->AddComponent<game::ChatDialogueHandler>();
    chat->showSeconds = kChatBubbleSeconds;
    // Beside the hero's head, in the top-right corner under the store button (as wide
    // screens move that button right, so they move the bubble); a tap puts it away.
    Button* bubble =
        ui_.PressButton("Chat Bubble Body", holder,
                        {.anchor = {1, 1}, .position = {-300, -506}, .size = {520, 180}}, "", {},
                        {.fill = {0.98f, 0.98f, 1, 0.97f}, .cornerRadius = 44});
    Object* body = &bubble->GetObject();
    bubble->onClick.AddListener(Close(body));
    chat->chatParentObject = body;
    chat->titleText = ui_.Label("Chat Title", body, {.position = {0, 44}, .size = {470, 50}}, "",
                                {.fontSize = 30, .color = art::kAction});
    chat->chatText = ui_.Label("Chat Text", body, {.position = {0, -16}, .size = {470, 90}}, "",
                               {.fontSize = 30, .color = art::kInk});
    body->SetActive(false);
}

Slider* MainMenuBuilder::SliderOnTrack(Object& parent, const std::string& name,
                                       const Place& place) {
    ui_.Picture(name + " Track", &parent, {.position = place.position, .size = {place.size.x, 30}},
                Color(0.3f, 0.36f, 0.47f, 1), RoundedRectSprite({place.size.x, 30}, 15));
    // The slider's own rectangle, clear, takes the pointer: a click on the track jumps the
    // value there and a drag of the handle follows the pointer, mouse or finger.
    engine::ui::Image* hitArea = ui_.Picture(name, &parent, place, Color(1, 1, 1, 0));
    hitArea->raycastTarget = true;
    return hitArea->GetObject().AddComponent<Slider>();
}

Object& MainMenuBuilder::BuildLoadingPanel(Object& canvas) {
    game::LoadingPanelHandler& loading = LoadingPanel(ui_, canvas, "Loading Panel");
    loading.isLoadingScreen = true;
    return loading.GetObject();
}

}  // namespace

void BuildMainMenuScene(engine::World& world) {
    MainMenuBuilder(world).Build();
}

}  // namespace content
