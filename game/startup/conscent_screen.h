// The game's own consent screen, shown once per installation before anything is fetched.
// Both answers let the start-up go on; neither is stored nor changes ads or analytics.
#pragma once

#include <string>

#include "engine/component.h"
#include "engine/ref.h"

namespace game {

class FirstSceneHandler;

class ConscentScreen : public engine::Component {
  public:
    // --- settings ------------------------------------------------------------------------
    engine::Ref<FirstSceneHandler> firstSceneHandler;
    std::string privacyPolicyURL;

    // Button handlers.
    void YesPress();
    void NoPress();
    void PrivacyPolicyCLick();

  private:
    void Answer();
};

}  // namespace game
