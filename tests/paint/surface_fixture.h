// Small scenes for the painting tests: flat square surfaces with a dirt texture, a counter
// against a clean texture, and a brush.
#pragma once

#include <memory>

#include "engine/mesh_renderer.h"
#include "engine/world.h"
#include "paint/change_counter.h"
#include "paint/paint_sphere.h"
#include "paint/paintable.h"
#include "paint/paintable_texture.h"
#include "tests/support/world_fixture.h"

namespace paint_test {

inline constexpr engine::Color32 kDirt{90, 60, 30, 255};
inline constexpr engine::Color32 kClean{250, 250, 250, 255};

// A size x size square in the XY plane from the origin, facing -Z (towards a camera looking
// down +Z), texture coordinates 0..uvMax.
inline std::shared_ptr<engine::Mesh> Square(float size = 1.0f, float uvMax = 1.0f) {
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->positions = {{0, 0, 0}, {size, 0, 0}, {size, size, 0}, {0, size, 0}};
    mesh->uvs = {{0, 0}, {uvMax, 0}, {uvMax, uvMax}, {0, uvMax}};
    mesh->indices = {0, 2, 1, 0, 3, 2};
    return mesh;
}

struct Surface {
    engine::Object* object;
    paint::Paintable* paintable;
    paint::PaintableTexture* texture;
    paint::ChangeCounter* counter;
};

class SurfaceTest : public testing_support::WorldTest {
  protected:
    void SetUp() override {
        WorldTest::SetUp();
        clean = std::make_shared<engine::Texture2D>(64, 64, kClean);
        dirt = std::make_shared<engine::Texture2D>(64, 64, kDirt);
    }

    Surface MakeSurface(std::shared_ptr<engine::Mesh> mesh,
                        std::shared_ptr<engine::Texture2D> start = nullptr,
                        float threshold = 0.1f) {
        Surface s{};
        s.object = world().CreateObject("Surface");
        s.object->AddComponent<engine::MeshRenderer>()->sharedMaterial =
            std::make_shared<engine::Material>();
        s.paintable = s.object->AddComponent<paint::Paintable>();
        s.paintable->mesh = std::move(mesh);
        s.texture = s.object->AddComponent<paint::PaintableTexture>();
        s.texture->SetTexture(start ? start : dirt);
        s.counter = s.object->AddComponent<paint::ChangeCounter>();
        s.counter->SetThreshold(threshold);
        s.counter->SetTexture(clean);
        s.counter->SetPaintableTexture(s.texture);
        return s;
    }

    paint::PaintSphere* MakeBrush(float radius) {
        auto* brush = world().CreateObject("Brush")->AddComponent<paint::PaintSphere>();
        brush->radius = radius;
        brush->blendMode.texture = clean;
        return brush;
    }

    std::shared_ptr<engine::Texture2D> clean;
    std::shared_ptr<engine::Texture2D> dirt;
};

}  // namespace paint_test
