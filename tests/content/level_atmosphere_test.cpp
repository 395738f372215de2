// A level's own sun, sky and fog: what the file may set, what it may not, and how the
// level's look is made from the scene's.
#include <gtest/gtest.h>

#include <string>

#include "content/level_file.h"
#include "engine/log.h"

namespace {

using content::LevelFile;
using content::ParseLevelFile;

// A level needs a surface to wash; the cases give only its look.
std::string WithAWall(const std::string& look) {
    // Dropping the first character takes off the opening brace, so the members of the look join
    // the object already begun here: {"fog": {"end": 5}} becomes {"surfaces": [{"name": "Wall"}],
    // "fog": {"end": 5}}. The look must therefore start with its brace and hold at least one
    // member, or a comma would stand right before the closing brace.
    return R"({"surfaces": [{"name": "Wall"}], )" + look.substr(1);
}

TEST(LevelAtmosphereTest, ValuesGivenOverrideTheScenesLookAndTheRestStays) {
    engine::LogCapture log;
    const auto level = ParseLevelFile(R"({
        "surfaces": [{ "name": "Wall" }],
        "sun": { "direction": [1, -2, 0.5], "color": [1, 0.9, 0.8], "intensity": 1.5 },
        "sky": { "top": [0.1, 0.2, 0.9], "ground": [0.3, 0.5, 0.2], "ambient": 0.6 },
        "fog": { "start": 5, "end": 40 }
    })",
                                      "look.json");
    ASSERT_TRUE(level);
    // The message is only evaluated when the check fails, so front() is never called on an empty
    // list.
    EXPECT_TRUE(log.Lines().empty()) << log.Lines().front().text;
    engine::EnvironmentSettings look;
    // Kept before ApplyTo, which writes into the same settings; the sky above gives no horizon to
    // compare with.
    const engine::Color horizon = look.skyHorizon;
    level->atmosphere.ApplyTo(look);
    EXPECT_EQ(look.sunDirection, engine::Vector3(1, -2, 0.5f));
    EXPECT_EQ(look.sunColor, engine::Color(1, 0.9f, 0.8f, 1));
    EXPECT_FLOAT_EQ(look.sunIntensity, 1.5f);
    EXPECT_EQ(look.skyTop, engine::Color(0.1f, 0.2f, 0.9f, 1));
    EXPECT_EQ(look.skyHorizon, horizon);  // not given
    EXPECT_EQ(look.ground, engine::Color(0.3f, 0.5f, 0.2f, 1));
    EXPECT_FLOAT_EQ(look.ambientIntensity, 0.6f);
    EXPECT_TRUE(look.fog);
    EXPECT_FLOAT_EQ(look.fogStart, 5);
    EXPECT_FLOAT_EQ(look.fogEnd, 40);

    const auto clear =
        ParseLevelFile(R"({ "surfaces": [{ "name": "Wall" }], "fog": false })", "clear.json");
    ASSERT_TRUE(clear);
    // Applied over the look the first level left, where fog is on, so the false checked next can
    // only come from this file.
    clear->atmosphere.ApplyTo(look);
    EXPECT_FALSE(look.fog);
}

TEST(LevelAtmosphereTest, AWrongValueIsNamedAndTheLevelRefused) {
    const struct {
        const char* json;
        // Searched for as a substring: a misspelt key appears as written in the file, and "sun:
        // must" pins the wording for a block of the wrong type.
        const char* member;  // the log line names it
    } cases[] = {
        {R"({"sun": {"direction": [0.3, 0.8, 0]}})", "sun.direction"},  // shines upwards
        {R"({"sun": {"direction": [0, 0, 0]}})", "sun.direction"},
        {R"({"sun": {"direction": [0, -1]}})", "sun.direction"},
        {R"({"sun": {"color": [1.2, 1, 1]}})", "sun.color"},
        {R"({"sun": {"color": "yellow"}})", "sun.color"},
        {R"({"sun": {"intensity": -1}})", "sun.intensity"},
        {R"({"sun": {"intensity": 1e300}})", "sun.intensity"},
        {R"({"sun": {"direction": [1e300, -1, 0]}})", "sun.direction"},
        {R"({"sun": {"intensty": 2}})", "intensty"},
        {R"({"sun": [0, -1, 0]})", "sun: must"},
        {R"({"sky": {"top": [0.1, 0.2]}})", "sky.top"},
        {R"({"sky": {"ground": [0, 0, -0.1]}})", "sky.ground"},
        {R"({"sky": {"ambient": "bright"}})", "sky.ambient"},
        {R"({"sky": {"bottom": [0, 0, 0]}})", "bottom"},
        {R"({"fog": {"start": 30, "end": 10}})", "fog.end"},
        {R"({"fog": {"start": -5}})", "fog.start"},
        {R"({"fog": "thick"})", "fog: must"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        // A new capture for each case, so the count below holds this case's lines alone.
        engine::LogCapture log;
        EXPECT_FALSE(ParseLevelFile(WithAWall(c.json), "odd.json"));
        // One mistake gives exactly one line; the assert also guards the indexing below.
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_NE(log.Lines()[0].text.find("odd.json"), std::string::npos);
        EXPECT_NE(log.Lines()[0].text.find(c.member), std::string::npos) << log.Lines()[0].text;
    }
}

TEST(LevelAtmosphereTest, OneFogEndAloneStillThickensOutwards) {
    const struct {
        const char* json;
        float start, end;
    } cases[] = {
        {R"({"fog": {"end": 5}})", 1, 5},          // nearer than the scene's start
        {R"({"fog": {"start": 100}})", 100, 501},  // farther than the scene's end
        {R"({"fog": {"start": 20}})", 20, 55},     // within it: the scene's end stays
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        const auto level = ParseLevelFile(WithAWall(c.json), "fog.json");
        ASSERT_TRUE(level);
        // Fresh for each case because ApplyTo changes it: the second case leaves the end at 501,
        // and the third expects the scene's 55.
        engine::EnvironmentSettings look;  // fog from 10 to 55
        level->atmosphere.ApplyTo(look);
        EXPECT_FLOAT_EQ(look.fogStart, c.start);
        EXPECT_FLOAT_EQ(look.fogEnd, c.end);
        // Checked apart from the table, so a row with its two numbers swapped cannot pass.
        EXPECT_LT(look.fogStart, look.fogEnd);
    }
}

}  // namespace
