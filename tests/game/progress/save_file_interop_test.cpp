// The save file against the .NET serializer the old game used (run with Mono): files our
// writer makes must read there as the same record, and files it makes must read here.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "game/progress/nrbf_reader.h"
#include "game/progress/nrbf_writer.h"
#include "game/progress/record_json.h"
#include "tests/game/progress/save_file_test_support.h"
#include "tests/support/command.h"

namespace game {
namespace {

namespace fs = std::filesystem;

using testing_support::RunCommand;

// Wraps the shared string helper for paths, so that a directory name with spaces stays one
// argument in the command lines built below.
std::string Quoted(const fs::path& p) {
    return testing_support::Quoted(p.string());
}

class SaveFileInterop : public ::testing::Test {
  protected:
    // Builds the peer once for the whole suite. A failure is only recorded here; SetUp then fails
    // each test with the build's output.
    static void SetUpTestSuite() {
        dir_ = fs::path(WASHER_BINARY_DIR) / "nrbf-peer";
        fs::create_directories(dir_);
        const fs::path source = fs::path(WASHER_SOURCE_DIR) / "tests/game/progress/nrbf-peer";
        const testing_support::CommandRun built =
            RunCommand("bash " + Quoted(source / "build") + " " + Quoted(dir_) + " 2>&1");
        // Both are required: a zero exit status alone doesn't show that the program Peer runs is
        // there.
        built_ = built.status == 0 && fs::exists(dir_ / "LegacyGame.exe");
        buildLog_ = built.output;
    }
    void SetUp() override {
        ASSERT_TRUE(built_) << "the .NET peer did not build (make test installs mono-mcs and "
                               "mono-runtime):\n"
                            << buildLog_;
    }
    // Error output is merged into the result, so a failure message shows up in the test log. It
    // also means that a run whose output is parsed as JSON must print nothing else.
    static testing_support::CommandRun Peer(const std::string& args) {
        return RunCommand("mono " + Quoted(dir_ / "LegacyGame.exe") + " " + args + " 2>&1");
    }
    // What the peer reads from a file our writer made.
    static nlohmann::ordered_json PeerReads(const DataSavedInXML& record, const std::string& name) {
        const fs::path file = dir_ / (name + ".Chull");
        // The stream is a temporary, destroyed at the end of this statement, so the file is
        // flushed and closed before the peer opens it.
        std::ofstream(file, std::ios::binary) << NrbfWriter::Write(record);
        const testing_support::CommandRun out = Peer("read " + Quoted(file));
        EXPECT_EQ(out.status, 0) << out.output;
        // With exceptions off, bad output gives a discarded value. That equals no record, so the
        // caller's comparison fails and its loop goes on to the next one.
        return nlohmann::ordered_json::parse(out.output, nullptr, false);
    }

    static inline fs::path dir_;
    static inline bool built_ = false;
    static inline std::string buildLog_;
};

DataSavedInXML FromJson(const std::string& text) {
    return RecordFromJson(nlohmann::json::parse(text));
}

TEST_F(SaveFileInterop, PeerReadsWhatWeWrite) {
    std::vector<std::pair<std::string, DataSavedInXML>> records;
    for (const char* name : {"fresh", "shared-names", "nulls", "old-catalogue"})
        records.emplace_back(name, FromJson(savetest::Fixture(std::string(name) + ".json")));
    // Names that are equal are written once here; the peer must follow the references.
    records.emplace_back("one-gun-one-hero",
                         *NrbfReader::Read(savetest::Fixture("one-gun-one-hero.Chull")));
    // Relies on "fresh" being first in the list and having a hero array, as heroData is
    // dereferenced unchecked below.
    DataSavedInXML runs = records[0].second;
    // Nine characters but 15 bytes in UTF-8, so a length counted in characters would not read
    // back.
    runs.characterName = "Ünïcödé ☂";
    for (int run : {1, 2, 255, 256, 1000}) {
        // Growing the vector adds null pointers, and the hero pushed after them ends the run, so
        // the five runs stay separate.
        runs.heroData->resize(runs.heroData->size() + static_cast<size_t>(run));
        runs.heroData->push_back(std::make_shared<HerosBasicData>(
            HerosBasicData{"Splash", HeroType::Hero_3, true, false}));
    }
    records.emplace_back("null-runs", runs);
    // ordered_json compares members in sequence, so the peer must print them in the order
    // RecordToJson uses.
    for (const auto& [name, record] : records)
        EXPECT_EQ(PeerReads(record, name), RecordToJson(record)) << name;
}

TEST_F(SaveFileInterop, WeReadWhatThePeerWrites) {
    for (const char* scenario : {"fresh", "shared-names", "nulls", "old-catalogue"}) {
        // The prefix keeps these files apart from those PeerReads writes under the same scenario
        // names.
        const fs::path file = dir_ / (std::string("peer-") + scenario + ".Chull");
        ASSERT_EQ(Peer(std::string("write ") + scenario + " " + Quoted(file)).status, 0);
        // The expected record comes from the peer's own description, not from the fixtures.
        const testing_support::CommandRun described = Peer(std::string("describe ") + scenario);
        ASSERT_EQ(described.status, 0) << described.output;
        const auto record = NrbfReader::Read(savetest::ReadBytes(file));
        ASSERT_TRUE(record) << scenario;
        EXPECT_EQ(RecordToJson(*record), nlohmann::ordered_json::parse(described.output))
            << scenario;
    }
}

}  // namespace
}  // namespace game
