// The gameplay scene's player: the walking body, the camera that follows it, the washer gun
// with its nozzles, and the brush the screen-centre painter applies.
#include <algorithm>

#include "content/gameplay_scene_builder.h"
#include "content/generated_textures.h"
#include "engine/animator.h"
#include "engine/camera.h"
#include "engine/character_controller.h"
#include "engine/material.h"
#include "engine/mesh_builders.h"
#include "engine/mesh_filter.h"
#include "engine/mesh_renderer.h"
#include "engine/particle_system.h"
#include "engine/physics.h"
#include "engine/player_input.h"
#include "engine/world.h"
#include "game/gameplay/camera_follow.h"
#include "game/gameplay/controls.h"
#include "game/gameplay/drag_handeler.h"
#include "game/gameplay/game_controller.h"
#include "game/gameplay/input_control.h"
#include "game/gameplay/mobile_disable_auto_switch_controls.h"
#include "game/gameplay/mouse_look.h"
#include "game/gameplay/player_movement.h"
#include "game/gameplay/smooth_mouse_look.h"
#include "game/gameplay/spray_painter.h"
#include "game/menus/settings_handler.h"
#include "look/desktop_controls.h"
#include "look/gun_motion.h"
#include "look/surface_sparkle.h"
#include "look/water_stream.h"
#include "look/wet_sheen.h"
#include "paint/paint_sphere.h"

namespace content {

using engine::Color;
using engine::Object;
using engine::Vector3;

namespace {

// Eye height above the body's centre.
constexpr float kEyeHeight = 0.7f;
// With a mouse the pitch stops short of straight up and down, as the finger's look does.
constexpr float kMousePitchLimit = 85;
// The washer gun, held low on the right of the view and a little way out, as first-person
// games hold their tool: it frames the spray without hiding the work.
constexpr Vector3 kGunHold{0.2f, -0.25f, 0.47f};
// Turned a little in, so the lance points at the crosshair a few metres ahead.
constexpr Vector3 kGunHoldEuler{-2, -4, 0};
// Nozzles sit on the gun's muzzle; the spray starts just beyond the tip and the impact
// effect waits a few units ahead.
constexpr Vector3 kNozzleOnGun{0, 0, 0.45f};
constexpr Vector3 kSprayStart{0, 0, 0.1f};
constexpr Vector3 kImpactAhead{0, 0, 3};
constexpr Vector3 kTurnedSprayEuler{0, 0, 90};
constexpr Vector3 kTurnedImpactAhead{0, 0.05f, 3};
// From the eyes to just beyond the nozzle's tip.
constexpr float kGunReach = 1.4f;
// Where the lance leaves the gun's body, along the holder's z.
constexpr float kLanceStart = 0.09f;
constexpr Color kRubber{0.11f, 0.11f, 0.12f, 1};
constexpr Color kSteel{0.72f, 0.74f, 0.77f, 1};
constexpr Color kBrass{0.78f, 0.6f, 0.28f, 1};
// Water, a little blue, seen through.
constexpr Color kWaterColor{0.82f, 0.92f, 1.0f, 0.5f};
// Wet patches darken what they lie on; glints are brighter than any lit surface, so they
// read as light in sun and shade alike.
constexpr Color kWetTint{0.3f, 0.32f, 0.36f, 0};
constexpr Color kGlintColor{4.0f, 3.8f, 3.3f, 0.95f};
constexpr int kWetPatches = 40;
constexpr float kWetSmoothness = 0.95f;  // wet stone and tiles gleam
constexpr int kGlints = 54;

// How a nozzle's effect flies and looks (see engine::ParticleSystem).
struct ParticleLook {
    float rate, lifetime, range, spread, fall = 0;
    engine::Vector2 sizes;  // half-widths when born and when gone
    float alpha;
};

void SetLook(engine::ParticleSystem& p, const ParticleLook& look) {
    p.emissionRate = look.rate;
    p.startLifetime = look.lifetime;
    p.range = look.range;
    p.spread = look.spread;
    p.fall = look.fall;
    p.startSize = look.sizes.x;
    p.endSize = look.sizes.y;
    p.color = {0.88f, 0.94f, 1.0f, look.alpha};
}

// Quads facing -z for effects to place, built inactive, each with its own material; cut down
// to what their texture shows, so the clear around a patch or a glint costs no shading.
std::vector<engine::Ref<Object>> EffectQuads(engine::World& world, const std::string& name,
                                             int count,
                                             const std::shared_ptr<engine::Texture2D>& texture,
                                             Color color, float smoothness) {
    Object* root = world.CreateObject(name);
    auto quad = engine::MeshBuilders::Share(engine::MeshBuilders::QuadAround(*texture));
    std::vector<engine::Ref<Object>> out;
    for (int i = 0; i < count; ++i) {
        Object* o = world.CreateObject(name + " " + std::to_string(i + 1), root);
        o->AddComponent<engine::MeshFilter>(quad);
        auto material = std::make_shared<engine::Material>();
        material->name = name;
        material->color = color;
        material->smoothness = smoothness;
        material->SetMainTexture(texture);
        auto* renderer = o->AddComponent<engine::MeshRenderer>();
        renderer->sharedMaterial = std::move(material);
        renderer->castShadows = false;  // a film of water or a point of light
        o->SetActive(false);
        out.emplace_back(o);
    }
    return out;
}

}  // namespace

void GameplaySceneBuilder::BuildPlayer(game::GameController& c, game::DragHandeler* lookArea) {
    // The body walks; the camera follows it at eye height and turns on its own, and the
    // body's heading follows the camera.
    Object* body = BuildBody(c);
    // The joystick's full tilt is a thumb's run; a held key walks.
    if (!lookArea) body->GetComponent<game::PlayerMovement>()->speed = kKeyWalkSpeed;
    engine::Camera& camera = BuildCamera(c, *body, lookArea);
    Object* gun = BuildGun(c, camera.GetObject());
    BuildWetSheen(c);
    for (const NozzleLook& look : kNozzles) BuildNozzle(c, *gun, look);
    // The gun is held in front of the eye: a shadow of it would sweep over the ground with
    // every turn of the head.
    for (auto* renderer : gun->GetComponentsInChildren<engine::MeshRenderer>(true))
        renderer->castShadows = false;
    BuildSparkle(c);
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

// With the touch controls the finger on the look area turns a smoothed camera of its own
// and the body follows its heading. With a mouse the camera rides on the body: MouseLook
// pitches it and turns the body, unsmoothed, so a drag and the same drag back return the
// view to where it was.
engine::Camera& GameplaySceneBuilder::BuildCamera(game::GameController& c, Object& body,
                                                  game::DragHandeler* lookArea) {
    Object* o =
        lookArea ? Create("Main Camera") : CreateAt("Main Camera", &body, {0, kEyeHeight, 0});
    o->SetTag("MainCamera");
    auto& camera = *o->AddComponent<engine::Camera>();
    auto* input = body.GetComponent<game::InputControl>();
    // The settings' look speed scales the speed either look was tuned to.
    const float lookSpeed = game::SettingsHandler::LookSpeedScale(world_.Prefs());
    if (lookArea) {
        auto* look = o->AddComponent<game::SmoothMouseLook>();
        lookArea->MouseLook = look;
        look->dragHandeler = lookArea;
        look->InputComponent = input;
        look->playerObj = &body;
        look->playerBody = &body;
        look->sensitivity *= lookSpeed;
    } else {
        body.AddComponent<look::MouseLookBinding>()->inputControl = input;
        auto* look = o->AddComponent<game::MouseLook>();
        look->inputControl = input;
        look->playerBody = &body;
        look->mouseSensitivity = kMouseLookDegreesPerPixel * lookSpeed;
        look->minRotation = -kMousePitchLimit;
        look->maxRotation = kMousePitchLimit;
    }
    // The level start puts the camera at the body's centre; this lifts it to the eyes.
    auto* follow = o->AddComponent<game::CameraFollow>();
    follow->Target = &body;
    follow->camTransform = o;
    follow->Offset = {0, kEyeHeight, 0};
    c.mainCameraTransform = o;
    c.mainCamera = &camera;
    return camera;
}

// Both gun models hang from one holder whose animator lowers them near obstacles; the
// controller shows the one the equipped hero carries and gives its body the hero's colour.
// Each is a body with its parts below it, the lance ending where the nozzles sit.
Object* GameplaySceneBuilder::BuildGun(game::GameController& c, Object& camera) {
    Object* holder = CreateAt("Gun Holder", &camera, kGunHold, kGunHoldEuler);
    c.mainGunAnimator = holder->AddComponent<engine::Animator>();
    auto* motion = holder->AddComponent<look::GunMotion>();
    motion->controller = &c;
    motion->animator = c.mainGunAnimator;
    // The gun drops out of the way only where it would poke into what stands before it.
    c.detectWallDistance = kGunReach;

    const auto part = [&](Object* parent, ShapeDefinition shape) {
        shape.collider = false;
        return Prop(shape, parent, nullptr);
    };

    // Gun 1: a compact body with a pressure gauge on top.
    Object* gun1 = Create("Gun 1", holder);
    Object* body1 = part(gun1, {.name = "Gun 1 Body",
                                .shape = Shape::RoundedBox,
                                .position = {0, 0, -0.03f},
                                .size = {0.07f, 0.1f, 0.24f},
                                .radius = 0.03f,
                                .color = Color(0.9f, 0.6f, 0.1f, 1)});
    BuildGunParts(*gun1, -0.08f);
    part(gun1, {.name = "Gauge",
                .shape = Shape::Cylinder,
                .position = {0, 0.055f, -0.01f},
                .size = {0.04f, 0.016f, 0.04f},
                .color = kSteel});
    part(gun1, {.name = "Gauge Face",
                .shape = Shape::Cylinder,
                .position = {0, 0.064f, -0.01f},
                .size = {0.032f, 0.004f, 0.032f},
                .color = Color(0.95f, 0.95f, 0.92f, 1)});

    // Gun 2: a long round body with a front handle under the lance.
    Object* gun2 = Create("Gun 2", holder);
    Object* body2 = part(gun2, {.name = "Gun 2 Body",
                                .shape = Shape::Cylinder,
                                .position = {0, 0, -0.03f},
                                .euler = {90, 0, 0},
                                .size = {0.085f, 0.24f, 0.085f},
                                .color = Color(0.2f, 0.5f, 0.9f, 1)});
    BuildGunParts(*gun2, -0.07f);
    part(gun2, {.name = "Front Handle",
                .shape = Shape::Cylinder,
                .position = {0, -0.06f, kLanceStart + 0.1f},
                .euler = {10, 0, 0},
                .size = {0.03f, 0.09f, 0.03f},
                .color = kRubber});
    part(gun2, {.name = "End Cap",
                .shape = Shape::Sphere,
                .position = {0, 0, -0.15f},
                .size = {0.085f, 0.085f, 0.085f},
                .color = kRubber});

    c.gun1Object = gun1;
    c.gun2Object = gun2;
    c.gun1MeshRenderer = body1->GetComponent<engine::MeshRenderer>();
    c.gun2MeshRenderer = body2->GetComponent<engine::MeshRenderer>();
    return holder;
}

// What both guns have: the grip (`gripAt` along the body), trigger, hose coupling and lance.
void GameplaySceneBuilder::BuildGunParts(Object& gun, float gripAt) {
    Object* body = &gun;
    const auto part = [&](Object* parent, ShapeDefinition shape) {
        shape.collider = false;
        return Prop(shape, parent, nullptr);
    };
    // The pistol grip in side view (z forward, y up), slanting back like a drill's.
    const std::vector<engine::Vector2> grip = {{-0.035f, 0},     {0.02f, 0},
                                               {0.0f, -0.13f},   {-0.012f, -0.145f},
                                               {-0.05f, -0.14f}, {-0.058f, -0.125f}};
    const auto sideView = [](const std::vector<engine::Vector2>& outline) {
        // Extrusions lie in x-y; turned a quarter about y their x runs back along -z.
        std::vector<engine::Vector2> flipped;
        for (engine::Vector2 p : outline) flipped.push_back({-p.x, p.y});
        return flipped;
    };
    part(body, {.name = "Grip",
                .shape = Shape::Extrusion,
                .position = {0, -0.035f, gripAt},
                .euler = {0, 90, 0},
                .size = {1, 1, 0.05f},
                .outline = sideView(grip),
                .color = kRubber});
    part(body, {.name = "Trigger",
                .shape = Shape::RoundedBox,
                .position = {0, -0.06f, gripAt + 0.04f},
                .euler = {-12, 0, 0},
                .size = {0.016f, 0.045f, 0.014f},
                .radius = 0.006f,
                .color = kRubber});
    part(body, {.name = "Hose Coupling",
                .shape = Shape::Cylinder,
                .position = {0, -0.19f, gripAt - 0.025f},
                .euler = {-8, 0, 0},
                .size = {0.026f, 0.05f, 0.026f},
                .color = kBrass});
    part(body, {.name = "Lance Collar",
                .shape = Shape::Cylinder,
                .position = {0, 0, kLanceStart + 0.015f},
                .euler = {90, 0, 0},
                .size = {0.045f, 0.035f, 0.045f},
                .color = kRubber});
    part(body, {.name = "Lance",
                .shape = Shape::Cylinder,
                .position = {0, 0, (kLanceStart + kNozzleOnGun.z) / 2},
                .euler = {90, 0, 0},
                .size = {0.022f, kNozzleOnGun.z - kLanceStart, 0.022f},
                .color = kSteel});
}

// A quick coupler on the lance, and the tip in it, which rolls a quarter when turned: a blade
// for a flat fan, a cup for a jet or a cone.
void GameplaySceneBuilder::BuildNozzleTip(game::GameController& c, Object& nozzle,
                                          const std::string& name, const NozzleLook& look) {
    Prop({.name = name + " Coupler",
          .shape = Shape::Cylinder,
          .position = {0, 0, 0.01f},
          .euler = {90, 0, 0},
          .size = {0.034f, 0.03f, 0.034f},
          .color = kBrass,
          .collider = false},
         &nozzle, nullptr);
    Object* tip = CreateAt(name + " Tip", &nozzle, {0, 0, 0.04f});
    tip->AddComponent<look::NozzleRoll>()->controller = &c;
    tip->GetComponent<look::NozzleRoll>()->nozzle = static_cast<int>(c.nozelData.size());
    const bool flat = look.streamAtSpot.x < look.streamAtSpot.y * 0.5f;
    const float wide = std::max(look.streamAtSpot.x, look.streamAtSpot.y);
    if (flat)
        Prop({.name = name + " Tip Blade",
              .shape = Shape::RoundedBox,
              .size = {0.02f, 0.05f, 0.04f},
              .radius = 0.008f,
              .color = look.tipColor,
              .collider = false},
             tip, nullptr);
    else
        Prop({.name = name + " Tip Cup",
              .shape = Shape::Cylinder,
              .euler = {90, 0, 0},
              .size = {wide > 0.3f ? 0.05f : 0.026f, 0.04f, wide > 0.3f ? 0.05f : 0.026f},
              .color = look.tipColor,
              .collider = false},
             tip, nullptr);
}

void GameplaySceneBuilder::BuildNozzle(game::GameController& c, Object& gun,
                                       const NozzleLook& look) {
    const std::string name = std::string(look.name) + " Nozzle";
    Object* nozzle = CreateAt(name, &gun, kNozzleOnGun);
    nozzle->AddComponent<engine::Animator>();
    BuildNozzleTip(c, *nozzle, name, look);
    const float wide = std::max(look.streamAtSpot.x, look.streamAtSpot.y);

    // The effects start hidden: the controller shows them while the spray is on.
    auto effect = [&](const std::string& effectName, Vector3 at) {
        Object* o = CreateAt(effectName, nozzle, at);
        auto* particles = o->AddComponent<engine::ParticleSystem>();
        o->SetActive(false);
        return particles;
    };
    // The jet's water is hardest: it throws its splash furthest; wide spray makes wide mist.
    const float hard = std::clamp(0.12f / wide, 0.6f, 1.6f);
    auto* spray = effect(name + " Spray", kSprayStart);
    // The tip's fine fringe.
    SetLook(*spray, {.rate = 60,
                     .lifetime = 0.25f,
                     .range = 0.35f,
                     .spread = 0.5f,
                     .sizes = {0.004f, 0.018f},
                     .alpha = 0.3f});
    auto* impact = effect(name + " Impact", kImpactAhead);
    // Droplets thrown back off the surface, falling as they go.
    SetLook(*impact, {.rate = 70,
                      .lifetime = 0.55f,
                      .range = 0.55f * hard,
                      .spread = 0.9f,
                      .fall = 0.45f,
                      .sizes = {0.012f, 0.022f},
                      .alpha = 0.8f});
    // And the mist that hangs about the spot, growing as it thins.
    Object* mist = Create(name + " Mist", &impact->GetObject());
    auto* haze = mist->AddComponent<engine::ParticleSystem>();
    SetLook(*haze, {.rate = 24,
                    .lifetime = 1.0f,
                    .range = 0.3f,
                    .spread = 1.6f,
                    .fall = -0.12f,
                    .sizes = {0.06f, 0.25f + 0.35f * wide},
                    .alpha = 0.2f});

    // The water itself, shown with the spray and stretched to the spot it hits.
    Object* stream = Create(name + " Water", &spray->GetObject());
    stream->AddComponent<engine::MeshFilter>(
        look::MakeStreamMesh({.atNozzle = look.streamAtNozzle, .atSpot = look.streamAtSpot}));
    auto water = std::make_shared<engine::Material>();
    water->name = "Water";
    water->color = kWaterColor;
    water->SetMainTexture(waterTexture_);
    stream->AddComponent<engine::MeshRenderer>()->sharedMaterial = std::move(water);
    auto* flow = stream->AddComponent<look::WaterStream>();
    flow->controller = &c;
    flow->splash = &impact->GetObject();
    flow->sheen = wetSheen_;
    auto* droplets = stream->AddComponent<engine::ParticleSystem>();
    SetLook(*droplets, {.rate = 50,
                        .lifetime = 0.35f,
                        .range = 3,
                        .spread = 0.6f * wide,
                        .sizes = {0.006f, 0.02f},
                        .alpha = 0.45f});
    flow->droplets = droplets;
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

void GameplaySceneBuilder::BuildWetSheen(game::GameController& c) {
    auto* sheen = Create("Wet Sheen")->AddComponent<look::WetSheen>();
    sheen->controller = &c;
    sheen->patches = EffectQuads(world_, "Wet Patch", kWetPatches, MakeWetPatchTexture(), kWetTint,
                                 kWetSmoothness);
    wetSheen_ = sheen;
}

void GameplaySceneBuilder::BuildSparkle(game::GameController& c) {
    auto* sparkle = Create("Surface Sparkle")->AddComponent<look::SurfaceSparkle>();
    sparkle->controller = &c;
    sparkle->glints = EffectQuads(world_, "Glint", kGlints, MakeGlintTexture(), kGlintColor, 0);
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
    // Whatever holds "Fire" paints, as a finger on the fire button does: Space, the left
    // button on the scene, the on-screen button, a bot.
    painter->keyButton = game::kFireAction;
    // No clean preview under the crosshair while not spraying: it made the dirt there look
    // washed already. The crosshair's ring shows where and how wide the spray lands.
    painter->showPreview = false;
    c.sprayPainter = painter;
}

}  // namespace content
