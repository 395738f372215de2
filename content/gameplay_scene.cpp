#include "content/gameplay_scene.h"

#include <exception>
#include <memory>
#include <unordered_map>
#include <vector>

#include "content/generated_textures.h"
#include "content/level_file.h"
#include "content/touch_controls.h"
#include "engine/animator.h"
#include "engine/camera.h"
#include "engine/character_controller.h"
#include "engine/collider.h"
#include "engine/content_path.h"
#include "engine/environment.h"
#include "engine/log.h"
#include "engine/material.h"
#include "engine/mesh_builders.h"
#include "engine/mesh_filter.h"
#include "engine/mesh_renderer.h"
#include "engine/particle_system.h"
#include "engine/physics.h"
#include "engine/player_input.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/world.h"
#include "game/gameplay/camera_follow.h"
#include "game/gameplay/clean_progress_fill.h"
#include "game/gameplay/clean_progress_text.h"
#include "game/gameplay/drag_handeler.h"
#include "game/gameplay/game_controller.h"
#include "game/gameplay/input_control.h"
#include "game/gameplay/level_meta.h"
#include "game/gameplay/mobile_disable_auto_switch_controls.h"
#include "game/gameplay/object_behaviour.h"
#include "game/gameplay/player_movement.h"
#include "game/gameplay/smooth_mouse_look.h"
#include "game/gameplay/spray_painter.h"
#include "game/heroes/heros_handler.h"
#include "game/progress/constants.h"
#include "paint/change_counter.h"
#include "paint/paint_sphere.h"
#include "paint/paintable.h"
#include "paint/paintable_texture.h"

namespace content {

namespace {

using engine::Color;
using engine::Object;
using engine::Vector2;
using engine::Vector3;
using TexturePtr = std::shared_ptr<engine::Texture2D>;

// Eye height above the body's centre.
constexpr float kEyeHeight = 0.7f;

const Color kButtonColor(0.1f, 0.13f, 0.18f, 0.85f);

// The washing controls in the bottom-right corner, in canvas units from that corner: the
// big "Fire" button in the corner, the nozzle row to its left along the bottom edge, and the
// turn button above the row. Gaps leave room for the selected nozzle's larger button.
constexpr float kFireSize = 160;
constexpr Vector2 kFireCentre{-120, 120};
constexpr Vector2 kNozzleButtonSize{110, 64};
constexpr float kNozzleGap = 16;
constexpr float kNozzleRowY = 40 + kNozzleButtonSize.y / 2;  // bottom edge level with Fire's
constexpr float kNozzleRowRight = kFireCentre.x - kFireSize / 2 - 24;
constexpr float kSelectedNozzleScale = 1.12f;

std::shared_ptr<engine::Mesh> MeshFor(const ShapeDefinition& s) {
    using engine::MeshBuilders;
    switch (s.shape) {
        case Shape::Plane:
            return MeshBuilders::Share(MeshBuilders::Plane(s.size.x, s.size.y, 4, 4));
        case Shape::Quad:
            return MeshBuilders::Share(MeshBuilders::Quad(s.size.x, s.size.y));
        case Shape::Box:
            return MeshBuilders::Share(MeshBuilders::Box(s.size));
        case Shape::Cylinder:
            return MeshBuilders::Share(MeshBuilders::Cylinder(s.size.x * 0.5f, s.size.y));
        case Shape::Sphere:
            return MeshBuilders::Share(MeshBuilders::Sphere(s.size.x * 0.5f));
    }
    return nullptr;
}

// Scenery is mostly matte (grass, stone, fabric); what is washed is glazed tile or paint.
constexpr float kScenerySmoothness = 0.3f;
constexpr float kWashableSmoothness = 0.8f;

std::shared_ptr<engine::Material> MaterialWith(Color color, TexturePtr texture,
                                               float smoothness = kScenerySmoothness) {
    auto material = std::make_shared<engine::Material>();
    material->color = color;
    material->smoothness = smoothness;
    if (texture) material->SetMainTexture(std::move(texture));
    return material;
}

class SceneBuilder {
  public:
    explicit SceneBuilder(engine::World& world) : world_(world) {}

    void Build();

  private:
    Object* Create(const std::string& name, Object* parent = nullptr) {
        return world_.CreateObject(name, parent);
    }
    Object* CreateAt(const std::string& name, Object* parent, Vector3 localPosition,
                     Vector3 localEuler = {}) {
        Object* o = Create(name, parent);
        o->GetTransform().SetLocalPosition(localPosition);
        o->GetTransform().SetLocalEulerAngles(localEuler);
        return o;
    }
    // A plain piece of scenery: mesh, renderer and (unless told) a collider.
    Object* Prop(const ShapeDefinition& s, Object* parent, TexturePtr texture,
                 float smoothness = kScenerySmoothness) {
        Object* o = CreateAt(s.name, parent, s.position, s.euler);
        auto mesh = MeshFor(s);
        o->AddComponent<engine::MeshFilter>(mesh);
        o->AddComponent<engine::MeshRenderer>()->sharedMaterial =
            MaterialWith(s.color, std::move(texture), smoothness);
        if (s.collider) o->AddComponent<engine::MeshCollider>();
        if (!s.active) o->SetActive(false);
        return o;
    }
    // A surface to wash: paintable, with a counter measuring it against the clean texture.
    Object* Surface(const ShapeDefinition& s, Object* parent) {
        Object* o = Prop(s, parent, dirt_.front(), kWashableSmoothness);
        o->AddComponent<paint::Paintable>()->mesh = o->GetComponent<engine::MeshFilter>()->mesh;
        o->AddComponent<paint::PaintableTexture>();
        o->AddComponent<paint::ChangeCounter>();
        return o;
    }

    void BuildController();
    void BuildPlayer();
    void BuildHud();
    void BuildLevels();
    game::NozelData Nozzle(Object* holder, const std::string& name, Vector3 scale, bool canRotate,
                           Vector3 turnedScale, Vector3 crossHairScale);
    engine::ui::RectTransform* Widget(const std::string& name, Object* parent, Vector2 anchor,
                                      Vector2 position, Vector2 size);
    engine::ui::Text* Label(const std::string& name, Object* parent, Vector2 anchor,
                            Vector2 position, Vector2 size, const std::string& text, int fontSize);
    engine::ui::Image* Picture(const std::string& name, Object* parent, Vector2 anchor,
                               Vector2 position, Vector2 size, Color color);
    engine::ui::Button* PressButton(const std::string& name, Object* parent, Vector2 anchor,
                                    Vector2 position, Vector2 size, const std::string& caption,
                                    std::function<void()> onClick);

    engine::World& world_;
    TexturePtr clean_ = MakeCleanTexture();
    std::vector<TexturePtr> dirt_ = MakeDirtTextures();
    game::GameController* controller_ = nullptr;
    game::DragHandeler* drag_ = nullptr;
    Object* player_ = nullptr;
    Object* camera_ = nullptr;
    engine::Ref<game::GameController> controllerRef_;
};

void SceneBuilder::Build() {
    // The look until a level brings its own.
    Create("Environment")->AddComponent<engine::Environment>();
    BuildController();
    // The HUD before the player: the touch controls then write this frame's input before
    // the look and the walk read it.
    BuildHud();
    BuildPlayer();
    BuildLevels();
}

void SceneBuilder::BuildController() {
    // Created first, so every level definition finds it when it is created.
    Object* o = Create("Game Controller");
    controller_ = o->AddComponent<game::GameController>();
    controllerRef_ = controller_;
    controller_->mainTexture = clean_;
    controller_->allDirtyTextures = dirt_;
    // The level chosen in the menus (or on the command line); the first when none was.
    controller_->levelNumber =
        game::Constants::currentLevel >= 1 ? game::Constants::currentLevel : 1;
    try {
        controller_->herosHandler = &game::HerosHandler::Shipped();
    } catch (const std::exception& e) {
        engine::Log::Error(
            std::string("GamePlay: no hero catalogue, the gun keeps its scene look: ") + e.what());
    }
    controller_->highlightColor = Color(1.0f, 0.85f, 0.35f, 1.0f);
}

game::NozelData SceneBuilder::Nozzle(Object* holder, const std::string& name, Vector3 scale,
                                     bool canRotate, Vector3 turnedScale, Vector3 crossHairScale) {
    Object* nozzle = CreateAt(name, holder, {0, 0, 0.45f});
    ShapeDefinition tip{name + " Tip", Shape::Cylinder,       {},
                        {90, 0, 0},    {0.08f, 0.12f, 0.08f}, Color(0.2f, 0.2f, 0.2f, 1)};
    tip.collider = false;
    Prop(tip, nozzle, nullptr);
    nozzle->AddComponent<engine::Animator>();

    game::NozelData d;
    d.scale = scale;
    d.canRotate = canRotate;
    d.onRotationScale = turnedScale;
    d.crossHairScale = crossHairScale;
    Object* spray = CreateAt(name + " Spray", nozzle, {0, 0, 0.1f});
    d.normalParticle = spray->AddComponent<engine::ParticleSystem>();
    spray->SetActive(false);
    Object* impact = CreateAt(name + " Impact", nozzle, {0, 0, 3});
    d.OnHitEffect = impact->AddComponent<engine::ParticleSystem>();
    impact->SetActive(false);
    d.normalPosRot = CreateAt(name + " Spray Pose", nozzle, {0, 0, 0.1f});
    d.rotatedPosRot = CreateAt(name + " Spray Pose Turned", nozzle, {0, 0, 0.1f}, {0, 0, 90});
    d.normalHitPosRot = CreateAt(name + " Impact Pose", nozzle, {0, 0, 3});
    d.rotatedHitPosRot = CreateAt(name + " Impact Pose Turned", nozzle, {0, 0.05f, 3});
    return d;
}

void SceneBuilder::BuildPlayer() {
    // The body walks; the camera follows it at eye height and turns on its own, and the
    // body's heading follows the camera.
    player_ = Create("FPS Player");
    player_->SetLayer(engine::kIgnoreRaycastLayer);  // the centre ray starts inside it
    auto* character = player_->AddComponent<engine::CharacterController>();
    auto* input = player_->AddComponent<game::InputControl>();
    auto* movement = player_->AddComponent<game::PlayerMovement>();
    movement->controller = character;
    movement->inputControl = input;
    Object* feet = CreateAt("Ground Check", player_, {0, -1, 0});
    movement->groundCheck = feet;
    movement->groundMask = ~(1 << engine::kIgnoreRaycastLayer);
    Object* follow = CreateAt("Follow Object", player_, {});
    player_->AddComponent<engine::PlayerInput>();
    player_->AddComponent<game::MobileDisableAutoSwitchControls>()->playerInput =
        player_->GetComponent<engine::PlayerInput>();

    camera_ = Create("Main Camera");
    camera_->SetTag("MainCamera");
    auto* camera = camera_->AddComponent<engine::Camera>();
    auto* look = camera_->AddComponent<game::SmoothMouseLook>();
    drag_->MouseLook = look;
    look->dragHandeler = drag_;
    look->InputComponent = input;
    look->playerObj = player_;
    look->playerBody = player_;
    auto* followCam = camera_->AddComponent<game::CameraFollow>();
    followCam->Target = player_;
    followCam->camTransform = camera_;
    followCam->Offset = {0, kEyeHeight, 0};

    // The washer gun, held low on the right.
    Object* holder = CreateAt("Gun Holder", camera_, {0.35f, -0.3f, 0.6f});
    auto* gunAnimator = holder->AddComponent<engine::Animator>();
    ShapeDefinition gun1{"Gun 1", Shape::Box,           {},
                         {},      {0.12f, 0.16f, 0.6f}, Color(0.9f, 0.6f, 0.1f, 1)};
    gun1.collider = false;
    ShapeDefinition gun2{"Gun 2",    Shape::Cylinder,      {},
                         {90, 0, 0}, {0.14f, 0.6f, 0.14f}, Color(0.2f, 0.5f, 0.9f, 1)};
    gun2.collider = false;
    Object* gun1Object = Prop(gun1, holder, nullptr);
    Object* gun2Object = Prop(gun2, holder, nullptr);

    game::GameController& c = *controller_;
    c.gun1Object = gun1Object;
    c.gun2Object = gun2Object;
    c.gun1MeshRenderer = gun1Object->GetComponent<engine::MeshRenderer>();
    c.gun2MeshRenderer = gun2Object->GetComponent<engine::MeshRenderer>();
    c.mainGunAnimator = gunAnimator;
    c.fpsPlayer = player_;
    c.mainCameraTransform = camera_;
    c.followObject = follow;
    c.mainCamera = camera;

    const std::vector<game::NozelData> nozzles = {
        Nozzle(holder, "Fan Nozzle", {1, 1, 1}, true, {1.6f, 0.45f, 1}, {1, 1, 1}),
        Nozzle(holder, "Jet Nozzle", {0.55f, 0.55f, 0.55f}, false, {0.55f, 0.55f, 0.55f},
               {0.6f, 0.6f, 1}),
        Nozzle(holder, "Wide Nozzle", {1.5f, 1.5f, 1.5f}, false, {1.5f, 1.5f, 1.5f},
               {1.4f, 1.4f, 1}),
    };
    c.nozelData = nozzles;
    for (const char* name : {"Fan Nozzle", "Jet Nozzle", "Wide Nozzle"})
        if (engine::Transform* n = holder->GetTransform().Find(name))
            c.nozels.emplace_back(&n->GetObject());

    // The brush and the painter that applies it at the centre of the screen.
    Object* brush = Create("Paint Sphere");
    auto* sphere = brush->AddComponent<paint::PaintSphere>();
    sphere->radius = 0.45f;
    sphere->hardness = 3;
    sphere->blendMode.index = paint::BlendMode::Replace;
    c.paintObject = sphere;
    auto* painter = brush->AddComponent<SprayPainter>();
    painter->camera = camera;
    c.sprayPainter = painter;

    // The gun is held in front of the eye: a shadow of it would sweep over the ground with
    // every turn of the head.
    for (auto* renderer : holder->GetComponentsInChildren<engine::MeshRenderer>(true))
        renderer->castShadows = false;

    // The level start places and activates them.
    player_->SetActive(false);
    camera_->SetActive(false);
}

engine::ui::RectTransform* SceneBuilder::Widget(const std::string& name, Object* parent,
                                                Vector2 anchor, Vector2 position, Vector2 size) {
    Object* o = Create(name, parent);
    auto* rect = o->AddComponent<engine::ui::RectTransform>();
    rect->anchorMin = rect->anchorMax = anchor;
    rect->anchoredPosition = position;
    rect->sizeDelta = size;
    return rect;
}

engine::ui::Text* SceneBuilder::Label(const std::string& name, Object* parent, Vector2 anchor,
                                      Vector2 position, Vector2 size, const std::string& text,
                                      int fontSize) {
    auto* rect = Widget(name, parent, anchor, position, size);
    auto* label = rect->GetObject().AddComponent<engine::ui::Text>();
    label->text = text;
    label->fontSize = fontSize;
    label->alignment = engine::ui::TextAnchor::MiddleCenter;
    label->raycastTarget = false;  // only buttons and the look area take the finger
    return label;
}

engine::ui::Image* SceneBuilder::Picture(const std::string& name, Object* parent, Vector2 anchor,
                                         Vector2 position, Vector2 size, Color color) {
    auto* rect = Widget(name, parent, anchor, position, size);
    auto* image = rect->GetObject().AddComponent<engine::ui::Image>();
    image->color = color;
    image->raycastTarget = false;  // only buttons and the look area take the finger
    return image;
}

engine::ui::Button* SceneBuilder::PressButton(const std::string& name, Object* parent,
                                              Vector2 anchor, Vector2 position, Vector2 size,
                                              const std::string& caption,
                                              std::function<void()> onClick) {
    // Dark, nearly opaque buttons: their white captions stay readable over sky, grass, dirt
    // and the gun alike.
    auto* image = Picture(name, parent, anchor, position, size, kButtonColor);
    image->raycastTarget = true;
    auto* button = image->GetObject().AddComponent<engine::ui::Button>();
    button->onClick.AddListener(std::move(onClick));
    Label(name + " Label", &image->GetObject(), {0.5f, 0.5f}, {}, size, caption, 22);
    return button;
}

void SceneBuilder::BuildHud() {
    game::GameController& c = *controller_;
    engine::Ref<game::GameController> controller = controllerRef_;
    auto call = [controller](void (game::GameController::*method)()) {
        return [controller, method] {
            if (controller) (controller.Get()->*method)();
        };
    };

    Create("Event System")->AddComponent<engine::ui::EventSystem>();
    Object* canvas = Create("Canvas");
    canvas->AddComponent<engine::ui::Canvas>();
    canvas->AddComponent<engine::ui::RectTransform>();

    // The look drag area covers the screen behind every other control.
    auto* dragArea =
        Picture("Look Area", canvas, {0.5f, 0.5f}, {}, {1920, 1080}, Color(0, 0, 0, 0));
    dragArea->GetObject().GetComponent<engine::ui::RectTransform>()->Stretch();
    dragArea->raycastTarget = true;
    drag_ = dragArea->GetObject().AddComponent<game::DragHandeler>();
    dragArea->GetObject().AddComponent<LookAxes>();

    auto* crosshair =
        Picture("Crosshair", canvas, {0.5f, 0.5f}, {}, {48, 48}, Color(1, 1, 1, 0.9f));
    c.crossHairAnimator = crosshair->GetObject().AddComponent<engine::Animator>();

    // Nozzle buttons left to right in nozzle order; the selected one grows a little.
    const char* nozzleNames[] = {"Fan", "Jet", "Wide"};
    constexpr int kNozzles = 3;
    auto nozzleX = [](int i) {
        const float step = kNozzleButtonSize.x + kNozzleGap;
        return kNozzleRowRight - kNozzleButtonSize.x / 2 -
               step * static_cast<float>(kNozzles - 1 - i);
    };
    for (int i = 0; i < kNozzles; ++i) {
        auto* button = PressButton(std::string("Nozzle Button ") + nozzleNames[i], canvas, {1, 0},
                                   {nozzleX(i), kNozzleRowY}, kNozzleButtonSize, nozzleNames[i],
                                   [controller, i] {
                                       if (controller) controller->SelectNozel(i);
                                   });
        c.nozelButtons.emplace_back(button->GetObject().GetComponent<engine::ui::RectTransform>());
    }
    c.nozelScaleOnPress = kSelectedNozzleScale;
    // Above the first nozzle, the only one that turns.
    auto* turn =
        PressButton("Turn Nozzle Button", canvas, {1, 0},
                    {nozzleX(0), kNozzleRowY + kNozzleButtonSize.y / 2 + 20 + 28},
                    {kNozzleButtonSize.x, 56}, "Turn", call(&game::GameController::RotateNozel));
    c.nozelRotateButton = &turn->GetObject();
    // Held to spray: the touch controls report it as the "Fire" button, and the finger (or
    // the mouse) on it is the pointer the screen-centre painter paints with.
    PressButton("Fire Button", canvas, {1, 0}, kFireCentre, {kFireSize, kFireSize}, "Fire", [] {})
        ->GetObject()
        .AddComponent<VirtualButton>()
        ->buttonName = "Fire";
    auto* stick =
        Picture("Joystick", canvas, {0, 0}, {220, 200}, {220, 220}, Color(1, 1, 1, 0.25f));
    stick->raycastTarget = true;
    stick->GetObject().AddComponent<VirtualJoystick>();
    PressButton("Highlight Button", canvas, {0, 1}, {90, -160}, {140, 60}, "Highlight",
                call(&game::GameController::HighlightObject));
    PressButton("Pause Button", canvas, {1, 1}, {-60, -60}, {80, 80}, "II",
                call(&game::GameController::ReportPausePress));

    c.hitObjectNameText =
        Label("Aimed Object Name", canvas, {0.5f, 1}, {0, -60}, {400, 40}, "", 28);
    c.hitObjectPercentageText =
        Label("Aimed Object Percentage", canvas, {0.5f, 1}, {0, -95}, {200, 30}, "", 22);
    c.hitObjectFiller = Picture("Aimed Object Fill", canvas, {0.5f, 1}, {0, -125}, {300, 16},
                                Color(0.3f, 0.8f, 1, 1));
    c.hitObjectFiller->type = engine::ui::ImageType::Filled;
    c.hitObjectFiller->SetFillAmount(0);

    auto* overallText =
        Label("Overall Progress", canvas, {0, 1}, {160, -50}, {240, 40}, "00% CLEANED", 30);
    c.counterText = overallText->GetObject().AddComponent<CleanProgressText>();
    // Reads like its own start ("00% CLEANED") and end ("100% CLEANED") texts.
    c.counterText->format = "{PERCENT}% CLEANED";
    auto* overallFill =
        Picture("Overall Fill", canvas, {0, 1}, {160, -90}, {240, 18}, Color(0.2f, 0.9f, 0.3f, 1));
    overallFill->type = engine::ui::ImageType::Filled;
    overallFill->SetFillAmount(0);
    c.counterFill = overallFill->GetObject().AddComponent<CleanProgressFill>();

    auto* hint = Picture("Hint", canvas, {0.5f, 0}, {0, 200}, {700, 60}, Color(0, 0, 0, 0.5f));
    c.hintObject = &hint->GetObject();
    c.hintText = Label("Hint Text", &hint->GetObject(), {0.5f, 0.5f}, {}, {680, 50}, "", 26);

    auto* accuracy = Picture("Accuracy Indicator", canvas, {0, 1}, {300, -70}, {48, 48},
                             Color(1, 0.85f, 0.2f, 1));
    c.desiredAccuracyObject = &accuracy->GetObject();
    accuracy->GetObject().SetActive(false);

    c.gunSprite = Picture("Gun Picture", canvas, {0, 0}, {90, 90}, {120, 120}, Color::White());

    // The level-end screens take this panel over; for now it only says the task is done.
    auto* done =
        Picture("Task Complete Panel", canvas, {0.5f, 0.5f}, {}, {600, 300}, Color(0, 0, 0, 0.7f));
    Label("Task Complete Text", &done->GetObject(), {0.5f, 0.5f}, {}, {560, 80}, "Task Complete",
          44);
    c.taskCompletePanel = &done->GetObject();
    done->GetObject().SetActive(false);
}

void SceneBuilder::BuildLevels() {
    const std::vector<LevelFile> levels = LoadLevelFiles();
    if (levels.empty())
        engine::Log::Error("GamePlay: no level files found under " +
                           engine::ContentDirectory().string());
    game::GameController& c = *controller_;
    for (size_t i = 0; i < levels.size(); ++i) {
        const LevelFile& level = levels[i];
        const std::string number = std::to_string(i + 1);

        // The level itself: kept inactive until the controller starts it.
        Object* root = CreateAt("Level " + number, nullptr, level.origin);
        // The level's own sun, sky and fog, in force while it is the level being played.
        level.atmosphere.ApplyTo(root->AddComponent<engine::Environment>()->settings);
        auto* meta = root->AddComponent<game::LevelMeta>();
        meta->startPosAndRot = CreateAt("Start Point", root, level.startPosition, level.startEuler);
        meta->followObjectPosition = level.followObjectPosition;
        meta->levelCompleteOn = level.levelCompleteOn;
        meta->desiredAccuracyAmount = level.desiredAccuracyAmount;
        meta->showText = level.showText;
        meta->textToShow = level.textToShow;
        Object* surfaces = Create("Surfaces", root);
        Object* scenery = Create("Scenery", root);
        meta->dirtObject = surfaces;
        meta->cleanObject = scenery;
        std::unordered_map<std::string, Object*> byName;
        for (const ShapeDefinition& s : level.surfaces) byName[s.name] = Surface(s, surfaces);
        for (const ShapeDefinition& s : level.scenery) byName[s.name] = Prop(s, scenery, nullptr);
        auto lookUp = [&](const std::vector<std::string>& names,
                          std::vector<engine::Ref<Object>>& out) {
            for (const std::string& n : names) {
                auto it = byName.find(n);
                if (it == byName.end())
                    engine::Log::Warning("GamePlay: level " + number + " names no object \"" + n +
                                         "\"");
                else
                    out.emplace_back(it->second);
            }
        };
        lookUp(level.objectToEnable, meta->objectToEnable);
        lookUp(level.objectToDisable, meta->objectToDisable);
        root->SetActive(false);
        c.allLevelsMeta.emplace_back(meta);

        // The same surfaces as plain scenery, shown clean or dirty while other levels play.
        Object* dirtyRoot = CreateAt("Level " + number + " Dirty Object", nullptr, level.origin);
        auto* behaviour = dirtyRoot->AddComponent<game::ObjectBehaviour>();
        Object* cleanVariant = Create("Clean", dirtyRoot);
        Object* dirtyVariant = Create("Dirty", dirtyRoot);
        for (const ShapeDefinition& s : level.surfaces) {
            ShapeDefinition plain = s;
            plain.collider = false;
            Prop(plain, cleanVariant, clean_, kWashableSmoothness);
            Prop(plain, dirtyVariant, dirt_.front(), kWashableSmoothness);
        }
        behaviour->cleanObject = cleanVariant;
        behaviour->dirtyObject = dirtyVariant;
        c.allDirtyObjects.emplace_back(behaviour);
    }
}

}  // namespace

void BuildGameplayScene(engine::World& world) {
    SceneBuilder(world).Build();
}

}  // namespace content
