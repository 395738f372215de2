// The on-screen touch controls: the "Fire" button, the joystick's "Joystick Move" axes and the
// look area's drag as "Mouse X" / "Mouse Y". They only write engine::Input; the game reads it.
#pragma once

#include <memory>
#include <string>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/ui/pointer_events.h"
#include "game/gameplay/controls.h"

namespace look {

// Held while a pointer is down on it.
class VirtualButton : public engine::Component,
                      public engine::ui::IPointerDownHandler,
                      public engine::ui::IPointerUpHandler {
  public:
    std::string buttonName{game::kFireAction};

    void OnPointerDown(engine::ui::PointerEventData&) override;
    void OnPointerUp(engine::ui::PointerEventData&) override;

  protected:
    void OnDisable() override;
};

// The pointer's offset from where it went down, in units of `radius` pixels, on both axes.
// Values beyond 1 are passed on as they are; the walk clamps them.
class VirtualJoystick : public engine::Component,
                        public engine::ui::IPointerDownHandler,
                        public engine::ui::IPointerUpHandler,
                        public engine::ui::IDragHandler {
  public:
    std::string axisX{game::kMoveXAxis};
    std::string axisY{game::kMoveYAxis};
    float radius = 80;

    void OnPointerDown(engine::ui::PointerEventData& eventData) override;
    void OnPointerUp(engine::ui::PointerEventData&) override;
    void OnDrag(engine::ui::PointerEventData& eventData) override;

  protected:
    void OnDisable() override;

  private:
    void Write(engine::Vector2 value) const;
    engine::Vector2 origin_;
};

// The finger's movement on the look area, in pixels per frame, as the look axes.
class LookAxes : public engine::Component,
                 public engine::ui::IPointerDownHandler,
                 public engine::ui::IPointerUpHandler {
  public:
    float pixelsToAxis = 1;

    void OnPointerDown(engine::ui::PointerEventData& eventData) override;
    void OnPointerUp(engine::ui::PointerEventData&) override;

  protected:
    void OnUpdate() override;
    void OnDisable() override;

  private:
    std::shared_ptr<engine::ui::PointerEventData> pointer_;
};

}  // namespace look
