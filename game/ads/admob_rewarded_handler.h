// AdMob's rewarded videos: none. MAX serves every rewarded video; the component stays so
// the scenes that carry it load as they are.
#pragma once

#include "engine/component.h"

namespace MaxAndAdmob::Mediation {

class AdmobRewardedHandler : public engine::Component {};

}  // namespace MaxAndAdmob::Mediation
