// The simulated networks' ads drawn above the game with the engine's UI widgets: banner
// strips and rectangles showing their unit's name where the screen holds them, and the
// full-screen ad with its count-down and then a close button (a click, a touch or Escape
// closes it). Every frame it also moves the simulation's clock and tells it when the
// platform pauses the game. Lives on its own object, which survives scene loads.
#pragma once

#include <cstdint>
#include <map>
#include <memory>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/ref.h"
#include "sdk/ad_simulation/ad_simulation.h"

namespace engine {
class Object;
class World;
}  // namespace engine
namespace engine::ui {
class EventSystem;
class Image;
class Text;
}  // namespace engine::ui

namespace sdk::ad_simulation {

class AdOverlay : public engine::Component {
  public:
    // Above every game screen, below the consent form.
    static constexpr int kSortingOrder = 900;

    // Puts the overlay for `simulation` on a new object of `world`. Main thread.
    static AdOverlay* Open(engine::World& world, std::shared_ptr<AdSimulation> simulation);

  protected:
    void OnUpdate() override;
    void OnApplicationPause(bool paused) override;

  private:
    void SyncBanners();
    void SyncFullScreen();
    engine::Object* BuildBanner(const ShownBanner& banner);
    engine::Object* BuildFullScreen(const ShownFullScreenAd& ad);
    void BuildCreative(engine::Object& panel, const ShownFullScreenAd& ad, engine::Vector2 size);
    // The close button takes clicks only with an event system; a scene without one gets
    // ours while a full-screen ad is up.
    void KeepEventSystem(bool needed);

    std::shared_ptr<AdSimulation> simulation_;
    engine::Ref<engine::Object> bannerLayer_;
    engine::Ref<engine::Object> fullScreenLayer_;
    std::map<uint64_t, engine::Ref<engine::Object>> banners_;
    uint64_t fullScreenId_ = 0;
    engine::Ref<engine::Object> fullScreen_;
    engine::Ref<engine::ui::Text> countdown_;
    engine::Ref<engine::ui::Image> progress_;
    engine::Ref<engine::Object> closeButton_;
    engine::Ref<engine::Object> eventSystemObject_;
};

}  // namespace sdk::ad_simulation
