// Every level can be washed by a player who walks it: a sample of each surface's counted
// texels, each met first by a spray from some eye the player can walk to (within the
// washer's reach). Fixtures show the check finds a face buried in a wall and dirt behind a
// wall the player cannot walk around.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <numeric>
#include <string>
#include <vector>

#include "content/gameplay_scene.h"
#include "content/level_file.h"
#include "content/walkable_area.h"
#include "content/washable_points.h"
#include "engine/content_path.h"
#include "engine/world.h"
#include "game/gameplay/game_controller.h"
#include "game/gameplay/level_meta.h"
#include "game/progress/constants.h"
#include "paint/paintable_texture.h"
#include "tests/support/world_fixture.h"

namespace {

using engine::Vector3;

// Texels looked at per surface: spread over it, the same every run.
constexpr size_t kSamplesPerSurface = 48;

struct Unreached {
    std::string surface;
    Vector3 where;
};

// The sampled texels of the current level no walkable eye reaches. Eyes are tried nearest
// first, so a texel in plain view costs one ray.
std::vector<Unreached> UnreachedTexels(const game::GameController& c) {
    std::vector<Unreached> out;
    const auto area = content::WalkableArea::ForCurrentLevel(c);
    if (!area) return {{"(the level has no walkable area)", {}}};
    std::vector<Vector3> eyes;
    for (int cell : area->ReachedCells()) eyes.push_back(area->Eye(cell));
    if (eyes.empty()) return {{"(no cell of the level can be stood on)", {}}};
    std::vector<size_t> order(eyes.size());
    for (const auto& ref : c.currentLevelMeta->paintableTextures) {
        paint::PaintableTexture* surface = ref.Get();
        if (!surface || !surface->Prepare()) continue;
        const auto points = content::WashablePoints(*surface);
        if (points.empty()) {
            out.push_back({surface->GetObject().Name() + " (no counted texels)", {}});
            continue;
        }
        // Every k-th texel from an offset that moves with the surface, so samples do not
        // line up along the same rows of every surface.
        const size_t step = std::max<size_t>(1, points.size() / kSamplesPerSurface);
        for (size_t i = (out.size() * 7) % step; i < points.size(); i += step) {
            const content::WashablePoint& p = points[i];
            std::iota(order.begin(), order.end(), size_t{0});
            std::sort(order.begin(), order.end(), [&](size_t a, size_t b) {
                return (eyes[a] - p.world).SqrMagnitude() < (eyes[b] - p.world).SqrMagnitude();
            });
            // Straight at it from every eye first: that is how most of a level is washed.
            const auto from = [&](bool aimAround) {
                return std::any_of(order.begin(), order.end(), [&](size_t e) {
                    return content::SprayAimFrom(eyes[e], p, c.washMaxDistance, aimAround)
                        .has_value();
                });
            };
            const bool reached = from(false) || from(true);
            if (!reached) out.push_back({surface->GetObject().Name(), p.world});
        }
    }
    return out;
}

std::string Describe(const std::vector<Unreached>& unreached) {
    std::string text;
    for (size_t i = 0; i < unreached.size() && i < 12; ++i)
        text += "\n  " + unreached[i].surface + " at (" + std::to_string(unreached[i].where.x) +
                ", " + std::to_string(unreached[i].where.y) + ", " +
                std::to_string(unreached[i].where.z) + ")";
    if (unreached.size() > 12) text += "\n  ... and " + std::to_string(unreached.size() - 12);
    return text;
}

class LevelReachTest : public testing_support::WorldTest {
  protected:
    void TearDown() override {
        engine::SetContentDirectory({});
        WorldTest::TearDown();
    }
    game::GameController& Play(int level) {
        game::Constants::currentLevel = level;
        LoadScene(content::kGameplaySceneName, content::BuildGameplayScene);
        Step();  // the level starts: its surfaces and colliders are live
        return *game::GameController::Instance();
    }
    // A content folder holding one level and the shipped models.
    void UseLevel(const std::string& json) {
        const auto dir = platform().dataDir / "content";
        std::filesystem::create_directories(dir / "levels");
        std::filesystem::copy(engine::ContentPath("models"), dir / "models");
        std::ofstream(dir / content::LevelFileName(1)) << json;
        engine::SetContentDirectory(dir);
    }
};

// Every level file shipped, by its number in the name: one the scene does not play (a gap
// before it, or a file it refuses) fails here too, by name.
TEST_F(LevelReachTest, EveryCountedTexelOfEveryLevelCanBeWashedFromWhereThePlayerWalks) {
    const auto loaded = content::LoadLevelFiles();
    std::vector<int> numbers;
    for (const auto& entry : std::filesystem::directory_iterator(engine::ContentPath("levels"))) {
        int n = 0;
        if (std::sscanf(entry.path().filename().string().c_str(), "level_%d.json", &n) == 1)
            numbers.push_back(n);
    }
    std::sort(numbers.begin(), numbers.end());
    ASSERT_FALSE(numbers.empty());
    for (int level : numbers) {
        const std::string file = content::LevelFileName(level);
        if (level < 1 || level > static_cast<int>(loaded.size())) {
            ADD_FAILURE() << file << " is not played: the levels stop at " << loaded.size()
                          << " (a number missing before it?)";
            continue;
        }
        const auto& definition = loaded[static_cast<size_t>(level - 1)];
        if (!definition) {
            ADD_FAILURE() << file << " is refused (see the content: lines above)";
            continue;
        }
        SCOPED_TRACE("level " + std::to_string(level) + " \"" + definition->name + "\" (" + file +
                     ")");
        game::GameController& c = Play(level);
        ASSERT_TRUE(c.currentLevelMeta);
        const auto unreached = UnreachedTexels(c);
        EXPECT_TRUE(unreached.empty())
            << unreached.size() << " sampled texels out of reach:" << Describe(unreached);
    }
}

// A crate sunk into a wall keeps its inside face in the dark; a sign behind the wall is out
// of reach because the ground ends at the wall. The face in plain view passes.
TEST_F(LevelReachTest, FindsFacesInsideGeometryAndBehindWallsThePlayerCannotPass) {
    UseLevel(R"({
        "name": "Yard", "showText": true, "textToShow": "Wash",
        "start": { "position": [0, 1, 0], "euler": [0, 0, 0] },
        "surfaces": [
            { "name": "Poster", "shape": "quad", "position": [0, 1.5, 4.9], "size": [2, 1.5] },
            { "name": "Sunk Crate", "shape": "box", "position": [3, 0.5, 5.3], "size": [1, 1, 1],
              "openBottom": true },
            { "name": "Back Sign", "shape": "quad", "position": [0, 1.5, 6.5], "euler": [0, 180, 0],
              "size": [2, 1] }
        ],
        "scenery": [
            { "name": "Ground", "shape": "plane", "position": [0, 0, 1.5], "size": [12, 8] },
            { "name": "Wall", "shape": "box", "position": [0, 1.5, 5.5], "size": [12, 3, 1] }
        ]
    })");
    game::GameController& c = Play(1);
    std::vector<std::string> names;
    for (const Unreached& u : UnreachedTexels(c)) names.push_back(u.surface);
    EXPECT_EQ(std::count(names.begin(), names.end(), "Poster"), 0);
    EXPECT_GT(std::count(names.begin(), names.end(), "Sunk Crate"), 0);
    EXPECT_LT(std::count(names.begin(), names.end(), "Sunk Crate"), 48);  // its front is in view
    EXPECT_GT(std::count(names.begin(), names.end(), "Back Sign"), 40);
}

}  // namespace
