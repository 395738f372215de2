// Texels by area: what size of texture a washable surface gets, and that the shipped models'
// parts still wash at the sizes they get.
#include "content/surface_texture_size.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/content_path.h"
#include "engine/mesh_builders.h"
#include "engine/model.h"
#include "paint/texel_map.h"

namespace {

using engine::Matrix4x4;
using engine::Vector2Int;
using engine::Vector3;

TEST(SurfaceTextureSize, FollowsTheSurfaceWithinTheSidesPaintingStaysCheapAt) {
    const int d = static_cast<int>(content::kSurfaceTexelsPerMetre);
    struct Case {
        const char* name;
        engine::Mesh mesh;
        Matrix4x4 placed;
        Vector2Int size;
    };
    const Case cases[] = {
        {"a 4 x 2 m quad", engine::MeshBuilders::Quad(4, 2), Matrix4x4::Identity(), {4 * d, 2 * d}},
        {"a 2 x 2 m quad scaled by 3",
         engine::MeshBuilders::Quad(2, 2),
         Matrix4x4::TRS({5, 0, 1}, engine::Quaternion::Euler(0, 40, 0), {3, 3, 3}),
         {6 * d, 6 * d}},
        {"a hand-sized plate",
         engine::MeshBuilders::Quad(0.1f, 0.1f),
         Matrix4x4::Identity(),
         {content::kSurfaceTextureMinSide, content::kSurfaceTextureMinSide}},
        // Too long for the largest side: both sides shrink, the proportions stay.
        {"a 100 x 10 m strip",
         engine::MeshBuilders::Quad(100, 10),
         Matrix4x4::Identity(),
         {content::kSurfaceTextureMaxSide, content::kSurfaceTextureMaxSide / 8}},
        {"a mesh without texture coordinates",
         engine::Mesh{},
         Matrix4x4::Identity(),
         {content::kSurfaceTextureMinSide, content::kSurfaceTextureMinSide}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Vector2Int size = content::SurfaceTextureSize(c.mesh, c.placed);
        EXPECT_NEAR(size.x, c.size.x, 1);
        EXPECT_NEAR(size.y, c.size.y, 1);
    }
}

// The models are laid out for the texture each part gets: no two faces share a texel, and
// the faces keep a fair share of it beside the gutters.
TEST(SurfaceTextureSize, EveryPartOfTheShippedModelsCanBeWashedAtTheSizeItGets) {
    // Every model the game ships, so a new one is checked the day it is added.
    const std::filesystem::path folder = engine::ContentPath("models");
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        if (entry.path().extension() == ".glb")
            files.push_back(std::filesystem::relative(entry.path(), folder).string());
    EXPECT_GE(files.size(), 3u);
    for (const std::string& file : files) {
        std::string error;
        const auto model = engine::LoadModel(file, error);
        ASSERT_TRUE(model) << file << ": " << error;
        for (const engine::ModelPart& part : model->parts) {
            SCOPED_TRACE(file + " " + part.name);
            const Vector2Int size =
                content::SurfaceTextureSize(*part.mesh, Matrix4x4::Identity(), true);
            const paint::TexelMap map(*part.mesh, size.x, size.y);
            EXPECT_EQ(map.OverlapTexelCount(), 0);
            EXPECT_GT(map.AreaTexelCount(), int64_t{size.x} * size.y / 8);
        }
    }
}

}  // namespace
