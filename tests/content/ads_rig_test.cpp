#include "content/ads_rig.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/content_path.h"
#include "engine/data_reader.h"
#include "engine/log.h"
#include "engine/object.h"
#include "game/ads/ads_manager.h"
#include "game/dispatch/thread_dispatcher.h"
#include "sdk/consent/simulated_consent.h"
#include "sdk/remote_config/document_remote_config.h"
#include "sdk/service_thread.h"
#include "tests/support/world_fixture.h"

namespace {

using MaxAndAdmob::Mediation::AdsManager;
using MaxAndAdmob::Mediation::ThreadDispatcher;
namespace rc = sdk::remote_config;

class AdsRigTest : public testing_support::WorldTest {};

// The start-up as the first scene drives it: the fetch is queued on the dispatcher, the
// shipped configuration is read on the service's thread and cached, and the facade goes on
// through consent to its initialisation-complete event.
TEST_F(AdsRigTest, TheShippedConfigurationCarriesTheStartUpThroughToTheEvent) {
    auto* service = new rc::DocumentRemoteConfig(
        {.cacheFile = platform().dataDir / rc::DocumentRemoteConfig::kCacheFileName});
    rc::InstallRemoteConfig(std::unique_ptr<rc::RemoteConfigService>(service));
    // Outside the consent region: no form to answer, ads load a second after the answer.
    sdk::consent::InstallConsent(std::make_unique<sdk::consent::SimulatedConsent>(
        sdk::consent::SimulatedConsentSettings{.inEea = false}));
    LoadScene("Start", [](engine::World& w) { content::BuildAdsManager(w); });
    int completions = 0;
    AdsManager::onAdsInitializationComplete.Add([&] { ++completions; });
    engine::LogCapture log;

    ThreadDispatcher::Enqueue([] {
        if (AdsManager* ads = AdsManager::Instance()) ads->adsMetaRemote->FetchRemoteSettings();
    });
    for (int frame = 0; frame < 180 && completions == 0; ++frame) {
        ASSERT_TRUE(sdk::ServiceThread::WaitAllIdle(std::chrono::seconds(30)));
        Step();
    }
    EXPECT_EQ(completions, 1);
    AdsManager* ads = AdsManager::Instance();
    ASSERT_NE(ads, nullptr);
    EXPECT_TRUE(ads->isAdsMetaFecthed);
    EXPECT_EQ(ads->Config().BannerAd, 0);  // the shipped document's value, not the default -1
    EXPECT_TRUE(log.Contains("New settings loaded this session; update values accordingly."));
    EXPECT_TRUE(
        std::filesystem::exists(platform().dataDir / rc::DocumentRemoteConfig::kCacheFileName));
}

// A start that never fetched a document keeps the built-in values: they must pace the ads
// exactly as the shipped document does, member for member (the document changes nothing).
TEST_F(AdsRigTest, TheBuiltInValuesAreTheShippedDocumentsValues) {
    std::ifstream in(engine::ContentPath("remote_config.json"));
    ASSERT_TRUE(in);
    const nlohmann::json document = nlohmann::json::parse(in, nullptr, false);
    ASSERT_TRUE(document.contains("AdsMeta_Android"));
    const game::AdsMetaData builtIn = content::BuiltInAdsMeta();
    game::AdsMetaData fromDocument = builtIn;
    std::string error;
    ASSERT_TRUE(engine::FromJsonOverwrite(document["AdsMeta_Android"], fromDocument, &error))
        << error;
    EXPECT_TRUE(fromDocument == builtIn) << "the shipped document differs from the built-in values";
    // And the ad facade starts from them.
    LoadScene("Start", [](engine::World& w) { content::BuildAdsManager(w); });
    ASSERT_TRUE(AdsManager::Instance());
    EXPECT_TRUE(AdsManager::Instance()->Config() == builtIn);
}

}  // namespace
