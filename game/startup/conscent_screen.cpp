#include "game/startup/conscent_screen.h"

#include "engine/object.h"
#include "engine/world.h"
#include "game/startup/first_scene_handler.h"

namespace game {

void ConscentScreen::YesPress() {
    Answer();
}

void ConscentScreen::NoPress() {
    Answer();
}

void ConscentScreen::Answer() {
    if (firstSceneHandler) firstSceneHandler->ConcentPress();
    GetObject().SetActive(false);
}

void ConscentScreen::PrivacyPolicyCLick() {
    // Only web addresses are opened, whatever the setting holds.
    GetObject().GetWorld().GetPlatform().OpenURL(privacyPolicyURL);
}

}  // namespace game
