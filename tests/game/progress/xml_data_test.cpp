#include "game/progress/xml_data.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/content_path.h"
#include "engine/log.h"
#include "engine/world.h"
#include "game/heroes/heros_handler.h"
#include "game/heroes/player_guns_handler.h"
#include "game/progress/constants.h"
#include "game/progress/nrbf_writer.h"
#include "game/progress/preference_keys.h"
#include "game/progress/save_load.h"
#include "tests/game/progress/save_file_test_support.h"
#include "tests/support/world_fixture.h"

namespace game {
namespace {

namespace fs = std::filesystem;

class XMLDataTest : public testing_support::WorldTest {
  protected:
    void SetUp() override {
        WorldTest::SetUp();
        heroes_ = HerosHandler::Load(engine::ContentPath("catalogue/heroes.json"));
        guns_ = PlayerGunsHandler::Load(engine::ContentPath("catalogue/guns.json"));
        listener_ =
            XMLData::AddEconomyListener([this](int c, int g) { events_.emplace_back(c, g); });
    }

    // The first scene with the store in it, before the store's start-up has run.
    XMLData* Open() {
        XMLData* data = nullptr;
        LoadScene("First", [&](engine::World& w) {
            data = w.CreateObject("XMLData")->AddComponent<XMLData>();
            data->heroHandler = &heroes_;
            data->playerSelectionHandler = &guns_;
        });
        return data;
    }
    // The same, run past the store's start-up.
    XMLData* Start() {
        XMLData* data = Open();
        StepSeconds(0.25f);
        return data;
    }
    fs::path SaveFile() { return platform().dataDir.string() + SaveLoad::kFileName; }
    DataSavedInXML OnDisk() { return *SaveLoad::ReadRecord(SaveFile()); }
    void PutOnDisk(const std::string& bytes) {
        std::ofstream(SaveFile(), std::ios::binary) << bytes;
    }
    std::vector<fs::path> SetAside() {
        std::vector<fs::path> out;
        for (const auto& e : fs::directory_iterator(platform().dataDir))
            if (e.path().filename().string().find(".corrupt-") != std::string::npos)
                out.push_back(e.path());
        return out;
    }

    HerosHandler heroes_;
    PlayerGunsHandler guns_;
    engine::ListenerId listener_ = 0;
    std::vector<std::pair<int, int>> events_;
};

TEST_F(XMLDataTest, FirstStartCreatesTheSaveFileFromStartingValues) {
    XMLData* data = Start();
    ASSERT_TRUE(fs::exists(SaveFile()));
    const DataSavedInXML saved = OnDisk();
    EXPECT_EQ(saved.characterName, std::optional<std::string>(""));
    EXPECT_EQ(saved.coins, 500);
    EXPECT_EQ(saved.gold, 10);
    EXPECT_EQ(saved.unlockedLevels, 1);
    ASSERT_EQ(saved.heroData->size(), 10u);
    ASSERT_EQ(saved.gunData->size(), 16u);
    EXPECT_TRUE((*saved.heroData)[0]->isPurchased && (*saved.heroData)[0]->isHeroEquipped);
    EXPECT_EQ(events_, (std::vector<std::pair<int, int>>{{500, 10}}));
    // The catalogue and the store share one record per hero.
    EXPECT_EQ(heroes_.herosData[4].heroData, data->heroBasicData[4]);
    EXPECT_EQ(guns_.allGunsData[7].gunData, data->gunsBasicData[7]);
    EXPECT_EQ(XMLData::instance.Get(), data);
}

// With no save file yet: the file is made quietly from the starting values, then paid into.
TEST_F(XMLDataTest, PendingWinningPriceIsPaidOnceAtStartUp) {
    world().Prefs().SetInt(prefkeys::kWinningPrice, 250);
    engine::LogCapture log;
    XMLData* data = Start();
    EXPECT_FALSE(log.Contains("Error: Save file not found in "));
    EXPECT_EQ(log.Count(platform().dataDir.string()), 1);  // the store names its directory
    EXPECT_EQ(data->coins, 750);
    EXPECT_EQ(OnDisk().coins, 750);
    EXPECT_EQ(world().Prefs().GetInt(prefkeys::kWinningPrice, -1), 0);
    EXPECT_EQ(events_, (std::vector<std::pair<int, int>>{{750, 10}, {750, 10}}));
}

// An INT_MIN price drove the coins to -2147471205; a price that is no number of coins is
// said, cleared and pays nothing.
TEST_F(XMLDataTest, AWaitingPriceThatIsNoNumberOfCoinsPaysNothing) {
    struct Case {
        std::function<void(engine::Preferences&)> store;
        int coins;
    } cases[] = {
        {[](engine::Preferences& p) { p.SetInt(prefkeys::kWinningPrice, INT_MIN); }, 500},
        {[](engine::Preferences& p) { p.SetInt(prefkeys::kWinningPrice, -1); }, 500},
        {[](engine::Preferences& p) { p.SetFloat(prefkeys::kWinningPrice, 250.0f); }, 500},
        {[](engine::Preferences& p) { p.SetString(prefkeys::kWinningPrice, "lots"); }, 500},
        {[](engine::Preferences& p) { p.SetString(prefkeys::kWinningPrice, "250"); }, 750},
        {[](engine::Preferences& p) { p.SetInt(prefkeys::kWinningPrice, INT_MAX); }, INT_MAX},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(n++);
        c.store(world().Prefs());
        engine::LogCapture log;
        XMLData* data = Start();
        EXPECT_EQ(data->coins, c.coins);
        EXPECT_EQ(OnDisk().coins, c.coins);
        EXPECT_EQ(world().Prefs().Get(prefkeys::kWinningPrice),
                  std::optional<engine::Preferences::Value>(0));
        EXPECT_EQ(log.Contains("preferences: WinningPrice holds"), c.coins != INT_MAX);
        fs::remove(SaveFile());
        RestartWorld();
    }
}

// A save holding a debt, no level or more levels than the game has: every level locked with
// no word (and the autoplay waiting its 600 s), or a balance below zero. Brought into range
// and said, member by member.
TEST_F(XMLDataTest, ValuesOutOfRangeInTheSaveAreBroughtIntoRange) {
    struct Case {
        int32_t coins, gold, levels;
        int32_t wantCoins, wantGold, wantLevels;
        std::vector<std::string> said;
    } cases[] = {
        {700, 3, 4, 700, 3, 4, {}},
        {-7000, 5, 0, 0, 5, 1, {"coins -7000", "unlockedLevels 0"}},
        {INT_MIN, INT_MIN, INT_MIN, 0, 0, 1, {"coins", "gold", "unlockedLevels"}},
        {5, INT_MAX, 17, 5, INT_MAX, 16, {"unlockedLevels 17"}},
        {0, 0, -3, 0, 0, 1, {"unlockedLevels -3"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.levels);
        DataSavedInXML saved = *SaveLoad::ReadRecord(savetest::FixtureDir() / "fresh.Chull");
        saved.coins = c.coins;
        saved.gold = c.gold;
        saved.unlockedLevels = c.levels;
        PutOnDisk(NrbfWriter::Write(saved));
        engine::LogCapture log;
        XMLData* data = Start();
        EXPECT_EQ(data->coins, c.wantCoins);
        EXPECT_EQ(data->goldAmount, c.wantGold);
        EXPECT_EQ(data->unlockLevels, c.wantLevels);
        EXPECT_EQ(Constants::IsLevelLocked(1), false);
        int warnings = 0;
        for (const auto& line : log.Lines())
            if (line.text.find("in the save file is outside") != std::string::npos) ++warnings;
        EXPECT_EQ(warnings, static_cast<int>(c.said.size()));
        for (const auto& what : c.said) EXPECT_TRUE(log.Contains("save: " + what)) << what;
        RestartWorld();
    }
}

// A gun or hero type outside its enumeration (a damaged byte, a later game's hero) was taken
// without a word; it is said and the catalogue's type at that place is used.
TEST_F(XMLDataTest, TypesOutsideTheirEnumerationAreSaidAndTakeTheCataloguesType) {
    DataSavedInXML saved = *SaveLoad::ReadRecord(savetest::FixtureDir() / "fresh.Chull");
    saved.gunData->at(1)->gunType = static_cast<GunType>(999);
    saved.heroData->at(0)->heroType = static_cast<HeroType>(-7);
    PutOnDisk(NrbfWriter::Write(saved));
    engine::LogCapture log;
    XMLData* data = Start();
    EXPECT_EQ(data->gunsBasicData.at(1)->gunType, GunType::AK47);
    EXPECT_EQ(data->heroBasicData.at(0)->heroType, HeroType::Hero_1);
    EXPECT_TRUE(log.Contains(
        "save: gunData[1].gunType 999 in the save file is outside 0 to 15; 1 is used"));
    EXPECT_TRUE(log.Contains(
        "save: heroData[0].heroType -7 in the save file is outside 0 to 10; 0 is used"));
}

// What stands in the save's place: a link's target kept stale progress while a regular file
// replaced the link; a pipe or a link to nothing was replaced without a word; a directory
// gave "no save file ... writing a new one" at every save. Each gets one line now: a link is
// written through, anything else is set aside and a new save file takes its place.
TEST_F(XMLDataTest, WhatStandsInTheSavesPlaceIsWrittenThroughOrSetAside) {
    const fs::path elsewhere = platform().dataDir / "elsewhere";
    DataSavedInXML progress = *SaveLoad::ReadRecord(savetest::FixtureDir() / "fresh.Chull");
    progress.coins = 700;
    struct Case {
        const char* what;
        std::function<void()> put;
        fs::path holds;  // where the progress is afterwards
        int coins;
        std::string said;
    } cases[] = {
        {"a link to a save",
         [&] {
             fs::create_directories(elsewhere);
             std::ofstream(elsewhere / "save", std::ios::binary) << NrbfWriter::Write(progress);
             fs::create_symlink(elsewhere / "save", SaveFile());
         },
         elsewhere / "save", 705, "saves are written there"},
        {"a link to nothing",
         [&] {
             fs::create_directories(elsewhere);
             fs::create_symlink(elsewhere / "new", SaveFile());
         },
         elsewhere / "new", 505, "which does not exist yet; a new save is written there"},
        {"a pipe", [&] { ASSERT_EQ(::mkfifo(SaveFile().c_str(), 0600), 0); }, SaveFile(), 505,
         "was a pipe, not a save file; set aside as"},
        {"a directory", [&] { fs::create_directories(SaveFile() / "inside"); }, SaveFile(), 505,
         "was a directory, not a save file; set aside as"},
        // What the link names stays where it is: the game moved (and then wrote over) a
        // device or a folder outside its data directory.
        {"a link to a pipe",
         [&] {
             fs::create_directories(elsewhere);
             ASSERT_EQ(::mkfifo((elsewhere / "pipe").c_str(), 0600), 0);
             fs::create_symlink(elsewhere / "pipe", SaveFile());
         },
         SaveFile(), 505, "the link to " + (elsewhere / "pipe").string() + " was a pipe"},
        {"a link to a directory",
         [&] {
             fs::create_directories(elsewhere / "folder");
             fs::create_symlink(elsewhere / "folder", SaveFile());
         },
         SaveFile(), 505, "was a directory, not a save file; set aside as"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const auto& e : fs::directory_iterator(platform().dataDir)) fs::remove_all(e.path());
        RestartWorld();
        c.put();
        engine::LogCapture log;
        XMLData* data = Start();
        data->AddCoins(5);
        data->AddCoins(0);
        EXPECT_EQ(SaveLoad::ReadRecord(c.holds)->coins, c.coins);
        EXPECT_EQ(fs::is_symlink(SaveFile()), c.holds != SaveFile()) << "a link stays a link";
        EXPECT_TRUE(log.Contains(c.said));
        EXPECT_FALSE(log.Contains("writing a new save file"));
        int errors = 0;
        for (const auto& line : log.Lines()) errors += line.level == engine::LogLevel::Error;
        EXPECT_EQ(errors, 0);
        if (c.holds == SaveFile()) {
            EXPECT_EQ(SetAside().size(), 1u) << "kept, not deleted";
        }
        std::error_code ec;
        for (const auto& e : fs::directory_iterator(elsewhere, ec))
            EXPECT_EQ(e.path().filename().string().find(".corrupt-"), std::string::npos)
                << "moved outside the save's place: " << e.path();
        EXPECT_TRUE(!fs::exists(elsewhere / "pipe") || fs::is_fifo(elsewhere / "pipe"));
        EXPECT_TRUE(!fs::exists(elsewhere / "folder") || fs::is_directory(elsewhere / "folder"));
    }
}

TEST_F(XMLDataTest, ProgressSurvivesARestartAndSceneLoads) {
    XMLData* data = Start();
    data->AddCoins(40);
    data->AddGold(-3);
    data->UpdatePlayerName("Ann");
    LoadScene("Other", [](engine::World&) {});
    Step();
    EXPECT_EQ(XMLData::instance.Get(), data);
    RestartWorld();
    data = Start();
    EXPECT_EQ(data->coins, 540);
    EXPECT_EQ(data->goldAmount, 7);
    EXPECT_EQ(data->nameOfPlayer, "Ann");
}

TEST_F(XMLDataTest, ASecondStoreRemovesItself) {
    XMLData* first = Start();
    LoadScene("Again",
              [](engine::World& w) { w.CreateObject("XMLData")->AddComponent<XMLData>(); });
    Step(2);
    EXPECT_EQ(XMLData::instance.Get(), first);
    EXPECT_EQ(world().FindObjectsOfType<XMLData>().size(), 1u);
}

TEST_F(XMLDataTest, PlayerNameIsNeverEmpty) {
    XMLData* data = Start();
    for (const auto& [given, stored] : std::vector<std::pair<std::string, std::string>>{
             {"", "PLAYER"}, {"Bob", "Bob"}, {" ", " "}}) {
        data->UpdatePlayerName(given);
        EXPECT_EQ(OnDisk().characterName, std::optional<std::string>(stored)) << given;
    }
}

TEST_F(XMLDataTest, BalancesMayGoNegativeButNeverWrap) {
    XMLData* data = Start();
    data->AddCoins(-7500);
    EXPECT_EQ(OnDisk().coins, -7000);
    data->coins = INT_MAX - 5;
    data->AddCoins(100);
    EXPECT_EQ(data->coins, INT_MAX);
    data->coins = INT_MIN + 5;
    data->AddCoins(-100);
    EXPECT_EQ(data->coins, INT_MIN);
    data->goldAmount = INT_MAX;
    data->AddGold(INT_MAX);
    EXPECT_EQ(OnDisk().gold, INT_MAX);
    data->unlockLevels = INT_MAX;
    data->UnlockNextLevel();
    EXPECT_EQ(data->unlockLevels, INT_MAX);
    EXPECT_EQ(events_.back(), std::make_pair(INT_MIN, INT_MAX));
}

TEST_F(XMLDataTest, LevelUnlocking) {
    XMLData* data = Start();
    struct Case {
        int unlocked, finished, after;
    };
    for (const Case c : {Case{5, 5, 6}, Case{5, 3, 5}, Case{16, 16, 16}, Case{1, 1, 2}}) {
        data->unlockLevels = c.unlocked;
        Constants::SetSinglePlayerLevelData(c.finished);
        Constants::UnlockNextLevel();
        EXPECT_EQ(data->unlockLevels, c.after) << c.unlocked << " " << c.finished;
        EXPECT_EQ(Constants::GetUnlockedLevels(), c.after);
        EXPECT_FALSE(Constants::IsLevelLocked(c.after));
        EXPECT_EQ(Constants::IsLevelLocked(c.after + 1), true);
    }
    EXPECT_EQ(OnDisk().unlockedLevels, 2);
}

TEST_F(XMLDataTest, ConstantsWithoutTheStore) {
    EXPECT_EQ(Constants::GetUnlockedLevels(), 1);
    EXPECT_TRUE(Constants::IsLevelLocked(1));
    Constants::AddCoins(100);
    Constants::currentLevel = 1;
    Constants::UnlockNextLevel();
    EXPECT_FALSE(fs::exists(SaveFile()));
    EXPECT_EQ(Constants::totalLevels, 16);
}

// The old game's save from its ten-hero days, loaded by a catalogue that has grown an
// eleventh hero since.
TEST_F(XMLDataTest, TenSavedHeroesLoadIntoElevenAndTheFileIsRewritten) {
    HeroData eleventh;
    *eleventh.heroData = {"Gloss", HeroType::Hero_11, false, false};
    heroes_.herosData.push_back(eleventh);
    PutOnDisk(savetest::Fixture("old-catalogue.Chull"));
    XMLData* data = Start();
    ASSERT_EQ(data->heroBasicData.size(), 11u);
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(data->heroBasicData[i]->isPurchased, i < 3) << i;
        EXPECT_EQ(data->heroBasicData[i]->isHeroEquipped, i == 2) << i;
    }
    EXPECT_FALSE(data->heroBasicData[10]->isPurchased);
    EXPECT_FALSE(data->heroBasicData[10]->isHeroEquipped);
    EXPECT_EQ(data->coins, 9000);
    EXPECT_EQ(OnDisk().heroData->size(), 11u);
    EXPECT_EQ(data->GetSelectedHeroIndex(), 2);
    EXPECT_EQ(Constants::playerId, 2);
}

// A save from smaller catalogues: the saved records keep their places, the new entries take
// the catalogue's records, and the rewritten file holds both arrays in full. When only one
// array is short the other's saved records must reach the file too, not the catalogue's, and
// no version written on the way (the backup keeps the one replaced) loses saved progress.
TEST_F(XMLDataTest, ShortSavedArraysAreFilledFromTheCatalogue) {
    struct Case {
        size_t guns, heroes;
    };
    for (const Case c : {Case{10, 10}, Case{16, 9}, Case{10, 9}}) {
        // Fresh catalogues: the last run left them linked to its records.
        heroes_ = HerosHandler::Load(engine::ContentPath("catalogue/heroes.json"));
        guns_ = PlayerGunsHandler::Load(engine::ContentPath("catalogue/guns.json"));
        DataSavedInXML saved = *SaveLoad::ReadRecord(savetest::FixtureDir() / "fresh.Chull");
        saved.gunData->resize(c.guns);
        saved.heroData->resize(c.heroes);
        (*saved.gunData)[2]->isGunPurchased = true;
        (*saved.heroData)[0]->isHeroEquipped = false;
        (*saved.heroData)[3]->isPurchased = (*saved.heroData)[3]->isHeroEquipped = true;
        PutOnDisk(NrbfWriter::Write(saved));
        XMLData* data = Start();
        for (const DataSavedInXML& r : {DataSavedInXML(*data), OnDisk()}) {
            ASSERT_EQ(r.gunData->size(), 16u) << c.guns << " " << c.heroes;
            ASSERT_EQ(r.heroData->size(), 10u);
            EXPECT_EQ((*r.gunData)[12]->gunName, "Gun9");
        }
        for (const DataSavedInXML& r :
             {DataSavedInXML(*data), OnDisk(), *SaveLoad::ReadRecord(SaveLoad::BackupPath())}) {
            EXPECT_TRUE((*r.gunData)[2]->isGunPurchased) << c.guns << " " << c.heroes;
            for (size_t i = 0; i < r.heroData->size(); ++i)
                EXPECT_EQ((*r.heroData)[i]->isHeroEquipped, i == 3) << i;
        }
        EXPECT_EQ(Constants::playerId, 3);
        RestartWorld();
    }
}

TEST_F(XMLDataTest, ALongerSavedArrayIsTakenWhole) {
    DataSavedInXML saved = *SaveLoad::ReadRecord(savetest::FixtureDir() / "fresh.Chull");
    saved.heroData->push_back(
        std::make_shared<HerosBasicData>(HerosBasicData{"Extra", HeroType::Hero_11, true, false}));
    PutOnDisk(NrbfWriter::Write(saved));
    XMLData* data = Start();
    EXPECT_EQ(data->heroBasicData.size(), 12u);
}

// Relinking after the load: each entry takes the store's record of its type, an entry whose
// type the save lacks takes the record of the lookup before it, and the equipped hero is
// published and logged.
TEST_F(XMLDataTest, CataloguesShareTheLoadedRecords) {
    DataSavedInXML saved = *SaveLoad::ReadRecord(savetest::FixtureDir() / "fresh.Chull");
    (*saved.heroData)[4]->heroType = HeroType::Hero_3;  // no Hero_5 in the save
    (*saved.heroData)[0]->isHeroEquipped = false;
    (*saved.heroData)[6]->isHeroEquipped = true;
    (*saved.gunData)[9]->gunType = GunType::M4;  // no Gun6
    PutOnDisk(NrbfWriter::Write(saved));
    engine::LogCapture log;
    XMLData* data = Start();
    for (size_t i = 0; i < heroes_.herosData.size(); ++i) {
        const size_t shared = i == 4 ? 3 : i;
        EXPECT_EQ(heroes_.herosData[i].heroData, data->heroBasicData[shared]) << i;
    }
    for (size_t i = 0; i < 16; ++i) {
        const size_t shared = i == 9 ? 8 : i;
        EXPECT_EQ(guns_.allGunsData[i].gunData, data->gunsBasicData[shared]) << i;
    }
    EXPECT_EQ(Constants::playerId, 6);
    EXPECT_EQ(log.Count("Selected player id is : 6"), 1);
}

TEST_F(XMLDataTest, PurchaseAndEquipKeepOneHeroEquipped) {
    XMLData* data = Start();
    data->HeroPurchased(3);
    auto equipped = [&] {
        std::vector<int> out;
        for (size_t i = 0; i < data->heroBasicData.size(); ++i)
            if (data->heroBasicData[i]->isHeroEquipped) out.push_back(static_cast<int>(i));
        return out;
    };
    EXPECT_EQ(equipped(), std::vector<int>{3});
    EXPECT_TRUE(data->heroBasicData[3]->isPurchased);
    EXPECT_TRUE((*OnDisk().heroData)[3]->isHeroEquipped);
    EXPECT_EQ(data->GetSelectedHeroIndex(), 3);
    data->HeroEquipped(0);
    EXPECT_EQ(equipped(), std::vector<int>{0});
    EXPECT_TRUE(data->heroBasicData[3]->isPurchased);
    // Through the catalogue: the shared record changes and the store saves it.
    heroes_.HeroPurchased(HeroType::Hero_5);
    EXPECT_EQ(equipped(), std::vector<int>{4});
    EXPECT_EQ(Constants::playerId, 4);
    EXPECT_TRUE((*OnDisk().heroData)[4]->isPurchased);
    heroes_.UpdateSelectedHero(HeroType::Hero_4);
    EXPECT_EQ(equipped(), std::vector<int>{3});
    EXPECT_TRUE((*OnDisk().heroData)[3]->isHeroEquipped);
}

// A null player, hero or gun name became "" in the store and went back to the file as a
// string with an id of its own, moving every later id. It stays null through the load and
// the next save, written as ObjectNull as the old serializer wrote it.
TEST_F(XMLDataTest, ANullNameStaysNullThroughTheStore) {
    DataSavedInXML nulls = *SaveLoad::ReadRecord(savetest::FixtureDir() / "nulls.Chull");
    DataSavedInXML fresh = *SaveLoad::ReadRecord(savetest::FixtureDir() / "fresh.Chull");
    fresh.characterName = std::nullopt;
    (*fresh.gunData)[3]->gunName = std::nullopt;
    (*fresh.heroData)[2]->heroName = std::nullopt;
    for (DataSavedInXML* saved : {&nulls, &fresh}) {
        PutOnDisk(NrbfWriter::Write(*saved));
        XMLData* data = Start();
        EXPECT_EQ(data->nameOfPlayer, std::nullopt);
        data->AddCoins(1);
        // What the store should have written: the file's record, one coin richer (a debt
        // read from a file counts as no coins), and, where the file had no guns, the
        // catalogue's.
        DataSavedInXML expected = *saved;
        expected.coins = std::max(expected.coins, 0) + 1;
        if (!expected.gunData) expected.gunData = data->gunsBasicData;
        EXPECT_EQ(savetest::ReadBytes(SaveFile()), NrbfWriter::Write(expected));
        EXPECT_EQ(OnDisk(), expected);
        RestartWorld();
    }
}

// A position the catalogue lacks used to clear every equipped mark and save a file with no
// hero equipped; it changes and saves nothing now.
TEST_F(XMLDataTest, ABadHeroPositionChangesAndSavesNothing) {
    XMLData* data = Start();
    data->HeroPurchased(3);
    data->heroBasicData[5] = nullptr;  // a missing item in the saved array
    const std::string before = savetest::ReadBytes(SaveFile());
    engine::LogCapture log;
    for (int32_t bad : {-1, 11, 5, INT_MAX}) {
        data->HeroPurchased(bad);
        data->HeroEquipped(bad);
    }
    EXPECT_EQ(savetest::ReadBytes(SaveFile()), before);
    EXPECT_TRUE(data->heroBasicData[3]->isHeroEquipped);
    EXPECT_EQ(data->GetSelectedHeroIndex(), 3);
    EXPECT_TRUE(log.Contains("no hero record at 11; nothing changed"));
}

// A change in the first 0.1 s, before the start-up had read the file, saved the starting
// values over the player's progress and then over its backup too. It waits for the read now
// and is made on the progress read.
TEST_F(XMLDataTest, AChangeBeforeTheSavedProgressHasLoadedWaitsForIt) {
    Start()->AddCoins(1000);  // 1500 coins on disk
    XMLData::instance->UpdatePlayerName("Ann");
    const std::string progress = savetest::ReadBytes(SaveFile());
    RestartWorld();
    XMLData* data = Open();
    Step();
    ASSERT_FALSE(data->IsLoaded());
    data->AddCoins(50);
    data->HeroPurchased(4);
    data->SaveGame();
    Constants::currentLevel = 1;
    Constants::UnlockNextLevel();
    EXPECT_EQ(savetest::ReadBytes(SaveFile()), progress);
    StepSeconds(0.25f);
    ASSERT_TRUE(data->IsLoaded());
    const DataSavedInXML saved = OnDisk();
    EXPECT_EQ(saved.coins, 1550);
    EXPECT_EQ(saved.characterName, std::optional<std::string>("Ann"));
    EXPECT_EQ(saved.unlockedLevels, 2);
    EXPECT_TRUE((*saved.heroData)[4]->isPurchased && (*saved.heroData)[4]->isHeroEquipped);
    EXPECT_EQ(Constants::playerId, 4);
    // Every version kept on the way holds the progress, none the starting values.
    EXPECT_EQ(SaveLoad::ReadRecord(SaveLoad::BackupPath())->characterName,
              std::optional<std::string>("Ann"));
    EXPECT_GE(SaveLoad::ReadRecord(SaveLoad::BackupPath())->coins, 1500);
}

TEST_F(XMLDataTest, LookupsByTypeRememberTheLastFound) {
    XMLData* data = Start();
    EXPECT_EQ(data->GetHeroBasicDataByType(HeroType::Hero_3), data->heroBasicData[2]);
    EXPECT_EQ(data->GetHeroBasicDataByType(static_cast<HeroType>(42)), data->heroBasicData[2]);
    EXPECT_EQ(data->GetGunBasicDataByType(GunType::SMG), data->gunsBasicData[3]);
    EXPECT_EQ(data->GetGunBasicDataByType(static_cast<GunType>(-1)), data->gunsBasicData[3]);
    for (auto& h : data->heroBasicData) h->isHeroEquipped = false;
    EXPECT_EQ(data->GetSelectedHeroIndex(), 0);
}

TEST_F(XMLDataTest, SaveFailsWithoutAFileAndTheStoreWritesANewOne) {
    XMLData* data = Start();
    fs::remove(SaveFile());
    EXPECT_THROW(SaveLoad::SaveData(*data), SaveFileError);
    EXPECT_FALSE(fs::exists(SaveFile()));
    engine::LogCapture log;
    data->AddCoins(5);
    EXPECT_EQ(OnDisk().coins, 505);
    EXPECT_TRUE(log.Contains("writing a new save file"));
}

TEST_F(XMLDataTest, AnInterruptedSaveLeavesTheLastGoodFile) {
    XMLData* data = Start();
    data->AddCoins(100);
    const std::string good = savetest::ReadBytes(SaveFile());
    // A crash between writing the new version and renaming it over the old one leaves a
    // partial file beside the save, never in its place.
    const std::string next = NrbfWriter::Write(DataSavedInXML(*data));
    std::ofstream(SaveFile().string() + ".tmp-99999", std::ios::binary)
        << next.substr(0, next.size() / 2);
    EXPECT_EQ(savetest::ReadBytes(SaveFile()), good);
    RestartWorld();
    EXPECT_EQ(Start()->coins, 600);
    // Each save keeps the version it replaces.
    XMLData::instance->AddCoins(1);
    EXPECT_EQ(SaveLoad::ReadRecord(SaveLoad::BackupPath())->coins, 600);
}

TEST_F(XMLDataTest, UnreadableSaveIsSetAsideAndTheBackupRestored) {
    XMLData* data = Start();
    data->AddCoins(100);  // the backup now holds 500, the file 600
    data->AddCoins(20);   // backup 600, file 620
    RestartWorld();
    const std::string garbage = "\x07\x01\x02 this is not a save file";
    PutOnDisk(garbage);
    engine::LogCapture log;
    data = Start();
    EXPECT_EQ(data->coins, 600);
    EXPECT_EQ(OnDisk().coins, 600);
    const auto aside = SetAside();
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(savetest::ReadBytes(aside[0]), garbage);
    EXPECT_TRUE(log.Contains("set aside as"));
}

// A renamed member read as 0 coins and the next save wrote over the balance: the file is set
// aside whole now and the backup's progress restored.
TEST_F(XMLDataTest, ASaveWithAMemberTheGameLacksIsSetAsideNotZeroed) {
    XMLData* data = Start();
    data->AddCoins(100);  // backup 500, file 600
    data->AddCoins(20);   // backup 600, file 620
    RestartWorld();
    std::string renamed = savetest::ReadBytes(SaveFile());
    const std::string coins = std::string("\x05") + "coins";
    renamed.replace(renamed.find(coins), coins.size(), std::string("\x05") + "Coins");
    PutOnDisk(renamed);
    engine::LogCapture log;
    data = Start();
    EXPECT_EQ(data->coins, 600);
    ASSERT_EQ(SetAside().size(), 1u);
    EXPECT_EQ(savetest::ReadBytes(SetAside()[0]), renamed);
    EXPECT_TRUE(log.Contains("has a member Coins"));
}

// A save of an older layout, without gold: the balance keeps the starting 10, said once.
TEST_F(XMLDataTest, AMemberAnOlderSaveLacksKeepsItsStartingValue) {
    savetest::Bytes b;
    b.Header(1).Library(2, "L").U8(5).I32(1).Str("DataSavedInXML").I32(3);
    b.Str("characterName").Str("coins").Str("unlockedLevels").U8(1).U8(0).U8(0).U8(8).U8(8);
    b.I32(2).Null().I32(900).I32(3).End();
    PutOnDisk(b.str());
    engine::LogCapture log;
    XMLData* data = Start();
    EXPECT_EQ(data->coins, 900);
    EXPECT_EQ(data->unlockLevels, 3);
    EXPECT_EQ(data->goldAmount, 10);
    EXPECT_EQ(OnDisk().gold, 10);
    EXPECT_TRUE(log.Contains("save: the save file's player record gold is missing"));
    EXPECT_TRUE(SetAside().empty());
}

TEST_F(XMLDataTest, UnreadableSaveWithoutBackupStartsOver) {
    for (const std::string& bad :
         {std::string("garbage"),
          savetest::Bytes().Header(1).String(1, "a string, not a record").End().str(),
          savetest::NullRunFile(10'000'000, 1 << 20)}) {
        PutOnDisk(bad);
        XMLData* data = Start();
        EXPECT_EQ(data->coins, 500) << bad.size();
        EXPECT_EQ(OnDisk().coins, 500);
        ASSERT_EQ(SetAside().size(), 1u);
        EXPECT_EQ(savetest::ReadBytes(SetAside()[0]), bad);
        for (const auto& p : SetAside()) fs::remove(p);
        fs::remove(SaveLoad::BackupPath());
        RestartWorld();
    }
}

}  // namespace
}  // namespace game
