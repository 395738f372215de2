/*
 * Turns mouse and touch state into pointer events on UI objects. Each frame OnUpdate feeds
 * ProcessPointer, which hit-tests the position and then runs Press, Move and Release, in that
 * order, on the pointer's record. That record is kept per pointer id and carries the press target,
 * drag target and click eligibility from frame to frame. HandlerObject picks the object that
 * should receive an event, and Execute delivers it.
 */
#include "engine/ui/event_system.h"

#include <algorithm>

#include "engine/input.h"
#include "engine/object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/world.h"

namespace engine::ui {

namespace {

std::vector<EventSystem*>& Registry() {
    static std::vector<EventSystem*> systems;
    return systems;
}

// First component on the object or its parents that implements the handler.
template <typename Handler>
Object* HandlerObject(Object* start) {
    // The climb starts at the hit object, so a label inside a button resolves to the button. An
    // inactive object is passed over and the search goes on with its parent.
    for (Object* o = start; o;) {
        if (o->IsAlive() && o->ActiveInHierarchy())
            for (const auto& c : o->Components())
                if (c->IsAlive() && c->IsActiveAndEnabled() && dynamic_cast<Handler*>(c.get()))
                    return o;
        Transform* parent = o->GetTransform().Parent();
        o = parent ? &parent->GetObject() : nullptr;
    }
    return nullptr;
}

// Runs fn on every live, enabled handler of this kind on the object.
template <typename Handler, typename Fn>
bool Execute(Object* target, Fn&& fn) {
    if (!target) return false;
    bool any = false;
    // Handlers may destroy things; hold handles, not pointers, between calls.
    std::vector<Ref<Component>> components;
    for (const auto& c : target->Components()) components.emplace_back(c.get());
    for (const Ref<Component>& ref : components) {
        Component* c = ref.Get();
        // Checked right before each call, since an earlier handler in this loop may have destroyed
        // or disabled the component.
        if (!c || !c->IsActiveAndEnabled()) continue;
        if (auto* h = dynamic_cast<Handler*>(c)) {
            fn(*h);
            any = true;
        }
    }
    return any;
}

}  // namespace

EventSystem::~EventSystem() {
    if (registered_) std::erase(Registry(), this);
}

void EventSystem::OnEnable() {
    if (!registered_) Registry().push_back(this);
    registered_ = true;
}

void EventSystem::OnDisable() {
    std::erase(Registry(), this);
    registered_ = false;
    // Pointers that were down are let go without a click.
    for (auto& [id, data] : pointers_)
        if (data->pressed) {
            // Cleared before Release so that it cannot click; Release still sends pointer-up, and
            // end-drag if a drag was running, so handlers see the press finish.
            data->eligibleForClick = false;
            Release(*data);
        }
}

EventSystem* EventSystem::Current() {
    for (EventSystem* e : Registry())
        if (e->IsAlive() && e->IsActiveAndEnabled()) return e;
    return nullptr;
}

std::vector<Graphic*> EventSystem::RaycastAll(Vector2 screenPoint) {
    std::vector<Graphic*> all = GraphicsInDrawOrder();
    std::vector<Graphic*> out;
    // Walking the draw order backwards puts the topmost graphic first, which callers rely on when
    // they take front() as the hit.
    for (auto it = all.rbegin(); it != all.rend(); ++it)
        if ((*it)->raycastTarget && (*it)->ScreenRect().Contains(screenPoint)) out.push_back(*it);
    return out;
}

bool EventSystem::IsReachable(const Object& object, Vector2 screenPoint) {
    const std::vector<Graphic*> hits = RaycastAll(screenPoint);
    if (hits.empty()) return false;
    // Only the topmost hit counts. Climbing from it lets a child graphic stand for the object,
    // while a hit on an unrelated cover never reaches it.
    for (const Transform* t = &hits.front()->GetTransform(); t; t = t->Parent())
        if (&t->GetObject() == &object) return true;
    return false;
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    Vector2 position;
    // A known pointer uses its last processed position. The mouse can be asked about before its
    // first record exists, but an unknown finger is over nothing.
    if (auto it = pointers_.find(pointerId); it != pointers_.end())
        position = it->second->position;
    else if (pointerId == kMousePointerId)
        position = Input::MousePosition();
    else
        return false;
    return !RaycastAll(position).empty();
}

std::shared_ptr<PointerEventData> EventSystem::Pointer(int pointerId) const {
    auto it = pointers_.find(pointerId);
    return it == pointers_.end() ? nullptr : it->second;
}

void EventSystem::ProcessPointer(int pointerId, Vector2 position, bool pressedThisFrame,
                                 bool releasedThisFrame) {
    auto& slot = pointers_[pointerId];
    if (!slot) {
        slot = std::make_shared<PointerEventData>();
        slot->pointerId = pointerId;
        // Starting at the current position makes the first delta zero instead of a jump from the
        // default position.
        slot->position = position;
    }
    const std::shared_ptr<PointerEventData> data = slot;  // kept alive through the handlers
    data->delta = position - data->position;
    data->position = position;
    const std::vector<Graphic*> hits = RaycastAll(position);
    data->pointerCurrentRaycast = hits.empty() ? nullptr : &hits.front()->GetObject();
    // A press and release in the same frame both run, so a quick tap still gets its down, up and
    // click. A release with no press on record is ignored.
    if (pressedThisFrame) Press(*data);
    if (data->pressed) Move(*data);
    if (releasedThisFrame && data->pressed) Release(*data);
}

void EventSystem::Press(PointerEventData& data) {
    data.pressed = true;
    data.dragging = false;
    data.eligibleForClick = true;
    // Movement that led up to the press is not part of it: a mouse that travelled 50 pixels into
    // this frame still reports a zero delta to the down handlers.
    data.delta = {};
    data.pressPosition = data.position;
    Object* hit = data.pointerCurrentRaycast.Get();
    data.rawPointerPress = hit;
    Object* down = HandlerObject<IPointerDownHandler>(hit);
    Execute<IPointerDownHandler>(down, [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
    // Without a down handler the click handler takes the press.
    data.pointerPress = down ? down : HandlerObject<IPointerClickHandler>(hit);
    // Looked up separately from the press target, so a button inside a draggable panel can take
    // the press while the panel stands ready to take the drag.
    data.pointerDrag = HandlerObject<IDragHandler>(hit);
}

void EventSystem::Move(PointerEventData& data) {
    Object* drag = data.pointerDrag.Get();
    if (!drag) return;
    // Measured from the press position, not per frame, so slow movement adds up: with the default
    // threshold of 10, an offset of (6, 8) has length 10 and begins the drag.
    if (!data.dragging && (data.position - data.pressPosition).Magnitude() >= pixelDragThreshold) {
        data.dragging = true;
        Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(data); });
        // A drag taken by another object than the press ends the press: no click.
        if (Object* press = data.pointerPress.Get(); press && press != drag) {
            Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
            data.eligibleForClick = false;
            data.pointerPress = nullptr;
        }
    }
    if (data.dragging && data.delta.SqrMagnitude() > 0.0f) {
        // Fetched again because a begin-drag or pointer-up handler may have destroyed the target.
        if (Object* d = data.pointerDrag.Get())
            Execute<IDragHandler>(d, [&](IDragHandler& h) { h.OnDrag(data); });
    }
}

void EventSystem::Release(PointerEventData& data) {
    Object* press = data.pointerPress.Get();
    Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
    // A click needs the release over the object that took the press.
    Object* clickHere = HandlerObject<IPointerClickHandler>(data.pointerCurrentRaycast.Get());
    // Both sides are resolved to the click handler's object, so pressing a button's edge and
    // releasing over its label still clicks. A drag handled by the press object itself leaves the
    // click eligible.
    if (press && data.eligibleForClick && press == clickHere) {
        ++data.clickCount;
        Execute<IPointerClickHandler>(press,
                                      [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
    }
    if (data.dragging)
        if (Object* drag = data.pointerDrag.Get())
            Execute<IEndDragHandler>(drag, [&](IEndDragHandler& h) { h.OnEndDrag(data); });
    // Reset last, so the up, click and end-drag handlers can still read the press state from the
    // record.
    data.pressed = false;
    data.dragging = false;
    data.eligibleForClick = false;
    data.pointerPress = nullptr;
    data.rawPointerPress = nullptr;
    data.pointerDrag = nullptr;
}

void EventSystem::OnUpdate() {
    const auto& touches = Input::Touches();
    if (!touches.empty()) {
        for (const Touch& t : touches)
            ProcessPointer(t.fingerId, t.position, t.phase == TouchPhase::Began,
                           t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled);
        // While there are touches the mouse is not processed at all, so one frame never feeds
        // both.
        return;
    }
    ProcessPointer(kMousePointerId, Input::MousePosition(), Input::GetMouseButtonDown(0),
                   Input::GetMouseButtonUp(0));
}

}  // namespace engine::ui
