// A small gameplay scene for the controller and level tests: a controller with two nozzles, a
// camera, a brush and level definitions with a quad ahead; all set before activation.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/camera.h"
#include "engine/collider.h"
#include "engine/mesh_builders.h"
#include "engine/mesh_filter.h"
#include "engine/mesh_renderer.h"
#include "engine/object.h"
#include "engine/texture.h"
#include "engine/world.h"
#include "game/gameplay/game_controller.h"
#include "game/gameplay/level_meta.h"
#include "game/gameplay/object_behaviour.h"
#include "paint/change_counter.h"
#include "paint/paint_sphere.h"
#include "paint/paintable.h"
#include "paint/paintable_texture.h"
#include "tests/support/world_fixture.h"

namespace testing_support {

// Gives a derived test one call, BuildScene, that loads a scene wired up like a running game. The
// builder passed to LoadScene creates the controller and all it refers to, then the levels through
// Surface, and runs the test's own hook last. Plain pointers to the controller, the camera and the
// levels stay in the members, so a test can reach in after loading or from within the hook. The
// levels are built inactive, and tests that look at a started level step the world before they
// read its state.
class GameplayTest : public WorldTest {
  protected:
    using TexturePtr = std::shared_ptr<engine::Texture2D>;

    TexturePtr clean =
        std::make_shared<engine::Texture2D>(16, 16, engine::Color32{250, 250, 250, 255});
    // Three different colours, none of them equal to the clean one, so a dirty texture can be told
    // from a clean one by its pixels.
    std::vector<TexturePtr> dirt = {
        std::make_shared<engine::Texture2D>(16, 16, engine::Color32{90, 60, 30, 255}),
        std::make_shared<engine::Texture2D>(16, 16, engine::Color32{80, 80, 70, 255}),
        std::make_shared<engine::Texture2D>(16, 16, engine::Color32{60, 50, 20, 255}),
    };

    game::GameController* controller = nullptr;
    engine::Object* camera = nullptr;
    // Filled in the same order as the controller's own list, so levels[0] is level 1. BuildScene
    // appends without clearing, so a second call in one test would leave the earlier pointers in
    // front.
    std::vector<game::LevelMeta*> levels;

    // A washable quad `distance` in front of the origin, facing it.
    engine::Object* Surface(const std::string& name, engine::Object* parent, float distance,
                            bool counter = true) {
        engine::Object* o = world().CreateObject(name, parent);
        o->GetTransform().SetLocalPosition({0, 0, distance});
        // The mesh drawn and the mesh painted must be the same one, so the filter and the
        // Paintable below share it.
        auto mesh = engine::MeshBuilders::Share(engine::MeshBuilders::Quad(4, 4));
        o->AddComponent<engine::MeshFilter>(mesh);
        // Each surface has a material of its own, so no two surfaces start out sharing one.
        o->AddComponent<engine::MeshRenderer>()->sharedMaterial =
            std::make_shared<engine::Material>();
        o->AddComponent<engine::MeshCollider>();
        o->AddComponent<paint::Paintable>()->mesh = mesh;
        o->AddComponent<paint::PaintableTexture>();
        if (counter) o->AddComponent<paint::ChangeCounter>();
        return o;
    }

    // Builds the scene: `levelCount` definitions, each with one surface 10 units ahead;
    // `extra` may add or change anything before activation.
    void BuildScene(int levelCount, const std::function<void()>& extra = {}) {
        LoadScene("Test", [this, levelCount, extra](engine::World& w) {
            engine::Object* root = w.CreateObject("Game Controller");
            controller = root->AddComponent<game::GameController>();
            controller->mainTexture = clean;
            controller->allDirtyTextures = dirt;
            // One entry for each of the two nozzles made below. Only the second may rotate, and
            // its two scales differ in x and y, so a turn shows in the scale.
            controller->nozelData.resize(2);
            controller->nozelData[1].canRotate = true;
            controller->nozelData[1].scale = {1, 1, 1};
            controller->nozelData[1].onRotationScale = {2, 0.5f, 1};
            for (int i = 0; i < 2; ++i)
                controller->nozels.emplace_back(w.CreateObject("Nozzle " + std::to_string(i)));
            controller->nozelRotateButton = w.CreateObject("Turn Button");
            engine::Object* brush = w.CreateObject("Paint Sphere");
            controller->paintObject = brush->AddComponent<paint::PaintSphere>();
            camera = w.CreateObject("Main Camera");
            controller->mainCamera = camera->AddComponent<engine::Camera>();
            controller->mainCameraTransform = camera;
            controller->fpsPlayer = w.CreateObject("Player");
            controller->desiredAccuracyObject = w.CreateObject("Accuracy");
            controller->desiredAccuracyObject->SetActive(false);
            controller->taskCompletePanel = w.CreateObject("Task Complete");
            controller->taskCompletePanel->SetActive(false);
            for (int i = 0; i < levelCount; ++i) {
                engine::Object* level = w.CreateObject("Level " + std::to_string(i + 1));
                auto* meta = level->AddComponent<game::LevelMeta>();
                meta->startPosAndRot = w.CreateObject("Start", level);
                Surface("Surface " + std::to_string(i + 1), level, 10);
                // Switched off only after its surface and start point hang below it, which leaves
                // starting the level to the code under test.
                level->SetActive(false);
                levels.push_back(meta);
                controller->allLevelsMeta.emplace_back(meta);
            }
            // Last on purpose: the hook can already use `controller` and `levels[0]`, and what it
            // sets overrides the defaults above.
            if (extra) extra();
        });
    }
};

}  // namespace testing_support
