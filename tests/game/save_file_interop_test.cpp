// The save file against the .NET serializer the old game used (run with Mono): files our
// writer makes must read there as the same record, and files it makes must read here.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "game/progress/nrbf_reader.h"
#include "game/progress/nrbf_writer.h"
#include "game/progress/record_json.h"
#include "tests/game/save_file_test_support.h"

namespace game {
namespace {

namespace fs = std::filesystem;

// Holds the wait status as pclose returns it, not a plain exit code, so callers compare it only
// with 0. It stays -1 when the pipe could not be opened.
struct Output {
    int status;
    std::string text;
};

Output Shell(const std::string& command) {
    Output out{-1, {}};
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return out;
    std::array<char, 4096> buffer;
    size_t n;
    // Reads until the command closes its output, and only then calls pclose: closing earlier would
    // lose text and could kill a command that is still writing.
    while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
        out.text.append(buffer.data(), n);
    out.status = ::pclose(pipe);
    return out;
}

std::string Quoted(const fs::path& p) {
    return "'" + p.string() + "'";
}

class SaveFileInterop : public ::testing::Test {
  protected:
    // Runs once for the whole suite, so the peer is compiled once. The outcome goes into static
    // fields because no fixture object exists yet, and SetUp reports a failure in each test.
    static void SetUpTestSuite() {
        dir_ = fs::path(WASHER_BINARY_DIR) / "nrbf-peer";
        fs::create_directories(dir_);
        const fs::path source = fs::path(WASHER_SOURCE_DIR) / "tests/game/nrbf-peer";
        const Output built =
            Shell("bash " + Quoted(source / "build") + " " + Quoted(dir_) + " 2>&1");
        // Both conditions count: an exe left by an earlier run must not hide a build that fails
        // now.
        built_ = built.status == 0 && fs::exists(dir_ / "LegacyGame.exe");
        buildLog_ = built.text;
    }
    void SetUp() override {
        // A fatal failure in SetUp makes gtest skip the test body, so no test goes on to start an
        // exe that is not there.
        ASSERT_TRUE(built_) << "the .NET peer did not build (make test installs mono-mcs and "
                               "mono-runtime):\n"
                            << buildLog_;
    }
    static Output Peer(const std::string& args) {
        return Shell("mono " + Quoted(dir_ / "LegacyGame.exe") + " " + args + " 2>&1");
    }
    // What the peer reads from a file our writer made.
    static nlohmann::ordered_json PeerReads(const DataSavedInXML& record, const std::string& name) {
        const fs::path file = dir_ / (name + ".Chull");
        // The stream is a temporary, closed at the end of this statement, so the bytes are on disk
        // before the peer opens the file.
        std::ofstream(file, std::ios::binary) << NrbfWriter::Write(record);
        const Output out = Peer("read " + Quoted(file));
        EXPECT_EQ(out.status, 0) << out.text;
        // With exceptions off, unreadable output becomes a discarded value. That equals no record,
        // so the caller's comparison fails instead of the test ending in a throw.
        return nlohmann::ordered_json::parse(out.text, nullptr, false);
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
    DataSavedInXML runs = records[0].second;
    runs.characterName = "Ünïcödé ☂";
    // Each round appends that many null entries and one real hero to end the run, 1519 entries in
    // all. 255 is the longest run whose length fits in one byte and 256 the first that does not.
    for (int run : {1, 2, 255, 256, 1000}) {
        runs.heroData->resize(runs.heroData->size() + static_cast<size_t>(run));
        runs.heroData->push_back(std::make_shared<HerosBasicData>(
            HerosBasicData{"Splash", HeroType::Hero_3, true, false}));
    }
    records.emplace_back("null-runs", runs);
    for (const auto& [name, record] : records)
        EXPECT_EQ(PeerReads(record, name), RecordToJson(record)) << name;
}

TEST_F(SaveFileInterop, WeReadWhatThePeerWrites) {
    for (const char* scenario : {"fresh", "shared-names", "nulls", "old-catalogue"}) {
        // The prefix keeps the peer's files apart from those PeerReads writes to the same
        // directory under the same scenario names.
        const fs::path file = dir_ / (std::string("peer-") + scenario + ".Chull");
        ASSERT_EQ(Peer(std::string("write ") + scenario + " " + Quoted(file)).status, 0);
        const Output described = Peer(std::string("describe ") + scenario);
        ASSERT_EQ(described.status, 0) << described.text;
        const auto record = NrbfReader::Read(savetest::ReadBytes(file));
        ASSERT_TRUE(record) << scenario;
        EXPECT_EQ(RecordToJson(*record), nlohmann::ordered_json::parse(described.text)) << scenario;
    }
}

}  // namespace
}  // namespace game
