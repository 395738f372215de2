/*
 * Checks how the remote ad configuration is fetched, read into the settings record and announced
 * by the settled event. A fake service lets each test choose the origin of the data, its JSON and
 * the step that fails; the test then looks at the record, the stored preference, the log and the
 * number of settled events. Answers arrive on the service's thread and are handled in a later
 * frame, so tests alternate between letting the service finish and stepping the world. One test
 * runs the real document service, and the last needs no world at all.
 */
#include "game/ads/ads_meta_remote.h"

#include <gtest/gtest.h>

#include <fstream>
#include <thread>

#include "engine/data_reader.h"
#include "engine/log.h"
#include "game/progress/constants.h"
#include "game/progress/preference_keys.h"
#include "sdk/remote_config/document_remote_config.h"
#include "tests/game/ads/ads_fixture.h"
#include "tests/support/fake_remote_config.h"

namespace {

using game::AdType;
using sdk::remote_config::ConfigOrigin;

// Counts the settled events and notes the thread they arrive on. Tests that run several cases set
// the count back to zero before each.
class AdsMetaRemoteTest : public testing_support::AdsTest {
  protected:
    // The base builds the component first. The fake service and the listener follow before any
    // fetch is made, so the first request already goes to the fake and no event is missed.
    void SetUp() override {
        AdsTest::SetUp();
        service = &testing_support::FakeRemoteConfig::Install();
        game::AdsMetaRemote::onAdsMetaCallback.Add([this] {
            ++settled;
            settledOnMainThread = std::this_thread::get_id() == mainThread;
        });
    }
    // Each step of the fetch answers on the service's thread and goes on in the next frame.
    void Fetch() {
        // The request only starts the chain. Each round lets the service finish its pending work
        // and then runs a frame, which may send the next request: initialising, signing in,
        // fetching.
        remote->FetchRemoteSettings();
        for (int hop = 0; hop < 5; ++hop) {
            service->Settle();
            Step();
        }
    }
    // Reads 0 when the preference was never stored, the same as when the server has not answered
    // yet.
    int GotServerValues() { return world().Prefs().GetInt(game::prefkeys::kGotServerValues, 0); }

    testing_support::FakeRemoteConfig* service = nullptr;
    // Taken while the fixture is constructed, on the thread that runs the test and steps the
    // world.
    const std::thread::id mainThread = std::this_thread::get_id();
    int settled = 0;
    // Overwritten by each event, so it describes the latest one. It starts as false so that a
    // missing event cannot pass for one on the right thread.
    bool settledOnMainThread = false;
};

// Distinct numbers make a mix-up visible: 106 can only be slot 6 of the later-level record, and
// 206 the same slot of the early one.
TEST_F(AdsMetaRemoteTest, EverySlotReadsItsOwnMemberAndTheLevelPicksTheRecord) {
    // Distinct ids per slot: 100 + slot after the threshold level, 200 + slot before it.
    game::AdsScreenMeta& after = Config().adsScreenMetaAfterSpecificLevel;
    game::AdsScreenMeta& till = Config().adsScreenMetaTillSpecificLevel;
    int slot = 0;
    // Numbers the members in the order they are visited, so the AdType values must follow that
    // same order.
    engine::ForEachField(after, [&](std::string_view, int32_t& id) { id = 100 + slot++; });
    slot = 0;
    engine::ForEachField(till, [&](std::string_view, int32_t& id) { id = 200 + slot++; });
    // These two checks tie numbers to member names. The loops below compare numbers only, and
    // would not tell which member a slot belongs to.
    EXPECT_EQ(after.OnStoreScreen, 113);
    EXPECT_EQ(after.OnPausePress, 106);

    Config().SpecificAdsTillLevel = 5;
    // The threshold level itself counts as later: with a limit of 5, level 5 reads the 100s and
    // level 4 the 200s.
    game::Constants::currentLevel = 5;  // at the threshold: the record for later levels
    for (int s = 0; s <= 13; ++s) EXPECT_EQ(remote->GetAdIdByType(static_cast<AdType>(s)), 100 + s);
    game::Constants::currentLevel = 4;  // below it: the record for early levels
    EXPECT_TRUE(remote->IsSpecificAdsLevel());
    for (int s = 0; s <= 13; ++s) EXPECT_EQ(remote->GetAdIdByType(static_cast<AdType>(s)), 200 + s);
    // The component also keeps the last id it looked up, here slot 13 of the early record.
    EXPECT_EQ(remote->adId, 213);

    // Types outside 0 to 13 give -1 and also overwrite the kept id, so an earlier answer is not
    // left behind.
    for (int outside : {-1, 14, 1000}) {
        EXPECT_EQ(remote->GetAdIdByType(static_cast<AdType>(outside)), -1) << outside;
        EXPECT_EQ(remote->adId, -1);
    }
}

// Remote values apply and set the preference. Cached values apply only if the preference says that
// server values were applied before, and defaults do not apply even then. Every origin settles the
// configuration once.
TEST_F(AdsMetaRemoteTest, EachOriginSettlesOnceOnTheMainThread) {
    struct Case {
        ConfigOrigin origin;
        int gotServerValuesBefore;
        bool applied;
    };
    const Case cases[] = {{ConfigOrigin::Remote, 0, true},
                          {ConfigOrigin::Cached, 1, true},
                          {ConfigOrigin::Cached, 0, false},  // cached data never applied here
                          {ConfigOrigin::Default, 1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "origin " << static_cast<int>(c.origin));
        // The record and the test-ads flag carry over between rows, so an applied row would make
        // the next look applied too.
        remote->adsMetaData = {};
        ads->testAds = false;
        settled = 0;
        world().Prefs().SetInt(game::prefkeys::kGotServerValues, c.gotServerValuesBefore);
        service->origin = c.origin;
        // Holds two plain members, a nested one and one unknown to the record. The unknown one
        // must not stop the others from being applied.
        service->SetJson("AdsMeta_Android", R"({"BannerAd": 1, "TestAds": true,
            "adsScreenMetaAfterSpecificLevel": {"OnStoreScreen": 1}, "NotOurs": 7})");
        engine::LogCapture log;
        Fetch();
        EXPECT_EQ(settled, 1);
        EXPECT_TRUE(settledOnMainThread);
        EXPECT_TRUE(remote->gotResponse);
        // A fresh record has -1 here, which tells values that were not applied apart from both 0
        // and 1.
        EXPECT_EQ(Config().BannerAd, c.applied ? 1 : -1);
        EXPECT_EQ(Config().adsScreenMetaAfterSpecificLevel.OnStoreScreen, c.applied ? 1 : 0);
        EXPECT_EQ(Config().ShowMediationOnRam, 4);  // absent members keep their values
        EXPECT_EQ(ads->testAds, c.applied);
        // Only the remote origin writes the preference; the other rows must leave it as it was.
        EXPECT_EQ(GotServerValues(),
                  c.origin == ConfigOrigin::Remote ? 1 : c.gotServerValuesBefore);
        EXPECT_TRUE(log.Contains("Got response bro : {\"fake\":true}"));
    }
}

// The journal shows the exact calls in order. Signing in is skipped once done, and offline both
// the initialising and the sign-in are skipped while the fetch is still made. All three fetches
// settle.
TEST_F(AdsMetaRemoteTest, TheFetchSignsInWhenOnlineAndSkipsBothOffline) {
    Fetch();
    EXPECT_EQ(service->journal.Calls(),
              (std::vector<std::string>{"InitializeCore production", "SignInAnonymously",
                                        "FetchConfigs 0 0"}));
    service->journal.Clear();
    Fetch();  // signed in already
    EXPECT_EQ(service->journal.Calls(),
              (std::vector<std::string>{"InitializeCore production", "FetchConfigs 0 0"}));
    service->journal.Clear();
    service->online = false;
    Fetch();
    EXPECT_EQ(service->journal.Calls(), (std::vector<std::string>{"FetchConfigs 0 0"}));
    EXPECT_EQ(settled, 3);
}

TEST_F(AdsMetaRemoteTest, AnEmptyConfigurationKeepsEverySettingAndStillSettles) {
    // Moved away from the initial -1, so a reset of the record would show up as a difference from
    // the copy.
    Config().BannerAd = 0;
    const game::AdsMetaData before = Config();
    engine::LogCapture log;
    Fetch();  // nothing under "AdsMeta_Android": read as {}, and said
    EXPECT_EQ(Config(), before);
    EXPECT_EQ(settled, 1);
    // The answer still counts as one from the server, although it changed no setting.
    EXPECT_EQ(GotServerValues(), 1);
    EXPECT_TRUE(log.Contains(
        "ads: the remote configuration holds no ad configuration under \"AdsMeta_Android\"; "
        "the settings stay as they are"));
}

// A member the record has no place for (a later game's, or a misspelt one) was passed over
// without a word; the record's own members still apply.
TEST_F(AdsMetaRemoteTest, MembersTheGameDoesNotReadAreNamedAndTheRestApplies) {
    // A nested member is named with the path to it, and an unknown member that is itself an object
    // is named once. In the second row Later comes first although the text has it last.
    const struct {
        const char* json;
        const char* said;  // empty: nothing is said
    } cases[] = {
        {R"({"BannerAd": 1, "BanerType": 2})", "passed over: BanerType"},
        {R"({"BannerAd": 1, "adsScreenMetaTillSpecificLevel": {"OnExitScren": 1}, "Later": {}})",
         "passed over: Later, adsScreenMetaTillSpecificLevel.OnExitScren"},
        {R"({"BannerAd": 1})", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        // Set back in each row, so the 1 checked below must come from this row's document.
        Config().BannerAd = 0;
        service->SetJson("AdsMeta_Android", c.json);
        engine::LogCapture log;
        Fetch();
        EXPECT_EQ(Config().BannerAd, 1);
        // An empty text is contained in any log and would prove nothing. The check after this one
        // covers the silent row.
        if (*c.said) {
            EXPECT_TRUE(log.Contains(c.said));
        }
        EXPECT_EQ(log.Contains("the game does not read"), *c.said != '\0');
    }
}

// This path settles inside the call itself, so FetchRemoteSettings is called directly, without the
// frames that Fetch would add.
TEST_F(AdsMetaRemoteTest, SkippingTheDownloadForcesTestAdsWithoutAnyRequest) {
    ads->skipDownloading = true;
    remote->FetchRemoteSettings();
    EXPECT_EQ(settled, 1);  // at once, not on a later frame
    EXPECT_TRUE(ads->testAds);
    // Gives any request made by mistake time to reach the journal before it is checked for being
    // empty.
    service->Settle();
    EXPECT_TRUE(service->journal.Calls().empty());
}

TEST_F(AdsMetaRemoteTest, ABadDocumentIsLoggedChangesNothingAndStillSettles) {
    // The padding alone is as long as the limit, so the members around it push the document over.
    // The JSON is valid, which leaves size as the only reason to refuse it.
    const std::string oversized = R"({"BannerAd": 1, "pad": ")" +
                                  std::string(game::AdsMetaRemote::kMaxDocumentBytes, 'x') + "\"}";
    struct Case {
        std::string json, why;
    };
    // In the third row BannerAd is fine and TestAds is not, yet BannerAd must stay at -1: a record
    // is applied whole or not at all. 99999999999 is a whole number but does not fit in 32 bits.
    const Case cases[] = {
        {"{\"BannerAd\": 1,", "not valid JSON"},
        {"[1, 2]", "expected an object, got an array"},
        {R"({"BannerAd": 1, "TestAds": "yes"})", "member 'TestAds': expected a boolean"},
        {R"({"adsScreenMetaTillSpecificLevel": {"OnExitScreen": 1.5}})",
         "member 'adsScreenMetaTillSpecificLevel.OnExitScreen': expected an integer"},
        {R"({"BannerAd": 99999999999})", "member 'BannerAd': expected an integer in range"},
        {oversized, "over the limit of 1048576"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        settled = 0;
        service->SetJson("AdsMeta_Android", c.json);
        engine::LogCapture log;
        Fetch();
        EXPECT_EQ(Config().BannerAd, -1);
        EXPECT_FALSE(ads->testAds);
        EXPECT_EQ(settled, 1);
        // A refused document does not count as server values, so a later cached answer is not
        // accepted on its account.
        EXPECT_EQ(GotServerValues(), 0);
        EXPECT_TRUE(log.Contains(c.why));
        EXPECT_TRUE(log.Contains("ads: the ad configuration under \"AdsMeta_Android\""));
    }
}

// Each step of the chain fails in turn. The game must not wait for ever for a configuration, so a
// failure also settles, using the values already in the record.
TEST_F(AdsMetaRemoteTest, AFailedStepBeforeAnyAnswerSettlesWithTheCurrentValues) {
    struct Case {
        // A pointer to a member lets each row name the switch it turns on in the fake service.
        std::atomic<bool> testing_support::FakeRemoteConfig::*failure;
        const char* why;
    };
    const Case cases[] = {
        {&testing_support::FakeRemoteConfig::failInitialize, "the service did not start"},
        {&testing_support::FakeRemoteConfig::failSignIn, "the sign-in failed"},
        {&testing_support::FakeRemoteConfig::failFetch, "the fetch failed"},
    };
    // Set in the record while the facade's own flag is cleared in each row, so a true flag
    // afterwards shows that settling copied the current values.
    Config().TestAds = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // Clears the failure of the previous row, so that only the step named by this row fails.
        service->failInitialize = service->failSignIn = service->failFetch = false;
        // A signed-in service skips the sign-in, and then the failing sign-in would never be
        // reached.
        service->signedIn = false;
        service->*c.failure = true;
        settled = 0;
        ads->testAds = false;
        engine::LogCapture log;
        Fetch();
        EXPECT_EQ(settled, 1);
        EXPECT_TRUE(ads->testAds);
        EXPECT_TRUE(log.Contains(c.why));
    }
    // A fetch that answered before it failed has settled already: no second event.
    service->failFetch = service->raiseBeforeFailing = true;
    // The fake now answers and then reports a failure for the same fetch. The answer settles, and
    // the failure must not raise a second event.
    settled = 0;
    Fetch();
    EXPECT_EQ(settled, 1);
}

// The component keeps listening after its first answer, so a new one is applied and settles again.
// Once disabled it ignores answers, and the record keeps its last values.
TEST_F(AdsMetaRemoteTest, ALaterAnswerSettlesAgainUnlessTheComponentIsDisabled) {
    Fetch();
    service->SetJson("AdsMeta_Android", R"({"BannerAd": 1})");
    // Reports a completed fetch without a request from the game, so the second event comes from
    // the listener alone.
    service->RaiseFetchCompleted();
    service->Settle();
    Step();
    EXPECT_EQ(settled, 2);
    EXPECT_EQ(Config().BannerAd, 1);

    remote->SetEnabled(false);
    service->SetJson("AdsMeta_Android", R"({"BannerAd": 0})");
    service->RaiseFetchCompleted();
    service->Settle();
    Step();
    EXPECT_EQ(settled, 2);
    EXPECT_EQ(Config().BannerAd, 1);
}

// The shipped configuration, through the real service from its own file: every member of
// the record is in it, and it settles the facade's configuration.
TEST_F(AdsMetaRemoteTest, TheShippedConfigurationSettlesEveryMember) {
    // Ownership passes to the installed service slot below. The plain pointer is kept only to wait
    // for the service's thread.
    auto* document = new sdk::remote_config::DocumentRemoteConfig({});
    sdk::remote_config::InstallRemoteConfig(
        std::unique_ptr<sdk::remote_config::RemoteConfigService>(document));
    remote->FetchRemoteSettings();
    for (int hop = 0; hop < 5; ++hop) {
        // Reading a real file takes time that varies, so each round waits for the service to be
        // idle, up to 30 s, and ends the test if that runs out.
        ASSERT_TRUE(document->WaitIdle(std::chrono::seconds(30)));
        Step();
    }
    ASSERT_EQ(settled, 1);
    std::ifstream file(sdk::remote_config::DocumentRemoteConfig::DefaultDocument());
    const nlohmann::json shipped = nlohmann::json::parse(file)["AdsMeta_Android"];
    // Compares in both directions: a member missing from the file and one that the record does not
    // have would each make the two differ.
    EXPECT_EQ(engine::ToJson(Config()), shipped);  // same members, same values
    EXPECT_EQ(GotServerValues(), 1);
    EXPECT_EQ(ads->testAds, Config().TestAds);
}

}  // namespace

// The same reading decides, before a document is served or cached, whether the game takes it.
TEST(AdsMetaRemoteRefusal, AWholeDocumentIsRefusedForItsAdRecordOnly) {
    // An empty refusal means the document is accepted. That includes a document without an ad
    // record, since other content is not judged here. A record given as JSON text is parsed and
    // held to the same rules as an object, and '(root)' names the record itself when it has the
    // wrong type.
    const struct {
        const char* document;
        const char* refusal;
    } cases[] = {
        {R"({})", ""},
        {R"({"Other": {"BannerAd": "x"}})", ""},
        {R"({"AdsMeta_Android": {"BannerAd": 1}})", ""},
        {R"({"AdsMeta_Android": "{\"BannerAd\": 1}"})", ""},  // the record as JSON text
        {R"({"AdsMeta_Android": {"BannerAd": "1"}})",
         "has the ad configuration under \"AdsMeta_Android\", which is refused (member "
         "'BannerAd': expected an integer, got a string)"},
        {R"({"AdsMeta_Android": "{\"BannerAd\": "})",
         "has the ad configuration under \"AdsMeta_Android\", which is refused (not valid JSON)"},
        {R"({"AdsMeta_Android": [1]})",
         "has the ad configuration under \"AdsMeta_Android\", which is refused (member "
         "'(root)': expected an object, got an array)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(game::AdsMetaRemote::RefusalOf(nlohmann::json::parse(c.document)), c.refusal)
            << c.document;
}
