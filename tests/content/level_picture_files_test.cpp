// The level buttons' pictures as the menu reads them: a level's own files when they are
// there, else a drawn house front, with a line saying why when the level exists.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "content/menu_art.h"
#include "engine/content_path.h"
#include "engine/log.h"
#include "engine/statics.h"
#include "engine/texture.h"
#include "engine/ui/sprite.h"

namespace {

namespace fs = std::filesystem;
using content::menu_art::LevelPicture;
using content::menu_art::LevelPictureFile;

class LevelPictureFilesTest : public testing::Test {
  protected:
    void SetUp() override {
        // One folder a test: ctest runs them side by side.
        dir = fs::temp_directory_path() /
              (std::string("washer-level-picture-files-") +
               testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir / "levels");
        fs::create_directories(dir / "level_pictures");
        std::ofstream(dir / "levels" / "level_01.json") << "{}";
        engine::SetContentDirectory(dir);
        engine::Statics::ResetAll();
    }
    void TearDown() override {
        engine::SetContentDirectory({});
        engine::Statics::ResetAll();
        fs::remove_all(dir);
    }
    fs::path dir;
};

TEST_F(LevelPictureFilesTest, ThePicturesFileNamesAreTheLevelsAndTheirState) {
    EXPECT_EQ(LevelPictureFile(7, true), "level_pictures/level_07_clean.png");
    EXPECT_EQ(LevelPictureFile(12, false), "level_pictures/level_12_dirty.png");
}

TEST_F(LevelPictureFilesTest, AMissingOrBrokenPictureIsSaidAndADrawnOneShows) {
    const struct {
        const char* name;
        const char* bytes;  // null: no file
        int level;
        const char* logged;  // null: nothing said
    } cases[] = {
        {"a level without its pictures", nullptr, 1, "has no picture"},
        {"a file that is not a picture", "not a png", 1, "cannot be used"},
        {"a level that does not exist yet", nullptr, 9, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Statics::ResetAll();
        const fs::path file = dir / LevelPictureFile(c.level, true);
        fs::remove(file);
        if (c.bytes) std::ofstream(file) << c.bytes;
        engine::LogCapture log;
        const auto sprite = LevelPicture(c.level, true);
        // Nothing is read before the picture is first shown.
        ASSERT_TRUE(sprite && !sprite->texture);
        EXPECT_TRUE(log.Lines().empty());
        ASSERT_TRUE(sprite->Texture());
        EXPECT_EQ(sprite->texture->Width(),
                  static_cast<int>(content::menu_art::kLevelPictureSize.x));
        if (!c.logged) {
            EXPECT_TRUE(log.Lines().empty());
            continue;
        }
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_NE(log.Lines()[0].text.find(c.logged), std::string::npos) << log.Lines()[0].text;
        EXPECT_NE(log.Lines()[0].text.find("content/" + LevelPictureFile(c.level, true)),
                  std::string::npos)
            << log.Lines()[0].text;
    }
}

}  // namespace
