#include "app/desktop_check_scene.h"

#include <memory>
#include <vector>

#include "engine/camera.h"
#include "engine/material.h"
#include "engine/mesh_builders.h"
#include "engine/mesh_filter.h"
#include "engine/mesh_renderer.h"
#include "engine/texture.h"
#include "engine/time.h"
#include "engine/world.h"

namespace app {
namespace {

using engine::Color32;

std::shared_ptr<engine::Texture2D> Checker(int size, int cell, Color32 a, Color32 b) {
    std::vector<Color32> texels(static_cast<size_t>(size) * static_cast<size_t>(size));
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            texels[static_cast<size_t>(y * size + x)] = ((x / cell + y / cell) % 2) ? a : b;
    return std::make_shared<engine::Texture2D>(size, size, std::move(texels));
}

// Cleans a small square of its texture every frame along a zig-zag, the way a spray does.
class Scrubber : public engine::Component {
  public:
    std::shared_ptr<engine::Texture2D> texture;
    float texelsPerSecond = 120;

  protected:
    void OnUpdate() override {
        if (!texture) return;
        travelled_ += texelsPerSecond * engine::Time::deltaTime();
        const int w = texture->Width(), h = texture->Height(), brush = 10;
        const int step = static_cast<int>(travelled_);
        const int row = (step / w) * brush % h;
        const int col = (step / w) % 2 ? w - 1 - step % w : step % w;
        Color32* texels = texture->MutableTexels();
        for (int y = row; y < row + brush && y < h; ++y)
            for (int x = col - brush / 2; x < col + brush / 2; ++x)
                if (x >= 0 && x < w) texels[static_cast<size_t>(y * w + x)] = {235, 240, 245, 255};
        texture->MarkChanged({col - brush / 2, row, brush, brush});
    }

  private:
    float travelled_ = 0;
};

engine::Object* Shape(engine::World& world, const char* name, engine::Mesh mesh,
                      engine::Vector3 position, engine::Color color,
                      std::shared_ptr<engine::Texture2D> texture = nullptr) {
    engine::Object* o = world.CreateObject(name);
    o->GetTransform().SetPosition(position);
    o->AddComponent<engine::MeshFilter>(engine::MeshBuilders::Share(std::move(mesh)));
    auto material = std::make_shared<engine::Material>();
    material->color = color;
    if (texture) material->SetMainTexture(std::move(texture));
    o->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(material);
    return o;
}

}  // namespace

void BuildDesktopCheckScene(engine::World& world) {
    engine::Object* cameraObject = world.CreateObject("Main Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->GetTransform().SetPosition({0, 2.2f, -6});
    cameraObject->GetTransform().LookAt({0, 0.8f, 0});
    cameraObject->AddComponent<engine::Camera>();

    Shape(world, "Floor", engine::MeshBuilders::Plane(12, 12, 4, 4), {0, 0, 0},
          engine::Color::White(), Checker(256, 32, {90, 96, 104, 255}, {150, 156, 164, 255}));
    auto dirt = Checker(128, 16, {110, 84, 52, 255}, {96, 72, 44, 255});
    engine::Object* crate = Shape(world, "Dirty Crate", engine::MeshBuilders::Box({2, 2, 2}),
                                  {-1.6f, 1, 0.5f}, engine::Color::White(), dirt);
    crate->GetTransform().SetEulerAngles({0, 30, 0});
    crate->AddComponent<Scrubber>()->texture = dirt;
    Shape(world, "Ball", engine::MeshBuilders::Sphere(0.8f), {1.6f, 0.8f, 0},
          {0.9f, 0.35f, 0.25f, 1});
    Shape(world, "Pillar", engine::MeshBuilders::Cylinder(0.4f, 2.4f), {0.3f, 1.2f, 2.5f},
          {0.3f, 0.6f, 0.9f, 1});
    Shape(world, "Glass", engine::MeshBuilders::Quad(1.5f, 1.5f), {0.2f, 0.9f, -1.5f},
          {0.4f, 0.9f, 0.5f, 0.5f});
}

}  // namespace app
