// Stands in for the hero screen until it is built: shows the equipped hero and the chosen
// level, and its play button loads "GamePlay" five seconds later behind a loading panel.
#pragma once

#include "engine/component.h"
#include "engine/ref.h"

namespace engine {
class Object;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace game {
class HerosHandler;
}

namespace content {

class UiBuilder;

inline constexpr const char* kHeroPlayButton = "Hero Play Button";

class HeroSelectionPlaceholder : public engine::Component {
  public:
    static constexpr float kLoadDelay = 5.0f;  // scaled seconds behind the loading panel

    engine::Ref<engine::Object> loadingPanel;
    engine::Ref<engine::ui::Text> levelText;
    engine::Ref<engine::ui::Text> heroName;
    engine::Ref<engine::ui::Image> heroImage;
    game::HerosHandler* heroHandler = nullptr;

    void Play();

  protected:
    void OnEnable() override;

  private:
    void LoadLevel();
};

// The panel, closed, under `parent` (a canvas), on the screen stack like the other panels.
engine::Object* BuildHeroSelectionPlaceholder(UiBuilder& ui, engine::Object& parent,
                                              engine::Object& loadingPanel);

}  // namespace content
