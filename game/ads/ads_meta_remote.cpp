/*
 * Brings the ad configuration from the remote-configuration service into adsMetaData and answers
 * which network serves a slot. Online, a fetch runs through service start, anonymous sign-in and
 * request; each step continues on the main thread from the callback of the one before. Values
 * arrive through the fetchCompleted event, while a failed step goes to GiveUp, and both ways end
 * in Settle, which tells the listeners. A document is either read whole onto the record or refused
 * with the record unchanged, so slot lookups work at any time, before the fetch with the values
 * already held.
 */
#include "game/ads/ads_meta_remote.h"

#include <optional>
#include <string>
#include <vector>

#include "engine/data_reader.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/statics.h"
#include "engine/world.h"
#include "game/ads/ads_manager.h"
#include "game/dispatch/thread_dispatcher.h"
#include "game/progress/constants.h"
#include "game/progress/preference_keys.h"
#include "sdk/remote_config/remote_config.h"

namespace game {
namespace {

namespace rc = sdk::remote_config;

// The event is static and outlives any one component, so its listeners are dropped when the engine
// resets its statics; otherwise those of an earlier run would still be called.
const engine::StaticReset kStaticsReset([] { AdsMetaRemote::onAdsMetaCallback.Clear(); });

// The manager set on the component wins over the singleton. The result can be null when neither
// exists, so callers check it.
MaxAndAdmob::Mediation::AdsManager* ManagerOf(const AdsMetaRemote& remote) {
    return remote.adsManager ? remote.adsManager.Get()
                             : MaxAndAdmob::Mediation::AdsManager::Instance();
}

using MaxAndAdmob::Mediation::OnMainThread;

}  // namespace

void AdsMetaRemote::FetchRemoteSettings() {
    MaxAndAdmob::Mediation::AdsManager* ads = ManagerOf(*this);
    if (ads && ads->skipDownloading) {
        // This path raises the event itself, because Settle would replace the forced testAds with
        // the record's TestAds.
        ads->testAds = true;
        onAdsMetaCallback.Invoke();
        return;
    }
    StartFetch();
}

void AdsMetaRemote::StartFetch() {
    rc::RemoteConfigService& service = rc::RemoteConfig();
    // Offline, service start and sign-in are passed over but the fetch is still requested: a
    // response of cached origin can bring back the values of an earlier session.
    if (!service.HasInternetConnection()) {
        RequestFetch();
        return;
    }
    service.InitializeCore(
        {environmentName}, OnMainThread(this, [](AdsMetaRemote& self, auto error) {
            if (error) return self.GiveUp("the service did not start: " + error->message);
            // A sign-in that already exists is reused, so a repeated fetch does not sign in again.
            if (rc::RemoteConfig().IsSignedIn()) return self.RequestFetch();
            rc::RemoteConfig().SignInAnonymously(
                OnMainThread(&self, [](AdsMetaRemote& me, auto signInError) {
                    if (signInError)
                        return me.GiveUp("the sign-in failed: " + signInError->message);
                    me.RequestFetch();
                }));
        }));
}

void AdsMetaRemote::RequestFetch() {
    rc::RemoteConfigService& service = rc::RemoteConfig();
    // An id of 0 means not listening. Without this check a second fetch would add a second
    // listener, and each response would then be applied and announced twice.
    if (fetchListener_ == 0) {
        fetchListener_ =
            service.fetchCompleted.Add(OnMainThread(this, &AdsMetaRemote::ApplyRemoteSettings));
        listenedService_ = &service;
    }
    // The count at request time tells a late error from a real failure. If it is 2 here and a
    // response raises it to 3 first, the callback sees 3 and leaves things settled; if it is still
    // 2, the error goes to GiveUp.
    const int applied = appliedResponses_;
    service.FetchConfigs({}, {}, OnMainThread(this, [applied](AdsMetaRemote& self, auto error) {
                             // The service answered with values (or said where from): done.
                             if (!error || self.appliedResponses_ != applied) return;
                             self.GiveUp("the fetch failed: " + error->message);
                         }));
}

void AdsMetaRemote::GiveUp(const std::string& reason) {
    engine::Log::Warning("ads: the remote ad configuration was not fetched (" + reason +
                         "); going on with the values as they stand");
    Settle();
}

void AdsMetaRemote::ApplyRemoteSettings(const rc::ConfigResponse& configResponse) {
    // Counted for every origin, before anything is read, so even a response without usable values
    // stops the fetch callback from settling a second time.
    ++appliedResponses_;
    MaxAndAdmob::Mediation::AdsManager* ads = ManagerOf(*this);
    const auto log = [ads](const std::string& text) {
        if (ads) engine::Log::Info(text);
    };
    log("Got response bro : " + configResponse.body);
    engine::Preferences& prefs = GetObject().GetWorld().Prefs();
    switch (configResponse.requestOrigin) {
        case rc::ConfigOrigin::Remote: {
            log("New settings loaded this session; update values accordingly.");
            // A document without the ad record is read as an empty one, and said: the settings
            // stay as they are.
            const std::string none = "\x01";
            // The fallback is a lone control character, which is not valid JSON, so it cannot be
            // confused with a real document, not even an empty one.
            std::string json = rc::RemoteConfig().GetJson(jsonNameID, none);
            if (json == none) {
                engine::Log::Warning(
                    "ads: the remote configuration holds no ad configuration "
                    "under \"" +
                    jsonNameID + "\"; the settings stay as they are");
                json = "{}";
            }
            log("Tavrin i got json: " + json);
            // Remembered across sessions: the cached branch below trusts the cache only after a
            // remote document was read without refusal. The "{}" substitute counts as read too.
            if (Overwrite(json)) prefs.SetInt(prefkeys::kGotServerValues, 1);
            break;
        }
        case rc::ConfigOrigin::Cached:
            log("No settings loaded this session; using cached values from a previous session.");
            if (prefs.GetInt(prefkeys::kGotServerValues, prefkeys::kGotServerValuesDefault) == 1)
                Overwrite(rc::RemoteConfig().GetJson(jsonNameID, "{}"));
            break;
        case rc::ConfigOrigin::Default:
            log("No settings loaded this session; using default values.");
            break;
    }
    Settle();
}

namespace {

// Reads the ad record from its JSON text onto `record`: empty when it read, else why not
// (the record then stays as it was).
std::string ReadOnto(const std::string& json, AdsMetaData& record) {
    // The size is checked before parsing, which bounds the work. Exactly 1,048,576 bytes still
    // pass; one more is refused.
    if (json.size() > AdsMetaRemote::kMaxDocumentBytes)
        return engine::Str("is ", json.size(), " bytes, over the limit of ",
                           AdsMetaRemote::kMaxDocumentBytes);
    std::string error;
    if (!engine::FromJsonOverwrite(std::string_view(json), record, &error))
        return "is refused (" + error + ")";
    return "";
}

// The members of `given` that the record (`known`, as JSON) has no place for, by their paths:
// a document may carry members of a later game, but a misspelt one would otherwise go unseen.
void Unread(const nlohmann::json& given, const nlohmann::json& known, const std::string& path,
            std::vector<std::string>& out) {
    // Descends only where both sides are objects. Given BannerAd and an unknown Foo, only Foo is
    // listed; a misspelt slot inside a screen record is listed with the path of that record.
    if (!given.is_object() || !known.is_object()) return;
    for (const auto& [key, value] : given.items()) {
        const std::string at = engine::DataReader::Member(path, key);
        if (const auto it = known.find(key); it == known.end())
            out.push_back(at);
        else
            Unread(value, *it, at, out);
    }
}

}  // namespace

std::string AdsMetaRemote::RefusalOf(const nlohmann::json& document, const std::string& key) {
    const auto it = document.find(key);
    if (it == document.end()) return "";
    AdsMetaData scratch;
    // The record may sit under the key as JSON text in a string or as a plain object; the object
    // is turned back into text so both forms pass the same checks. Reading goes onto a scratch
    // record, so no live setting changes.
    const std::string refusal =
        ReadOnto(it->is_string() ? it->get<std::string>() : it->dump(), scratch);
    // ReadOnto words its refusals to start with "is", so they fit after "which" here and after the
    // key name in Overwrite's error.
    return refusal.empty() ? ""
                           : "has the ad configuration under \"" + key + "\", which " + refusal;
}

bool AdsMetaRemote::Overwrite(const std::string& json) {
    const std::string refusal = ReadOnto(json, adsMetaData);
    if (refusal.empty()) {
        // Parsed again, through the data reader and its nesting bound, for the members the
        // record has no place for.
        std::vector<std::string> unread;
        // Runs only after the record was read, and only to report: unknown members cause a
        // warning, never a refusal. ToJson supplies the names the record does have.
        if (const std::optional<nlohmann::json> document = engine::DataReader().Parse(json))
            Unread(*document, engine::ToJson(adsMetaData), "", unread);
        std::string names;
        for (const std::string& name : unread) names += (names.empty() ? "" : ", ") + name;
        if (!unread.empty())
            engine::Log::Warning("ads: the ad configuration under \"" + jsonNameID +
                                 "\" has members the game does not read, passed over: " + names);
        return true;
    }
    engine::Log::Error("ads: the ad configuration under \"" + jsonNameID + "\" " + refusal +
                       "; the settings stay as they are");
    return false;
}

// Listeners are called last, so they already find gotResponse and testAds set.
void AdsMetaRemote::Settle() {
    gotResponse = true;
    if (MaxAndAdmob::Mediation::AdsManager* ads = ManagerOf(*this))
        ads->testAds = adsMetaData.TestAds;
    onAdsMetaCallback.Invoke();
}

bool AdsMetaRemote::IsSpecificAdsLevel() const {
    return Constants::currentLevel < adsMetaData.SpecificAdsTillLevel;
}

int32_t AdsMetaRemote::GetAdIdByType(AdType adType) {
    const int slot = static_cast<int>(adType);
    // Set first, so a value that matches no slot leaves -1 as the answer.
    adId = -1;
    const AdsScreenMeta& screens = IsSpecificAdsLevel()
                                       ? adsMetaData.adsScreenMetaTillSpecificLevel
                                       : adsMetaData.adsScreenMetaAfterSpecificLevel;
    // The screen record lists its members in slot order.
    int index = 0;
    // The index grows on every field, matching or not. For PausePanelAd, slot 6, the seventh field
    // visited is OnPausePress, and its value becomes the answer.
    engine::ForEachField(screens, [&](std::string_view, const int32_t& servingId) {
        if (index++ == slot) adId = servingId;
    });
    return adId;
}

void AdsMetaRemote::OnDisable() {
    // The pointer is compared before it is used: if the service has been replaced since, the old
    // one is not touched. Clearing both members lets a later RequestFetch listen again.
    if (fetchListener_ != 0 && listenedService_ == &rc::RemoteConfig())
        listenedService_->fetchCompleted.Remove(fetchListener_);
    fetchListener_ = 0;
    listenedService_ = nullptr;
}

}  // namespace game
