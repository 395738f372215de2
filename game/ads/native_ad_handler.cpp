/*
 * Switches the listed objects off on enable and all of them on again on disable, skipping empty
 * references.
 */
#include "game/ads/native_ad_handler.h"

#include "engine/object.h"

namespace MaxAndAdmob::Mediation {

void NativeAdParent::OnEnable() {
    for (auto& object : objectsToDisable)
        if (object) object->SetActive(false);
}

void NativeAdParent::OnDisable() {
    for (auto& object : objectsToDisable)
        if (object) object->SetActive(true);
}

}  // namespace MaxAndAdmob::Mediation
