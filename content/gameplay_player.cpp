// The gameplay scene's player: the walking body, the camera that follows it, the washer gun
// with its nozzles, and the brush the screen-centre painter applies.
#include "content/gameplay_scene_builder.h"
#include "engine/animator.h"
#include "engine/camera.h"
#include "engine/character_controller.h"
#include "engine/mesh_renderer.h"
#include "engine/particle_system.h"
#include "engine/physics.h"
#include "engine/player_input.h"
#include "engine/world.h"
#include "game/gameplay/camera_follow.h"
#include "game/gameplay/drag_handeler.h"
#include "game/gameplay/game_controller.h"
#include "game/gameplay/input_control.h"
#include "game/gameplay/mobile_disable_auto_switch_controls.h"
#include "game/gameplay/player_movement.h"
#include "game/gameplay/smooth_mouse_look.h"
#include "game/gameplay/spray_painter.h"
#include "game/menus/settings_handler.h"
#include "paint/paint_sphere.h"

namespace content {

using engine::Color;
using engine::Object;
using engine::Vector3;

namespace {

// Eye height above the body's centre.
constexpr float kEyeHeight = 0.7f;
// The washer gun, held low on the right of the view.
constexpr Vector3 kGunHold{0.35f, -0.3f, 0.6f};
// Nozzles sit on the gun's muzzle; the spray starts just beyond the tip and the impact
// effect waits a few units ahead.
constexpr Vector3 kNozzleOnGun{0, 0, 0.45f};
constexpr Vector3 kSprayStart{0, 0, 0.1f};
constexpr Vector3 kImpactAhead{0, 0, 3};
constexpr Vector3 kTurnedSprayEuler{0, 0, 90};
constexpr Vector3 kTurnedImpactAhead{0, 0.05f, 3};

}  // namespace

void GameplaySceneBuilder::BuildPlayer(game::GameController& c, game::DragHandeler& lookArea) {
    // The body walks; the camera follows it at eye height and turns on its own, and the
    // body's heading follows the camera.
    Object* body = BuildBody(c);
    engine::Camera& camera = BuildCamera(c, *body, lookArea);
    Object* gun = BuildGun(c, camera.GetObject());
    for (const NozzleLook& look : kNozzles) BuildNozzle(c, *gun, look);
    // The gun is held in front of the eye: a shadow of it would sweep over the ground with
    // every turn of the head.
    for (auto* renderer : gun->GetComponentsInChildren<engine::MeshRenderer>(true))
        renderer->castShadows = false;
    BuildBrush(c, camera);
    BuildSounds(*gun);

    // The level start places and activates them.
    body->SetActive(false);
    camera.GetObject().SetActive(false);
}

Object* GameplaySceneBuilder::BuildBody(game::GameController& c) {
    Object* body = Create("FPS Player");
    body->SetLayer(engine::kIgnoreRaycastLayer);  // the centre ray starts inside it
    auto* character = body->AddComponent<engine::CharacterController>();
    auto* input = body->AddComponent<game::InputControl>();
    auto* movement = body->AddComponent<game::PlayerMovement>();
    movement->controller = character;
    movement->inputControl = input;
    movement->groundCheck = CreateAt("Ground Check", body, {0, -1, 0});
    movement->groundMask = ~(1 << engine::kIgnoreRaycastLayer);
    c.followObject = Create("Follow Object", body);
    auto* playerInput = body->AddComponent<engine::PlayerInput>();
    body->AddComponent<game::MobileDisableAutoSwitchControls>()->playerInput = playerInput;
    c.fpsPlayer = body;
    return body;
}

engine::Camera& GameplaySceneBuilder::BuildCamera(game::GameController& c, Object& body,
                                                  game::DragHandeler& lookArea) {
    Object* o = Create("Main Camera");
    o->SetTag("MainCamera");
    auto& camera = *o->AddComponent<engine::Camera>();
    auto* look = o->AddComponent<game::SmoothMouseLook>();
    lookArea.MouseLook = look;
    look->dragHandeler = &lookArea;
    look->InputComponent = body.GetComponent<game::InputControl>();
    look->playerObj = &body;
    look->playerBody = &body;
    // The settings' look speed scales the speed the look was tuned to.
    look->sensitivity *= game::SettingsHandler::LookSpeedScale(world_.Prefs());
    auto* follow = o->AddComponent<game::CameraFollow>();
    follow->Target = &body;
    follow->camTransform = o;
    follow->Offset = {0, kEyeHeight, 0};
    c.mainCameraTransform = o;
    c.mainCamera = &camera;
    return camera;
}

// Both gun models hang from one holder whose animator lowers them near obstacles; the
// controller shows the one the equipped hero carries.
Object* GameplaySceneBuilder::BuildGun(game::GameController& c, Object& camera) {
    Object* holder = CreateAt("Gun Holder", &camera, kGunHold);
    c.mainGunAnimator = holder->AddComponent<engine::Animator>();
    Object* gun1 = Prop({.name = "Gun 1",
                         .shape = Shape::Box,
                         .size = {0.12f, 0.16f, 0.6f},
                         .color = Color(0.9f, 0.6f, 0.1f, 1),
                         .collider = false},
                        holder, nullptr);
    Object* gun2 = Prop({.name = "Gun 2",
                         .shape = Shape::Cylinder,
                         .euler = {90, 0, 0},
                         .size = {0.14f, 0.6f, 0.14f},
                         .color = Color(0.2f, 0.5f, 0.9f, 1),
                         .collider = false},
                        holder, nullptr);
    c.gun1Object = gun1;
    c.gun2Object = gun2;
    c.gun1MeshRenderer = gun1->GetComponent<engine::MeshRenderer>();
    c.gun2MeshRenderer = gun2->GetComponent<engine::MeshRenderer>();
    return holder;
}

void GameplaySceneBuilder::BuildNozzle(game::GameController& c, Object& gun,
                                       const NozzleLook& look) {
    const std::string name = std::string(look.name) + " Nozzle";
    Object* nozzle = CreateAt(name, &gun, kNozzleOnGun);
    Prop({.name = name + " Tip",
          .shape = Shape::Cylinder,
          .euler = {90, 0, 0},
          .size = {0.08f, 0.12f, 0.08f},
          .color = Color(0.2f, 0.2f, 0.2f, 1),
          .collider = false},
         nozzle, nullptr);
    nozzle->AddComponent<engine::Animator>();

    // The effects start hidden: the controller shows them while the spray is on.
    auto effect = [&](const std::string& effectName, Vector3 at) {
        Object* o = CreateAt(effectName, nozzle, at);
        auto* particles = o->AddComponent<engine::ParticleSystem>();
        o->SetActive(false);
        return particles;
    };
    auto* spray = effect(name + " Spray", kSprayStart);
    auto* impact = effect(name + " Impact", kImpactAhead);
    // The poses are created in the order listed (a braced list runs left to right).
    c.nozelData.push_back({
        .scale = look.scale,
        .normalParticle = spray,
        .canRotate = look.canRotate,
        .onRotationScale = look.turnedScale,
        .OnHitEffect = impact,
        .normalPosRot = CreateAt(name + " Spray Pose", nozzle, kSprayStart),
        .rotatedPosRot =
            CreateAt(name + " Spray Pose Turned", nozzle, kSprayStart, kTurnedSprayEuler),
        .normalHitPosRot = CreateAt(name + " Impact Pose", nozzle, kImpactAhead),
        .rotatedHitPosRot = CreateAt(name + " Impact Pose Turned", nozzle, kTurnedImpactAhead),
        .crossHairScale = look.crossHairScale,
    });
    c.nozels.emplace_back(nozzle);
}

// The brush and the painter that applies it at the centre of the screen.
void GameplaySceneBuilder::BuildBrush(game::GameController& c, engine::Camera& camera) {
    Object* brush = Create("Paint Sphere");
    auto* sphere = brush->AddComponent<paint::PaintSphere>();
    sphere->radius = 0.45f;
    sphere->hardness = 3;
    sphere->blendMode.index = paint::BlendMode::Replace;
    c.paintObject = sphere;
    auto* painter = brush->AddComponent<SprayPainter>();
    painter->camera = &camera;
    c.sprayPainter = painter;
}

}  // namespace content
