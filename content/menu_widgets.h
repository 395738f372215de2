// The menus' building blocks in their shared look: rounded buttons, dimmed panels with a
// card, the loading panel, and button handlers that act only while their target lives.
#pragma once

#include <functional>
#include <string>

#include "content/ui_builder.h"
#include "engine/math.h"
#include "engine/ref.h"

namespace engine {
class Object;
namespace ui {
class Button;
class Image;
}  // namespace ui
}  // namespace engine

namespace game {
class LoadingPanelHandler;
}

namespace content {

// A rounded button in one of the palette's colours with a white caption.
engine::ui::Button* MenuButton(UiBuilder& ui, const std::string& name, engine::Object* parent,
                               const Place& place, engine::Color color, const std::string& caption,
                               int fontSize, std::function<void()> onClick);

struct CardPanelParts {
    engine::Object* panel;
    engine::Object* card;
};
// A closed full-screen panel that dims what is behind it and takes every touch, with a card
// and a title on it.
CardPanelParts CardPanel(UiBuilder& ui, const std::string& name, engine::Object& parent,
                         engine::Vector2 cardSize, const std::string& title);

// A progress bar on a rounded track: the returned image is the part that fills.
engine::ui::Image* ProgressBar(UiBuilder& ui, const std::string& name, engine::Object* parent,
                               const Place& place);
// The closed loading panel shown while a scene change waits, its bar filling in that time.
game::LoadingPanelHandler& LoadingPanel(UiBuilder& ui, engine::Object& parent,
                                        const std::string& name);

// Button handlers that call a component's method, or open or close an object, while it lives.
template <typename T>
std::function<void()> Call(T* component, void (T::*method)()) {
    const engine::Ref<T> ref = component;
    return [ref, method] {
        if (T* c = ref.Get()) (c->*method)();
    };
}
std::function<void()> Open(engine::Object* object);
std::function<void()> Close(engine::Object* object);

}  // namespace content
