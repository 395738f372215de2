// The heroes' portraits as shipped: round badges, and no lone white speck on them (a stray
// white square by the rim once looked like a speck of dirt on the gun picture of the HUD).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/content_path.h"
#include "game/heroes/heros_handler.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wold-style-cast"
#pragma GCC diagnostic ignored "-Wshadow"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#pragma GCC diagnostic ignored "-Wpedantic"
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_PNG
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

namespace {

TEST(HeroSpritesTest, EachPortraitIsRoundWithNoLoneWhiteSpeck) {
    // White smaller than this is a speck; the foam hat's white is hundreds of texels.
    constexpr int kSpeck = 100;
    for (const game::HeroData& hero : game::HerosHandler::Shipped().herosData) {
        const std::string name = hero.heroSprite.file;
        SCOPED_TRACE(name);
        int w = 0, h = 0, channels = 0;
        unsigned char* pixels =
            stbi_load(engine::ContentPath(name).string().c_str(), &w, &h, &channels, 4);
        ASSERT_NE(pixels, nullptr);
        auto at = [&](int x, int y) { return pixels + (static_cast<size_t>(y) * w + x) * 4; };
        auto white = [&](int x, int y) {
            const unsigned char* p = at(x, y);
            return p[0] >= 240 && p[1] >= 240 && p[2] >= 240 && p[3] == 255;
        };
        EXPECT_EQ(at(0, 0)[3], 0);  // round: the corners are clear
        EXPECT_EQ(at(w - 1, h - 1)[3], 0);
        EXPECT_EQ(at(w / 2, h / 2)[3], 255);
        // Flood each white patch and measure it.
        std::vector<char> seen(static_cast<size_t>(w) * h, 0);
        for (int y0 = 0; y0 < h; ++y0) {
            for (int x0 = 0; x0 < w; ++x0) {
                if (seen[static_cast<size_t>(y0) * w + x0] || !white(x0, y0)) continue;
                std::vector<std::pair<int, int>> open{{x0, y0}};
                int patch = 0;
                while (!open.empty()) {
                    const auto [x, y] = open.back();
                    open.pop_back();
                    if (x < 0 || y < 0 || x >= w || y >= h ||
                        seen[static_cast<size_t>(y) * w + x] || !white(x, y))
                        continue;
                    seen[static_cast<size_t>(y) * w + x] = 1;
                    ++patch;
                    open.insert(open.end(), {{x + 1, y}, {x - 1, y}, {x, y + 1}, {x, y - 1}});
                }
                EXPECT_GE(patch, kSpeck) << "a white speck at " << x0 << ", " << y0;
            }
        }
        stbi_image_free(pixels);
    }
}

}  // namespace
