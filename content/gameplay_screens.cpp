// The gameplay scene's screens over the HUD: the task-complete banner, the level-complete
// screen that pays the reward, and the pause screen, each with the loading panel its
// buttons show while the next scene waits.
#include <string>

#include "content/beside_the_rectangle.h"
#include "content/gameplay_scene.h"
#include "content/gameplay_scene_builder.h"
#include "content/menu_art.h"
#include "content/menu_widgets.h"
#include "engine/object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/shape_sprites.h"
#include "engine/ui/text.h"
#include "engine/ui/widget_builder.h"
#include "game/gameplay/game_controller.h"
#include "game/gameplay/level_complete_handler.h"
#include "game/gameplay/level_end_task_completed.h"
#include "game/gameplay/pause_ui_handler.h"
#include "game/menus/loading_panel_handler.h"
#include "look/back_key.h"

namespace content {

namespace art = menu_art;
using engine::Color;
using engine::Object;
using namespace engine::ui;

namespace {

// One line of the reward: what it is on the left, the coins on the right.
Text* RewardLine(UiBuilder& ui, Object& card, const std::string& name, float y, int fontSize,
                 Color color) {
    ui.Label(name + " Label", &card, {.position = {-170, y}, .size = {420, 70}}, name,
             {.fontSize = fontSize, .color = art::kMuted, .alignment = TextAnchor::MiddleLeft});
    ui.Picture(name + " Coin", &card, {.position = {150, y}, .size = {48, 48}}, art::kCoin,
               DiscSprite(48));
    return ui.Label(name + " Value", &card, {.position = {290, y}, .size = {200, 70}}, "0",
                    {.fontSize = fontSize, .color = color, .alignment = TextAnchor::MiddleLeft});
}

}  // namespace

void GameplaySceneBuilder::BuildLevelScreens(game::GameController& c, Object& canvas,
                                             Button& pauseButton) {
    Object& taskComplete = BuildTaskCompletePanel(canvas);
    Object& levelComplete = BuildLevelCompleteScreen(canvas, c.levelNumber);
    auto [pause, resume] = BuildPauseScreen(canvas);
    c.taskCompletePanel = &taskComplete;
    taskComplete.GetComponent<game::LevelEndTaskCompleted>()->levelCompleteObject = &levelComplete;
    pauseButton.onClick.AddListener(Open(&pause));
    // Back pauses the running level and resumes it from the pause screen; over the end
    // screens (which cover the pause button) it does nothing.
    Create("Back Key")->AddComponent<look::BackKey>()->buttons = {&resume, &pauseButton};

    // Over everything while the next scene waits.
    game::LoadingPanelHandler& afterLevel = LoadingPanel(ui_, canvas, "Level Complete Loading");
    afterLevel.isLevelCompleteLoading = true;
    levelComplete.GetComponent<game::LevelCompleteHandler>()->loadingObject =
        &afterLevel.GetObject();
    game::LoadingPanelHandler& afterPause = LoadingPanel(ui_, canvas, "Pause Loading");
    afterPause.isPauseLoading = true;
    pause.GetComponent<game::PauseUiHandler>()->loadingObject = &afterPause.GetObject();
}

Object& GameplaySceneBuilder::BuildTaskCompletePanel(Object& canvas) {
    // A banner above the cleaned level; the finger still reaches nothing else by then.
    Object* panel =
        &ui_.Picture("Task Complete Panel", &canvas, {.position = {0, 250}, .size = {760, 190}},
                     art::kCard, RoundedRectSprite({760, 190}, 48))
             ->GetObject();
    ui_.Label("Task Complete Text", panel, {.position = {0, 22}, .size = {700, 90}},
              "TASK COMPLETE!", {.fontSize = 66, .color = art::kPlay});
    ui_.Label("Task Complete Subtitle", panel, {.position = {0, -50}, .size = {700, 44}},
              "Sparkling clean", {.fontSize = 30, .color = art::kMuted});
    panel->AddComponent<game::LevelEndTaskCompleted>();
    panel->SetActive(false);
    return *panel;
}

Object& GameplaySceneBuilder::BuildLevelCompleteScreen(Object& canvas, int level) {
    auto [panel, card] =
        CardPanel(ui_, "Level Complete Screen", canvas, {980, 820}, "LEVEL COMPLETE!");
    // The medium rectangle shows in the lower left (the ad units' rectanglePosition): while
    // it is up the card stands right of it, so no button lies under the ad.
    card->AddComponent<BesideTheRectangle>();
    auto* screen = panel->AddComponent<game::LevelCompleteHandler>();
    screen->adType = game::AdType::LevelCompleteAd;
    screen->adButtonType = game::AdType::LevelCompleteButtonsAd;
    screen->showRectBanner = true;
    ui_.Label("Level Complete Level", card, {.position = {0, 282}, .size = {800, 50}},
              "LEVEL " + std::to_string(level), {.fontSize = 34, .color = art::kCoin});
    BeforeAndAfter(*card, level, 160);
    screen->coinsText = RewardLine(ui_, *card, "Level coins", -2, 40, art::kText);
    screen->rewardText = RewardLine(ui_, *card, "Bonus", -58, 40, art::kText);
    ui_.Picture("Reward Divider", card, {.position = {0, -96}, .size = {760, 4}}, art::kQuiet);
    screen->totalCoinsText = RewardLine(ui_, *card, "TOTAL", -146, 52, art::kCoin);

    MenuButton(ui_, kHomeButtonName, card, {.position = {-300, -290}, .size = {240, 110}},
               art::kQuiet, "HOME", 38, Call<game::BaseUI>(screen, &game::BaseUI::Home));
    MenuButton(ui_, "Replay Button", card, {.position = {-30, -290}, .size = {240, 110}},
               art::kAction, "REPLAY", 38, Call<game::BaseUI>(screen, &game::BaseUI::Replay));
    screen->nextButton =
        &MenuButton(ui_, kNextButtonName, card, {.position = {270, -290}, .size = {300, 110}},
                    art::kPlay, "NEXT", 44, Call<game::BaseUI>(screen, &game::BaseUI::Next))
             ->GetObject();
    return *panel;
}

// The level as it was and as the player left it (washed: completing it finishes the last
// texels), both from the level's own start camera, side by side.
void GameplaySceneBuilder::BeforeAndAfter(Object& card, int level, float y) {
    const engine::Vector2 size = art::kLevelPictureSize;
    const struct {
        const char* name;
        bool clean;
        float x;
    } sides[] = {{"Before", false, -180}, {"After", true, 180}};
    for (const auto& side : sides) {
        const std::string name = std::string("Level Complete ") + side.name;
        ui_.Picture(name + " Picture", &card, {.position = {side.x, y}, .size = size},
                    Color::White(), art::LevelPicture(level, side.clean));
        ui_.Label(name + " Caption", &card,
                  {.position = {side.x, y - size.y / 2 - 22}, .size = {size.x, 34}},
                  side.clean ? "AFTER" : "BEFORE", {.fontSize = 26, .color = art::kMuted});
    }
}

std::pair<Object&, Button&> GameplaySceneBuilder::BuildPauseScreen(Object& canvas) {
    auto [panel, card] = CardPanel(ui_, "Pause Screen", canvas, {700, 640}, "PAUSED");
    // The medium rectangle shows in the lower left (the ad units' rectanglePosition): while
    // it is up the card stands right of it, so no button lies under the ad.
    card->AddComponent<BesideTheRectangle>();
    auto* screen = panel->AddComponent<game::PauseUiHandler>();
    screen->showRectBanner = true;
    Button* resume =
        MenuButton(ui_, "Resume Button", card, {.position = {0, 70}, .size = {460, 110}},
                   art::kPlay, "RESUME", 44, Call<game::BaseUI>(screen, &game::BaseUI::Resume));
    MenuButton(ui_, "Pause Replay Button", card, {.position = {0, -60}, .size = {460, 96}},
               art::kAction, "REPLAY", 38, Call<game::BaseUI>(screen, &game::BaseUI::Replay));
    MenuButton(ui_, "Pause Home Button", card, {.position = {0, -180}, .size = {460, 96}},
               art::kQuiet, "HOME", 38, Call<game::BaseUI>(screen, &game::BaseUI::Home));
    return {*panel, *resume};
}

}  // namespace content
