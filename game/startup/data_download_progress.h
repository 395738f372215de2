// The data-download panel's bar: climbs as the start-up gets on (the remote configuration
// settled, analytics started, consent gathered and the ads started or skipped) and fills up
// over the last wait before the main menu.
#pragma once

#include "engine/component.h"
#include "engine/event.h"
#include "engine/ref.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace game {

class DataDownloadProgress : public engine::Component {
  public:
    // --- settings ------------------------------------------------------------------------
    engine::Ref<engine::ui::Image> fill;    // a filled image
    engine::Ref<engine::ui::Text> percent;  // "40%"
    float finalWait = 2;                    // scaled seconds from the ads' report to the menu

    // Where the bar is heading, 0 to 1.
    float Target() const;
    float Shown() const { return shown_; }

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

  private:
    float shown_ = 0;
    double readyAt_ = -1;  // scaled time of the ads' report; -1 before it
    engine::ListenerId adsListener_ = 0;
};

}  // namespace game
