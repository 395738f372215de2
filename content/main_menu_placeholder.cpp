/*
 * Fills a world with a bare canvas and one line of text, with no buttons or handlers, to stand
 * where a main menu would.
 */
#include "content/main_menu_placeholder.h"

#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/widget_builder.h"
#include "engine/world.h"

namespace content {

void BuildMainMenuPlaceholder(engine::World& world) {
    engine::Object* canvas = world.CreateObject("Canvas");
    // The canvas object comes first because the label is made as its child.
    canvas->AddComponent<engine::ui::Canvas>();
    canvas->AddComponent<engine::ui::RectTransform>();
    engine::ui::AddLabel(world, {.name = "Title", .parent = canvas, .size = {1200, 120}},
                         "Main menu", {.fontSize = 64});
}

}  // namespace content
