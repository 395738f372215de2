// The top bar: the back button and the balances.
#include "content/main_menu/main_menu_builder.h"

#include <memory>
#include <utility>

#include "content/menu_art.h"
#include "content/menu_widgets.h"
#include "engine/object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/shape_sprites.h"
#include "engine/ui/text.h"
#include "engine/ui/widget_builder.h"
#include "game/menus/top_bar_ui_handler.h"
#include "game/menus/ui_screens_handler.h"

namespace content::main_menu {

// screens_ must be set before this runs, as the back button's image and sprites are stored
// straight into it. It also sets back_.
void MainMenuBuilder::BuildTopBar(Object& canvas) {
    // Below the banner's strip: the back button and the balances stay in sight.
    RectTransform* area = ui_.Widget("Top Bar", &canvas, {.stretch = true});
    // The same cut as the level selection's area, so that panel's title, also at y -75, lines up
    // with this bar's row.
    area->anchorMax = {1, 1 - kBannerStripShare};
    Object* bar = &area->GetObject();
    auto* top = bar->AddComponent<game::TopBarUiHandler>();
    Button* back = back_ = MenuButton(
        ui_, "Back Button", bar, {.anchor = {0, 1}, .position = {90, -75}, .size = {110, 110}},
        art::kQuiet, "", 0, Call(top, &game::TopBarUiHandler::BackPress));
    // The button has no caption of its own, so this icon is its face. It starts as the exit icon,
    // and the screens handler gets the image together with both sprites it can show.
    screens_->backImage = ui_.Picture("Back Icon", &back->GetObject(), {.size = {64, 64}},
                                      art::kText, art::ExitIcon(64));
    screens_->exitSprite = art::ExitIcon(64);
    screens_->backSprite = art::BackIcon(64);

    // A pill per currency in the top-right corner: its icon, then the balance.
    auto pill = [&](const char* name, float x, float width, Color iconColor,
                    std::shared_ptr<Sprite> icon) {
        // A corner radius of 42, half the height of 84, makes the ends full half circles.
        Object* o = &ui_.Picture(std::string(name) + " Pill", bar,
                                 {.anchor = {1, 1}, .position = {x, -75}, .size = {width, 84}},
                                 art::kCard, RoundedRectSprite({width, 84}, 42))
                         ->GetObject();
        ui_.Picture(std::string(name) + " Icon", o,
                    {.anchor = {0, 0.5f}, .position = {44, 0}, .size = {58, 58}}, iconColor,
                    std::move(icon));
        // The text box starts at x 84, clear of the icon's right edge at 73, and stops 26 short of
        // the pill's end. For the coins' width of 300 it is 190 wide and centred at 84 + 95 = 179,
        // so it spans 84 to 274.
        return ui_.Label(std::string(name) + " Text", o,
                         {.anchor = {0, 0.5f},
                          .position = {84 + (width - 110) / 2, 0},
                          .size = {width - 110, 70}},
                         "0", {.fontSize = 40});
    };
    // Both offsets count from the right edge: coins cover -580 to -280 and gold -250 to -10, a gap
    // of 30. Widening one pill means moving the other.
    top->coinsText = pill("Coins", -430, 300, art::kCoin, DiscSprite(58));
    top->goldText = pill("Gold", -130, 240, art::kGold, art::GemIcon(58));
}

}  // namespace content::main_menu
