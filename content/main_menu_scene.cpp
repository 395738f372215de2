#include "content/main_menu_scene.h"

#include <exception>
#include <memory>

#include "content/game_audio.h"
#include "content/hero_screens.h"
#include "content/main_menu/main_menu_builder.h"
#include "content/menu_widgets.h"
#include "content/persistent_objects.h"
#include "engine/object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/shape_sprites.h"
#include "engine/world.h"
#include "game/heroes/heros_handler.h"
#include "game/menus/loading_panel_handler.h"
#include "game/menus/main_menu_ui_handler.h"
#include "game/menus/ui_screens_handler.h"
#include "look/back_key.h"

namespace content::main_menu {

MainMenuBuilder::MainMenuBuilder(engine::World& world) : world_(world), ui_(world) {
    // Without a catalogue the player data reports it, and the menu shows no hero.
    if (game::HerosHandler& heroes = game::HerosHandler::Shipped(); !heroes.herosData.empty())
        heroes_ = &heroes;
}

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
    world_.CreateObject("Back Key")->AddComponent<look::BackKey>()->buttons = {exitStay_, back_};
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

Object& MainMenuBuilder::BuildLoadingPanel(Object& canvas) {
    game::LoadingPanelHandler& loading = LoadingPanel(ui_, canvas, "Loading Panel");
    loading.isLoadingScreen = true;
    return loading.GetObject();
}

}  // namespace content::main_menu

namespace content {

void BuildMainMenuScene(engine::World& world) {
    main_menu::MainMenuBuilder(world).Build();
}

}  // namespace content
