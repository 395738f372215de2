#include "game/ads/admob_banner_handler.h"

namespace MaxAndAdmob::Mediation {

// Banner views arrive with the AdMob adapter; until then there is no banner to act on.
void AdmobBannerHandler::RequestAdmobBanner() {}
void AdmobBannerHandler::ShowAdmobBanner() {}
void AdmobBannerHandler::HideAdmobBanner() {}
void AdmobBannerHandler::DestroyBanner() {}

}  // namespace MaxAndAdmob::Mediation
