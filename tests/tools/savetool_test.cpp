/*
 * Tests the save-file tool in process, passing string streams to RunSavetool in place of the
 * standard ones. Two tests compare dump and write with the shared fixtures, text for text and byte
 * for byte. The third runs a table of unusable inputs and checks the exit status, the single error
 * line and that no output file appears. Files the tests create go into a directory made before
 * each test and removed after it.
 */
#include "tools/savetool/savetool.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "game/progress/nrbf_writer.h"
#include "game/progress/record_json.h"
#include "tests/game/progress/save_file_test_support.h"

namespace tools {
namespace {

struct ToolRun {
    int status;
    std::string out, err;
};

// Gathers the status and both output streams of one run, so a test can check them together; input
// plays the part of stdin.
ToolRun Savetool(std::vector<std::string> args, const std::string& input = "") {
    std::istringstream in(input);
    std::ostringstream out, err;
    const int status = RunSavetool(args, in, out, err);
    return {status, out.str(), err.str()};
}

class SavetoolTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The test name in the path gives each test of this class its own directory: with seed 0
        // the first one ends in "savetool-test-0-DumpPrintsTheFixtureJson".
        dir_ =
            std::filesystem::temp_directory_path() /
            ("savetool-test-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    std::string File(const std::string& name) const { return (dir_ / name).string(); }

    std::filesystem::path dir_;
};

// dump prints exactly what the fixtures' JSON files hold.
TEST_F(SavetoolTest, DumpPrintsTheFixtureJson) {
    for (const char* name : {"fresh", "shared-names", "nulls", "old-catalogue"}) {
        const auto file = (savetest::FixtureDir() / (std::string(name) + ".Chull")).string();
        const ToolRun r = Savetool({"dump", file});
        EXPECT_EQ(r.status, 0) << name << r.err;
        // Compares the raw text, not parsed JSON, so a change in member order, spacing or the
        // final newline fails too.
        EXPECT_EQ(r.out, savetest::Fixture(std::string(name) + ".json")) << name;
        EXPECT_EQ(r.err, "");
    }
}

// write uses the game's writer: dumping what it wrote gives the JSON back, and the bytes are
// the writer's own.
TEST_F(SavetoolTest, WriteThenDumpRoundTrips) {
    for (const char* name : {"fresh", "shared-names", "nulls", "old-catalogue"}) {
        const std::string json = savetest::Fixture(std::string(name) + ".json");
        const std::string file = File(std::string(name) + ".Chull");
        const ToolRun w = Savetool({"write", file}, json);
        // Stops the test here, since the checks below need the written file.
        ASSERT_EQ(w.status, 0) << name << w.err;
        EXPECT_EQ(savetest::ReadBytes(file),
                  game::NrbfWriter::Write(game::RecordFromJson(nlohmann::json::parse(json))));
        EXPECT_EQ(Savetool({"dump", file}).out, json) << name;
    }
}

TEST_F(SavetoolTest, BadInputFailsWithOneLine) {
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // tool reads it. Its root object is a string, not a record.
    std::ofstream(File("other-root.Chull"), std::ios::binary)
        << savetest::Bytes().Header(1).String(1, "not a record").End().str();
    std::ofstream(File("garbage.Chull"), std::ios::binary) << "garbage";
    struct Case {
        const char* what;
        std::vector<std::string> args;
        std::string input;
        int status;
    };
    // "/dev/zero" never ends, so that case finishes only because dump limits how much it reads.
    // The coins value 2147483648 is one more than a signed 32-bit integer holds. The "coin" case
    // drops the fixture's opening brace with substr(1) and puts a new first member before the
    // rest, so the unknown name is the one thing wrong with it.
    const Case cases[] = {
        {"missing file", {"dump", File("nothing-here.Chull")}, "", 1},
        {"endless device", {"dump", "/dev/zero"}, "", 1},
        {"directory", {"dump", dir_.string()}, "", 1},
        {"not a save file", {"dump", File("garbage.Chull")}, "", 1},
        {"wrong root class", {"dump", File("other-root.Chull")}, "", 1},
        {"malformed JSON", {"write", File("out.Chull")}, "{\"coins\": 1,\n", 1},
        {"JSON of another shape", {"write", File("out.Chull")}, "{\"coins\": \"many\"}", 1},
        {"coins out of range",
         {"write", File("out.Chull")},
         R"({"characterName":null,"coins":2147483648,"unlockedLevels":1,"gold":0,"gunData":null,"heroData":null})",
         1},
        {"a member the record does not have",
         {"write", File("out.Chull")},
         "{\"coin\": 5," + savetest::Fixture("fresh.json").substr(1),
         1},
        {"a member a gun does not have",
         {"write", File("out.Chull")},
         R"({"characterName":null,"coins":1,"unlockedLevels":1,"gold":0,"heroData":null,)"
         R"("gunData":[{"gunName":"P","gunType":0,"isGunPurchased":true,"isGunEquipped":true,)"
         R"("price":5}]})",
         1},
        {"directory that is not there",
         {"write", File("no/such/dir.Chull")},
         savetest::Fixture("fresh.json"),
         1},
        {"no command", {}, "", 2},
        {"unknown command", {"print", File("x")}, "", 2},
    };
    for (const auto& c : cases) {
        const ToolRun r = Savetool(c.args, c.input);
        EXPECT_EQ(r.status, c.status) << c.what;
        EXPECT_EQ(r.out, "") << c.what;
        // Needed before the next check: for empty text, find gives npos and size() - 1 wraps round
        // to the same value, so the comparison would pass.
        ASSERT_FALSE(r.err.empty()) << c.what;
        // The first newline must be the last character, which means exactly one finished line.
        EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << c.what << ": " << r.err;
    }
    // The failing write cases share this path, so one check shows that none of them left a file
    // behind.
    EXPECT_FALSE(std::filesystem::exists(File("out.Chull")));
}

}  // namespace
}  // namespace tools
