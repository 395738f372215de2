// The store: three tabs over one card. Guns lists the gun catalogue with what is owned and
// what the rest cost; Heroes lets the player put on any owned hero; Grenades is coming.
#pragma once

namespace engine {
class Object;
}

namespace game {
class HerosHandler;
}

namespace content {

inline constexpr const char* kStorePanelName = "Store Panel";

class UiBuilder;

// The store panel, closed, on `canvas`; it goes on the screen stack when it opens, with the
// Heroes tab open the first time. Without a catalogue its hero tab is empty.
engine::Object* BuildStoreScreen(UiBuilder& ui, engine::Object& canvas, game::HerosHandler* heroes);

}  // namespace content
