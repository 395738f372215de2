// The remote ad configuration: fetched once per start from the remote-configuration
// service (after an anonymous sign-in), else the cached document of an earlier start, else
// the record's own settings; settling it raises onAdsMetaCallback.
#pragma once

#include <cstddef>
#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "engine/component.h"
#include "engine/event.h"
#include "engine/ref.h"
#include "game/ads/ads_meta_data.h"

namespace sdk::remote_config {
class RemoteConfigService;
struct ConfigResponse;
}  // namespace sdk::remote_config
namespace MaxAndAdmob::Mediation {
class AdsManager;
}

namespace game {

class AdsMetaRemote : public engine::Component {
  public:
    // Documents above this size are refused: a real configuration is a few kilobytes.
    static constexpr size_t kMaxDocumentBytes = 1 << 20;

    // Raised on the main thread each time the configuration is settled.
    static inline engine::Event<> onAdsMetaCallback;
    std::string environmentName = "production";
    std::string jsonNameID = "AdsMeta_Android";
    bool gotResponse = false;
    engine::Ref<MaxAndAdmob::Mediation::AdsManager> adsManager;
    AdsMetaData adsMetaData;
    int32_t adId = -1;  // last answer of GetAdIdByType

    // What the game refuses of a whole configuration document: empty when the ad record under
    // `key` reads (or is absent), else which member is wrong and how. Any thread.
    static std::string RefusalOf(const nlohmann::json& document,
                                 const std::string& key = "AdsMeta_Android");

    // Starts the fetch (main thread); the caller does not wait for it.
    void FetchRemoteSettings();
    // The serving id of a slot; -1 (no ad) for a value outside the slots.
    int32_t GetAdIdByType(AdType adType);
    // The current level is below SpecificAdsTillLevel.
    bool IsSpecificAdsLevel() const;
    // Settles the configuration from a completed fetch (main thread).
    void ApplyRemoteSettings(const sdk::remote_config::ConfigResponse& configResponse);

  protected:
    void OnDisable() override;

  private:
    // The fetch routine: start the service and sign in when online, then fetch. Each step
    // continues on the main thread.
    void StartFetch();
    void RequestFetch();
    // A step failed before any values arrived: settle with the values as they stand, so the
    // start-up never waits for an event that cannot come.
    void GiveUp(const std::string& reason);
    // Overwrites the record from the document text; false (logged, record untouched) when
    // the text is too large, not JSON, not an object or has a member of the wrong type.
    bool Overwrite(const std::string& json);
    // Marks the configuration settled, hands TestAds to the facade and raises the event.
    void Settle();

    engine::ListenerId fetchListener_ = 0;
    sdk::remote_config::RemoteConfigService* listenedService_ = nullptr;
    int appliedResponses_ = 0;  // completed fetches applied so far
};

}  // namespace game
