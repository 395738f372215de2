// Inside content/ only: the builder of the gameplay scene, whose parts are built in
// gameplay_scene.cpp (controller, levels), gameplay_player.cpp (body, camera, gun, brush) and
// gameplay_hud.cpp (the HUD). Each part takes what it needs as arguments and returns what
// later parts use, so the order Build calls them in is the only order there is.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "content/level_file.h"
#include "content/ui_builder.h"
#include "engine/math.h"

namespace engine {
class Camera;
struct Model;
class Object;
class Texture2D;
class World;
namespace ui {
class Button;
}
}  // namespace engine

namespace game {
class DragHandeler;
class GameController;
class LevelMeta;
class ObjectBehaviour;
}  // namespace game

namespace content {

// One nozzle as the scene lays it out: its model ("<name> Nozzle"), its button ("Nozzle Button
// <name>", captioned with the name) and the brush and crosshair shapes it gives.
struct NozzleLook {
    const char* name;
    engine::Vector3 scale;
    bool canRotate = false;
    engine::Vector3 turnedScale;
    engine::Vector3 crossHairScale = engine::Vector3::One();
};

// In nozzle order: the models on the gun, the buttons left to right and the controller's
// nozzle records all follow it.
inline constexpr NozzleLook kNozzles[] = {
    {.name = "Fan", .scale = {1, 1, 1}, .canRotate = true, .turnedScale = {1.6f, 0.45f, 1}},
    {.name = "Jet",
     .scale = {0.55f, 0.55f, 0.55f},
     .turnedScale = {0.55f, 0.55f, 0.55f},
     .crossHairScale = {0.6f, 0.6f, 1}},
    {.name = "Wide",
     .scale = {1.5f, 1.5f, 1.5f},
     .turnedScale = {1.5f, 1.5f, 1.5f},
     .crossHairScale = {1.4f, 1.4f, 1}},
};

class GameplaySceneBuilder {
  public:
    using TexturePtr = std::shared_ptr<engine::Texture2D>;

    explicit GameplaySceneBuilder(engine::World& world);

    void Build();

  private:
    // gameplay_scene.cpp
    game::GameController& BuildController();
    void BuildLevels(game::GameController& controller);
    game::LevelMeta& BuildLevel(const LevelFile& level, const std::string& number);
    game::ObjectBehaviour& BuildDirtyObject(const LevelFile& level, const std::string& number);

    // gameplay_player.cpp
    void BuildPlayer(game::GameController& controller, game::DragHandeler& lookArea);
    engine::Object* BuildBody(game::GameController& controller);
    engine::Camera& BuildCamera(game::GameController& controller, engine::Object& body,
                                game::DragHandeler& lookArea);
    engine::Object* BuildGun(game::GameController& controller, engine::Object& camera);
    void BuildNozzle(game::GameController& controller, engine::Object& gun, const NozzleLook& look);
    void BuildBrush(game::GameController& controller, engine::Camera& camera);

    // gameplay_hud.cpp; BuildHud returns the look area the camera turns with.
    game::DragHandeler& BuildHud(game::GameController& controller);
    void BuildWashingControls(game::GameController& controller, engine::Object& canvas);
    // Returns the pause button, which opens the pause screen.
    engine::ui::Button& BuildCornerControls(game::GameController& controller,
                                            engine::Object& canvas);
    void BuildReadouts(game::GameController& controller, engine::Object& canvas);

    // gameplay_screens.cpp: task complete, level complete and pause, over the HUD.
    void BuildLevelScreens(game::GameController& controller, engine::Object& canvas,
                           engine::ui::Button& pauseButton);
    engine::Object& BuildTaskCompletePanel(engine::Object& canvas);
    engine::Object& BuildLevelCompleteScreen(engine::Object& canvas, int level);
    engine::Object& BuildPauseScreen(engine::Object& canvas);

    // Scenery, for every part.
    engine::Object* Create(const std::string& name, engine::Object* parent = nullptr);
    engine::Object* CreateAt(const std::string& name, engine::Object* parent,
                             engine::Vector3 localPosition, engine::Vector3 localEuler = {});
    // A plain piece of scenery: mesh, renderer and (unless told) a collider.
    engine::Object* Prop(const ShapeDefinition& shape, engine::Object* parent, TexturePtr texture);
    void ModelProp(const ShapeDefinition& shape, engine::Object& root, TexturePtr texture);
    // A surface to wash: paintable, with a counter measuring it against the clean texture.
    engine::Object* Surface(const ShapeDefinition& shape, engine::Object* parent);

    engine::World& world_;
    UiBuilder ui_;
    TexturePtr clean_;
    std::vector<TexturePtr> dirt_;
    // Each model file is read once per scene (null when it cannot be used), and said once.
    std::map<std::string, std::shared_ptr<engine::Model>> models_;
    std::string building_;  // "level 3": what a model's log line names
};

}  // namespace content
