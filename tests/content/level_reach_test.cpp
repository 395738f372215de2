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
#include "engine/transform.h"
#include "engine/world.h"
#include "game/gameplay/game_controller.h"
#include "game/gameplay/level_meta.h"
#include "game/progress/constants.h"
#include "paint/change_counter.h"
#include "paint/paintable_texture.h"
#include "tests/support/world_fixture.h"

namespace {

using engine::Vector3;

// Texels looked at per surface: spread over it, the same every run.
constexpr size_t kSamplesPerSurface = 128;

// A surface some of whose sampled texels no spray reaches, with where they are in the
// level's own coordinates (as its file gives positions).
struct Unreached {
    std::string surface;
    size_t sampled = 0;
    std::vector<Vector3> where;
};

// The surfaces of the current level with sampled texels no walkable eye reaches. Eyes are
// tried nearest first, so a texel in plain view costs one ray.
std::vector<Unreached> UnreachedTexels(const game::GameController& c) {
    std::vector<Unreached> out;
    const auto area = content::WalkableArea::ForCurrentLevel(c);
    if (!area) return {{"(the level has no walkable area)", 0, {}}};
    std::vector<Vector3> eyes;
    for (int cell : area->ReachedCells()) eyes.push_back(area->Eye(cell));
    if (eyes.empty()) return {{"(no cell of the level can be stood on)", 0, {}}};
    const engine::Transform& level = c.currentLevelMeta->GetTransform();
    std::vector<size_t> order(eyes.size());
    size_t surfaces = 0;
    for (const auto& ref : c.currentLevelMeta->paintableTextures) {
        paint::PaintableTexture* surface = ref.Get();
        if (!surface || !surface->Prepare()) continue;
        Unreached result{surface->GetObject().Name(), 0, {}};
        const auto points = content::WashablePoints(*surface);
        if (points.empty()) {
            out.push_back({result.surface + " (no counted texels)", 0, {}});
            continue;
        }
        // Every k-th texel from an offset that moves with the surface, so samples do not
        // line up along the same rows of every surface.
        const size_t step = std::max<size_t>(1, points.size() / kSamplesPerSurface);
        for (size_t i = (surfaces++ * 7) % step; i < points.size(); i += step) {
            const content::WashablePoint& p = points[i];
            ++result.sampled;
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
            if (!from(false) && !from(true))
                result.where.push_back(level.InverseTransformPoint(p.world));
        }
        if (!result.where.empty()) out.push_back(std::move(result));
    }
    return out;
}

size_t CountFor(const std::vector<Unreached>& unreached, const std::string& surface) {
    for (const Unreached& u : unreached)
        if (u.surface == surface) return u.where.size();
    return 0;
}

std::string Point(Vector3 p) {
    char text[64];
    std::snprintf(text, sizeof text, "(%.2f, %.2f, %.2f)", p.x, p.y, p.z);
    return text;
}

// "Sign: 3 of 48 sampled texels out of reach, within (..) to (..) of the level, e.g. (..)".
std::string Describe(const std::vector<Unreached>& unreached) {
    std::string text;
    for (const Unreached& u : unreached) {
        text += "\n  " + u.surface;
        if (u.where.empty()) continue;
        engine::Bounds box(u.where.front(), {});
        for (Vector3 p : u.where) box.Encapsulate(p);
        text += ": " + std::to_string(u.where.size()) + " of " + std::to_string(u.sampled) +
                " sampled texels out of reach, within " + Point(box.Min()) + " to " +
                Point(box.Max()) + " in the level's coordinates, e.g. " + Point(u.where.front());
    }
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
            << "surfaces a player cannot wash all of:" << Describe(unreached);
    }
}

// A sign behind the wall is out of reach because the ground ends at the wall. A crate sunk
// into the wall keeps most of itself in the dark, but what is inside the wall is not counted,
// so what is counted of it can all be washed; the face in plain view passes.
TEST_F(LevelReachTest, FindsDirtBehindWallsThePlayerCannotPassAndLeavesWhatIsInsideThemOut) {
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
    const auto unreached = UnreachedTexels(c);
    EXPECT_EQ(CountFor(unreached, "Poster"), 0u);
    // Of the crate's five square metres, 3.4 are inside the wall: its back and 0.8 m of its
    // top and sides. Its front and a strip of the rest are in view.
    EXPECT_EQ(CountFor(unreached, "Sunk Crate"), 0u);
    paint::ChangeCounter* counter = nullptr;
    for (const auto& ref : c.currentLevelMeta->allChangeCounters)
        if (ref->GetObject().Name() == "Sunk Crate") counter = ref.Get();
    ASSERT_NE(counter, nullptr);
    const double area = static_cast<double>(counter->Total() + counter->BuriedCount());
    EXPECT_NEAR(static_cast<double>(counter->BuriedCount()) / area, 3.4 / 5, 0.05);
    EXPECT_GT(CountFor(unreached, "Back Sign"), kSamplesPerSurface * 4 / 5);
    // Where they are, in the level's coordinates: the sign stands at z = 6.5.
    EXPECT_NE(Describe(unreached).find("Back Sign: "), std::string::npos);
    EXPECT_NE(Describe(unreached).find(", 6.50)"), std::string::npos) << Describe(unreached);
}

}  // namespace
