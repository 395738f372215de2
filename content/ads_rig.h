// The ad facade's object as the start-up scene holds it: the facade with both network
// adapters and the AdMob handlers, the debug logger, the remote configuration, the consent
// flow, the analytics handler and the ad-revenue reporter, all on one object that survives
// scene loads.
#pragma once

namespace engine {
class Object;
class World;
}  // namespace engine

namespace content {

inline constexpr const char* kAdsManagerObjectName = "Ads Manager";

// Creates and wires the object in the world's active scene and returns it.
engine::Object* BuildAdsManager(engine::World& world);

// For a scene that can be started on its own (a developer's --scene): without a start-up
// scene before it there is no ad facade, so this builds one and starts the configuration
// fetch as the first scene would. With a facade already there, nothing (null).
engine::Object* BuildAdsManagerUnlessPresent(engine::World& world);

}  // namespace content
