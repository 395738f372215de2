// The first scene's driver: the game's own consent screen on the very first start only, then
// the data-download panel and the remote-configuration fetch; once the ad manager reports
// that ads are ready (or skipped) it waits a moment and loads "MainMenu".
#pragma once

#include "engine/component.h"
#include "engine/event.h"
#include "engine/ref.h"
#include "engine/sequence.h"

namespace engine {
class Object;
}

namespace game {

class FirstSceneHandler : public engine::Component {
  public:
    // --- settings and state --------------------------------------------------------------
    bool isConcentPress = false;  // the start-up may go on to the main menu
    engine::Ref<engine::Object> conscentObject;
    engine::Ref<engine::Object> loadingGameDataPanel;
    float loadLevelTime = 2;  // scaled seconds between the ads' report and the menu load
    engine::SequenceHandle loadLevelRoutine;  // the wait started last

    // Button handler: as an answer on the consent screen.
    void ConcentPress();
    // The ad manager's initialisation-complete event.
    void CheckAndLoadLevel();
    // Shows the download panel in place of the consent screen and asks for the remote
    // configuration.
    void ShowDownloadScreen();

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnStart() override;

  private:
    engine::Sequence LoadLevel();

    engine::ListenerId adsListener_ = 0;
};

}  // namespace game
