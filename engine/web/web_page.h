// The game's side of the page it runs in (the browser build only): files written to the data
// directory are handed on to the browser's persistent storage, and the page hears when the
// run has ended. The page's own part is web/page.js.
#pragma once

namespace engine::web {

// Hands every file the game writes crash-safely (saves, preferences, the remote
// configuration's cache) on to the page, which writes the data directory through to its
// persistent storage. Call once, before the game writes anything.
void ConnectStorage();

// Tells the page the game's loop has stopped with this exit status.
void RunEnded(int status);

}  // namespace engine::web
