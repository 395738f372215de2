/*
 * Builds the widgets the menu screens share from UiBuilder pictures, labels and buttons, coloured
 * from the menu_art palette. CardPanel and LoadingPanel hand back panels that are switched off, so
 * a caller can finish wiring them before something such as a handler from Open turns them on.
 * LoadingPanel gets its bar from ProgressBar and gives the returned image to its
 * LoadingPanelHandler. Handlers made by Open and Close hold a Ref instead of a bare pointer, so a
 * button may outlive the object it acts on.
 */
#include "content/menu_widgets.h"

#include <utility>

#include "content/beside_the_rectangle.h"
#include "content/menu_art.h"
#include "engine/object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/menus/loading_panel_handler.h"

namespace content {

namespace art = menu_art;
using engine::Object;
using engine::ui::RoundedRectSprite;

namespace {
// Fills the bar in the five seconds a scene change waits.
constexpr float kLoadingFillSpeed = 0.2f;
constexpr float kCardCorner = 48;
// Buttons are rounded by a third of their height.
constexpr float kButtonRounding = 0.32f;
}  // namespace

// The corner radius follows the height, so buttons of different sizes look alike: one 100 high
// gets corners of 32.
engine::ui::Button* MenuButton(UiBuilder& ui, const std::string& name, Object* parent,
                               const Place& place, engine::Color color, const std::string& caption,
                               int fontSize, std::function<void()> onClick) {
    return ui.PressButton(name, parent, place, caption, std::move(onClick),
                          {.fill = color,
                           .caption = {.fontSize = fontSize},
                           .cornerRadius = place.size.y * kButtonRounding});
}

CardPanelParts CardPanel(UiBuilder& ui, const std::string& name, Object& parent,
                         engine::Vector2 cardSize, const std::string& title) {
    Object* panel = &ui.Picture(name, &parent, {.stretch = true}, art::kBackdrop)->GetObject();
    panel->GetComponent<engine::ui::Image>()->raycastTarget = true;
    panel->SetActive(false);
    Object* card = &ui.Picture(name + " Card", panel, {.position = {0, -40}, .size = cardSize},
                               art::kCard, RoundedRectSprite(cardSize, kCardCorner))
                        ->GetObject();
    // The title is placed from the card's centre: on a card 900 high it sits at 450 - 70 = 380.
    // Its width leaves 40 free on either side.
    ui.Label(name + " Title", card,
             {.position = {0, cardSize.y / 2 - 70}, .size = {cardSize.x - 80, 80}}, title,
             {.fontSize = 56});
    return {panel, card};
}

// Track and bar are siblings in the same place, the track made first so that it lies behind.
// Hiding or moving the returned image alone leaves the track where it was.
engine::ui::Image* ProgressBar(UiBuilder& ui, const std::string& name, Object* parent,
                               const Place& place) {
    // Half the height makes the ends full half circles: 18 for a bar 36 high.
    const float round = place.size.y / 2;
    ui.Picture(name + " Track", parent, place, art::kQuiet, RoundedRectSprite(place.size, round));
    engine::ui::Image* bar =
        ui.Picture(name, parent, place, art::kPlay, RoundedRectSprite(place.size, round));
    // A filled image draws just the part its fill amount covers, so the bar grows without being
    // resized and its left-over part shows the track.
    bar->type = engine::ui::ImageType::Filled;
    bar->SetFillAmount(0);
    return bar;
}

game::LoadingPanelHandler& LoadingPanel(UiBuilder& ui, Object& parent, const std::string& name) {
    Object* panel =
        &ui.Picture(name, &parent, {.stretch = true}, {0.04f, 0.06f, 0.1f, 1})->GetObject();
    panel->GetComponent<engine::ui::Image>()->raycastTarget = true;
    auto* loading = panel->AddComponent<game::LoadingPanelHandler>();
    loading->showRectAd = true;
    loading->fillSpeed = kLoadingFillSpeed;
    // Title, bar and hint in one block, in the middle, or beside the medium rectangle the
    // loading shows in the lower left while it is up.
    Object* block = &ui.Widget(name + " Block", panel, {.size = {700, 260}})->GetObject();
    block->AddComponent<BesideTheRectangle>();
    ui.Label(name + " Title", block, {.position = {0, 90}, .size = {700, 90}}, "LOADING",
             {.fontSize = 64});
    loading->loadingBarImage =
        ProgressBar(ui, name + " Bar", block, {.position = {0, -20}, .size = {700, 36}});
    ui.Label(name + " Hint", block, {.position = {0, -90}, .size = {700, 50}},
             "Get your washer ready...", {.fontSize = 32, .color = art::kMuted});
    panel->SetActive(false);
    return *loading;
}

// The Ref is tested at the press, not when the handler is made, so a press after the object is
// gone does nothing.
std::function<void()> Open(Object* object) {
    const engine::Ref<Object> ref = object;
    return [ref] {
        if (ref) ref->SetActive(true);
    };
}

std::function<void()> Close(Object* object) {
    const engine::Ref<Object> ref = object;
    return [ref] {
        if (ref) ref->SetActive(false);
    };
}

}  // namespace content
