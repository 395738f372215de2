#include <gtest/gtest.h>

#include <fstream>

#include "engine/atomic_file.h"
#include "engine/log.h"
#include "engine/preferences.h"
#include "tests/support/world_fixture.h"

namespace {

namespace fs = std::filesystem;

class PreferencesTest : public testing_support::WorldTest {
  protected:
    // As the game runs the world: with its name, which the files' first line carries.
    engine::WorldOptions Options() const override { return {.gameName = "washer"}; }
    fs::path File() const { return world().Prefs().File(); }
    engine::World& world() const { return const_cast<PreferencesTest*>(this)->WorldTest::world(); }
};

TEST_F(PreferencesTest, ValuesSurviveARestart) {
    auto& prefs = world().Prefs();
    prefs.SetInt("Coins", 250);
    prefs.SetFloat("Sensitivity", 0.35f);
    // Tabs and line breaks also separate the fields and entries in the file, so this value comes
    // back intact only if they are escaped, and the backslash with them.
    prefs.SetString("Name", "tab\there\nnew line \\ slash");
    prefs.SetInt("Gone", 1);
    prefs.DeleteKey("Gone");
    world().DefaultPrefs().SetString("IABTCF_TCString", "abc");

    RestartWorld();
    // Fetched again because the earlier reference belongs to the world before the restart.
    auto& again = world().Prefs();
    EXPECT_EQ(again.GetInt("Coins"), 250);
    EXPECT_FLOAT_EQ(again.GetFloat("Sensitivity"), 0.35f);
    EXPECT_EQ(again.GetString("Name"), "tab\there\nnew line \\ slash");
    EXPECT_FALSE(again.HasKey("Gone"));
    EXPECT_EQ(again.GetInt("Missing", 9), 9);
    // The two stores are separate files.
    EXPECT_FALSE(again.HasKey("IABTCF_TCString"));
    EXPECT_EQ(world().DefaultPrefs().GetString("IABTCF_TCString"), "abc");
    EXPECT_NE(world().DefaultPrefs().File(), File());
}

TEST_F(PreferencesTest, TypeMismatchReadsTheFallback) {
    auto& prefs = world().Prefs();
    prefs.SetString("Level", "three");
    // The stored string stays: a read of the wrong type yields the caller's fallback, -1, and the
    // key still exists.
    EXPECT_EQ(prefs.GetInt("Level", -1), -1);
    EXPECT_TRUE(prefs.HasKey("Level"));
}

TEST_F(PreferencesTest, UnreadableFileIsSetAsideWithAWarning) {
    world().Prefs().SetInt("Coins", 5);
    const fs::path file = File();
    for (const std::string garbage :
         {"not a preferences file\n", "# washer preferences v1\nx\tbroken\n",
          "# washer preferences v1\ni\tCoins\tseven\n",
          // Another game's file, and one written without a game's name.
          "# other preferences v1\ni\tCoins\t5\n", "# preferences v1\ni\tCoins\t5\n"}) {
        {
            std::ofstream out(file, std::ios::trunc);
            out << garbage;
        }
        engine::LogCapture capture;
        RestartWorld();
        EXPECT_FALSE(world().Prefs().HasKey("Coins"));
        bool warned = false;
        for (const auto& line : capture.Lines())
            warned |= line.level == engine::LogLevel::Warning &&
                      line.text.find("set aside") != std::string::npos;
        EXPECT_TRUE(warned) << garbage;
        // The bad bytes are kept beside the store, never silently lost.
        bool kept = false;
        for (const auto& entry : fs::directory_iterator(file.parent_path()))
            if (entry.path().filename().string().find(".corrupt-") != std::string::npos)
                kept |= engine::ReadWholeFile(entry.path()).value_or("") == garbage;
        EXPECT_TRUE(kept) << garbage;
        world().Prefs().SetInt("Coins", 5);
    }
    // What kept it from being read is said: a folder in its place, another game's first line.
    fs::remove(file);
    fs::create_directories(file / "inside");
    engine::LogCapture capture;
    RestartWorld();
    EXPECT_TRUE(capture.Contains("is unreadable (is a directory); set aside as"));
    EXPECT_TRUE(fs::is_regular_file(file) || !fs::exists(file));
}

// One damaged line (a stray word, a number too large, a type the store does not have) set the
// whole file aside, and with it the consent answer and the paid login reward; a file saved
// with "\r\n" line ends went the same way. Now such a line alone is left out and named, the
// rest is kept (on disk at once), and the bytes as found stay beside the store.
TEST_F(PreferencesTest, ADamagedLineIsLeftOutAndTheOtherSettingsKept) {
    const std::string head = "# washer preferences v1\n";
    const struct {
        std::string file;
        const char* said;  // empty: the file reads whole
    } cases[] = {
        {head + "i\tCoins\t250\nhello\nf\tVolume\t0.5\n", "line 3 is not a type letter"},
        {head + "i\tCoins\t250\ni\tVolume\t99999999999\n", "line 3 holds \"99999999999\""},
        {head + "b\tVolume\t1\ni\tCoins\t250\n", "line 2 has the type 'b'"},
        {head + "i\tCoins\t250\ns\tName\tbad\\q\nx\n", "(and 1 more lines)"},
        {"# washer preferences v1\r\ni\tCoins\t250\r\nf\tVolume\t0.5\r\n", ""},
        {head + "i\tCoins\t250", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        for (const auto& e : fs::directory_iterator(File().parent_path()))
            if (e.path().filename().string().find(".corrupt-") != std::string::npos)
                fs::remove(e.path());
        {
            std::ofstream out(File(), std::ios::trunc | std::ios::binary);
            out << c.file;
        }
        engine::LogCapture capture;
        RestartWorld();
        EXPECT_EQ(world().Prefs().GetInt("Coins"), 250);
        if (*c.said) {
            EXPECT_TRUE(capture.Contains(c.said));
        }
        EXPECT_EQ(capture.Contains("left out, the other settings kept"), *c.said != '\0');
        bool kept = false;
        for (const auto& e : fs::directory_iterator(File().parent_path()))
            if (e.path().filename().string().find(".corrupt-") != std::string::npos)
                kept |= engine::ReadWholeFile(e.path()).value_or("") == c.file;
        EXPECT_EQ(kept, *c.said != '\0');
        // What was kept is on disk already, for a run that changes nothing.
        RestartWorld();
        EXPECT_EQ(world().Prefs().GetInt("Coins"), 250);
    }
}

// A file the game wrote before reads as it did, and is written back byte for byte.
TEST_F(PreferencesTest, AnEarlierFileReadsAndIsWrittenBackTheSame) {
    const std::string earlier =
        "# washer preferences "
        "v1\ni\tCoins\t250\ns\tName\ttab\\there\nf\tSensitivityValue\t0.349999994\n";
    {
        std::ofstream out(File(), std::ios::trunc | std::ios::binary);
        out << earlier;
    }
    RestartWorld();
    auto& prefs = world().Prefs();
    EXPECT_EQ(prefs.GetInt("Coins"), 250);
    EXPECT_EQ(prefs.GetString("Name"), "tab\there");
    EXPECT_FLOAT_EQ(prefs.GetFloat("SensitivityValue"), 0.35f);
    ASSERT_TRUE(prefs.Save());
    EXPECT_EQ(engine::ReadWholeFile(File()).value_or(""), earlier);
}

TEST(AtomicFileTest, WritesReplaceWholeAndKeepOneBackup) {
    testing_support::TestPlatform platform;
    const fs::path file = platform.dataDir / "save.bin";
    std::string error;
    ASSERT_TRUE(engine::WriteFileAtomically(file, "a much longer first version", &error, true))
        << error;
    ASSERT_TRUE(engine::WriteFileAtomically(file, "short", &error, true)) << error;
    EXPECT_EQ(engine::ReadWholeFile(file), "short");  // no tail of the longer file left over
    EXPECT_EQ(engine::ReadWholeFile(file.string() + ".bak"), "a much longer first version");
    // A write into a missing directory fails and says why.
    EXPECT_FALSE(
        engine::WriteFileAtomically(platform.dataDir / "no/such/dir/file", "x", &error, false));
    EXPECT_FALSE(error.empty());
}

}  // namespace
