// The gameplay scene's HUD: the crosshair, the touch controls (look area, washing buttons,
// joystick) or the keyboard's nozzle legend, the corner buttons, what the aim and the
// progress show, the hint and the task-complete panel.
#include <iterator>

#include "content/gameplay_scene_builder.h"
#include "content/generated_textures.h"
#include "engine/animator.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/world.h"
#include "game/gameplay/clean_progress_fill.h"
#include "game/gameplay/clean_progress_text.h"
#include "game/gameplay/controls.h"
#include "game/gameplay/drag_handeler.h"
#include "game/gameplay/game_controller.h"
#include "look/crosshair.h"
#include "look/desktop_controls.h"
#include "look/touch_controls.h"

namespace content {

using engine::Color;
using engine::Object;
using engine::Vector2;

namespace {

using namespace anchor;

// The layout, in canvas units on the 1920x1080 reference canvas.

// The washing controls in the bottom-right corner, from that corner: the big "Fire" button
// in the corner, the nozzle row to its left along the bottom edge, and the turn button above
// the row's first button. Gaps leave room for the selected nozzle's larger button.
constexpr float kFireSize = 160;
constexpr Place kFireButton{
    .anchor = kBottomRight, .position = {-120, 120}, .size = {kFireSize, kFireSize}};
constexpr Vector2 kNozzleButtonSize{110, 64};
constexpr float kNozzleGap = 16;
constexpr float kNozzleRowY = 40 + kNozzleButtonSize.y / 2;  // bottom edge level with Fire's
constexpr float kNozzleRowRight = kFireButton.position.x - kFireSize / 2 - 24;
constexpr float kSelectedNozzleScale = 1.12f;
constexpr Vector2 kTurnButtonSize{kNozzleButtonSize.x, 56};
constexpr float kTurnButtonY = kNozzleRowY + kNozzleButtonSize.y / 2 + 20 + kTurnButtonSize.y / 2;

constexpr Place kCrosshair{.size = {56, 56}};
constexpr Place kJoystick{.anchor = kBottomLeft, .position = {220, 200}, .size = {220, 220}};
// Without the touch controls: the nozzle keys as a small legend in the same corner, "R Turn"
// above the first as the turn button stands above the first nozzle button.
constexpr Vector2 kLegendEntrySize{96, 40};
constexpr float kLegendGap = 12;
constexpr float kLegendRowY = 36 + kLegendEntrySize.y / 2;
constexpr float kLegendRowRight = -36;
constexpr float kLegendTurnY = kLegendRowY + kLegendEntrySize.y + kLegendGap;
constexpr int kLegendFontSize = 19;

constexpr Place kHighlightButton{.anchor = kTopLeft, .position = {90, -160}, .size = {140, 60}};
constexpr Place kPauseButton{.anchor = kTopRight, .position = {-60, -60}, .size = {80, 80}};

// What the aim finds, under the top edge.
constexpr Place kAimedName{.anchor = kTopCentre, .position = {0, -60}, .size = {400, 40}};
constexpr Place kAimedPercentage{.anchor = kTopCentre, .position = {0, -95}, .size = {200, 30}};
constexpr Place kAimedFill{.anchor = kTopCentre, .position = {0, -125}, .size = {300, 16}};
// The level's progress in the top-left corner, the accuracy indicator beside it.
constexpr Place kOverallText{.anchor = kTopLeft, .position = {160, -50}, .size = {240, 40}};
constexpr Place kOverallFill{.anchor = kTopLeft, .position = {160, -90}, .size = {240, 18}};
constexpr Place kAccuracyIndicator{.anchor = kTopLeft, .position = {300, -70}, .size = {48, 48}};
// The hint above the bottom edge, the hero's picture in the bottom-left corner.
constexpr Place kHint{.anchor = kBottomCentre, .position = {0, 200}, .size = {700, 60}};
constexpr Place kHintText{.size = {680, 50}};
constexpr Place kGunPicture{.anchor = kBottomLeft, .position = {90, 90}, .size = {120, 120}};

constexpr int kAimedNameFontSize = 28;
constexpr int kSmallFontSize = 22;
constexpr int kOverallFontSize = 30;
constexpr int kHintFontSize = 26;
constexpr int kHintMinFontSize = 14;

// Entry i of a row in nozzle order, left to right, ending at `right` from the bottom-right
// corner.
constexpr Place RowEntry(int i, Vector2 size, float gap, float right, float y) {
    constexpr int count = static_cast<int>(std::size(kNozzles));
    const float step = size.x + gap;
    return {.anchor = kBottomRight,
            .position = {right - size.x / 2 - step * static_cast<float>(count - 1 - i), y},
            .size = size};
}
constexpr Place NozzleButton(int i) {
    return RowEntry(i, kNozzleButtonSize, kNozzleGap, kNozzleRowRight, kNozzleRowY);
}
constexpr Place LegendEntry(int i) {
    return RowEntry(i, kLegendEntrySize, kLegendGap, kLegendRowRight, kLegendRowY);
}
// The key the desktop's controls bind first to the action, as its cap shows it.
std::string_view KeyHint(std::string_view action) {
    return engine::KeyName(game::DesktopControls().FirstKey(action));
}

// Button handlers that reach the controller only while it lives.
std::function<void()> Call(game::GameController& c, void (game::GameController::*method)()) {
    return [controller = engine::Ref<game::GameController>(&c), method] {
        if (controller) (controller.Get()->*method)();
    };
}
std::function<void()> SelectNozzle(game::GameController& c, int i) {
    return [controller = engine::Ref<game::GameController>(&c), i] {
        if (controller) controller->SelectNozel(i);
    };
}

}  // namespace

game::DragHandeler* GameplaySceneBuilder::BuildHud(game::GameController& c) {
    Create("Event System")->AddComponent<engine::ui::EventSystem>();
    Object* canvas = Create("Canvas");
    canvas->AddComponent<engine::ui::Canvas>();
    canvas->AddComponent<engine::ui::RectTransform>();

    // A phone's controls only where fingers are the pointer; a mouse and keyboard need
    // none of them covering the scene.
    const bool touch = engine::Input::TouchPresent();
    game::DragHandeler* lookArea = touch ? &BuildLookArea(*canvas) : nullptr;
    BuildCrosshair(c, *canvas);
    if (touch)
        BuildTouchControls(c, *canvas);
    else
        BuildNozzleLegend(c, *canvas);
    // The readouts and the corner buttons hang below the banner's strip; the washing
    // controls and the crosshair keep the whole screen.
    auto* belowBanner = ui_.Widget("Below Banner", canvas, {});
    belowBanner->Stretch();
    belowBanner->anchorMax = {1, 1 - kBannerStripShare};
    engine::ui::Button& pause = BuildCornerControls(c, belowBanner->GetObject());
    BuildReadouts(c, belowBanner->GetObject());
    BuildLevelScreens(c, *canvas, pause);
    return lookArea;
}

// The look drag area covers the screen behind every other control.
game::DragHandeler& GameplaySceneBuilder::BuildLookArea(Object& canvas) {
    auto* lookArea = ui_.Picture("Look Area", &canvas, {}, Color(0, 0, 0, 0));
    lookArea->GetObject().GetComponent<engine::ui::RectTransform>()->Stretch();
    lookArea->raycastTarget = true;
    lookArea->GetObject().AddComponent<look::LookAxes>();
    return *lookArea->GetObject().AddComponent<game::DragHandeler>();
}

void GameplaySceneBuilder::BuildCrosshair(game::GameController& c, Object& canvas) {
    auto* ring = ui_.Picture("Crosshair", &canvas, kCrosshair, Color::White());
    ring->sprite = std::make_shared<engine::ui::Sprite>(
        engine::ui::Sprite{.name = "Crosshair Ring", .texture = MakeRingTexture()});
    auto* crosshair = ring->GetObject().AddComponent<look::Crosshair>();
    crosshair->controller = &c;
    // The marks stretch over the ring's rectangle, so they grow and shrink with it.
    auto* marks = ui_.Picture("Fan Marks", &ring->GetObject(), {}, Color::White());
    marks->GetObject().GetComponent<engine::ui::RectTransform>()->Stretch();
    crosshair->fanMarks = marks;
    crosshair->uprightMarks = MakeFanMarksTexture(false);
    crosshair->acrossMarks = MakeFanMarksTexture(true);
    c.crossHairAnimator = ring->GetObject().AddComponent<engine::Animator>();
}

void GameplaySceneBuilder::BuildTouchControls(game::GameController& c, Object& canvas) {
    // The selected nozzle's button grows a little.
    for (int i = 0; i < static_cast<int>(std::size(kNozzles)); ++i) {
        const std::string caption = kNozzles[i].name;
        auto* button = ui_.PressButton("Nozzle Button " + caption, &canvas, NozzleButton(i),
                                       caption, SelectNozzle(c, i));
        c.nozelButtons.emplace_back(button->GetObject().GetComponent<engine::ui::RectTransform>());
    }
    c.nozelScaleOnPress = kSelectedNozzleScale;
    // Above the first nozzle, the only one that turns.
    const Place turn{.anchor = kBottomRight,
                     .position = {NozzleButton(0).position.x, kTurnButtonY},
                     .size = kTurnButtonSize};
    c.nozelRotateButton = &ui_.PressButton("Turn Nozzle Button", &canvas, turn, "Turn",
                                           Call(c, &game::GameController::RotateNozel))
                               ->GetObject();
    // Held to spray: the touch controls report it as the "Fire" button, and the finger (or
    // the mouse) on it is the pointer the screen-centre painter paints with.
    ui_.PressButton("Fire Button", &canvas, kFireButton, "Fire", [] {})
        ->GetObject()
        .AddComponent<look::VirtualButton>()
        ->buttonName = game::kFireAction;

    auto* stick = ui_.Picture("Joystick", &canvas, kJoystick, Color(1, 1, 1, 0.25f));
    stick->raycastTarget = true;
    stick->GetObject().AddComponent<look::VirtualJoystick>();
}

// The keys' legend: each entry is a small button as well, for the mouse, and the controller
// drives it as it drives the touch buttons (the selected one grows, "Turn" shows only for a
// nozzle that turns).
void GameplaySceneBuilder::BuildNozzleLegend(game::GameController& c, Object& canvas) {
    for (int i = 0; i < static_cast<int>(std::size(kNozzles)); ++i) {
        const std::string caption =
            engine::Str(KeyHint(game::kNozzleActions[i]), "  ", kNozzles[i].name);
        auto* entry = ui_.PressButton("Nozzle Key " + std::string(kNozzles[i].name), &canvas,
                                      LegendEntry(i), caption, SelectNozzle(c, i));
        entry->GetObject().GetComponentInChildren<engine::ui::Text>(true)->fontSize =
            kLegendFontSize;
        c.nozelButtons.emplace_back(entry->GetObject().GetComponent<engine::ui::RectTransform>());
    }
    c.nozelScaleOnPress = kSelectedNozzleScale;
    const Place turn{.anchor = kBottomRight,
                     .position = {LegendEntry(0).position.x, kLegendTurnY},
                     .size = kLegendEntrySize};
    auto* turnEntry = ui_.PressButton("Turn Nozzle Key", &canvas, turn,
                                      engine::Str(KeyHint(game::kTurnNozzleAction), "  Turn"),
                                      Call(c, &game::GameController::RotateNozel));
    turnEntry->GetObject().GetComponentInChildren<engine::ui::Text>(true)->fontSize =
        kLegendFontSize;
    c.nozelRotateButton = &turnEntry->GetObject();
    canvas.AddComponent<look::NozzleKeys>()->controller = &c;
}

engine::ui::Button& GameplaySceneBuilder::BuildCornerControls(game::GameController& c,
                                                              Object& canvas) {
    ui_.PressButton("Highlight Button", &canvas, kHighlightButton, "Highlight",
                    Call(c, &game::GameController::HighlightObject));
    return *ui_.PressButton("Pause Button", &canvas, kPauseButton, "II",
                            Call(c, &game::GameController::ReportPausePress));
}

void GameplaySceneBuilder::BuildReadouts(game::GameController& c, Object& canvas) {
    c.hitObjectNameText =
        ui_.Label("Aimed Object Name", &canvas, kAimedName, "", kAimedNameFontSize);
    c.hitObjectNameText->resizeTextForBestFit = true;  // a long name stays on one line
    c.hitObjectNameText->resizeTextMinSize = kSmallFontSize;
    c.hitObjectPercentageText =
        ui_.Label("Aimed Object Percentage", &canvas, kAimedPercentage, "", kSmallFontSize);
    c.hitObjectFiller =
        ui_.Picture("Aimed Object Fill", &canvas, kAimedFill, Color(0.3f, 0.8f, 1, 1));
    c.hitObjectFiller->type = engine::ui::ImageType::Filled;
    c.hitObjectFiller->SetFillAmount(0);

    auto* overallText =
        ui_.Label("Overall Progress", &canvas, kOverallText, "00% CLEANED", kOverallFontSize);
    c.counterText = overallText->GetObject().AddComponent<CleanProgressText>();
    // Reads like its own start ("00% CLEANED") and end ("100% CLEANED") texts.
    c.counterText->format = "{PERCENT}% CLEANED";
    auto* overallFill =
        ui_.Picture("Overall Fill", &canvas, kOverallFill, Color(0.2f, 0.9f, 0.3f, 1));
    overallFill->type = engine::ui::ImageType::Filled;
    overallFill->SetFillAmount(0);
    c.counterFill = overallFill->GetObject().AddComponent<CleanProgressFill>();

    auto* hint = ui_.Picture("Hint", &canvas, kHint, Color(0, 0, 0, 0.5f));
    c.hintObject = &hint->GetObject();
    c.hintText = ui_.Label("Hint Text", &hint->GetObject(), kHintText, "", kHintFontSize);
    // A level's long hint shrinks to stay inside its banner.
    c.hintText->resizeTextForBestFit = true;
    c.hintText->resizeTextMinSize = kHintMinFontSize;

    // A gold glint beside the percentage once the washing is as good as the level asks.
    auto* accuracy =
        ui_.Picture("Accuracy Indicator", &canvas, kAccuracyIndicator, Color(1, 0.85f, 0.2f, 1));
    accuracy->sprite = std::make_shared<engine::ui::Sprite>(
        engine::ui::Sprite{.name = "Glint", .texture = MakeGlintTexture()});
    c.desiredAccuracyObject = &accuracy->GetObject();
    accuracy->GetObject().SetActive(false);

    c.gunSprite = ui_.Picture("Gun Picture", &canvas, kGunPicture, Color::White());
}

}  // namespace content
