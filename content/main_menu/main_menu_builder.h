// The main menu's builder, shared by the files that build its parts (one file a panel):
// the stage, the top bar, the main panel, settings, level selection, player name, exit and
// the chat bubble. Private to the main-menu scene.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "content/menu_art.h"
#include "content/ui_builder.h"
#include "engine/math.h"
#include "engine/ref.h"
#include "engine/ui/slider.h"

namespace engine {
class Mesh;
class Object;
class World;
namespace ui {
class Button;
}
}  // namespace engine
namespace game {
class HerosHandler;
class LevelUIPanelHandler;
class MainMenuUiHandler;
class SettingsHandler;
class UIScreensHandler;
}  // namespace game

namespace content::main_menu {

using engine::Color;
using engine::Object;
using engine::Vector2;
using engine::Vector3;
using namespace engine::ui;
namespace art = menu_art;

inline constexpr const char* kStoreAddress =
    "https://play.google.com/store/apps/developer?id=Tavrin";
// The level grid: four columns of four, under the panel's title.
inline constexpr int kGridColumns = 4;
inline constexpr Vector2 kGridStep{336, 196};
inline constexpr Vector2 kGridTopLeft{-504, 235};
// What one press of a volume's minus or plus changes.
inline constexpr float kVolumeStep = 0.1f;
// Where the hero stands, right of the menu's column.
inline constexpr Vector3 kHeroStand{1.7f, 0, 0};

class MainMenuBuilder {
  public:
    explicit MainMenuBuilder(engine::World& world);
    void Build();

  private:
    void BuildStage();
    void BuildHeroModels(Object& panel);
    // A plain coloured piece of the stage or of a hero figure.
    Object* Solid(const std::string& name, Object* parent, engine::Mesh mesh, Vector3 localPosition,
                  Color color, Vector3 localEuler = {});
    Object& BuildCanvas();
    void BuildTopBar(Object& canvas);
    Object& BuildMainPanel(Object& canvas);
    void BuildPlayerRow(Object& column);
    Object& BuildSettings(Object& canvas);
    // A volume's row: its label, a slider, and step buttons either side.
    struct Volume {
        const char* label;
        float y;
        void (game::SettingsHandler::*fromSlider)(const Slider&);
        void (game::SettingsHandler::*step)(float);
        float (game::SettingsHandler::*stored)() const;
    };
    Slider* VolumeRow(Object& card, const Volume& volume);
    // A slider over a track of its own: the renderer's track is dark on the dark cards.
    Slider* SliderOnTrack(Object& parent, const std::string& name, const Place& place);
    Object& BuildLevelSelection(Object& canvas, Object& heroPanel);
    void BuildLevelButton(game::LevelUIPanelHandler& panel, Object& grid, int level);
    Object& BuildPlayerNamePanel(Object& canvas);
    Object& BuildExitPanel(Object& canvas);
    void BuildChatBubble(Object& mainPanel);
    Object& BuildLoadingPanel(Object& canvas);
    std::shared_ptr<Sprite> HeroSprite(int index) const;

    engine::World& world_;
    UiBuilder ui_;
    game::HerosHandler* heroes_ = nullptr;
    game::UIScreensHandler* screens_ = nullptr;
    game::MainMenuUiHandler* menu_ = nullptr;
    game::SettingsHandler* settings_ = nullptr;
    std::vector<engine::Ref<Object>> heroModels_;
    Object* stand_ = nullptr;
    Object* camera_ = nullptr;
    // The main panel's buttons that open other panels, wired once those exist.
    Button* playButton_ = nullptr;
    Button* settingsButton_ = nullptr;
    Button* nameButton_ = nullptr;
    // What the back key presses.
    Button* exitStay_ = nullptr;
    Button* back_ = nullptr;
};

}  // namespace content::main_menu
