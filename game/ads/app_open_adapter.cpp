/*
 * Switches the facade's automatic app-open showing on at start and off on disable, with a stored
 * preference key telling the first launch from later ones.
 */
#include "game/ads/app_open_adapter.h"

#include "engine/object.h"
#include "engine/world.h"
#include "game/ads/ads_manager.h"
#include "game/progress/preference_keys.h"

namespace MaxAndAdmob::Mediation {

bool AppOpenAdapter::CanSHowAppOpenAfterwards() {
    engine::Preferences& prefs = GetObject().GetWorld().Prefs();
    const bool shownBefore = prefs.HasKey(game::prefkeys::kShowAppOpen);
    // Only the key's presence counts, so a second call in the same run already returns true.
    if (!shownBefore) prefs.SetInt(game::prefkeys::kShowAppOpen, 1);
    return shownBefore;
}

void AppOpenAdapter::OnStart() {
    // The key is written on the first launch even without a facade.
    if (!CanSHowAppOpenAfterwards()) return;
    if (AdsManager* ads = AdsManager::Instance()) ads->SetAppOpenAutoShow(true);
}

void AppOpenAdapter::OnDisable() {
    if (AdsManager* ads = AdsManager::Instance()) ads->SetAppOpenAutoShow(false);
}

}  // namespace MaxAndAdmob::Mediation
