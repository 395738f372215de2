#include "content/menu_widgets.h"

#include <utility>

#include "content/menu_art.h"
#include "engine/object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/shape_sprites.h"
#include "game/menus/loading_panel_handler.h"

namespace content {

namespace art = menu_art;
using engine::Object;
using namespace engine::ui;

namespace {
// Fills the bar in the five seconds a scene change waits.
constexpr float kLoadingFillSpeed = 0.2f;
constexpr int kCardCorner = 48;
}  // namespace

Button* MenuButton(const std::string& name, Object* parent, const Placement& place,
                   engine::Color color, const std::string& caption, int fontSize,
                   std::function<void()> onClick) {
    const int w = static_cast<int>(place.size.x), h = static_cast<int>(place.size.y);
    return AddButton(name, parent, place, color, RoundedRectSprite(w, h, h * 32 / 100),
                     {.text = caption, .fontSize = fontSize}, std::move(onClick));
}

CardPanelParts CardPanel(const std::string& name, Object& parent, engine::Vector2 cardSize,
                         const std::string& title) {
    Object* panel = &AddImage(name, &parent, {.stretch = true}, art::kBackdrop)->GetObject();
    panel->GetComponent<Image>()->raycastTarget = true;
    panel->SetActive(false);
    const int w = static_cast<int>(cardSize.x), h = static_cast<int>(cardSize.y);
    Object* card = &AddImage(name + " Card", panel, {.position = {0, -40}, .size = cardSize},
                             art::kCard, RoundedRectSprite(w, h, kCardCorner))
                        ->GetObject();
    AddText(name + " Title", card,
            {.position = {0, cardSize.y / 2 - 70}, .size = {cardSize.x - 80, 80}},
            {.text = title, .fontSize = 56});
    return {panel, card};
}

Image* ProgressBar(const std::string& name, Object* parent, const Placement& place) {
    const int w = static_cast<int>(place.size.x), h = static_cast<int>(place.size.y);
    AddImage(name + " Track", parent, place, art::kQuiet, RoundedRectSprite(w, h, h / 2));
    Image* bar = AddImage(name, parent, place, art::kPlay, RoundedRectSprite(w, h, h / 2));
    bar->type = ImageType::Filled;
    bar->SetFillAmount(0);
    return bar;
}

game::LoadingPanelHandler& LoadingPanel(Object& parent, const std::string& name) {
    Object* panel =
        &AddImage(name, &parent, {.stretch = true}, {0.04f, 0.06f, 0.1f, 1})->GetObject();
    panel->GetComponent<Image>()->raycastTarget = true;
    auto* loading = panel->AddComponent<game::LoadingPanelHandler>();
    loading->showRectAd = true;
    loading->fillSpeed = kLoadingFillSpeed;
    AddText(name + " Title", panel, {.position = {0, 90}, .size = {900, 90}},
            {.text = "LOADING", .fontSize = 64});
    loading->loadingBarImage =
        ProgressBar(name + " Bar", panel, {.position = {0, -20}, .size = {900, 36}});
    AddText(name + " Hint", panel, {.position = {0, -90}, .size = {900, 50}},
            {.text = "Get your washer ready...", .fontSize = 32, .color = art::kMuted});
    panel->SetActive(false);
    return *loading;
}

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
