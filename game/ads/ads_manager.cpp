/*
 * Finds the scene's ad facade on demand, keeps it in one shared reference for later calls, and
 * writes analytics events to the log.
 */
#include "game/ads/ads_manager.h"

#include "engine/log.h"
#include "engine/ref.h"
#include "engine/statics.h"
#include "engine/world.h"

namespace MaxAndAdmob::Mediation {

namespace {
engine::Ref<AdsManager>& Stored() {
    static engine::Ref<AdsManager> stored;
    // The callback is registered once, on the first call, so a cached facade does not outlast a
    // statics reset.
    static const bool registered = [] {
        engine::Statics::OnReset([] { stored.Reset(); });
        return true;
    }();
    (void)registered;
    return stored;
}
}  // namespace

AdsManager* AdsManager::Instance() {
    engine::Ref<AdsManager>& stored = Stored();
    // Each call without a live reference searches again; with no current world the result is null.
    if (!stored)
        if (engine::World* world = engine::World::Current())
            stored = world->FindObjectOfType<AdsManager>(true);
    return stored.Get();
}

void AdsManager::UpdateAnalytics(const std::string& key, const std::string& sameKey,
                                 const std::string& value) {
    // The analytics handler joins the facade later; until then the event goes to the log.
    engine::Log::Info("Tavrin analytics " + key + " " + sameKey + "=" + value);
}

}  // namespace MaxAndAdmob::Mediation
