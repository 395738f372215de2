// The UI event system: finds the topmost widget under each pointer and delivers pointer
// down, up, click, begin-drag, drag and end-drag to the handlers on it or its parents.
// It reads the mouse and the touches from Input every frame; tests may feed it directly.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "engine/component.h"
#include "engine/ui/pointer_events.h"

namespace engine::ui {

class Graphic;

class EventSystem : public Component {
  public:
    ~EventSystem() override;

    // Movement (pixels) from the press before a drag begins.
    float pixelDragThreshold = 10.0f;

    // The first enabled event system.
    static EventSystem* Current();

    // Graphics under a screen point that take pointer hits, topmost first.
    static std::vector<Graphic*> RaycastAll(Vector2 screenPoint);
    // A pointer at the point would land on the object (or one of its children) first:
    // nothing that takes hits covers it there.
    static bool IsReachable(const Object& object, Vector2 screenPoint);
    // The pointer (mouse by default, else a finger id) is over a widget that takes hits.
    bool IsPointerOverGameObject(int pointerId = kMousePointerId) const;

    // One frame of one pointer: where it is and whether it went down or up this frame.
    void ProcessPointer(int pointerId, Vector2 position, bool pressedThisFrame,
                        bool releasedThisFrame);
    // The record of a pointer; null before it was first seen.
    std::shared_ptr<PointerEventData> Pointer(int pointerId) const;

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

  private:
    void Press(PointerEventData& data);
    void Release(PointerEventData& data);
    void Move(PointerEventData& data);

    std::map<int, std::shared_ptr<PointerEventData>> pointers_;
    bool registered_ = false;
};

}  // namespace engine::ui
