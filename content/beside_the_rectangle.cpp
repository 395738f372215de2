/*
 * Moves a UI object sideways while the rectangle banner shows, and back afterwards.
 */
#include "content/beside_the_rectangle.h"

#include "engine/object.h"
#include "engine/ui/rect_transform.h"
#include "game/ads/ads_manager.h"

namespace content {

void BesideTheRectangle::OnLateUpdate() {
    auto* rect = GetObject().GetComponent<engine::ui::RectTransform>();
    if (!rect) return;
    const auto* ads = MaxAndAdmob::Mediation::AdsManager::Instance();
    // Written on each late update, so an x set elsewhere is lost; no facade gives 0.
    rect->anchoredPosition.x = ads && ads->IsRectBannerShowing() ? kBesideRectangle : 0;
}

}  // namespace content
