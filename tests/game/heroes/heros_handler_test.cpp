/*
 * Checks the hero catalogue together with the gun catalogue and the player roster: that the
 * shipped lists are complete, how lookups treat types without an entry, what a purchase changes
 * and how JSON files are read. Tests of the shipped data go through the shared Shipped() instances
 * and copy them where they edit entries freely. The loading tests write a small file into the
 * platform's data folder, pass it to Load, then look at the entries and, for bad input, at the
 * captured log. A hero's position equals its type's number, so entry 3 is Hero_4.
 */
#include "game/heroes/heros_handler.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/content_path.h"
#include "engine/log.h"
#include "game/heroes/all_player_data.h"
#include "game/heroes/player_guns_handler.h"
#include "game/progress/constants.h"
#include "tests/support/world_fixture.h"

namespace game {
namespace {

namespace fs = std::filesystem;

class HerosHandlerTest : public testing_support::WorldTest {
  protected:
    // Returns the shared catalogue by reference, not a copy, so a purchase made through it is also
    // seen by other code that asks for Shipped() during the test.
    HerosHandler& Heroes() { return HerosHandler::Shipped(); }
};

TEST_F(HerosHandlerTest, ShippedCataloguesAreComplete) {
    const auto& heroes = Heroes().herosData;
    ASSERT_EQ(heroes.size(), 10u);  // the hero screen's ten positions
    for (size_t i = 0; i < heroes.size(); ++i) {
        const auto& h = heroes[i];
        // Position and type must agree, because lookups by type and getters by index are expected
        // to reach the same entry.
        EXPECT_EQ(h.heroData->heroType, static_cast<HeroType>(i));
        // The name is optional, and value_or makes an absent name fail in the same way as an empty
        // one.
        EXPECT_FALSE(h.heroData->heroName.value_or("").empty());
        // Just the first hero starts out owned and equipped, so a new player has exactly one to
        // play with.
        EXPECT_EQ(h.heroData->isPurchased, i == 0) << i;
        EXPECT_EQ(h.heroData->isHeroEquipped, i == 0) << i;
        EXPECT_TRUE(fs::is_regular_file(engine::ContentPath(h.heroSprite.file)))
            << h.heroSprite.file;
        EXPECT_FALSE(h.heroMaterial.name.empty());
        for (int stat : {h.strengthValue, h.staminaValue, h.healthValue, h.potentialValue}) {
            EXPECT_GT(stat, 0);
            EXPECT_LE(stat, 300);  // shown as a bar of value / 300
        }
    }
    const auto& guns = PlayerGunsHandler::Shipped().allGunsData;
    ASSERT_EQ(guns.size(), 16u);
    for (size_t i = 0; i < guns.size(); ++i)
        EXPECT_EQ(guns[i].gunData->gunType, static_cast<GunType>(i));
    EXPECT_EQ(guns[0].gunData->gunName, "Pistol");
    EXPECT_EQ(AllPlayerData::Shipped().allPlayerData.size(), 10u);
}

TEST_F(HerosHandlerTest, BasicRecordsAreTheEntriesOwn) {
    const auto records = Heroes().GetHerosBasicData();
    ASSERT_EQ(records.size(), 10u);
    // Compares shared pointers, not contents: the list has to hold the entry's own record, so that
    // a change made through one is seen through the other.
    EXPECT_EQ(records[6], Heroes().herosData[6].heroData);
    EXPECT_EQ(Heroes().GetHerosBasicData().size(), 10u);  // the working list starts over
    const auto guns = PlayerGunsHandler::Shipped().GetGunsBasicData();
    EXPECT_EQ(guns[15], PlayerGunsHandler::Shipped().allGunsData[15].gunData);
}

TEST_F(HerosHandlerTest, LookupByTypeMapsUnknownTypesToTheFirstEntry) {
    struct Case {
        HeroType type;
        size_t entry;
    };
    // Hero_11 has the number 10, one past the last entry, and -4 lies below the first; both give
    // entry 0. Addresses are compared, so the result must be the entry itself and not a copy.
    for (const Case c :
         {Case{HeroType::Hero_1, 0}, Case{HeroType::Hero_2, 1}, Case{HeroType::Hero_10, 9},
          Case{HeroType::Hero_11, 0}, Case{static_cast<HeroType>(-4), 0}}) {
        EXPECT_EQ(&Heroes().GetHeroDataByType(c.type), &Heroes().herosData[c.entry])
            << static_cast<int>(c.type);
    }
}

TEST_F(HerosHandlerTest, SelectedHeroIsRememberedWhenNoneQualifies) {
    HerosHandler h = Heroes();
    // Copying the handler copies only the pointers to the records. Giving each entry a record of
    // its own keeps the edits below out of the shipped catalogue.
    for (auto& e : h.herosData) e.heroData = std::make_shared<HerosBasicData>(*e.heroData);
    h.herosData[0].heroData->isHeroEquipped = false;
    // With no hero equipped and none found before, the index is 0 but the data pointer is null, so
    // a caller has to check the pointer.
    EXPECT_EQ(h.GetSelectedHeroIndex(), 0);
    EXPECT_EQ(h.GetSelectedHeroData(), nullptr);
    h.herosData[6].heroData->isPurchased = true;
    h.herosData[6].heroData->isHeroEquipped = true;
    EXPECT_EQ(h.GetSelectedHeroIndex(), 6);
    EXPECT_EQ(h.GetSelectedHeroData(), &h.herosData[6]);
    h.herosData[6].heroData->isPurchased = false;  // equipped but not owned: not selected
    // Entry 0 was unequipped above and entry 6 is no longer owned, so no hero qualifies. Both
    // getters then repeat their last answer instead of going back to 0 and null.
    EXPECT_EQ(h.GetSelectedHeroIndex(), 6);
    EXPECT_EQ(h.GetSelectedHeroData(), &h.herosData[6]);
}

TEST_F(HerosHandlerTest, PurchaseWithoutTheStorePublishesThePlayer) {
    std::vector<int> published;
    // The listener has to be added before the purchase, since publishing happens inside that call.
    HerosHandler::PlayerIdChanged().Add([&](int id) { published.push_back(id); });
    Heroes().HeroPurchased(HeroType::Hero_4);
    // The published id is the position, counted from 0, so Hero_4 is 3.
    EXPECT_EQ(Constants::playerId, 3);
    EXPECT_EQ(published, std::vector<int>{3});
    for (size_t i = 0; i < Heroes().herosData.size(); ++i)
        EXPECT_EQ(Heroes().herosData[i].heroData->isHeroEquipped, i == 3);
    EXPECT_TRUE(Heroes().herosData[3].heroData->isPurchased);
    // A type with no entry changes and publishes nothing: it used to clear every equipped
    // flag, and the next save kept no hero equipped.
    for (HeroType none : {static_cast<HeroType>(20), static_cast<HeroType>(-1)}) {
        // 20 and -1 lie on either side of the valid positions 0 to 9. Selecting and buying are
        // both tried, since each could change the equipped flags.
        Heroes().UpdateSelectedHero(none);
        Heroes().HeroPurchased(none);
    }
    for (size_t i = 0; i < Heroes().herosData.size(); ++i)
        EXPECT_EQ(Heroes().herosData[i].heroData->isHeroEquipped, i == 3);
    EXPECT_EQ(published, std::vector<int>{3});
    EXPECT_EQ(Heroes().GetImageByIndex(3), Heroes().herosData[3].heroSprite);
    EXPECT_EQ(Heroes().GetMaterialByIndex(3), Heroes().herosData[3].heroMaterial);
}

TEST_F(HerosHandlerTest, RosterLookups) {
    // A copy, so that the team changes below stay out of the shipped roster.
    AllPlayerData roster = AllPlayerData::Shipped();
    roster.SetTeamTypeOfPlayer(HeroType::Hero_3, TeamType::TeamB);
    EXPECT_EQ(roster.allPlayerData[2].teamType, TeamType::TeamB);
    // Addresses the player by position, where the call above goes by hero type, and also marks
    // that entry as the player.
    roster.SetPlayerTeam(5, TeamType::TeamA);
    EXPECT_TRUE(roster.allPlayerData[5].isPlayer);
    EXPECT_EQ(roster.allPlayerData[5].teamType, TeamType::TeamA);
    roster.SetPlayerTeam(99, TeamType::TeamA);  // outside the roster: ignored
    EXPECT_EQ(roster.GetImageByHeroType(HeroType::Hero_2), roster.allPlayerData[1].playerSprite);
    // A type outside the roster gives a picture rather than none: that of entry 1, the same as the
    // lookup just before.
    EXPECT_EQ(roster.GetImageByHeroType(static_cast<HeroType>(77)),
              roster.allPlayerData[1].playerSprite);
}

TEST_F(HerosHandlerTest, AbsentMembersKeepTheirDefaultsAndTypesFollowThePosition) {
    const fs::path heroesFile = platform().dataDir / "heroes.json";
    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before Load reads it. Neither entry states a type, which leaves the position to decide it.
    std::ofstream(heroesFile) << R"({"herosData": [{}, {"heroName": "B", "isPurchased": true}]})";
    const HerosHandler heroes = HerosHandler::Load(heroesFile);
    ASSERT_EQ(heroes.herosData.size(), 2u);
    const HeroData& b = heroes.herosData[1];
    EXPECT_EQ(heroes.herosData[0].heroData->heroType, HeroType::Hero_1);
    // Compares the whole record: name and ownership from the file, Hero_2 from position 1, and not
    // equipped because the file does not say.
    EXPECT_EQ(*b.heroData, (HerosBasicData{"B", HeroType::Hero_2, true, false}));
    EXPECT_EQ(b.coinBuyPrice, 7500);
    EXPECT_EQ(b.strengthValue, 100);
    EXPECT_FALSE(b.heroSprite.IsSet());

    const fs::path gunsFile = platform().dataDir / "guns.json";
    std::ofstream(gunsFile) << R"({"allGunsData": [{"gunType": 5}, {"goldBuyPrice": 3}]})";
    const PlayerGunsHandler guns = PlayerGunsHandler::Load(gunsFile);
    ASSERT_EQ(guns.allGunsData.size(), 2u);
    EXPECT_EQ(guns.allGunsData[0].gunData->gunType, GunType::Gun2);
    EXPECT_EQ(guns.allGunsData[1].gunData->gunType, GunType::AK47);
    EXPECT_EQ(guns.allGunsData[1].goldBuyPrice, 3);
    // An absent coin price falls back to 7500, the same as for heroes, even though the entry gives
    // a gold price.
    EXPECT_EQ(guns.allGunsData[1].coinBuyPrice, 7500);
}

// A sprite path that climbs out of the content folder was dropped without a line: the hero
// keeps no picture now and the catalogue's line names the entry and the path.
TEST_F(HerosHandlerTest, APictureOutsideTheContentFolderIsDroppedWithALine) {
    const fs::path file = platform().dataDir / "heroes.json";
    std::ofstream(file) << R"({"herosData": [{"heroSprite": "catalogue/sprites/hero_01.png"},
                                             {"heroSprite": "../../etc/passwd"},
                                             {"heroSprite": "/etc/hero.png"}]})";
    // Has to exist before Load runs, or the lines it writes would not be captured.
    engine::LogCapture log;
    const HerosHandler heroes = HerosHandler::Load(file);
    // Only the picture is dropped, not the entry. Removing the entry would shift later heroes to
    // other positions and so to other types.
    ASSERT_EQ(heroes.herosData.size(), 3u);
    EXPECT_TRUE(heroes.herosData[0].heroSprite.IsSet());
    EXPECT_FALSE(heroes.herosData[1].heroSprite.IsSet());
    EXPECT_FALSE(heroes.herosData[2].heroSprite.IsSet());
    EXPECT_TRUE(log.Contains("herosData[1].heroSprite: the picture \"../../etc/passwd\" is not"));
    EXPECT_TRUE(log.Contains("herosData[2].heroSprite: the picture \"/etc/hero.png\" is not"));
    // Two lines for two refused paths, so the accepted picture in entry 0 is loaded without one.
    EXPECT_EQ(log.Lines().size(), 2u);
}

TEST_F(HerosHandlerTest, MalformedCatalogueNamesTheProblem) {
    const fs::path file = platform().dataDir / "heroes.json";
    struct Case {
        const char* text;
        const char* expected;
    };
    // The more that can be read, the more exact the message: broken JSON names just the file, a
    // missing list its key, a wrong value its member, and an entry that is no object its index.
    for (const Case c : {Case{"{", "heroes.json"}, Case{"{}", "herosData"},
                         Case{R"({"herosData": [{"coinBuyPrice": "cheap"}]})", "coinBuyPrice"},
                         Case{R"({"herosData": [7]})", "herosData[0]"}}) {
        std::ofstream(file) << c.text;
        // A fresh capture for each case, so that a line from an earlier case cannot satisfy this
        // one.
        engine::LogCapture log;
        // One bad member empties the whole catalogue; the loader does not skip the entry and keep
        // the rest.
        EXPECT_TRUE(HerosHandler::Load(file).herosData.empty()) << c.text;
        EXPECT_TRUE(log.Contains(c.expected)) << c.text;
        EXPECT_TRUE(log.Contains("heroes.json")) << c.text;  // the file is named too
    }
    engine::LogCapture log;
    EXPECT_TRUE(HerosHandler::Load(platform().dataDir / "missing.json").herosData.empty());
    EXPECT_TRUE(log.Contains("missing.json: cannot read the catalogue file"));
}

}  // namespace
}  // namespace game
