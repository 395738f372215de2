/*
 * Feeds made-up command lines to ParseOptions and checks what comes back: either the error text or
 * the resulting options. An accepted line leaves the error empty, while a refused one carries a
 * message that the tests compare whole, by a fragment or just for being there. Numeric limits,
 * counts and names that were not given and have no default read as std::nullopt, which keeps "not
 * given" apart from a real value.
 */
#include "app/options.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "game/progress/constants.h"

namespace app {
namespace {

// Takes the list by value, so putting the program name in front leaves the caller's copy as it was
// and the loops below can still print args[0] or args.back(). Parse({}) therefore passes a count
// of 1. Unlike main's argv the array has no closing null pointer, so the count is its sole bound.
ParseResult Parse(std::vector<const char*> args) {
    args.insert(args.begin(), "game");
    return ParseOptions(static_cast<int>(args.size()), args.data());
}

// They were ignored with only a log line, so a script never learnt its screenshot was not
// taken.
TEST(OptionsTest, WindowOnlyFlagsAreRefusedWithHeadless) {
    // The first two rows swap the order, so the refusal cannot depend on which flag is read first.
    const std::vector<std::vector<const char*>> refused = {
        {"--headless", "--fps"},
        {"--fps", "--headless"},
        {"--headless", "--screenshot", "shot.png"},
    };
    for (const auto& args : refused)
        EXPECT_NE(Parse(args).error.find("need the window"), std::string::npos) << args[0];
    // The same flags pass without --headless, and --headless passes with a flag that needs no
    // window: it is the pairing that is refused.
    EXPECT_EQ(Parse({"--fps", "--screenshot", "shot.png"}).error, "");
    EXPECT_EQ(Parse({"--headless", "--frames", "5"}).error, "");
}

// Autoplay without --max-seconds stopped after a hidden 600 frames, before level 1 (11 s)
// could be completed.
TEST(OptionsTest, AutoplayHasAGenerousTimeLimitOfItsOwn) {
    EXPECT_EQ(Parse({"--headless", "--autoplay", "--scene", "GamePlay"}).options.maxSeconds,
              kAutoplayDefaultSeconds);
    // The limit grows with the number of levels, so three levels get three times the allowance of
    // one.
    EXPECT_EQ(Parse({"--headless", "--autoplay", "--levels", "3"}).options.maxSeconds,
              3 * kAutoplayDefaultSeconds);
    // Every level left: a limit for all of them.
    EXPECT_EQ(Parse({"--headless", "--autoplay"}).options.maxSeconds,
              game::Constants::totalLevels * kAutoplayDefaultSeconds);
    // A limit given by hand replaces the default, even one far shorter than a level needs.
    EXPECT_EQ(Parse({"--autoplay", "--max-seconds", "5"}).options.maxSeconds, 5.0);
    EXPECT_EQ(Parse({"--headless"}).options.maxSeconds, std::nullopt);
    EXPECT_GE(kAutoplayDefaultSeconds, 300);
}

TEST(OptionsTest, AdsTakesOneOfItsThreeAnswers) {
    for (const char* answer : {"fill", "nofill", "flaky"})
        EXPECT_EQ(Parse({"--ads", answer}).options.ads, answer);
    EXPECT_EQ(Parse({}).options.ads, std::nullopt);
    // A missing, an unknown and an empty answer share one message. The first entry spells out its
    // type because the element type of the braced list is deduced from it; bare braces alone would
    // not compile.
    for (const std::vector<const char*>& bad :
         {std::vector<const char*>{"--ads"}, {"--ads", "sometimes"}, {"--ads", ""}})
        EXPECT_EQ(Parse(bad).error, "--ads needs fill, nofill or flaky");
}

// Started in a level the bot plays that level; from the first scene, every level left.
TEST(OptionsTest, AutoplayPlaysOneLevelInTheLevelAndEveryLevelLeftFromTheStart) {
    EXPECT_EQ(Parse({"--autoplay", "--scene", "GamePlay"}).options.levels, 1);
    // A count given by hand wins over the single level that the GamePlay scene implies.
    EXPECT_EQ(Parse({"--autoplay", "--scene", "GamePlay", "--levels", "4"}).options.levels, 4);
    EXPECT_EQ(Parse({"--autoplay"}).options.levels, std::nullopt);
    EXPECT_EQ(Parse({"--autoplay", "--scene", "MainMenu"}).options.levels, std::nullopt);
}

TEST(OptionsTest, TheHeroToBuyIsANumberFromOneForTheBot) {
    // The last row has a valid number but no --autoplay, so it gets the other message. A flag with
    // its value missing reads like a bad value.
    const std::vector<std::pair<std::vector<const char*>, const char*>> refused = {
        {{"--autoplay", "--buy-hero", "0"}, "--buy-hero needs a hero number from 1"},
        {{"--autoplay", "--buy-hero", "-2"}, "--buy-hero needs a hero number from 1"},
        {{"--autoplay", "--buy-hero", "two"}, "--buy-hero needs a hero number from 1"},
        {{"--autoplay", "--buy-hero"}, "--buy-hero needs a hero number from 1"},
        {{"--buy-hero", "2"}, "--buy-hero names the hero --autoplay buys"},
    };
    for (const auto& [args, error] : refused) EXPECT_EQ(Parse(args).error, error) << args.back();
    EXPECT_EQ(Parse({"--autoplay", "--buy-hero", "3"}).options.buyHero, 3);
    EXPECT_EQ(Parse({"--autoplay"}).options.buyHero, std::nullopt);
}

TEST(OptionsTest, PressTakesButtonNamesSeparatedByCommas) {
    // Names are split at commas alone, so the spaces inside "Level Button 1" stay part of the
    // name.
    EXPECT_EQ(Parse({"--press", "Play Button,Level Button 1"}).options.press,
              (std::vector<std::string>{"Play Button", "Level Button 1"}));
    EXPECT_EQ(Parse({"--press", "Menu Store Button"}).options.press,
              std::vector<std::string>{"Menu Store Button"});
    // An empty name is refused wherever the stray comma stands: at the end, at the front or
    // doubled in the middle. The last row is well formed and fails for being combined with
    // --autoplay.
    const std::vector<std::vector<const char*>> refused = {
        {"--press"},
        {"--press", ""},
        {"--press", "Play Button,"},
        {"--press", ",Play Button"},
        {"--press", "Play Button,,Level Button 1"},
        {"--press", "Play Button", "--autoplay"},
    };
    for (const auto& args : refused) EXPECT_NE(Parse(args).error, "") << args.back();
}

// A flag given twice quietly took its last value, and a level past the last one played level
// 1 (or ran the bot to its time limit): each is refused, naming the flag.
TEST(OptionsTest, RepeatedFlagsAndLevelsPastTheLastAreRefused) {
    // The repeats cover different values and a flag without a value. The two rows with 17 sit one
    // past the last level, the nearest number that must fail.
    const std::vector<std::pair<std::vector<const char*>, std::string>> refused = {
        {{"--level", "2", "--level", "3"}, "--level is given twice; give it once"},
        {{"--headless", "--headless"}, "--headless is given twice; give it once"},
        {{"--data-dir", "/tmp/a", "--data-dir", "/tmp/b"},
         "--data-dir is given twice; give it once"},
        {{"--level", "17"}, "--level needs a level number from 1 to 16"},
        {{"--autoplay", "--levels", "17"},
         "--levels needs a number of levels from 1 to 16, the levels the game has"},
    };
    for (const auto& [args, error] : refused) EXPECT_EQ(Parse(args).error, error) << args[1];
    // 16 is the upper end of both ranges and is still accepted.
    EXPECT_EQ(Parse({"--level", "16"}).options.level, 16);
    EXPECT_EQ(Parse({"--autoplay", "--levels", "16"}).options.levels, 16);
}

}  // namespace
}  // namespace app
