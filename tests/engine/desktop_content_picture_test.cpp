/*
 * Runs IsContentPictureName over a table of names, each paired with the verdict it must give, so
 * covering another kind of name takes only another row.
 */
#include "engine/desktop/content_picture.h"

#include <gtest/gtest.h>

#include <string>

namespace engine::desktop {
namespace {

struct NameCase {
    std::string name;
    bool allowed;
};

class DesktopContentPicture : public ::testing::TestWithParam<NameCase> {};

TEST_P(DesktopContentPicture, OnlyPngFilesBelowTheContentFolder) {
    // The names hold slashes and dots, which gtest does not allow in test names, so the cases are
    // just numbered and the streamed name tells which row failed.
    EXPECT_EQ(IsContentPictureName(GetParam().name), GetParam().allowed) << GetParam().name;
}

// "catalogue/../../up.png" goes one folder down and two up, so it ends outside, while the single
// dot in "a/./b.png" stays where it is.
INSTANTIATE_TEST_SUITE_P(Table, DesktopContentPicture,
                         ::testing::Values(NameCase{"catalogue/sprites/hero_01.png", true},
                                           NameCase{"icon.png", true}, NameCase{"a/./b.png", true},
                                           NameCase{"", false}, NameCase{"../secret.png", false},
                                           NameCase{"catalogue/../../up.png", false},
                                           NameCase{"/etc/passwd.png", false},
                                           NameCase{"catalogue/sprites/hero_01.jpg", false},
                                           NameCase{"hero_01", false},
                                           NameCase{"hero.png/", false}));

}  // namespace
}  // namespace engine::desktop
