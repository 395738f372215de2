// Inside content/ only: the builder of the gameplay scene, whose parts are built in
// gameplay_scene.cpp (controller, levels), gameplay_player.cpp (body, camera, gun, brush),
// gameplay_hud.cpp (the HUD) and gameplay_sounds.cpp (music, the washer's and the buttons'
// sounds). Each part takes what it needs as arguments and returns what
// later parts use, so the order Build calls them in is the only order there is.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "content/level_budget.h"
#include "content/level_file.h"
#include "content/ui_builder.h"
#include "engine/math.h"
#include "engine/ref.h"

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

namespace look {
class WetSheen;
}

namespace content {

// One nozzle as the scene lays it out: its model ("<name> Nozzle"), its button ("Nozzle Button
// <name>", captioned with the name), the brush and crosshair shapes it gives, and its water
// (half-widths across and up where it leaves the nozzle and where it lands, in metres).
struct NozzleLook {
    const char* name;
    engine::Vector3 scale;
    bool canRotate = false;
    engine::Vector3 turnedScale;
    engine::Vector3 crossHairScale = engine::Vector3::One();
    // The spray's hiss through it: a narrow jet sings higher and louder than a wide cone.
    float hissPitch = 1;
    float hissVolume = 0.75f;
    engine::Vector2 streamAtNozzle;
    engine::Vector2 streamAtSpot;
    // The tip's colour, as pressure-washer tips are coded: red for the jet, green for the
    // fan, white for the widest.
    engine::Color tipColor;
};

// In nozzle order: the models on the gun, the buttons left to right and the controller's
// nozzle records all follow it. The fan is a flat upright sheet that "Turn" lays on its
// side; the brush is the sheet's footprint (radius 0.45 m, stretched per axis).
inline constexpr NozzleLook kNozzles[] = {
    {.name = "Fan",
     .scale = {0.6f, 1.6f, 1},
     .canRotate = true,
     .turnedScale = {1.6f, 0.6f, 1},
     .streamAtNozzle = {0.006f, 0.02f},
     .streamAtSpot = {0.05f, 0.62f},
     .tipColor = {0.2f, 0.65f, 0.3f, 1}},
    {.name = "Jet",
     .scale = {0.55f, 0.55f, 0.55f},
     .turnedScale = {0.55f, 0.55f, 0.55f},
     .crossHairScale = {0.6f, 0.6f, 1},
     .hissPitch = 1.25f,
     .hissVolume = 0.9f,
     .streamAtNozzle = {0.012f, 0.012f},
     .streamAtSpot = {0.07f, 0.07f},
     .tipColor = {0.8f, 0.15f, 0.12f, 1}},
    {.name = "Wide",
     .scale = {1.5f, 1.5f, 1.5f},
     .turnedScale = {1.5f, 1.5f, 1.5f},
     .crossHairScale = {1.4f, 1.4f, 1},
     .hissPitch = 0.8f,
     .hissVolume = 0.6f,
     .streamAtNozzle = {0.025f, 0.025f},
     .streamAtSpot = {0.55f, 0.55f},
     .tipColor = {0.92f, 0.92f, 0.9f, 1}},
};

// A mouse turns the view by this many degrees per pixel dragged (at the settings' default
// look speed): a drag across a 1280-pixel window turns it about half round.
inline constexpr float kMouseLookDegreesPerPixel = 0.12f;
// The level's highlight of what is still dirty comes this often (and lasts 1.5 s).
inline constexpr float kHighlightEverySeconds = 6.0f;
// Metres a second a held walking key moves the body (the joystick's full tilt runs faster).
inline constexpr float kKeyWalkSpeed = 4.5f;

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
    // What the level would cost to build (content/level_budget.h).
    LevelCost CostOf(const LevelFile& level);
    // The model a shape names, read once a run; null (logged once) when it cannot be used.
    const engine::Model* ModelFor(const ShapeDefinition& s);
    void BuildBounds(const LevelFile& level, engine::Object& root);
    game::ObjectBehaviour& BuildDirtyObject(const LevelFile& level, const std::string& number);

    // gameplay_player.cpp
    void BuildPlayer(game::GameController& controller, game::DragHandeler* lookArea);
    engine::Object* BuildBody(game::GameController& controller);
    engine::Camera& BuildCamera(game::GameController& controller, engine::Object& body,
                                game::DragHandeler* lookArea);
    engine::Object* BuildGun(game::GameController& controller, engine::Object& camera);
    void BuildNozzle(game::GameController& controller, engine::Object& gun, const NozzleLook& look);
    void BuildGunParts(engine::Object& gun, float gripAt);
    void BuildNozzleTip(game::GameController& controller, engine::Object& nozzle,
                        const std::string& name, const NozzleLook& look);
    // The wet patches the spray leaves and the glints of a surface that is done.
    void BuildWetSheen(game::GameController& controller);
    void BuildSparkle(game::GameController& controller);
    void BuildBrush(game::GameController& controller, engine::Camera& camera);

    // gameplay_sounds.cpp
    void BuildSounds(engine::Object& gun);

    // gameplay_hud.cpp; BuildHud returns the look area the camera turns with, null when the
    // touch controls are off (a mouse turns the camera then).
    game::DragHandeler* BuildHud(game::GameController& controller);
    game::DragHandeler& BuildLookArea(engine::Object& canvas);
    void BuildCrosshair(game::GameController& controller, engine::Object& canvas);
    void BuildTouchControls(game::GameController& controller, engine::Object& canvas);
    void BuildNozzleLegend(game::GameController& controller, engine::Object& canvas);
    // Returns the pause button, which opens the pause screen.
    engine::ui::Button& BuildCornerControls(game::GameController& controller,
                                            engine::Object& canvas);
    void BuildReadouts(game::GameController& controller, engine::Object& canvas);

    // gameplay_screens.cpp: task complete, level complete and pause, over the HUD.
    void BuildLevelScreens(game::GameController& controller, engine::Object& canvas,
                           engine::ui::Button& pauseButton);
    engine::Object& BuildTaskCompletePanel(engine::Object& canvas);
    engine::Object& BuildLevelCompleteScreen(engine::Object& canvas, int level);
    void BeforeAndAfter(engine::Object& card, int level, float y);
    // The pause screen and its resume button.
    std::pair<engine::Object&, engine::ui::Button&> BuildPauseScreen(engine::Object& canvas);

    // Scenery, for every part.
    engine::Object* Create(const std::string& name, engine::Object* parent = nullptr);
    engine::Object* CreateAt(const std::string& name, engine::Object* parent,
                             engine::Vector3 localPosition, engine::Vector3 localEuler = {});
    // Scenery is mostly matte (grass, stone, fabric); what is washed is glazed tile or paint.
    static constexpr float kScenerySmoothness = 0.3f;
    static constexpr float kWashableSmoothness = 0.8f;
    // A plain piece of scenery: mesh, renderer and (unless told) a collider.
    engine::Object* Prop(const ShapeDefinition& shape, engine::Object* parent, TexturePtr texture,
                         float smoothness = kScenerySmoothness);
    void ModelProp(const ShapeDefinition& shape, engine::Object& root, TexturePtr texture,
                   float smoothness);
    // A surface to wash: paintable, with a counter measuring it against the clean texture.
    engine::Object* Surface(const ShapeDefinition& shape, engine::Object* parent);

    engine::World& world_;
    UiBuilder ui_;
    TexturePtr clean_;
    std::vector<TexturePtr> dirt_;
    TexturePtr waterTexture_;
    engine::Ref<look::WetSheen> wetSheen_;
    // Each model file is read once per scene (null when it cannot be used), and said once.
    std::map<std::string, std::shared_ptr<engine::Model>> models_;
    std::string building_;  // "level 3": what a model's log line names
};

}  // namespace content
