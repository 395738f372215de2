// The heroes' badges as shipped: a white water drop on the hero's colour, and no other white
// on them (a stray white square by the rim once looked like a speck of dirt on the icon).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/content_path.h"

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

TEST(HeroSpritesTest, EachBadgeShowsOneWhiteDropAndNothingElseWhite) {
    for (int hero = 1; hero <= 11; ++hero) {
        const std::string name = "catalogue/sprites/hero_" + std::string(hero < 10 ? "0" : "") +
                                 std::to_string(hero) + ".png";
        SCOPED_TRACE(name);
        int w = 0, h = 0, channels = 0;
        unsigned char* pixels =
            stbi_load(engine::ContentPath(name).string().c_str(), &w, &h, &channels, 4);
        ASSERT_NE(pixels, nullptr);
        auto white = [&](int x, int y) {
            const unsigned char* p = pixels + (static_cast<size_t>(y) * w + x) * 4;
            return p[0] >= 240 && p[1] >= 240 && p[2] >= 240 && p[3] == 255;
        };
        // Flood the white from the drop's centre; every white texel must be reached.
        std::vector<char> seen(static_cast<size_t>(w) * h, 0);
        std::vector<std::pair<int, int>> open{{w / 2, h / 2 + 4}};
        ASSERT_TRUE(white(open[0].first, open[0].second));
        int reached = 0;
        while (!open.empty()) {
            const auto [x, y] = open.back();
            open.pop_back();
            if (x < 0 || y < 0 || x >= w || y >= h || seen[static_cast<size_t>(y) * w + x] ||
                !white(x, y))
                continue;
            seen[static_cast<size_t>(y) * w + x] = 1;
            ++reached;
            open.insert(open.end(), {{x + 1, y}, {x - 1, y}, {x, y + 1}, {x, y - 1}});
        }
        int total = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) total += white(x, y);
        stbi_image_free(pixels);
        EXPECT_GT(reached, 300);  // the drop itself
        EXPECT_EQ(total, reached) << "white texels apart from the drop";
    }
}

}  // namespace
