// The ad facade every screen calls for ads and analytics. Only what the gameplay scene uses
// is declared so far; the rest of the facade joins it here.
#pragma once

#include <string>

#include "engine/component.h"

namespace MaxAndAdmob::Mediation {

class AdsManager : public engine::Component {
  public:
    // The facade, or null when the game runs without one (every caller checks).
    static AdsManager* Instance();
    // Reports an analytics event with one parameter.
    void UpdateAnalytics(const std::string& key, const std::string& sameKey,
                         const std::string& value);
};

}  // namespace MaxAndAdmob::Mediation
