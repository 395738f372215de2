// The ad facade's object as the start-up scene holds it: the facade with both network
// adapters and the AdMob handlers, the debug logger, the remote configuration, the consent
// flow, the analytics handler and the ad-revenue reporter, all on one object that survives
// scene loads.
#pragma once

#include "game/ads/ads_meta_data.h"

namespace engine {
class Object;
class World;
}  // namespace engine

namespace content {

inline constexpr const char* kAdsManagerObjectName = "Ads Manager";

// The ad configuration the game starts from and keeps when no document was ever fetched:
// the pacing of the shipped document (content/remote_config.json), so a start that never
// reached the service shows no more full-screen ads than one that did.
game::AdsMetaData BuiltInAdsMeta();

// Creates and wires the object in the world's active scene and returns it.
engine::Object* BuildAdsManager(engine::World& world);

// For a scene that can be started on its own (a developer's --scene): without a start-up
// scene before it there is no ad facade, so this builds one and starts the configuration
// fetch as the first scene would. With a facade already there, nothing (null).
engine::Object* BuildAdsManagerUnlessPresent(engine::World& world);

}  // namespace content
