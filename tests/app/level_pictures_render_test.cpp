// The level-selection pictures drawn from the levels: each level file gives a dirty and a
// washed picture of the button's size, the washed one brighter where its surfaces are and
// the same elsewhere, and the menu shows the files as they were drawn.
#include "app/level_pictures.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <span>
#include <sstream>
#include <string>

#include <unistd.h>

#include "content/menu_art.h"
#include "engine/atomic_file.h"
#include "engine/content_path.h"
#include "engine/desktop/window.h"
#include "engine/image_decoder.h"
#include "engine/statics.h"
#include "engine/texture.h"
#include "engine/ui/sprite.h"
#include "tests/app/gl_driver.h"

namespace {

namespace fs = std::filesystem;
using content::menu_art::kLevelPictureSize;
using content::menu_art::LevelPictureFile;

std::shared_ptr<engine::Texture2D> Decode(const fs::path& file) {
    const auto bytes = engine::ReadWholeFile(file);
    if (!bytes) return nullptr;
    std::string why;
    return engine::DecodeImage(
        std::span(reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size()), 4096, why);
}

int Brightness(engine::Color32 c) {
    return c.r + c.g + c.b;
}

TEST(LevelPicturesTest, EveryLevelIsDrawnDirtyAndWashedAndTheMenuShowsThem) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
    {
        std::string why;
        auto probe = engine::desktop::Window::Open(
            {.width = 64, .height = 64, .vsync = false, .allowOffscreen = true}, why);
        if (!probe) GTEST_SKIP() << "no OpenGL context can be made here: " << why;
        testing_support::KeepGlDriverLoaded();
    }
    // The render test's yard, in a folder of its own to draw into (one per process, so two
    // suites running at once do not draw over each other).
    const fs::path dir =
        fs::temp_directory_path() / ("washer-level-pictures-test-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "levels");
    fs::copy_file(WASHER_SOURCE_DIR "/tests/app/fixtures/render/levels/level_01.json",
                  dir / "levels" / "level_01.json");
    fs::create_directory_symlink(WASHER_SOURCE_DIR "/content/catalogue", dir / "catalogue");

    std::ostringstream progress;
    ASSERT_EQ(app::WriteLevelPictures(dir, progress), 0);
    EXPECT_NE(progress.str().find("level 1 of 1"), std::string::npos) << progress.str();

    const auto dirty = Decode(dir / LevelPictureFile(1, false));
    const auto clean = Decode(dir / LevelPictureFile(1, true));
    ASSERT_TRUE(dirty && clean);
    ASSERT_EQ(dirty->Width(), static_cast<int>(kLevelPictureSize.x));
    ASSERT_EQ(dirty->Height(), static_cast<int>(kLevelPictureSize.y));
    ASSERT_EQ(clean->Width(), dirty->Width());
    ASSERT_EQ(clean->Height(), dirty->Height());
    // The wall ahead fills much of the view: washed it is far brighter; the sky above it
    // (the top row) is the same in both.
    int brighter = 0, darker = 0;
    for (int y = 0; y < dirty->Height(); ++y)
        for (int x = 0; x < dirty->Width(); ++x) {
            const int change =
                Brightness(clean->GetPixel(x, y)) - Brightness(dirty->GetPixel(x, y));
            brighter += change > 90;
            darker += change < -30;
        }
    EXPECT_GT(brighter, dirty->Width() * dirty->Height() / 10);
    EXPECT_EQ(darker, 0);
    for (int x = 0; x < dirty->Width(); ++x)
        EXPECT_LE(std::abs(Brightness(clean->GetPixel(x, 0)) - Brightness(dirty->GetPixel(x, 0))),
                  6)
            << x;

    // The menu's buttons show the files, the picture's top row at the top (texture rows
    // run bottom first), corners cut round.
    engine::SetContentDirectory(dir);
    engine::Statics::ResetAll();
    const auto sprite = content::menu_art::LevelPicture(1, true);
    ASSERT_TRUE(sprite && sprite->Texture());
    const engine::Texture2D& shown = *sprite->texture;
    ASSERT_EQ(shown.Width(), clean->Width());
    const int w = shown.Width(), h = shown.Height();
    const engine::Color32 middleTop = shown.GetPixel(w / 2, h - 1);
    EXPECT_EQ(middleTop.r, clean->GetPixel(w / 2, 0).r);
    EXPECT_EQ(middleTop.a, 255);
    EXPECT_EQ(shown.GetPixel(w / 2, h / 3).g, clean->GetPixel(w / 2, h - 1 - h / 3).g);
    EXPECT_EQ(shown.GetPixel(0, 0).a, 0);
    engine::SetContentDirectory({});
    engine::Statics::ResetAll();
    fs::remove_all(dir);
}

}  // namespace
