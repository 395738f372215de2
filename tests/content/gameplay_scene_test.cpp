// The gameplay scene as built from the level files: every level definition and dirty object
// is there for any number of files, the shipped levels are playable data, and the generated
// textures keep dirt and clean apart for the counters.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <sys/stat.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "content/gameplay_scene.h"
#include "content/generated_textures.h"
#include "content/level_file.h"
#include "content/surface_looks.h"
#include "content/washable_points.h"
#include "engine/content_path.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/world.h"
#include "game/ads/ad_network_admob.h"
#include "game/ads/admob_m_rect_banner_handler.h"
#include "game/ads/ads_manager.h"
#include "game/gameplay/clean_progress_text.h"
#include "game/gameplay/game_controller.h"
#include "game/gameplay/level_meta.h"
#include "game/gameplay/object_behaviour.h"
#include "game/progress/constants.h"
#include "paint/change_counter.h"
#include "paint/paintable_texture.h"
#include "paint/stretched_texture.h"
#include "sdk/ad_simulation/ad_screen.h"
#include "tests/support/world_fixture.h"

namespace {

using content::LevelFile;

// LoadLevelFiles gives one entry per level number, and an entry is empty when its file is refused,
// so each is asserted before it is dereferenced. Index i holds level i + 1, which is the number
// the trace prints when a check fails.
TEST(LevelFileTest, TheShippedLevelsArePlayableData) {
    const auto levels = content::LoadLevelFiles();
    // Without a lower limit an empty list would skip the loop and pass with nothing checked.
    ASSERT_GE(levels.size(), 3u);
    for (size_t i = 0; i < levels.size(); ++i) {
        SCOPED_TRACE("level " + std::to_string(i + 1));
        ASSERT_TRUE(levels[i]);
        const LevelFile& l = *levels[i];
        EXPECT_FALSE(l.name.empty());
        EXPECT_GE(l.surfaces.size(), 2u);
        // Completion is a percentage above 0 and at most 100. The desired accuracy may equal the
        // completion percentage but not exceed it.
        EXPECT_GT(l.levelCompleteOn, 0);
        EXPECT_LE(l.levelCompleteOn, 100);
        EXPECT_LE(l.desiredAccuracyAmount, l.levelCompleteOn);
        EXPECT_TRUE(l.showText);
        EXPECT_FALSE(l.textToShow.empty());
        // The enable and disable lists refer to objects by name, and a name may belong to a
        // washable surface or to scenery, so both go into one set before the lists are looked up.
        std::set<std::string> names;
        for (const auto& s : l.surfaces) names.insert(s.name);
        for (const auto& s : l.scenery) names.insert(s.name);
        for (const auto& n : l.objectToEnable) EXPECT_TRUE(names.count(n)) << n;
        for (const auto& n : l.objectToDisable) EXPECT_TRUE(names.count(n)) << n;
        EXPECT_FALSE(l.objectToEnable.empty());
        EXPECT_FALSE(l.objectToDisable.empty());
    }
}

// A designer chooses what every washable surface is made of and what dirt lies on it: the
// shipped files say so for each one rather than leaving it to the defaults.
TEST(LevelFileTest, EveryShippedSurfaceNamesItsMaterialAndDirt) {
    // The loop has no upper limit of its own: it walks the numbers until a file is missing. With
    // levels 1 to 16 present it stops at n = 17, which passes the check; a hole at 16 or earlier
    // fails it.
    for (int n = 1;; ++n) {
        const auto path = engine::ContentPath(content::LevelFileName(n));
        if (!std::filesystem::exists(path)) {
            EXPECT_GT(n, 16);
            break;
        }
        std::ifstream in(path);
        // The raw JSON is read here instead of going through ParseLevelFile, because a parsed
        // level already has its defaults filled in and could no longer show whether the file named
        // the member itself.
        const nlohmann::json file = nlohmann::json::parse(in);
        for (const auto& s : file.at("surfaces")) {
            SCOPED_TRACE(path.filename().string() + " " + s.value("name", std::string()));
            // This must be an assertion that ends the test: the element is const, and indexing a
            // const JSON object with an absent key is undefined in nlohmann::json.
            ASSERT_TRUE(s.contains("material") && s.contains("dirt"));
            EXPECT_TRUE(content::FindMaterial(s["material"].get<std::string>()));
            EXPECT_TRUE(content::FindDirtKind(s["dirt"].get<std::string>()));
        }
    }
}

// The level gives a surface only a name, size and position, so what the other checks find comes
// from the parser: completion at 100, the hint text, and a quad as the shape.
TEST(LevelFileTest, MissingMembersTakeTheirDefaults) {
    const auto level = content::ParseLevelFile(
        R"({"surfaces": [{"name": "Wall", "size": [2, 3], "position": [0, 1, 4]}]})", "min.json");
    ASSERT_TRUE(level);
    EXPECT_FLOAT_EQ(level->levelCompleteOn, 100);
    EXPECT_EQ(level->textToShow, "Window");
    ASSERT_EQ(level->surfaces.size(), 1u);
    EXPECT_EQ(level->surfaces[0].shape, content::Shape::Quad);
    // The file gives two numbers for the size, and the third component is filled with 1.
    EXPECT_EQ(level->surfaces[0].size, engine::Vector3(2, 3, 1));
}

// A patch to a good level, and the start of the line that refuses it after the file's name.
struct LevelDamage {
    // Applied as a JSON merge patch: objects are merged member by member, arrays are replaced
    // whole, and null removes the member. A patch with "surfaces" therefore drops the good wall,
    // and index 0 in the expected text is the patch's own entry.
    const char* patch;
    // Only a beginning of the message, matched directly after the file's name. It may stop at the
    // member's path or run on into the reason where the wording matters too.
    const char* member;
};
// Values of 1e39 are valid JSON doubles but lie beyond the largest float, about 3.4e38, while 3e38
// still fits a float and has to be caught by the range limits. The crossing outline runs from (0,
// 0) to (1, 1) and from (1, 0) to (0, 1), so those two edges meet at (0.5, 0.5). Scenery patches
// leave the good surface in place, so the refusal can only come from the scenery entry.
const LevelDamage kLevelDamages[] = {
    {R"({"levelCompleteOn": 150})", "levelCompleteOn"},
    {R"({"levelCompleteOn": -1})", "levelCompleteOn"},
    {R"({"desiredAccuracyAmount": "lots"})", "desiredAccuracyAmount"},
    {R"({"levelCompleteOn": 1e39})", "levelCompleteOn"},
    {R"({"surfaces": []})", "surfaces: the level has no surface to wash"},
    {R"({"surfaces": null})", "surfaces: the level has no surface to wash"},
    {R"({"surfaces": [7]})", "surfaces[0]: must be an object"},
    {R"({"surfaces": [{"shape": "quad", "size": [0, 3]}]})", "surfaces[0].size"},
    {R"({"surfaces": [{"shape": "quad", "size": [-2, 3]}]})", "surfaces[0].size"},
    {R"({"surfaces": [{"shape": "quad", "size": [1e39, 3]}]})", "surfaces[0].size"},
    {R"({"surfaces": [{"shape": "extrusion", "outline": [[0, 0], [1, 1], [1, 0], [0, 1]]}]})",
     "surfaces[0].outline: cannot be extruded: its edges cross"},
    {R"({"surfaces": [{"shape": "extrusion", "outline": [[0, 0], [1]]}]})", "surfaces[0].outline"},
    {R"({"surfaces": [{"shape": "model", "model": "../../etc/passwd.glb"}]})", "surfaces[0].model"},
    {R"({"surfaces": [{"shape": "model", "model": "car.glb", "scale": [1, 0, 1]}]})",
     "surfaces[0].scale"},
    {R"({"surfaces": [{"shape": "roundedBox", "radius": -1}]})", "surfaces[0].radius"},
    {R"({"scenery": [{"shape": "torus"}]})", "scenery[0].shape: unknown shape \"torus\""},
    {R"({"scenery": [{"shape": "box", "size": [1, 0, 1]}]})", "scenery[0].size"},
    {R"({"scenery": [{"position": [0, "a", 0]}]})", "scenery[0].position"},
    {R"({"surfaces": [{"shape": "quad", "position": [1, 2]}]})", "surfaces[0].position"},
    {R"({"surfaces": [{"shape": "quad", "collider": 1}]})", "surfaces[0].collider"},
    {R"({"origin": [1e39, 0, 0]})", "origin"},
    {R"({"start": [0, 1, 2]})", "start: must be an object"},
    {R"({"start": {"position": [1, 2]}})", "start.position"},
    {R"({"textToShow": 5})", "textToShow"},
    {R"({"objectToEnable": "Wall"})", "objectToEnable"},
    {R"({"bounds": {"min": [5, -5], "max": [-5, 5]}})", "bounds"},
    {R"({"bounds": {"min": [-5, -5]}})", "bounds"},
    {R"({"bounds": [0, 0, 10, 10]})", "bounds"},
    {R"({"bounds": {"min": [-5, -5], "max": [5, 1e39]}})", "bounds"},
    {R"({"surfaces": [{"name": "Wall", "material": "bricks"}]})",
     "surfaces[0].material (surface \"Wall\"): unknown material \"bricks\"; one of brick,"},
    {R"({"surfaces": [{"name": "Wall", "dirt": "dust"}]})",
     "surfaces[0].dirt (surface \"Wall\"): unknown dirt kind \"dust\"; one of grime,"},
    {R"({"surfaces": [{"name": "Wall", "material": 3}]})", "surfaces[0].material: must be a text"},
    {R"({"scenery": [{"name": "Lawn", "material": "turf"}]})",
     "scenery[0].material (\"Lawn\"): unknown material \"turf\""},
    {R"({"scenery": [{"name": "Lawn", "dirt": "mud"}]})",
     "scenery[0].dirt (\"Lawn\"): only a surface to wash has a dirt kind"},
    {R"({"sun": {"shadows": "no"}})", "sun.shadows"},
    // A tint below nothing or far past white was taken as it stood.
    {R"({"surfaces": [{"shape": "quad", "color": [-1, 0, 0, 1]}]})",
     "surfaces[0].color: must be four numbers from 0 to 4 (red, green, blue, alpha)"},
    {R"({"scenery": [{"shape": "box", "color": [5, 5, 5, 1]}]})", "scenery[0].color"},
    // Finite but out of the world: the surface's area overflowed to nothing.
    {R"({"surfaces": [{"shape": "quad", "position": [3e38, 0, 0]}]})",
     "surfaces[0].position: must be three finite numbers within 100000 m of the centre"},
    {R"({"surfaces": [{"shape": "quad", "size": [3e38, 3]}]})",
     "surfaces[0].size: must be two or three positive finite numbers up to 10000"},
    {R"({"surfaces": [{"shape": "model", "model": "car.glb", "scale": [1, 1e20, 1]}]})",
     "surfaces[0].scale"},
    {R"({"origin": [0, -2e5, 0]})", "origin"},
    {R"({"start": {"position": [0, 1, 1e6]}})", "start.position"},
    {R"({"bounds": {"min": [-1e6, -5], "max": [5, 5]}})", "bounds"},
    // A member the level does not have (most likely misspelt) would do nothing.
    {R"({"levelCompleteOnn": 50})", "levelCompleteOnn: unknown member"},
    {R"({"surfaces": [{"shape": "quad", "colour": [1, 1, 1, 1]}]})",
     "surfaces[0].colour: unknown member"},
    {R"({"scenery": [{"name": "Lawn", "shape": "plane", "sise": [24, 24]}]})",
     "scenery[0].sise: unknown member"},
    {R"({"scenery": [{"shape": "box", "radius": 0.1}]})", "scenery[0].radius: unknown member"},
    {R"({"start": {"yaw": 90}})", "start.yaw: unknown member"},
    {R"({"bounds": {"min": [-5, -5], "max": [5, 5], "height": 3}})",
     "bounds.height: unknown member"},
};

// Each damage refuses the level with a line naming the file, the member and what is wrong;
// before, most of them played on with a default or a skipped shape.
TEST(LevelFileTest, ADamagedLevelIsRefusedNamingTheMember) {
    // The undamaged base has to be accepted first; otherwise the refusals below would prove
    // nothing about the patches.
    const nlohmann::json good = nlohmann::json::parse(R"({
        "start": {"position": [0, 1, -3], "euler": [10, 0, 0]},
        "surfaces": [{"name": "Wall", "shape": "quad", "size": [2, 3], "position": [0, 1, 4]}],
        "scenery": [{"name": "Lawn", "shape": "plane", "size": [24, 24]}]
    })");
    ASSERT_TRUE(content::ParseLevelFile(good.dump(), "level_07.json"));
    // The base level has no bounds, so a valid pair is tried separately to show that the bounds
    // cases in the table fail for their values and not for the member itself. In the initializer,
    // pairs that start with a string become object members, while {-5, -6} stays an array.
    nlohmann::json bounded = good;
    bounded["bounds"] = {{"min", {-5, -6}}, {"max", {5, 8}}};
    const auto withBounds = content::ParseLevelFile(bounded.dump(), "level_07.json");
    // Both corners are optional, so they are asserted before being dereferenced.
    ASSERT_TRUE(withBounds && withBounds->boundsMin && withBounds->boundsMax);
    EXPECT_EQ(*withBounds->boundsMin, engine::Vector2(-5, -6));
    EXPECT_EQ(*withBounds->boundsMax, engine::Vector2(5, 8));
    for (const LevelDamage& c : kLevelDamages) {
        // Each case starts from a fresh copy, because merge_patch changes the level in place and
        // damage would otherwise pile up from case to case.
        nlohmann::json level = good;
        level.merge_patch(nlohmann::json::parse(c.patch));
        // A capture of its own for each case, so that a match has to come from this case's refusal
        // and not from an earlier one naming the same member.
        engine::LogCapture log;
        EXPECT_FALSE(content::ParseLevelFile(level.dump(), "level_07.json")) << c.patch;
        // The prefix and the member are searched as one string, so the member must follow the file
        // name directly. A message about some other member of the same file does not satisfy the
        // check.
        EXPECT_TRUE(log.Contains(std::string("content: level file level_07.json: ") + c.member))
            << c.patch;
    }
    // Two inputs that fail before any member is looked at: the first is not JSON, the second is
    // valid JSON with an array where the level object belongs. Both must come back as an empty
    // result with the file named in the log, not as an exception.
    engine::LogCapture log;
    EXPECT_FALSE(content::ParseLevelFile("{ not json", "broken.json"));
    EXPECT_FALSE(content::ParseLevelFile("[1, 2]", "list.json"));
    EXPECT_TRUE(log.Contains("broken.json"));
    EXPECT_TRUE(log.Contains("list.json"));
}

// The shapes describe their extent with different members, but the parser puts them all into the
// one size vector: a box its three lengths, an extrusion its depth, a model its scale.
TEST(LevelFileTest, SolidsAndModelsAreWashableWithTheirSizes) {
    const auto level = content::ParseLevelFile(R"({
        "surfaces": [
            { "name": "Crate", "shape": "box", "size": [1, 2, 3] },
            { "name": "Van", "shape": "roundedBox", "size": [2, 1.8, 4], "radius": 0.3 },
            { "name": "Sign", "shape": "extrusion", "outline": [[0, 0], [1, 0], [0.5, 1]], "depth": 0.1 },
            { "name": "Car", "shape": "model", "model": "car.glb", "scale": [1, 1.2, 1] }
        ]
    })",
                                               "solids.json");
    ASSERT_TRUE(level);
    ASSERT_EQ(level->surfaces.size(), 4u);
    EXPECT_EQ(level->surfaces[0].shape, content::Shape::Box);
    EXPECT_EQ(level->surfaces[1].shape, content::Shape::RoundedBox);
    EXPECT_FLOAT_EQ(level->surfaces[1].radius, 0.3f);
    EXPECT_EQ(level->surfaces[2].outline.size(), 3u);
    // An extrusion's depth ends up in size.z, as its outline already covers the other two axes.
    EXPECT_FLOAT_EQ(level->surfaces[2].size.z, 0.1f);
    EXPECT_EQ(level->surfaces[3].model, "car.glb");
    // For a model, size holds the scale factors from the file and not lengths in metres.
    EXPECT_EQ(level->surfaces[3].size, engine::Vector3(1, 1.2f, 1));
}

// The number is padded to two digits, so 1 becomes 01 while 16 stays as it is.
TEST(LevelFileTest, FileNamesAreNumberedFromOne) {
    EXPECT_EQ(content::LevelFileName(1), "levels/level_01.json");
    EXPECT_EQ(content::LevelFileName(16), "levels/level_16.json");
}

// Each pixel of the three dirt variants is compared with the clean texture at the same place. A
// single pixel too close to clean fails the test, since a counter could take it for washed before
// the player has touched it.
TEST(GeneratedTexturesTest, DirtNeverPassesForCleanAndTheVariantsDiffer) {
    const auto clean = content::MakeCleanTexture();
    const auto dirt = content::MakeDirtTextures();
    ASSERT_EQ(dirt.size(), 3u);
    for (const auto& d : dirt) {
        // Equal dimensions are a precondition of the loop below, which reads both textures at the
        // same x and y.
        ASSERT_EQ(d->Width(), clean->Width());
        ASSERT_EQ(d->Height(), clean->Height());
        for (int y = 0; y < d->Height(); ++y)
            for (int x = 0; x < d->Width(); ++x) {
                const auto a = d->GetPixel(x, y), b = clean->GetPixel(x, y);
                // The distance is the sum of the four channel differences. The limit 255 / 2 is
                // integer division and gives 127, so 128 is the least that passes: a difference of
                // 32 in each channel is enough, one of 127 in a single channel is not.
                const int sum = std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) +
                                std::abs(a.a - b.a);
                ASSERT_GT(sum, 255 / 2) << x << "," << y;  // far beyond any counter threshold
            }
    }
    // One sample pixel shows that variants 0 and 1 are different pictures. The next check makes
    // variant 1 a second time and expects the same pixel, so the generator must depend on the
    // index alone.
    EXPECT_NE(dirt[0]->GetPixel(5, 5), dirt[1]->GetPixel(5, 5));
    EXPECT_EQ(content::MakeDirtTexture(1)->GetPixel(9, 17),
              dirt[1]->GetPixel(9, 17));  // repeatable
}

// Runs the real gameplay scene against either the shipped content or a temporary folder. A test
// that wants its own levels calls UseLevels first, then changes files under dir, sets
// Constants::currentLevel, and calls Load last, because the files and the level number are read
// while the scene is loaded and started.
class GameplaySceneTest : public testing_support::WorldTest {
  protected:
    // The content directory is set for the whole process, so it is put back to the default here;
    // otherwise the next test would look for its levels in this test's folder.
    void TearDown() override {
        engine::SetContentDirectory({});
        WorldTest::TearDown();
    }
    // Builds the scene and hands back the controller that registered itself as the instance. The
    // null check is an EXPECT because gtest's ASSERT macros return without a value and cannot be
    // used in a function that returns a reference.
    game::GameController& Load() {
        LoadScene(content::kGameplaySceneName, content::BuildGameplayScene);
        game::GameController* c = game::GameController::Instance();
        EXPECT_NE(c, nullptr);
        return *c;
    }
    // A content folder with `count` copies of the first level.
    void UseLevels(int count) {
        // Needs the default content directory to be in force, because the first level is found
        // through ContentPath. A count of 0 is allowed and leaves an empty levels folder for a
        // test to fill.
        dir = platform().dataDir / "content";
        std::filesystem::create_directories(dir / "levels");
        for (int i = 1; i <= count; ++i)
            std::filesystem::copy_file(engine::ContentPath("levels/level_01.json"),
                                       dir / content::LevelFileName(i));
        // Redirected only after the copying: done earlier, ContentPath would look for the source
        // file in the new, still empty folder.
        engine::SetContentDirectory(dir);
    }
    // Empty until UseLevels has run; tests that write their own levels or models use it as the
    // root of the content folder.
    std::filesystem::path dir;
};

// Levels are numbered from one while the lists are indexed from zero, so level 2 is entry 1 both
// in allLevelsMeta and in the freshly loaded files the hint is compared with.
TEST_F(GameplaySceneTest, StartsTheChosenLevelWithItsSurfacesCountersAndHint) {
    game::Constants::currentLevel = 2;
    game::GameController& c = Load();
    const size_t files = content::LoadLevelFiles().size();
    EXPECT_EQ(c.allLevelsMeta.size(), files);
    EXPECT_EQ(c.allDirtyObjects.size(), files);
    EXPECT_EQ(c.levelNumber, 2);
    Step();
    // The scene holds an object for each level file, and after the first step only the chosen one
    // may be active.
    for (size_t i = 0; i < c.allLevelsMeta.size(); ++i)
        EXPECT_EQ(c.allLevelsMeta[i]->GetObject().ActiveSelf(), i == 1) << i;
    game::LevelMeta& meta = *c.currentLevelMeta;
    EXPECT_GE(meta.paintableTextures.size(), 2u);
    // Each paintable surface has one change counter, and the progress text must be given the same
    // number, or part of the level would be missing from the percentage.
    EXPECT_EQ(meta.allChangeCounters.size(), meta.paintableTextures.size());
    EXPECT_EQ(c.counterText->counters.size(), meta.allChangeCounters.size());
    EXPECT_TRUE(c.hintObject->ActiveSelf());
    EXPECT_EQ(c.hintText->text, content::LoadLevelFiles()[1]->textToShow);
    EXPECT_EQ(c.fpsPlayer->GetTransform().Position().x, 60);  // the level's origin
    Step(2);
    EXPECT_FLOAT_EQ(c.counterText->overAllPercentage, 0);  // all dirt
    EXPECT_FALSE(c.isGameCompleted);
    // Compose is called directly with fixed numbers, so the wording of the caption is checked
    // without washing anything.
    EXPECT_EQ(CleanProgressText::Compose(c.counterText->format, 100, 37, 37), "37% CLEANED");
}

TEST_F(GameplaySceneTest, AcceptsAnyNumberOfLevelFiles) {
    UseLevels(5);
    game::Constants::currentLevel = 4;
    game::GameController& c = Load();
    ASSERT_EQ(c.allLevelsMeta.size(), 5u);
    ASSERT_EQ(c.allDirtyObjects.size(), 5u);
    Step();
    EXPECT_EQ(c.currentLevelMeta.Get(), c.allLevelsMeta[3].Get());
    // Levels before the current one show their clean object and later ones their dirty object.
    // With level 4 current, entries 0 to 2 are clean and entry 4 is dirty; entry 3 is hidden as a
    // whole, since the playable level takes its place, so its two children are not checked.
    for (int i = 0; i < 5; ++i) {
        const game::ObjectBehaviour& o = *c.allDirtyObjects[static_cast<size_t>(i)];
        if (i == 3) {
            EXPECT_FALSE(o.GetObject().ActiveSelf());
            continue;
        }
        EXPECT_EQ(o.cleanObject->ActiveSelf(), i < 3) << i;
        EXPECT_EQ(o.dirtyObject->ActiveSelf(), i > 3) << i;
    }
}

// A broken first level used to end the list right there, and a pipe in a level's place hung
// the start; now each is refused on its own and the later levels keep their numbers.
TEST_F(GameplaySceneTest, ARefusedLevelKeepsItsPlaceAndTheOthersLoad) {
    UseLevels(3);
    // Opening the stream truncates the copied level, and the temporary stream closes at the end of
    // the statement, so the new text is on disk before the scene loads.
    std::ofstream(dir / content::LevelFileName(1)) << R"({"levelCompleteOn": 150})";
    // mkfifo fails when the path already exists, so the copied file has to go first.
    std::filesystem::remove(dir / content::LevelFileName(2));
    // Opening a pipe for reading blocks until someone opens it for writing, and nobody does here.
    // The loader must therefore look at the file type before it opens the file, or this test would
    // never end.
    ASSERT_EQ(::mkfifo((dir / content::LevelFileName(2)).c_str(), 0600), 0);
    game::Constants::currentLevel = 3;
    engine::LogCapture log;
    game::GameController& c = Load();
    // A refused level leaves an empty entry in the list instead of being removed. That is what
    // keeps level 3 at index 2, where the controller looks for it.
    ASSERT_EQ(c.allLevelsMeta.size(), 3u);
    EXPECT_FALSE(c.allLevelsMeta[0]);
    EXPECT_FALSE(c.allLevelsMeta[1]);
    Step();
    EXPECT_EQ(c.currentLevelMeta.Get(), c.allLevelsMeta[2].Get());
    EXPECT_TRUE(log.Contains("content: level file level_01.json: levelCompleteOn"));
    EXPECT_TRUE(log.Contains("is not a regular file"));
    EXPECT_TRUE(log.Contains("level 2 is refused"));
}

// A level file of normal size can ask for gigabytes of texture or minutes of set-up; one over
// the budget is refused with one line before any of it is built, and the others still play.
TEST_F(GameplaySceneTest, ALevelOverTheBudgetIsRefusedWithOneLine) {
    // Builds the inside of a JSON array: the objects are named S0, S1 and so on, joined by commas,
    // and each takes the same remaining members from the shape text. A comma goes before every
    // entry but the first.
    const auto shapes = [](int count, const char* shape) {
        std::string list;
        for (int i = 0; i < count; ++i)
            list += engine::Str(i ? "," : "", "{\"name\": \"S", i, "\", ", shape, "}");
        return list;
    };
    // Small enough that 10000 of them stay within the texel budget, so only the number of surfaces
    // is reported. Switching the collider off keeps the quads from counting as solids as well.
    const std::string quad = R"("shape": "quad", "size": [0.5, 0.5], "collider": false)";
    // At this size the texture reaches its upper limit: 314572800 texels over 300 surfaces is
    // 1048576 each, or 1024 by 1024, where 32 texels a metre would ask for 3200 by 3200.
    const std::string vast = R"("shape": "quad", "size": [100, 100], "collider": false)";
    const std::string wall = R"("shape": "quad", "size": [100, 100])";  // a solid too
    const std::string box = R"("shape": "box", "position": [0, -5, 0])";
    // The line is what must follow the file name, word for word. The first case breaks two budgets
    // and expects both in one line. In the last, 16 textures of 1048576 texels make 16777216,
    // exactly the texel budget and so not over it; testing each texel against the 15 other walls
    // makes 251658240.
    const struct {
        std::string surfaces, scenery, line;
    } cases[] = {
        {shapes(300, vast.c_str()), "",
         "has 314572800 texels of surface, over the budget of 16777216, has 300 surfaces, over "
         "the budget of 64"},
        {shapes(10000, quad.c_str()), "", "has 10000 surfaces, over the budget of 64"},
        {shapes(1, quad.c_str()), shapes(300, box.c_str()),
         "has 300 solids, over the budget of 256"},
        // Within the others: sixteen of the largest textures, each behind the fifteen others.
        {shapes(16, wall.c_str()), "",
         "needs 251658240 tests to find the texels its solids hide, over the budget of 33554432"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        UseLevels(2);
        // Only level 2 is replaced. Level 1 stays a good copy and is the one started, which shows
        // that the refusal does not reach beyond its own file.
        std::ofstream(dir / content::LevelFileName(2))
            << R"({"surfaces": [)" << c.surfaces << R"(], "scenery": [)" << c.scenery << "]}";
        game::Constants::currentLevel = 1;
        engine::LogCapture log;
        game::GameController& controller = Load();
        ASSERT_EQ(controller.allLevelsMeta.size(), 2u);
        EXPECT_TRUE(controller.allLevelsMeta[0]);
        EXPECT_FALSE(controller.allLevelsMeta[1]);
        // Counting exactly one match covers both a missing message and one repeated by another
        // step of the loading.
        EXPECT_EQ(log.Count("content: level file level_02.json " + c.line +
                            "; level 2 is refused, the other levels still load"),
                  1);
        // Both steps prepare the next case: UseLevels has to find the shipped level through the
        // default directory again, and copy_file without options reports an error when its target
        // already exists.
        engine::SetContentDirectory({});
        std::filesystem::remove_all(dir);
    }
}

TEST_F(GameplaySceneTest, EveryShippedLevelKeepsToTheBudget) {
    // Created before Load, because the budget messages would be written while the scene is being
    // built.
    engine::LogCapture log;
    game::GameController& c = Load();
    for (size_t i = 0; i < c.allLevelsMeta.size(); ++i)
        EXPECT_TRUE(c.allLevelsMeta[i]) << "level " << i + 1;
    EXPECT_FALSE(log.Contains("over the budget"));
}

// The levels are numbered without holes; a file past a missing number is named in the log
// rather than dropped without a word.
TEST_F(GameplaySceneTest, LevelsPastAMissingNumberAreNamed) {
    UseLevels(2);
    // Together with the two copies this gives levels 1, 2, 4 and 11. Loading stops at the missing
    // 3, so two levels come back and the other two are named in the log.
    for (int n : {4, 11})
        std::filesystem::copy_file(dir / content::LevelFileName(1),
                                   dir / content::LevelFileName(n));
    std::ofstream(dir / "levels" / "level_3.json") << "{}";  // not a level file's name
    engine::LogCapture log;
    EXPECT_EQ(content::LoadLevelFiles().size(), 2u);
    EXPECT_TRUE(log.Contains(
        "content: levels/level_03.json is missing, so levels 4, 11 after it cannot be played"));
    std::filesystem::remove(dir / content::LevelFileName(11));
    content::LoadLevelFiles();
    // With a single level left over the message changes to the singular. The same capture still
    // holds the earlier line, but that one reads "so levels 4, 11" and cannot match this text.
    EXPECT_TRUE(log.Contains("so level 4 after it cannot be played"));
}

// The weights add up to 1, so black gives 0, white gives 1 and any grey gives its own value. Alpha
// is ignored.
float Luminance(engine::Color c) {
    return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b;
}

// Looks the controls up once, then measures them on four screens with each of the three nozzles
// selected, because the layout may depend on either.
TEST_F(GameplaySceneTest, TheWashingControlsNeitherOverlapNorShrinkAndTheirCaptionsStandOut) {
    engine::Input::SetTouchPresent(true);  // a phone's controls
    game::GameController& c = Load();
    Step();
    // The bottom-right controls and the hint panel beside them.
    const char* names[] = {"Nozzle Button Fan",  "Nozzle Button Jet", "Nozzle Button Wide",
                           "Turn Nozzle Button", "Fire Button",       "Hint"};
    // Kept in the same order as names, so one index serves both, for the failure messages and for
    // the caption check at the end.
    std::vector<engine::Object*> controls;
    for (const char* name : names) {
        engine::Object* o = nullptr;
        for (engine::Object* candidate : world().Objects())
            if (candidate->Name() == name) o = candidate;
        ASSERT_NE(o, nullptr) << name;
        controls.push_back(o);
    }
    // Landscape phones from 16:9 to 20:9, and the desktop window.
    const std::pair<int, int> screens[] = {{1280, 720}, {1920, 1080}, {2340, 1080}, {2400, 1080}};
    for (const auto& [width, height] : screens)
        for (int selected = 0; selected < 3; ++selected) {
            SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
            platform().SetScreenSize(width, height);
            c.SelectNozel(selected);
            for (size_t i = 0; i < controls.size(); ++i) {
                const engine::Rect a = engine::ui::ScreenRectOf(*controls[i]);
                // Never smaller than laid out: a shrunk button wraps its caption letter by letter.
                EXPECT_GE(controls[i]->GetTransform().LocalScale().x, 1.0f) << names[i];
                // Starting at i + 1 compares each pair once and never a control with itself: 15
                // pairs for the six controls.
                for (size_t j = i + 1; j < controls.size(); ++j) {
                    const engine::Rect b = engine::ui::ScreenRectOf(*controls[j]);
                    // Two rectangles are apart when one ends before the other begins on at least
                    // one axis. The comparison includes equality, so controls that merely touch
                    // are accepted.
                    const bool apart = a.xMax() <= b.xMin() || b.xMax() <= a.xMin() ||
                                       a.yMax() <= b.yMin() || b.yMax() <= a.yMin();
                    EXPECT_TRUE(apart) << names[i] << " overlaps " << names[j] << " with nozzle "
                                       << selected << " selected";
                }
            }
        }
    // Only the first five entries are buttons with a caption on a background image; the sixth is
    // the hint panel and is left out.
    for (size_t i = 0; i < 5; ++i) {
        const auto* background = controls[i]->GetComponent<engine::ui::Image>();
        const auto* caption = controls[i]->GetComponentInChildren<engine::ui::Text>(true);
        ASSERT_NE(background, nullptr) << names[i];
        ASSERT_NE(caption, nullptr) << names[i];
        // The luminances run from 0 to 1 and must differ by more than half the range, whichever is
        // lighter. A white caption therefore needs a background below 0.5.
        EXPECT_GT(std::abs(Luminance(caption->color) - Luminance(background->color)), 0.5f)
            << names[i];
    }
}

// The level-complete and pause screens ask for the medium rectangle; under it a player
// could not press Home.
TEST_F(GameplaySceneTest, TheLevelEndAndPauseButtonsStandClearOfTheRectangleAd) {
    std::ifstream units(engine::ContentPath("ads/ad_units.json"));
    // The last argument turns off exceptions, so a malformed file gives a discarded value instead
    // of throwing.
    const auto shipped = nlohmann::json::parse(units, nullptr, false);
    // The banner below is placed at the bottom left by hand. This check ties that to the shipped
    // setting, so moving the advertisement in the file fails here instead of leaving the test to
    // measure the wrong corner.
    ASSERT_EQ(shipped["admob"]["rectanglePosition"], "BottomLeft");
    Load();
    Step();
    auto named = [&](const std::string& name) {
        engine::Object* found = nullptr;
        for (engine::Object* candidate : world().Objects())
            if (candidate->Name() == name) found = candidate;
        return found;
    };
    const char* names[] = {"Home Button",   "Replay Button",       "Next Button",
                           "Resume Button", "Pause Replay Button", "Pause Home Button"};
    for (const char* screen : {"Level Complete Screen", "Pause Screen"}) {
        engine::Object* panel = named(screen);
        ASSERT_NE(panel, nullptr) << screen;
        // The screens are switched on directly, without finishing or pausing a level. Both are
        // active together, so all six buttons can be measured in one pass.
        panel->SetActive(true);
    }
    // The cards stand beside the rectangle while it shows (and in the middle otherwise).
    auto* facade = MaxAndAdmob::Mediation::AdsManager::Instance();
    ASSERT_TRUE(facade && facade->admob && facade->admob->admobMRectBannerHandler);
    // No advertisement is loaded here; setting the flag is enough to make the cards take their
    // places beside the rectangle, and the step that follows gives them a frame to move.
    facade->admob->admobMRectBannerHandler->isReactBannerShowing = true;
    Step();
    const sdk::ad_simulation::SimulationSettings settings;
    const std::pair<int, int> screens[] = {{1280, 720}, {1920, 1080}, {2340, 1080}};
    for (const auto& [width, height] : screens) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        platform().SetScreenSize(width, height);
        // A separate simulated screen for each size, used only to work out which pixels a 300 by
        // 250 dp banner covers there. It is not connected to the scene's own advertising objects.
        sdk::ad_simulation::AdScreen ads(settings);
        ads.SetScreenSize(width, height);
        const uint64_t id = ads.AddBanner({.format = sdk::ad_simulation::AdFormat::Rectangle,
                                           .anchor = sdk::ad_simulation::ScreenAnchor::BottomLeft,
                                           .widthDp = 300,
                                           .heightDp = 250});
        ads.SetBannerLoaded(id, true);
        const engine::Rect ad = ads.Banner(id)->rect;
        for (const char* name : names) {
            engine::Object* button = named(name);
            ASSERT_NE(button, nullptr) << name;
            const engine::Rect b = engine::ui::ScreenRectOf(*button);
            // Having no overlap on one axis is enough, and a button whose edge just touches the
            // banner still counts as clear of it.
            const bool apart = b.xMax() <= ad.xMin() || ad.xMax() <= b.xMin() ||
                               b.yMax() <= ad.yMin() || ad.yMax() <= b.yMin();
            EXPECT_TRUE(apart) << name << " lies under the rectangle";
        }
    }
}

TEST_F(GameplaySceneTest, WithoutLevelFilesTheSceneStillLoads) {
    // The levels folder exists but is empty. The steps after loading show that the controller also
    // gets through its frames with no level to play.
    UseLevels(0);
    engine::LogCapture log;
    game::GameController& c = Load();
    Step(3);
    EXPECT_TRUE(c.allLevelsMeta.empty());
    EXPECT_TRUE(log.Contains("no level files"));
}

TEST_F(GameplaySceneTest, ModelsWashPartByPartAndABrokenOneIsLeftOutWithOneLine) {
    // Resolved before UseLevels redirects the content directory; afterwards the same call would
    // point into the new folder, where the model has yet to be copied.
    const auto car = engine::ContentPath("models/car.glb");
    UseLevels(0);
    std::filesystem::create_directories(dir / "models");
    std::filesystem::copy_file(car, dir / "models" / "car.glb");
    // A binary glTF file begins with a twelve-byte header and this one has only four bytes, so
    // reading it must end in the "truncated" message counted below.
    std::ofstream(dir / "models" / "wreck.glb") << "glTF";  // cut off after its first word
    // The broken model is also named in both object lists, so the level goes on referring to it
    // after it has dropped out of the washable surfaces.
    std::ofstream(dir / content::LevelFileName(1)) << R"({
        "name": "Yard", "showText": true, "textToShow": "Wash the car",
        "surfaces": [
            { "name": "Car", "shape": "model", "model": "car.glb", "position": [0, 0, 5] },
            { "name": "Wreck", "shape": "model", "model": "wreck.glb", "position": [4, 0, 5] },
            { "name": "Crate", "shape": "box", "position": [-3, 0.5, 5], "openBottom": true }
        ],
        "objectToEnable": ["Wreck"], "objectToDisable": ["Wreck"]
    })";
    engine::LogCapture log;
    game::Constants::currentLevel = 1;
    game::GameController& c = Load();
    Step();
    const game::LevelMeta& meta = *c.currentLevelMeta;
    std::vector<std::string> names;
    for (const auto& surface : meta.paintableTextures) names.push_back(surface->GetObject().Name());
    // A model yields one paintable surface for each part, named after the object and the part,
    // while a box yields a single one under its own name. The order follows the file, and the
    // broken model adds nothing.
    EXPECT_EQ(names, (std::vector<std::string>{"Car Body", "Car Windows", "Car Wheels", "Crate"}));
    // Every part must have a real number of texels to wash.
    for (const auto& counter : meta.allChangeCounters) EXPECT_GT(counter->Total(), 1000);
    EXPECT_FALSE(log.Contains("cannot be washed"));
    int lines = 0;
    // A line counts only when it holds both the file with its level and surface, and the reason,
    // so two separate half messages would not pass.
    for (const engine::LogLine& line : log.Lines())
        lines +=
            line.text.find("content/models/wreck.glb (level 1, \"Wreck\")") != std::string::npos &&
            line.text.find("truncated") != std::string::npos;
    EXPECT_EQ(lines, 1);  // said once, though the level's clean and dirty looks want it too
    // The level plays on: the wreck's place is an empty object the level can still switch.
    EXPECT_TRUE(c.allDirtyObjects[0]->GetObject().GetTransform().Find("Clean"));
    // Nothing has been washed, so the percentage must still be 0 after 30 frames, with the broken
    // model adding no progress.
    Step(30);
    EXPECT_FLOAT_EQ(c.counterText->overAllPercentage, 0);
}

// Each surface's texels come from its area, so the percentage follows the area washed: a
// gnome's hat used to weigh as much as a wall.
TEST_F(GameplaySceneTest, SurfacesCountByTheirArea) {
    const auto gnomeModel = engine::ContentPath("models/gnome.glb");
    UseLevels(0);
    std::filesystem::create_directories(dir / "models");
    std::filesystem::copy_file(gnomeModel, dir / "models" / "gnome.glb");
    std::ofstream(dir / content::LevelFileName(1)) << R"({
        "name": "Yard", "showText": true, "textToShow": "Wash",
        "surfaces": [
            { "name": "Wall", "shape": "quad", "position": [0, 1.5, 6], "size": [8, 3] },
            { "name": "Path", "shape": "plane", "position": [0, 0.02, 3], "size": [2, 5] },
            { "name": "Crate", "shape": "box", "position": [3, 0.5, 4], "openBottom": true },
            { "name": "Gnome", "shape": "model", "model": "gnome.glb", "position": [-2, 0, 4] }
        ]
    })";
    game::Constants::currentLevel = 1;
    game::GameController& c = Load();
    Step();
    // Keyed by the object's name, which for a model includes the part. A name that is absent reads
    // as 0.
    std::map<std::string, int64_t> texels;
    for (const auto& counter : c.currentLevelMeta->allChangeCounters)
        texels[counter->GetObject().Name()] = counter->Total();
    // Surfaces get 32 texels a metre along each side. The wall of 8 by 3 m is 24 square metres and
    // should have about 24576 texels, the path of 2 by 5 m about 10240, each within 2 percent.
    const double perSquareMetre = 32.0 * 32.0;
    EXPECT_NEAR(static_cast<double>(texels["Wall"]), 24 * perSquareMetre,
                0.02 * 24 * perSquareMetre);
    EXPECT_NEAR(static_cast<double>(texels["Path"]), 10 * perSquareMetre,
                0.02 * 10 * perSquareMetre);
    // Five faces of a metre each, less what the layout's rounding takes.
    EXPECT_NEAR(static_cast<double>(texels["Crate"]), 5 * perSquareMetre,
                0.15 * 5 * perSquareMetre);
    // The whole gnome, about half a square metre, weighs less than half the crate; its parts
    // are small enough that the smallest texture they get rounds them up.
    int64_t gnome = 0;
    for (const char* part : {"Plinth", "Coat", "Face", "Beard", "Hat"})
        gnome += texels[std::string("Gnome ") + part];
    EXPECT_LT(gnome, texels["Crate"] / 2);
    // At about 24576 texels for the wall, the hat must stay below roughly 491.
    EXPECT_LT(texels["Gnome Hat"] * 50, texels["Wall"]);
}

// A bin stands on the counted path: the path's texels under it are left out when the level
// starts (one log line says so), and washing what can be seen of the path completes the level.
TEST_F(GameplaySceneTest, TexelsUnderWhatStandsOnASurfaceAreNotCounted) {
    UseLevels(0);
    // The path covers x from -1 to 1 and z from 2 to 4, which makes 64 by 64 texels. The bin's
    // centre at (0.5, 3.5) is 1.5 m from both edges, hence texel 48 on each axis, and its
    // underside lies at 0.32 - 0.3 = 0.02, level with the path. The hose would cover part of the
    // path if it were active.
    std::ofstream(dir / content::LevelFileName(1)) << R"({
        "name": "Yard", "showText": true, "textToShow": "Wash", "levelCompleteOn": 100,
        "surfaces": [ { "name": "Path", "shape": "plane", "position": [0, 0.02, 3], "size": [2, 2] } ],
        "scenery": [
            { "name": "Ground", "shape": "plane", "position": [0, 0, 3], "size": [12, 12] },
            { "name": "Bin", "shape": "cylinder", "position": [0.5, 0.32, 3.5], "size": [0.5, 0.6, 0.5],
              "openBottom": true },
            { "name": "Hose", "shape": "box", "position": [-0.5, 0.1, 3], "size": [0.3, 0.2, 0.3],
              "active": false },
            { "name": "Crate", "shape": "box", "position": [-3, 0.5, 3] }
        ]
    })";
    engine::LogCapture log;
    game::Constants::currentLevel = 1;
    game::GameController& c = Load();
    Step();
    ASSERT_EQ(c.currentLevelMeta->allChangeCounters.size(), 1u);
    paint::ChangeCounter& counter = *c.currentLevelMeta->allChangeCounters[0];
    paint::PaintableTexture& path = *c.currentLevelMeta->paintableTextures[0];
    // The bin's foot, a disc 0.5 m across, at 32 texels a metre; the inactive hose hides
    // nothing and the crate stands off the path.
    const double foot = 3.14159 * 0.25 * 0.25 * 32 * 32;
    // The disc's area comes to about 201 texels. The tolerance of 15 percent allows for a round
    // edge being counted in whole texels.
    EXPECT_NEAR(static_cast<double>(counter.BuriedCount()), foot, 0.15 * foot);
    // Total already leaves out the buried texels, so the two together must make up the whole
    // texture, with none lost or counted twice.
    EXPECT_EQ(counter.Total() + counter.BuriedCount(), 64 * 64);
    EXPECT_TRUE(log.Contains(engine::Str("content: level 1 \"Yard\": ", counter.BuriedCount(),
                                         " texels of 1 surface lies inside or under other solids")))
        << log.Lines().back().text;

    // Wash every point the counter counts, by its own rule, and nothing else.
    const auto points = content::WashablePoints(path);
    // The washable points must be exactly the texels the counter includes; one more or fewer and
    // the full wash below could not end at precisely the total.
    EXPECT_EQ(static_cast<int64_t>(points.size()), counter.Total());
    const engine::Texture2D& clean = *counter.GetTexture();
    engine::Texture2D& texels = *path.Current();
    // The clean texture need not have the size of the path's own texture, so the clean colour for
    // a texel is looked up through the same stretching the counter relies on. Copying the texel at
    // the same x and y would compare different places.
    const auto washed = [&](int x, int y) {
        return paint::StretchedTexel(clean.Texels(), clean.Width(), clean.Height(), x, y,
                                     texels.Width(), texels.Height());
    };
    for (const content::WashablePoint& p : points) texels.SetPixel(p.x, p.y, washed(p.x, p.y));
    // Every counted texel now matches clean, so the count reaches the total although the texels
    // under the bin were left as dirt.
    EXPECT_EQ(counter.Count(), counter.Total());
    // Under the bin's middle it is still dirt: (0.5, 3.5) is texel (48, 48) of the path.
    EXPECT_FALSE(texels.GetPixel(48, 48) == washed(48, 48));
    // The steps let the progress text and the controller take in the new count. With completion
    // set at 100, the level can only end because the buried texels are not part of the total.
    Step(2);
    EXPECT_FLOAT_EQ(c.counterText->overAllPercentage, 100);
    EXPECT_TRUE(c.isGameCompleted);
}

}  // namespace
