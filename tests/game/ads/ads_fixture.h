// A world with the whole ad rig on one surviving object, the way the start-up scene sets it
// up: the facade, both network adapters with the AdMob handlers, the debug logger, the
// remote configuration, and fake networks installed behind them.
#pragma once

#include "engine/object.h"
#include "game/ads/ad_network_admob.h"
#include "game/ads/ad_network_applovin.h"
#include "game/ads/admob_app_open_handler.h"
#include "game/ads/admob_banner_handler.h"
#include "game/ads/admob_interstitial_handler.h"
#include "game/ads/admob_m_rect_banner_handler.h"
#include "game/ads/ads_manager.h"
#include "game/ads/ads_meta_remote.h"
#include "game/ads/debug_logger.h"
#include "tests/support/fake_admob.h"
#include "tests/support/fake_max.h"
#include "tests/support/world_fixture.h"

namespace testing_support {

// Base for the ad tests. SetUp leaves one object carrying the facade, the adapters and their
// handlers, already linked, with fake networks behind them. The raw pointers below are borrowed:
// the fixture never deletes what they point at.
class AdsTest : public WorldTest {
  protected:
    using AdsManager = MaxAndAdmob::Mediation::AdsManager;

    // The base world must exist before a scene can be loaded, and the fakes go in before the
    // components are added, so code that runs during the load already meets them. A derived SetUp
    // has to call this one before it touches any pointer below.
    void SetUp() override {
        WorldTest::SetUp();
        admobNetwork = &FakeAdmob::Install();
        maxNetwork = &FakeMax::Install();
        LoadScene("Start", [this](engine::World& w) {
            engine::Object* o = w.CreateObject("Ads Manager");
            using namespace MaxAndAdmob::Mediation;
            ads = o->AddComponent<AdsManager>();
            admob = o->AddComponent<AdNetworkAdmob>();
            banner = o->AddComponent<AdmobBannerHandler>();
            interstitial = o->AddComponent<AdmobInterstitialHandler>();
            rect = o->AddComponent<AdmobMRectBannerHandler>();
            appOpen = o->AddComponent<AdmobAppOpenHandler>();
            applovin = o->AddComponent<AdNetworkApplovin>();
            remote = o->AddComponent<game::AdsMetaRemote>();
            // The links are set inside the load callback, once each component they point at
            // exists. They stand in for the references a scene would hold.
            ads->admob = admob;
            ads->applovin = applovin;
            ads->adsMetaRemote = remote;
            ads->debugLogger = o->AddComponent<DebugLogger>();
            admob->admobBannerHandler = banner;
            admob->admobInterstitialHandler = interstitial;
            admob->admobMRectBannerHandler = rect;
            admob->admobAppOpenHandler = appOpen;
            // The assignment runs right to left, so all four handlers get the same back pointer to
            // the AdMob adapter.
            banner->admob = interstitial->admob = rect->admob = appOpen->admob = admob;
            // Tests look for "max-inter" without the spaces, so a use that forgets to trim fails
            // them.
            applovin->maxInterstitialId = " max-inter ";  // ids are trimmed at each use
            applovin->maxRewardedId = "max-rewarded";
            applovin->maxBannerAdId = "max-banner";
            remote->adsManager = ads;
        });
    }

    // Returns a reference, so a test changes the live record in place.
    game::AdsMetaData& Config() { return remote->adsMetaData; }

    FakeAdmob* admobNetwork = nullptr;
    FakeMax* maxNetwork = nullptr;
    AdsManager* ads = nullptr;
    MaxAndAdmob::Mediation::AdNetworkAdmob* admob = nullptr;
    MaxAndAdmob::Mediation::AdmobBannerHandler* banner = nullptr;
    MaxAndAdmob::Mediation::AdmobInterstitialHandler* interstitial = nullptr;
    MaxAndAdmob::Mediation::AdmobMRectBannerHandler* rect = nullptr;
    MaxAndAdmob::Mediation::AdmobAppOpenHandler* appOpen = nullptr;
    MaxAndAdmob::Mediation::AdNetworkApplovin* applovin = nullptr;
    game::AdsMetaRemote* remote = nullptr;
};

}  // namespace testing_support
