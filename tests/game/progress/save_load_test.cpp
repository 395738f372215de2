#include "game/progress/save_load.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/log.h"
#include "engine/world.h"
#include "game/progress/nrbf_writer.h"
#include "game/progress/xml_data.h"
#include "tests/game/progress/save_file_test_support.h"
#include "tests/support/world_fixture.h"

namespace game {
namespace {

namespace fs = std::filesystem;

class SaveLoadTest : public testing_support::WorldTest {
  protected:
    // A store that has not started yet: its values are the starting values.
    XMLData& Store() {
        if (!store_) store_ = world().CreateObject("XMLData")->AddComponent<XMLData>();
        return *store_;
    }
    fs::path File() { return platform().dataDir.string() + "/TavrinGameData.Chull"; }

    XMLData* store_ = nullptr;
};

TEST_F(SaveLoadTest, FileLivesInTheDataDirectory) {
    EXPECT_EQ(SaveLoad::path(), File());
    EXPECT_FALSE(SaveLoad::IsFileExist());
}

TEST_F(SaveLoadTest, LoadingWithoutAFileCreatesItFromTheStore) {
    engine::LogCapture log;
    Store().coins = 321;
    const auto record = SaveLoad::LoadData(Store());
    ASSERT_TRUE(record);
    EXPECT_EQ(record->coins, 321);
    EXPECT_EQ(record->characterName, std::optional<std::string>(""));
    EXPECT_TRUE(SaveLoad::IsFileExist());
    EXPECT_EQ(log.Count("Error: Save file not found in " + File().string()), 1);
}

TEST_F(SaveLoadTest, SavingNeedsAnExistingFile) {
    try {
        SaveLoad::SaveData(Store());
        ADD_FAILURE() << "saved without a file";
    } catch (const SaveFileError& e) {
        EXPECT_EQ(e.GetKind(), SaveFileError::Kind::Io);
    }
    EXPECT_FALSE(fs::exists(File()));
    SaveLoad::CreateAFile(Store());
    Store().goldAmount = 77;
    SaveLoad::SaveData(Store());
    EXPECT_EQ(SaveLoad::LoadData(Store())->gold, 77);
}

// A save writes over the file without shortening it: a shorter record keeps the file's length,
// the old tail stays behind the end marker, reading yields the new record, and the version it
// replaced is kept as the backup. Creating the file empties it.
TEST_F(SaveLoadTest, AShorterRecordKeepsTheFileLength) {
    const std::string longer = savetest::Fixture("fresh.Chull");
    std::ofstream(File(), std::ios::binary) << longer;
    Store().nameOfPlayer = "A";
    SaveLoad::SaveData(Store());  // no hero or gun records: much shorter
    const std::string record = NrbfWriter::Write(DataSavedInXML(Store()));
    ASSERT_LT(record.size(), longer.size());
    const std::string now = savetest::ReadBytes(File());
    EXPECT_EQ(now, record + longer.substr(record.size()));
    EXPECT_EQ(SaveLoad::LoadData(Store())->characterName, std::optional<std::string>("A"));
    EXPECT_EQ(savetest::ReadBytes(SaveLoad::BackupPath()), longer);
    SaveLoad::CreateAFile(Store());
    EXPECT_EQ(savetest::ReadBytes(File()), record);
}

TEST_F(SaveLoadTest, ReadingErrors) {
    std::ofstream(File(), std::ios::binary)
        << savetest::Bytes().Header(1).String(1, "x").End().str();
    EXPECT_FALSE(SaveLoad::LoadData(Store()));  // another root: no record
    std::ofstream(File(), std::ios::binary) << "not a save file";
    try {
        SaveLoad::LoadData(Store());
        ADD_FAILURE() << "read garbage";
    } catch (const SaveFileError& e) {
        EXPECT_EQ(e.GetKind(), SaveFileError::Kind::Format);
    }
    EXPECT_EQ(savetest::ReadBytes(File()), "not a save file");  // reading never writes
}

}  // namespace
}  // namespace game
