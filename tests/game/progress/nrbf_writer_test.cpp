#include "game/progress/nrbf_writer.h"

#include <gtest/gtest.h>

#include <cstring>

#include "game/progress/nrbf_reader.h"
#include "game/progress/record_json.h"
#include "tests/game/progress/save_file_test_support.h"

namespace game {
namespace {

std::shared_ptr<GunsBasicData> Gun(std::string name, int type, bool owned = false) {
    return std::make_shared<GunsBasicData>(
        GunsBasicData{std::move(name), static_cast<GunType>(type), owned, owned});
}
std::shared_ptr<HerosBasicData> Hero(std::string name, int type, bool owned = false) {
    return std::make_shared<HerosBasicData>(
        HerosBasicData{std::move(name), static_cast<HeroType>(type), owned, owned});
}

DataSavedInXML OneGunOneHero() {
    DataSavedInXML r;
    r.characterName = "Ann";
    r.coins = 500;
    r.unlockedLevels = 1;
    r.gold = 10;
    r.gunData = GunRecords{Gun("Pistol", 0, true)};
    r.heroData = HeroRecords{Hero("Splash", 0, true)};
    return r;
}

TEST(NrbfWriter, StartsWithHeaderAndLibrary) {
    const std::string bytes = NrbfWriter::Write(OneGunOneHero());
    const std::string header("\x00\x01\x00\x00\x00\xFF\xFF\xFF\xFF\x01\x00\x00\x00\x00\x00\x00\x00",
                             17);
    ASSERT_GE(bytes.size(), 23u);
    EXPECT_EQ(bytes.substr(0, 17), header);
    EXPECT_EQ(bytes.substr(17, 5), std::string("\x0C\x02\x00\x00\x00", 5));
    const auto length = static_cast<size_t>(static_cast<uint8_t>(bytes[22]));
    EXPECT_EQ(bytes.substr(23, length), NrbfWriter::kLibraryName);
    EXPECT_EQ(bytes.back(), '\x0B');
}

// The one-gun, one-hero record, byte for byte: gun record 6, hero record 7, gun name 8, gun
// type -9, hero name 10, hero type -11.
TEST(NrbfWriter, MatchesGoldenFile) {
    EXPECT_EQ(NrbfWriter::Write(OneGunOneHero()), savetest::Fixture("one-gun-one-hero.Chull"));
}

// Files the old game's serializer wrote, written again by ours from the record they hold: the
// same bytes but for the library name. (Its numbering differs only after a shared string,
// so the shared-names file is left out.)
TEST(NrbfWriter, WritesTheOldSerializersBytes) {
    for (const std::string name : {"fresh", "nulls", "old-catalogue"}) {
        std::string theirs = savetest::Fixture(name + ".Chull");
        ASSERT_GT(theirs.size(), 23u);
        const auto libraryLength = static_cast<size_t>(static_cast<uint8_t>(theirs[22]));
        ASSERT_LT(libraryLength, 0x80u);
        theirs.replace(22, 1 + libraryLength,
                       static_cast<char>(NrbfWriter::kLibraryName.size()) +
                           std::string(NrbfWriter::kLibraryName));
        const auto json = nlohmann::json::parse(savetest::Fixture(name + ".json"));
        EXPECT_EQ(NrbfWriter::Write(RecordFromJson(json)), theirs) << name;
    }
}

TEST(NrbfWriter, EmptyNameIsAnEmptyStringObject) {
    DataSavedInXML r = OneGunOneHero();
    r.characterName = "";
    const std::string bytes = NrbfWriter::Write(r);
    EXPECT_NE(bytes.find(std::string("\x06\x03\x00\x00\x00\x00", 6)), std::string::npos);
    const auto back = NrbfReader::Read(bytes);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->characterName, std::optional<std::string>(""));
}

TEST(NrbfWriter, SixteenGunTypesAreOneClassRecordAndFifteenClassWithId) {
    DataSavedInXML r = OneGunOneHero();
    r.gunData->clear();
    for (int i = 0; i < 16; ++i) r.gunData->push_back(Gun("G" + std::to_string(i), i));
    r.heroData->clear();
    const std::string bytes = NrbfWriter::Write(r);
    const std::string typeClass = "PlayerGunsHandler+GunType";
    // The class record of the first value names the class; the 15 later ones refer to its id.
    size_t at = bytes.find(std::string(1, static_cast<char>(typeClass.size())) + typeClass +
                           std::string("\x01\x00\x00\x00", 4));
    ASSERT_NE(at, std::string::npos);
    const size_t recordStart = at - 5;
    ASSERT_EQ(bytes[recordStart], '\x05');
    int32_t firstId;
    std::memcpy(&firstId, bytes.data() + recordStart + 1, 4);
    EXPECT_LT(firstId, 0);
    int later = 0;
    for (size_t pos = 0; (pos = bytes.find('\x01', pos)) != std::string::npos; ++pos) {
        if (pos + 13 > bytes.size()) break;
        int32_t id, meta;
        std::memcpy(&id, bytes.data() + pos + 1, 4);
        std::memcpy(&meta, bytes.data() + pos + 5, 4);
        if (meta == firstId && id < 0) ++later;
    }
    EXPECT_EQ(later, 15);
    EXPECT_EQ(bytes.find(std::string(1, static_cast<char>(typeClass.size())) + typeClass, at + 1),
              std::string::npos);
    EXPECT_EQ(*NrbfReader::Read(bytes), r);
}

TEST(NrbfWriter, EqualNamesAreWrittenOnceAndStillTakeANumber) {
    DataSavedInXML r = OneGunOneHero();
    r.gunData = GunRecords{Gun("Washer", 0), Gun("Washer", 1)};
    r.heroData = HeroRecords{};
    const std::string bytes = NrbfWriter::Write(r);
    // Records 6 and 7; first gun: name 8, type -9; second gun: name is a reference to 8 but
    // uses up 10, so its type is -11.
    EXPECT_NE(bytes.find(std::string("\x06\x08\x00\x00\x00\x06Washer", 11)), std::string::npos);
    EXPECT_NE(
        bytes.find(std::string("\x09\x08\x00\x00\x00\x01\xF5\xFF\xFF\xFF\xF7\xFF\xFF\xFF", 14)),
        std::string::npos);
    EXPECT_EQ(*NrbfReader::Read(bytes), r);
}

// Missing array items are written as runs: one ObjectNull, ObjectNullMultiple256 up to 255,
// ObjectNullMultiple beyond; every length reads back.
TEST(NrbfWriter, NullRunsOfEveryLengthReadBack) {
    for (int run : {1, 2, 255, 256, 1000}) {
        DataSavedInXML r = OneGunOneHero();
        r.heroData = HeroRecords{Hero("First", 0)};
        r.heroData->resize(1 + run);
        r.heroData->push_back(Hero("Last", 10));
        const auto back = NrbfReader::Read(NrbfWriter::Write(r));
        ASSERT_TRUE(back) << run;
        EXPECT_EQ(*back, r) << run;
    }
}

TEST(NrbfWriter, MissingNameAndArraysReadBackMissing) {
    DataSavedInXML r = OneGunOneHero();
    r.characterName.reset();
    r.gunData.reset();
    r.heroData.reset();
    const auto back = NrbfReader::Read(NrbfWriter::Write(r));
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, r);
}

}  // namespace
}  // namespace game
