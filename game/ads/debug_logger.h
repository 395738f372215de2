// The ads' debug log: every message goes to the engine log unchanged, at information level.
#pragma once

#include <string>

#include "engine/component.h"
#include "engine/ref.h"

namespace MaxAndAdmob::Mediation {

class AdsManager;

class DebugLogger : public engine::Component {
  public:
    engine::Ref<AdsManager> adsManager;  // the facade, filled in when enabled

    void LogMessage(const std::string& messageToLog);

  protected:
    void OnEnable() override;
};

}  // namespace MaxAndAdmob::Mediation
