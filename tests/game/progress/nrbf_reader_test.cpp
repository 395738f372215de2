#include "game/progress/nrbf_reader.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "game/progress/nrbf_writer.h"
#include "game/progress/record_json.h"
#include "game/progress/save_file_error.h"
#include "tests/game/progress/save_file_test_support.h"

namespace game {
namespace {

using savetest::Bytes;

class FixtureFiles : public ::testing::TestWithParam<std::string> {};

// Every file the old game's serializer wrote reads back as the record it holds.
TEST_P(FixtureFiles, ReadBackExactly) {
    const auto record = NrbfReader::Read(savetest::Fixture(GetParam() + ".Chull"));
    ASSERT_TRUE(record);
    EXPECT_EQ(RecordToJson(*record), savetest::FixtureJson(GetParam() + ".json"));
    // And ours writes it so that it reads back the same.
    EXPECT_EQ(*NrbfReader::Read(NrbfWriter::Write(*record)), *record);
}

INSTANTIATE_TEST_SUITE_P(Legacy, FixtureFiles,
                         ::testing::Values("fresh", "shared-names", "nulls", "old-catalogue"));

TEST(NrbfReader, SharedNamesReadAsEqualNames) {
    const auto record = NrbfReader::Read(savetest::Fixture("shared-names.Chull"));
    ASSERT_TRUE(record && record->gunData && record->gunData->size() == 3);
    for (const auto& gun : *record->gunData) EXPECT_EQ(gun->gunName, "Washer");
}

// A stream laid out the way another writer might: sparse ids, a library name of its own,
// references to records that come later, a shared string, a ClassWithId before the record
// whose class it borrows is referenced, and bytes after the end.
TEST(NrbfReader, AcceptsOtherLayouts) {
    Bytes b;
    b.Header(50).Library(9, "Somebody Else's Game").RootClass(50, 9);
    b.Ref(77).I32(1234).I32(7).I32(-3).Null().Ref(60);  // name and heroes come later
    b.String(77, "Sam");
    b.HeroArray(60, 2, 9).Ref(61).Ref(62);
    b.HeroClass(62, 9).String(100, "Shared").HeroTypeClass(-5, 9, 3).U8(1).U8(0);
    b.U8(1).I32(61).I32(62).Ref(100).U8(1).I32(-6).I32(-5).I32(4).U8(0).U8(1);
    b.End().Raw("stale bytes of an older, longer save");
    const auto record = NrbfReader::Read(b.str());
    ASSERT_TRUE(record);
    EXPECT_EQ(record->characterName, std::optional<std::string>("Sam"));
    EXPECT_EQ(record->coins, 1234);
    EXPECT_EQ(record->unlockedLevels, 7);
    EXPECT_EQ(record->gold, -3);
    EXPECT_FALSE(record->gunData);
    ASSERT_TRUE(record->heroData && record->heroData->size() == 2);
    EXPECT_EQ(*(*record->heroData)[0], (HerosBasicData{"Shared", HeroType::Hero_5, false, true}));
    EXPECT_EQ(*(*record->heroData)[1], (HerosBasicData{"Shared", HeroType::Hero_4, true, false}));
}

TEST(NrbfReader, ShorterRecordOverALongerFileReadsTheNewRecord) {
    DataSavedInXML small;
    small.characterName = "A";
    small.gunData = GunRecords{};
    small.heroData = HeroRecords{};
    const auto longer = NrbfReader::Read(savetest::Fixture("fresh.Chull"));
    std::string file = NrbfWriter::Write(*longer);
    const std::string shorter = NrbfWriter::Write(small);
    ASSERT_LT(shorter.size(), file.size());
    file.replace(0, shorter.size(), shorter);  // what an in-place overwrite leaves behind
    EXPECT_EQ(*NrbfReader::Read(file), small);
}

TEST(NrbfReader, ArraysOfAnyLengthReadBackUnchanged) {
    for (size_t heroes : {0u, 3u, 11u, 40u}) {
        DataSavedInXML r;
        r.characterName = "P";
        r.gunData = GunRecords{};
        r.heroData = HeroRecords{};
        for (size_t i = 0; i < heroes; ++i)
            r.heroData->push_back(std::make_shared<HerosBasicData>(HerosBasicData{
                "H" + std::to_string(i), static_cast<HeroType>(i % 11), i == 1, i == 1}));
        EXPECT_EQ(*NrbfReader::Read(NrbfWriter::Write(r)), r) << heroes;
    }
}

TEST(NrbfReader, RootOfAnotherClassIsNoRecord) {
    Bytes b;
    b.Header(1)
        .Library(2, "X")
        .U8(5)
        .I32(1)
        .Str("SomethingElse")
        .I32(1)
        .Str("n")
        .U8(0)
        .U8(8)
        .I32(2)
        .I32(5)
        .End();
    EXPECT_FALSE(NrbfReader::Read(b.str()));
    Bytes s;
    s.Header(1).String(1, "just a string").End();
    EXPECT_FALSE(NrbfReader::Read(s.str()));
}

TEST(NrbfReader, EveryTruncationIsAnError) {
    const std::string file = savetest::Fixture("fresh.Chull");
    for (size_t n = 0; n < file.size(); ++n)
        EXPECT_THROW(NrbfReader::Read(std::string_view(file).substr(0, n)), SaveFileError) << n;
}

struct BadStream {
    const char* what;
    std::string bytes;
};

Bytes Root() {
    Bytes b;
    b.Header(1).Library(2, "L").RootClass(1, 2).Null().I32(0).I32(0).I32(0).Null();
    return b;
}

std::string Nested(int depth) {
    Bytes b = Root();
    b.Null();  // no heroes; a chain of object arrays follows, each holding the next
    for (int i = 0; i < depth; ++i) b.U8(16).I32(100 + i).I32(1);
    b.Null();
    return b.End().str();
}

// A record with one hero whose "isPurchased" byte is `flag`.
std::string OneHero(int flag) {
    Bytes b;
    b.Header(1).Library(9, "L").RootClass(1, 9).Null().I32(0).I32(0).I32(0).Null();
    b.HeroArray(60, 1, 9).HeroClass(62, 9).String(100, "H").HeroTypeClass(-5, 9, 3);
    return b.U8(flag).U8(0).End().str();
}

std::vector<BadStream> BadStreams() {
    std::vector<BadStream> v;
    v.push_back({"no header", Bytes().U8(11).str()});
    v.push_back({"unknown record", Root().U8(99).str()});
    // Writers put 0 or 1 in a flag; anything else is a damaged byte, not a "yes".
    v.push_back({"a flag of 2", OneHero(2)});
    v.push_back({"a flag of 0x40", OneHero(0x40)});
    // A save of a later (or unknown) format is not read as ours: the version's 8 bytes follow
    // the header's record type, root id and header id.
    for (const auto& [major, minor] : std::vector<std::pair<int, int>>{{2, 0}, {1, 1}, {0, 0}}) {
        std::string newer = OneHero(1);
        newer.replace(9, 8, Bytes().I32(major).I32(minor).str());
        v.push_back({"another format version", newer});
    }
    v.push_back({"huge string length",
                 Bytes().Header(1).U8(6).I32(1).U8(0xFF).U8(0xFF).U8(0xFF).U8(0x7F).str()});
    v.push_back(
        {"six-byte length",
         Bytes().Header(1).U8(6).I32(1).U8(0x80).U8(0x80).U8(0x80).U8(0x80).U8(0x80).U8(1).str()});
    v.push_back(
        {"huge member count", Bytes().Header(1).U8(5).I32(1).Str("C").I32(0x7FFFFFFF).str()});
    v.push_back({"negative array length",
                 Root().U8(7).I32(5).U8(0).I32(1).I32(-1).U8(4).Str("H").I32(2).str()});
    v.push_back({"array longer than the file allows",
                 Root().HeroArray(5, 0x7FFFFFFF, 2).U8(14).I32(0x7FFFFFFF).End().str()});
    v.push_back({"rank bomb",
                 Root().U8(7).I32(5).U8(2).I32(3).I32(65536).I32(65536).I32(65536).U8(2).str()});
    v.push_back({"null run past the end", Root().HeroArray(5, 2, 2).U8(13).U8(3).End().str()});
    v.push_back({"dangling reference", Root().Ref(5).End().str()});
    v.push_back(
        {"id defined twice", Root().Ref(5).HeroArray(5, 0, 2).HeroArray(5, 0, 2).End().str()});
    v.push_back({"class id before its class",
                 Root().Ref(5).HeroArray(5, 1, 2).U8(1).I32(6).I32(40).End().str()});
    v.push_back({"too deep", Nested(200)});
    v.push_back({"array where a name belongs", Bytes()
                                                   .Header(1)
                                                   .Library(2, "L")
                                                   .RootClass(1, 2)
                                                   .Ref(5)
                                                   .I32(0)
                                                   .I32(0)
                                                   .I32(0)
                                                   .Null()
                                                   .Null()
                                                   .HeroArray(5, 0, 2)
                                                   .End()
                                                   .str()});
    return v;
}

// Ten million missing heroes declared in a padded 10 MB file read as ten million records
// (653 MB at the peak); an array past the limit now makes the file unreadable, one at the
// limit still reads.
TEST(NrbfReader, ArraysBeyondTheLimitAreRefused) {
    try {
        NrbfReader::Read(savetest::NullRunFile(10'000'000, 10 << 20));
        ADD_FAILURE() << "read";
    } catch (const SaveFileError& e) {
        EXPECT_NE(std::string(e.what()).find("more than the 65536 a save may hold"),
                  std::string::npos)
            << e.what();
    }
    EXPECT_THROW(NrbfReader::Read(savetest::NullRunFile(NrbfReader::kMaxArrayItems + 1)),
                 SaveFileError);
    const auto record = NrbfReader::Read(savetest::NullRunFile(NrbfReader::kMaxArrayItems));
    ASSERT_TRUE(record && record->heroData);
    EXPECT_EQ(record->heroData->size(), NrbfReader::kMaxArrayItems);
    EXPECT_FALSE(record->heroData->front() || record->heroData->back());
}

// A player record's class with the members given (name, member kind, primitive type), each
// primitive member holding the int32 7 (a one-byte 1 for a Boolean, eight bytes for an Int64),
// a string member a null, the two arrays absent.
struct Member {
    const char* name;
    int kind;       // 0 primitive, 1 string, 4 class
    int primitive;  // for kind 0: 1 Boolean, 8 Int32, 9 Int64
};
std::string RootWith(const std::vector<Member>& members) {
    Bytes b;
    b.Header(1)
        .Library(2, "L")
        .U8(5)
        .I32(1)
        .Str("DataSavedInXML")
        .I32(static_cast<int32_t>(members.size()));
    for (const Member& m : members) b.Str(m.name);
    for (const Member& m : members) b.U8(m.kind);
    for (const Member& m : members) {
        if (m.kind == 0) b.U8(m.primitive);
        if (m.kind == 4) b.Str("PlayerGunsHandler+GunsBasicData[]").I32(2);
    }
    b.I32(2);
    for (const Member& m : members) {
        if (m.kind != 0) b.Null();
        if (m.kind == 0 && m.primitive == 1) b.U8(1);
        if (m.kind == 0 && m.primitive == 8) b.I32(7);
        if (m.kind == 0 && m.primitive == 9) b.I32(7).I32(0);
    }
    return b.End().str();
}

std::string Renamed(std::string bytes, std::string_view from, std::string_view to) {
    const size_t at = bytes.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return bytes.replace(at, from.size(), to);
}

// "coins" renamed "Coins" read as a record with 0 coins, and the next save wrote over the only
// copy of the balance. A member the game's class lacks, or one of ours with another type, makes
// the file unreadable now (so it is set aside, bytes and all); a member the file lacks (an
// older layout) is named and reads as its default.
TEST(NrbfReader, MembersTheGamesClassesDoNotHaveMakeTheFileUnreadable) {
    const std::string fresh = savetest::Fixture("fresh.Chull");
    const Member name{"characterName", 1, 0}, coins{"coins", 0, 8}, levels{"unlockedLevels", 0, 8},
        gold{"gold", 0, 8}, guns{"gunData", 4, 0}, heroes{"heroData", 4, 0};
    struct Case {
        const char* what;
        std::string bytes;
        const char* why;
    } cases[] = {
        {"coins renamed",
         Renamed(fresh,
                 "\x05"
                 "coins",
                 "\x05"
                 "Coins"),
         "has a member Coins"},
        {"a hero's name renamed",
         Renamed(fresh,
                 "\x08"
                 "heroName",
                 "\x08"
                 "HeroNam_"),
         "has a member HeroNam_ that the game's hero record does not have"},
        {"a gun's type renamed",
         Renamed(fresh,
                 "\x07"
                 "gunType",
                 "\x07"
                 "gunKind"),
         "has a member gunKind"},
        {"an enumeration's value renamed",
         Renamed(fresh,
                 "\x07"
                 "value__",
                 "\x07"
                 "value_x"),
         "has a member value_x"},
        {"a member of another class",
         RootWith({name, coins, levels, gold, guns, heroes, {"isGunEquipped", 0, 1}}),
         "has a member isGunEquipped that the game's player record does not have"},
        {"coins as an Int64", RootWith({name, {"coins", 0, 9}, levels, gold, guns, heroes}),
         "coins is not a 32-bit integer"},
        {"gold as a flag", RootWith({name, coins, levels, {"gold", 0, 1}, guns, heroes}),
         "gold is not a 32-bit integer"},
        {"coins as a string", RootWith({name, {"coins", 1, 0}, levels, gold, guns, heroes}),
         "coins is not a 32-bit integer"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            NrbfReader::Read(c.bytes);
            ADD_FAILURE() << "read";
        } catch (const SaveFileError& e) {
            EXPECT_NE(std::string(e.what()).find(c.why), std::string::npos) << e.what();
        }
    }
    // Flags typed as anything but Boolean are another class's too.
    Bytes b;
    b.Header(1).Library(2, "L").RootClass(1, 2).Null().I32(0).I32(1).I32(0).Null().Ref(5);
    b.HeroArray(5, 1, 2).U8(5).I32(6).Str("HerosHandler+HerosBasicData").I32(4);
    for (auto m : {"heroName", "heroType", "isPurchased", "isHeroEquipped"}) b.Str(m);
    b.U8(1).U8(0).U8(0).U8(0).U8(8).U8(8).U8(1).I32(2);
    b.Null().I32(3).U8(1).U8(1).End();
    EXPECT_THROW(NrbfReader::Read(b.str()), SaveFileError);
}

TEST(NrbfReader, MembersAnOlderLayoutLacksReadAsDefaultsAndAreNamed) {
    const Member name{"characterName", 1, 0}, coins{"coins", 0, 8}, levels{"unlockedLevels", 0, 8},
        heroes{"heroData", 4, 0};
    const auto record = NrbfReader::Read(RootWith({name, coins, levels, heroes}));
    ASSERT_TRUE(record);
    EXPECT_EQ(record->coins, 7);
    EXPECT_EQ(record->unlockedLevels, 7);
    EXPECT_EQ(record->gold, 0);
    EXPECT_EQ(record->missingMembers,
              (std::vector<std::string>{"player record gold", "player record gunData"}));
    for (const char* file : {"fresh", "shared-names", "nulls", "old-catalogue"})
        EXPECT_TRUE(NrbfReader::Read(savetest::Fixture(file + std::string(".Chull")))
                        ->missingMembers.empty())
            << file;
}

TEST(NrbfReader, MalformedStreamsAreErrors) {
    for (const auto& bad : BadStreams()) {
        EXPECT_THROW(NrbfReader::Read(bad.bytes), SaveFileError) << bad.what;
    }
    // Nesting within the limit is fine, and so is a flag's 1 in the one format version.
    EXPECT_NO_THROW(NrbfReader::Read(Nested(20)));
    EXPECT_TRUE(NrbfReader::Read(OneHero(1))->heroData->at(0)->isPurchased);
}

}  // namespace
}  // namespace game
