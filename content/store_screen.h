// The store: three tabs over one card. Guns lists the gun catalogue with what is owned and
// what the rest cost; Heroes lets the player put on any owned hero; Grenades is coming.
#pragma once

#include <memory>
#include <string>

namespace engine {
class Object;
namespace ui {
struct Sprite;
}
}  // namespace engine

namespace game {
class HerosHandler;
}

namespace content {

inline constexpr const char* kStorePanelName = "Store Panel";

class UiBuilder;

// What the gun cards call the catalogue's gun at `index` (0 is the first): the washer gun it
// is, by number, as the levels name the one a hero carries. The save keeps its own names.
std::string WasherGunName(int index);
// The card's picture of that washer gun: the compact body with its gauge or the long body with
// its front handle, in turn, with a longer lance and a bigger tank further down the list.
std::shared_ptr<engine::ui::Sprite> WasherGunPicture(int index);

// The store panel, closed, on `canvas`; it goes on the screen stack when it opens, with the
// Heroes tab open the first time. Without a catalogue its hero tab is empty.
engine::Object* BuildStoreScreen(UiBuilder& ui, engine::Object& canvas, game::HerosHandler* heroes);

}  // namespace content
