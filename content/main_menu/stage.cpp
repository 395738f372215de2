// The main menu's stage: the back garden, the hero's stand and podium.
#include "content/main_menu/main_menu_builder.h"

#include <memory>
#include <utility>

#include "content/hero_models.h"
#include "engine/camera.h"
#include "engine/environment.h"
#include "engine/material.h"
#include "engine/mesh_builders.h"
#include "engine/mesh_filter.h"
#include "engine/mesh_renderer.h"
#include "engine/object.h"
#include "engine/world.h"

namespace content::main_menu {

void MainMenuBuilder::BuildStage() {
    Object* camera = camera_ = world_.CreateObject("Main Camera");
    camera->SetTag("MainCamera");
    camera->GetTransform().SetPosition({0, 1.7f, -5.6f});
    camera->GetTransform().SetEulerAngles({6, 0, 0});
    camera->AddComponent<engine::Camera>()->backgroundColor = {0.16f, 0.34f, 0.52f, 1};
    // A back garden on a sunny day, as the levels are: the hero waits on the lawn in front
    // of a low brick wall, with trees and a house behind it fading into the haze.
    auto& look = world_.CreateObject("Environment")->AddComponent<engine::Environment>()->settings;
    look.sunDirection = {-0.35f, -0.7f, 0.6f};  // from behind the camera's left shoulder
    look.skyTop = {0.32f, 0.55f, 0.88f, 1};
    look.skyHorizon = {0.80f, 0.88f, 0.95f, 1};
    look.ground = {0.29f, 0.52f, 0.24f, 1};
    look.fogStart = 12;
    look.fogEnd = 60;
    Solid("Lawn", nullptr, engine::MeshBuilders::Plane(80, 80, 2, 2), {0, 0, 20},
          {0.33f, 0.56f, 0.27f, 1});
    Solid("Garden Wall", nullptr, engine::MeshBuilders::Box({16, 1.2f, 0.35f}), {0, 0.6f, 6.5f},
          {0.66f, 0.34f, 0.25f, 1});
    Solid("Wall Coping", nullptr, engine::MeshBuilders::Box({16.2f, 0.08f, 0.45f}),
          {0, 1.24f, 6.5f}, {0.86f, 0.84f, 0.8f, 1});
    Solid("House", nullptr, engine::MeshBuilders::Box({12, 6, 6}), {-12, 3, 24},
          {0.62f, 0.58f, 0.54f, 1});
    Solid("Roof", nullptr, engine::MeshBuilders::Box({12.6f, 0.4f, 6.6f}), {-12, 6.2f, 24},
          {0.45f, 0.27f, 0.22f, 1});
    for (float x : {-15.0f, -10.6f}) {
        Solid("House Window", nullptr, engine::MeshBuilders::Box({1.6f, 1.3f, 0.1f}),
              {x, 3.8f, 20.96f}, {0.45f, 0.6f, 0.72f, 1});
    }
    for (const Vector3 at : {Vector3{8, 0, 12}, Vector3{11.5f, 0, 17}, Vector3{-9, 0, 11}}) {
        Solid("Tree Trunk", nullptr, engine::MeshBuilders::Cylinder(0.18f, 2.4f),
              at + Vector3{0, 1.2f, 0}, {0.42f, 0.3f, 0.2f, 1});
        Solid("Tree Crown", nullptr, engine::MeshBuilders::Sphere(1.5f), at + Vector3{0, 3.3f, 0},
              {0.2f, 0.45f, 0.2f, 1});
    }
    stand_ = world_.CreateObject("Hero Stand");
    stand_->GetTransform().SetPosition(kHeroStand + Vector3{0, 0.3f, 0});
    stand_->GetTransform().SetEulerAngles({0, 200, 0});  // turned a little toward the menu
}

Object* MainMenuBuilder::Solid(const std::string& name, Object* parent, engine::Mesh mesh,
                               Vector3 localPosition, Color color, Vector3 localEuler) {
    Object* o = world_.CreateObject(name, parent);
    o->GetTransform().SetLocalPosition(localPosition);
    o->GetTransform().SetLocalEulerAngles(localEuler);
    o->AddComponent<engine::MeshFilter>(engine::MeshBuilders::Share(std::move(mesh)));
    auto material = std::make_shared<engine::Material>();
    material->color = color;
    o->AddComponent<engine::MeshRenderer>()->sharedMaterial = material;
    return o;
}

void MainMenuBuilder::BuildHeroModels(Object& panel) {
    // The heroes' figures belong to the main panel, so the hero steps off the stand when
    // another panel covers the menu.
    Solid("Podium", &panel, engine::MeshBuilders::Cylinder(1.1f, 0.3f),
          kHeroStand + Vector3{0, 0.15f, 0}, {0.92f, 0.94f, 0.97f, 1});
    for (Object* hero : content::BuildHeroModels(world_, heroes_, "Hero Model ", &panel))
        heroModels_.emplace_back(hero);
}

}  // namespace content::main_menu
