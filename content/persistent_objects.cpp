/*
 * Creates the player data and the dialogue manager, skipping whichever already has an instance, so
 * a scene can ask for both without knowing what ran before it. The manager receives two functions
 * as templates in place of ready-made objects. Given a parent, a template builds a whole screen
 * beneath it, stores the changing widgets in the fields of a game component, and returns the
 * screen's root.
 */
#include "content/persistent_objects.h"

#include <exception>
#include <string>

#include "content/menu_art.h"
#include "content/menu_widgets.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/widget_builder.h"
#include "engine/world.h"
#include "game/heroes/heros_handler.h"
#include "game/heroes/player_guns_handler.h"
#include "game/menus/dialogue_box.h"
#include "game/menus/dialogue_manager.h"
#include "game/menus/loading_screen.h"
#include "game/progress/xml_data.h"

namespace content {
namespace {

using engine::Object;
using namespace engine::ui;
namespace art = menu_art;

// Above the menus, below the services' overlays.
constexpr int kDialogueCanvasOrder = 500;

// A dimmed screen with a card: title, description and the one button.
Object* MakeDialogueBox(Object* parent) {
    // A template is handed nothing but its parent, so the world comes from the global accessor.
    UiBuilder ui(engine::World::Get());
    Object* box =
        &ui.Picture("Dialogue Box", parent, {.stretch = true}, art::kBackdrop)->GetObject();
    box->GetComponent<Image>()->raycastTarget = true;  // nothing behind reacts while it is open
    Object* card = &ui.Picture("Dialogue Card", box, {.size = {900, 480}}, art::kCard,
                               RoundedRectSprite({900, 480}, 40))
                        ->GetObject();
    // The component sits on the full-screen box, not on the card, so it shares an object with the
    // backdrop that blocks touches.
    auto* dialog = box->AddComponent<game::DialogueBox>();
    dialog->titleTxt = ui.Label("Dialogue Title", card, {.position = {0, 170}, .size = {820, 70}},
                                "", {.fontSize = 48});
    dialog->descTxt =
        ui.Label("Dialogue Description", card, {.position = {0, 30}, .size = {800, 180}}, "",
                 {.fontSize = 32, .color = art::kMuted});
    // Caption and press handler are left empty here because they depend on the message. The
    // button's name is tied to the lookup below, which needs a child called "Dialogue Button
    // Label": rename both together.
    dialog->acceptBtn =
        MenuButton(ui, "Dialogue Button", card, {.position = {0, -160}, .size = {360, 100}},
                   art::kAction, "", 36, {});
    // The button's own caption, which the box writes its button name into.
    dialog->buttonName = dialog->acceptBtn->GetTransform()
                             .Find("Dialogue Button Label")
                             ->GetObject()
                             .GetComponent<Text>();
    return box;
}

// A full-screen loading screen with the load's progress as a bar and a percentage.
Object* MakeLoadingScreen(Object* parent) {
    UiBuilder ui(engine::World::Get());
    Object* screen =
        &ui.Picture("Loading Screen", parent, {.stretch = true}, {0.04f, 0.06f, 0.1f, 1})
             ->GetObject();
    screen->GetComponent<Image>()->raycastTarget = true;
    auto* loading = screen->AddComponent<game::LoadingScreen>();
    ui.Label("Loading Title", screen, {.position = {0, 90}, .size = {900, 90}}, "LOADING",
             {.fontSize = 64});
    // ProgressBar returns the filling part, already at 0, so the component can drive it directly;
    // the percentage likewise starts blank.
    loading->loadingBar =
        ProgressBar(ui, "Loading Bar", screen, {.position = {0, -20}, .size = {900, 36}});
    loading->pecentage =
        ui.Label("Loading Percentage", screen, {.position = {0, -90}, .size = {400, 60}}, "",
                 {.fontSize = 40, .color = art::kMuted});
    return screen;
}

}  // namespace

void AddPlayerData(engine::World& world) {
    if (game::XMLData::instance) return;
    auto* data = world.CreateObject("Player Data")->AddComponent<game::XMLData>();
    game::HerosHandler& heroes = game::HerosHandler::Shipped();
    game::PlayerGunsHandler& guns = game::PlayerGunsHandler::Shipped();
    // The player data keeps the address of the shared catalogue. An empty one is not attached, and
    // the two are judged separately: with heroes read but guns empty, the heroes are still
    // attached and the error is logged as well.
    if (!heroes.herosData.empty()) data->heroHandler = &heroes;
    if (!guns.allGunsData.empty()) data->playerSelectionHandler = &guns;
    if (heroes.herosData.empty() || guns.allGunsData.empty())
        engine::Log::Error(
            "menus: the catalogues cannot be read, the player data keeps no "
            "hero or gun records from them");
}

void AddDialogueManager(engine::World& world) {
    if (game::DialogueManager::Instance()) return;
    Object* o = world.CreateObject("Dialogue Manager");
    auto* manager = o->AddComponent<game::DialogueManager>();
    // The canvas is a child of the manager's object, so the dialogues' canvas belongs to the
    // manager and not to a menu's own canvas.
    Object* canvas = world.CreateObject("Dialogue Canvas", o);
    canvas->AddComponent<Canvas>()->sortingOrder = kDialogueCanvasOrder;
    canvas->AddComponent<RectTransform>();
    manager->CanvasObj = canvas;
    // Assigning the functions builds nothing yet: a box or loading screen comes into being when
    // its template is called.
    manager->dialogueBoxTemplate = MakeDialogueBox;
    manager->loadingTemplate = MakeLoadingScreen;
}

}  // namespace content
