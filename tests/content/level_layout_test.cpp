// All levels share the one gameplay scene, each at its own origin: the ground and props of a
// level, seen from above, must keep clear of every other level's, or a level's washable
// objects (shown clean or dirty while the others play) would stand in another's garden.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "content/gameplay_scene.h"
#include "content/level_file.h"
#include "engine/content_path.h"
#include "engine/mesh.h"
#include "engine/mesh_filter.h"
#include "engine/object.h"
#include "engine/world.h"
#include "game/gameplay/game_controller.h"
#include "game/gameplay/level_meta.h"
#include "game/progress/constants.h"
#include "tests/support/world_fixture.h"

namespace {

using engine::Vector3;

// Where a level's meshes lie in the world, seen from above.
struct Footprint {
    std::string level;
    float minX = 1e30f, minZ = 1e30f, maxX = -1e30f, maxZ = -1e30f;

    bool Overlaps(const Footprint& o) const {
        return minX < o.maxX && o.minX < maxX && minZ < o.maxZ && o.minZ < maxZ;
    }
    std::string Describe() const {
        return level + " x " + std::to_string(minX) + " to " + std::to_string(maxX) + ", z " +
               std::to_string(minZ) + " to " + std::to_string(maxZ);
    }
};

// Every mesh below the level's object, the inactive ones too (its scenery waits switched
// off until the level starts).
Footprint FootprintOf(engine::Object& level) {
    Footprint f{level.Name()};
    for (engine::MeshFilter* filter : level.GetComponentsInChildren<engine::MeshFilter>(true)) {
        if (!filter->mesh) continue;
        const engine::Bounds b = filter->mesh->ComputeBounds();
        const engine::Matrix4x4 toWorld = filter->GetTransform().LocalToWorldMatrix();
        for (int corner = 0; corner < 8; ++corner) {
            const Vector3 p = toWorld.MultiplyPoint3x4({corner & 1 ? b.Max().x : b.Min().x,
                                                        corner & 2 ? b.Max().y : b.Min().y,
                                                        corner & 4 ? b.Max().z : b.Min().z});
            f.minX = std::min(f.minX, p.x);
            f.maxX = std::max(f.maxX, p.x);
            f.minZ = std::min(f.minZ, p.z);
            f.maxZ = std::max(f.maxZ, p.z);
        }
    }
    return f;
}

class LevelLayoutTest : public testing_support::WorldTest {
  protected:
    void TearDown() override {
        engine::SetContentDirectory({});
        WorldTest::TearDown();
    }
    // The footprints of the levels the gameplay scene holds.
    std::vector<Footprint> Footprints() {
        game::Constants::currentLevel = 1;
        LoadScene(content::kGameplaySceneName, content::BuildGameplayScene);
        const game::GameController* c = game::GameController::Instance();
        std::vector<Footprint> out;
        if (!c) return out;
        for (const auto& meta : c->allLevelsMeta)
            if (meta) out.push_back(FootprintOf(meta->GetObject()));
        return out;
    }
};

// Two copies of the first level stand on the same spot; a third moved along by a little less
// than its ground is wide still touches the second.
TEST_F(LevelLayoutTest, FindsLevelsThatShareGround) {
    const auto dir = platform().dataDir / "content";
    std::filesystem::create_directories(dir / "levels");
    std::ifstream in(engine::ContentPath(content::LevelFileName(1)));
    nlohmann::json level = nlohmann::json::parse(in);
    for (int n = 1; n <= 2; ++n) std::ofstream(dir / content::LevelFileName(n)) << level.dump();
    level["origin"] = {20, 0, 0};
    std::ofstream(dir / content::LevelFileName(3)) << level.dump();
    engine::SetContentDirectory(dir);
    const std::vector<Footprint> f = Footprints();
    ASSERT_EQ(f.size(), 3u);
    EXPECT_TRUE(f[0].Overlaps(f[1]));
    EXPECT_TRUE(f[1].Overlaps(f[2]));
}

TEST_F(LevelLayoutTest, EveryShippedLevelStandsOnGroundOfItsOwn) {
    const std::vector<Footprint> footprints = Footprints();
    ASSERT_GE(footprints.size(), 2u);
    for (size_t i = 0; i < footprints.size(); ++i)
        for (size_t j = i + 1; j < footprints.size(); ++j)
            EXPECT_FALSE(footprints[i].Overlaps(footprints[j])) << footprints[i].Describe() << "\n"
                                                                << footprints[j].Describe();
}

}  // namespace
