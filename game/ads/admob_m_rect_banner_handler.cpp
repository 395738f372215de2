#include "game/ads/admob_m_rect_banner_handler.h"

namespace MaxAndAdmob::Mediation {

// Rectangle views arrive with the AdMob adapter; until then there is no rectangle.
void AdmobMRectBannerHandler::ShowReactBanner() {}
void AdmobMRectBannerHandler::HideReactBanner() {}
void AdmobMRectBannerHandler::DestroyRectBannerAd() {}

}  // namespace MaxAndAdmob::Mediation
