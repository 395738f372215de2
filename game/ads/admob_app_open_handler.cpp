#include "game/ads/admob_app_open_handler.h"

namespace MaxAndAdmob::Mediation {

// App-open ads arrive with the AdMob adapter; until then there is none to show.
void AdmobAppOpenHandler::ShowAppOpen() {}

}  // namespace MaxAndAdmob::Mediation
