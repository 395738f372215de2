/*
 * Decodes byte strings into code points and compares them with a table of well-formed and broken
 * UTF-8. Broken input still gives a result, with a replacement mark where bytes could not be used.
 */
#include "engine/desktop/utf8.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine::desktop {
namespace {

struct Utf8Case {
    std::string name;
    std::string bytes;
    std::vector<uint32_t> codePoints;
};

class DesktopUtf8 : public ::testing::TestWithParam<Utf8Case> {};

TEST_P(DesktopUtf8, Decodes) {
    EXPECT_EQ(DecodeUtf8(GetParam().bytes), GetParam().codePoints);
}

// U+FFFD, the Unicode replacement character.
constexpr uint32_t kBad = 0xFFFD;

// Each unusable byte gives one mark and decoding resumes at the next byte, so the A after a lone
// E2 survives. F4 90 80 80 would be 0x110000, just above the limit of 0x10FFFF, and gives four
// marks. Some literals are split because a hex escape would otherwise swallow a following b or A
// as another digit.
INSTANTIATE_TEST_SUITE_P(
    Table, DesktopUtf8,
    ::testing::Values(Utf8Case{"empty", "", {}}, Utf8Case{"ascii", "Ab 1", {'A', 'b', ' ', '1'}},
                      Utf8Case{"twoBytes", "\xC3\xBC", {0xFC}},              // u with diaeresis
                      Utf8Case{"threeBytes", "\xE2\x82\xAC", {0x20AC}},      // euro sign
                      Utf8Case{"fourBytes", "\xF0\x9F\x98\x80", {0x1F600}},  // emoji
                      Utf8Case{"loneContinuation",
                               "a\x80"
                               "b",
                               {'a', kBad, 'b'}},
                      Utf8Case{"truncatedAtEnd", "a\xE2\x82", {'a', kBad, kBad}},
                      Utf8Case{"brokenInside",
                               "\xE2"
                               "A",
                               {kBad, 'A'}},
                      Utf8Case{"invalidLead",
                               "\xFF"
                               "z",
                               {kBad, 'z'}},
                      Utf8Case{"beyondUnicode", "\xF4\x90\x80\x80", {kBad, kBad, kBad, kBad}}),
    [](const ::testing::TestParamInfo<Utf8Case>& p) { return p.param.name; });

}  // namespace
}  // namespace engine::desktop
