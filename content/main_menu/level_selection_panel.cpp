// The level selection: a grid of the levels' pictures, locked until reached.
#include "content/main_menu/main_menu_builder.h"

#include "content/game_audio.h"
#include "content/main_menu_scene.h"
#include "content/menu_art.h"
#include "content/menu_widgets.h"
#include "engine/object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scrollbar.h"
#include "engine/ui/shape_sprites.h"
#include "engine/ui/text.h"
#include "engine/ui/widget_builder.h"
#include "game/menus/add_ui_panel.h"
#include "game/menus/level_selection_handler.h"
#include "game/menus/level_ui_buttons_handler.h"
#include "game/menus/level_ui_panel_handler.h"
#include "game/progress/constants.h"
#include "look/locked_level_tap.h"

namespace content {

// Levels count from 1, so the first button is "Level Button 1". Code that looks a button up by
// name should call this, not spell the name out again.
std::string LevelButtonName(int level) {
    return "Level Button " + std::to_string(level);
}

}  // namespace content

namespace content::main_menu {

// Builds the panel inactive and hands it back for the caller to wire. heroPanel is only stored, as
// the handler's weaponSelection; it has to exist before this runs.
Object& MainMenuBuilder::BuildLevelSelection(Object& canvas, Object& heroPanel) {
    Object* panel =
        &ui_.Picture(kLevelSelectionPanelName, &canvas, {.stretch = true}, art::kBackdrop)
             ->GetObject();
    // The backdrop takes the pointer itself, so a tap between the level buttons stops here and
    // does not reach a panel beneath.
    panel->GetComponent<Image>()->raycastTarget = true;
    panel->SetActive(false);
    panel->AddComponent<game::AddUiPanel>();
    panel->AddComponent<game::LevelSelectionHandler>();
    auto* levels = panel->AddComponent<game::LevelUIPanelHandler>();
    levels->weaponSelection = &heroPanel;
    // Below the banner's strip, as the top bar is: the title sits in the bar's row between the
    // back button and the balances, and the grid starts under the balances.
    RectTransform* area = ui_.Widget("Level Selection Area", panel, {.stretch = true});
    // Lowers the area's top edge by the banner's share of the height. The title and the grid
    // anchor to that edge, so their negative y offsets count down from below the strip, not from
    // the top of the screen.
    area->anchorMax = {1, 1 - kBannerStripShare};
    Object& below = area->GetObject();
    ui_.Label("Level Selection Title", &below,
              {.anchor = {0.5f, 1}, .position = {0, -75}, .size = {600, 90}}, "SELECT LEVEL",
              {.fontSize = 52});
    Object* grid = &ui_.Widget("Level Grid", &below,
                               {.anchor = {0.5f, 1}, .position = {0, -460}, .size = {1400, 820}})
                        ->GetObject();
    // Runs from 1 through totalLevels inclusive and in rising order, because each call appends to
    // the panel's lists and a level's place there is level - 1.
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

// Makes one level's button with its lock, badge and number, then adds an entry to each of the
// panel's five parallel lists. The pushes must stay together, or one index would stand for
// different levels in different lists.
void MainMenuBuilder::BuildLevelButton(game::LevelUIPanelHandler& panel, Object& grid, int level) {
    const int i = level - 1;
    // The remainder picks the column and the whole division the row, with y falling row by row.
    // Level 6 has i = 5, so column 1, row 1: x = -504 + 336 = -168 and y = 235 - 196 = 39. Level
    // 16 lands in column 3, row 3, at (504, -353).
    const Vector2 at{kGridTopLeft.x + kGridStep.x * static_cast<float>(i % kGridColumns),
                     kGridTopLeft.y - kGridStep.y * static_cast<float>(i / kGridColumns)};
    // The tap's callback holds this reference and tests it when pressed, so a press with no
    // handler left does nothing. The level is captured by value, so each button keeps its own
    // number.
    const engine::Ref<game::LevelUIPanelHandler> handler = &panel;
    Button* button = ui_.PressButton(LevelButtonName(level), &grid,
                                     {.position = at, .size = art::kLevelPictureSize}, "",
                                     [handler, level] {
                                         if (handler) handler->SelectLevel(level);
                                     },
                                     {.fill = Color::White()});
    // The button starts with the dirty picture, the same one that goes into allDirtyImages below;
    // the white fill leaves its colours untinted.
    button->GetObject().GetComponent<Image>()->sprite = art::LevelPicture(level, false);
    Object* o = &button->GetObject();
    auto* parts = o->AddComponent<game::LevelUIButtonsHandler>();
    // The lock is a child stretched over the whole picture, with the shackle and body as its own
    // children, so switching this one object shows or hides all of it.
    Object* lock =
        &ui_.Picture("Level Lock", o, {.stretch = true}, Color(0.02f, 0.03f, 0.06f, 0.35f),
                     RoundedRectSprite(art::kLevelPictureSize, art::kLevelPictureCorner))
             ->GetObject();
    ui_.Picture("Lock Shackle", lock, {.position = {0, 22}, .size = {52, 52}}, art::kText,
                RingSprite(52, 10));
    // Comes after the shackle so that it covers the ring's lower part: the ring spans y -4 to 48
    // and the body -35 to 15, which leaves an arch standing above the body.
    ui_.Picture("Lock Body", lock, {.position = {0, -10}, .size = {64, 50}}, art::kText,
                RoundedRectSprite({64, 50}, 10));
    // The lock takes the tap the locked button does not, and answers it.
    lock->GetComponent<Image>()->raycastTarget = true;
    auto* tap = lock->AddComponent<look::LockedLevelTap>();
    tap->level = level;
    // This is the whole button, not the lock alone, so the picture, lock, badge and number belong
    // to what is shaken.
    tap->shaken = o;
    tap->speaker = AddSpeaker(*lock, nullptr);
    tap->sound = GameAudio::Interface().click;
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

    // These five lists are read by the same index: level 1 is entry 0 in each.
    panel.allLevels.emplace_back(button);
    panel.allLevelImages.emplace_back(o->GetComponent<Image>());
    panel.lockObjects.emplace_back(lock);
    panel.allDirtyImages.push_back(art::LevelPicture(level, false));
    panel.allCleanImages.push_back(art::LevelPicture(level, true));
}

}  // namespace content::main_menu
