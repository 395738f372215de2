// The game's first two scenes. The splash, first of all, shows the title while an app-open
// ad loads (from the second start on), shows the ad if one came and goes on to the start-up
// scene. The start-up scene: the title over the consent screen (first start only) and the
// data-download panel, the player data, the ad manager with its companions, and the
// reminders. It goes on to "MainMenu" once the ads are ready or skipped.
#pragma once

#include <string_view>

#include "game/ads/show_app_open_ad.h"

namespace engine {
class World;
}

namespace content {

inline constexpr const char* kSplashSceneName = "Splash";
inline constexpr const char* kStartupSceneName = "LoadingScene";
// The splash's app-open component goes on to the start-up scene by this name.
static_assert(std::string_view(kStartupSceneName) ==
              MaxAndAdmob::Mediation::ShowAppOpenAd::kNextScene);

void BuildSplashScene(engine::World& world);
void BuildStartupScene(engine::World& world);

}  // namespace content
