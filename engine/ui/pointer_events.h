// Pointer events: the record of one pointer (finger or mouse) that the event system keeps
// up to date, and the handler interfaces a component implements to receive its events.
#pragma once

#include <memory>

#include "engine/math.h"
#include "engine/ref.h"

namespace engine {
class Object;
}

namespace engine::ui {

inline constexpr int kMousePointerId = -1;

// One record per pointer id, reused from press to press and updated every frame while the
// pointer is tracked, so a handler that keeps it reads the live position and delta.
struct PointerEventData : std::enable_shared_from_this<PointerEventData> {
    int pointerId = kMousePointerId;
    Vector2 position;       // screen pixels from the bottom-left corner
    Vector2 delta;          // movement since the previous frame's event
    Vector2 pressPosition;  // where the pointer went down
    bool pressed = false;   // currently down
    bool dragging = false;
    bool eligibleForClick = false;
    int clickCount = 0;
    Ref<Object> pointerPress;           // the object that took the press (down or click handler)
    Ref<Object> rawPointerPress;        // the object hit when it went down
    Ref<Object> pointerDrag;            // the object that takes the drag
    Ref<Object> pointerCurrentRaycast;  // the object under the pointer now
};

class IPointerDownHandler {
  public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& eventData) = 0;
};
class IPointerUpHandler {
  public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& eventData) = 0;
};
class IPointerClickHandler {
  public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& eventData) = 0;
};
class IBeginDragHandler {
  public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& eventData) = 0;
};
class IDragHandler {
  public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& eventData) = 0;
};
class IEndDragHandler {
  public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& eventData) = 0;
};

}  // namespace engine::ui
