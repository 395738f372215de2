// Components: the behaviour attached to scene objects, with the lifecycle hooks the frame
// loop calls, plus timed sequences and delayed calls owned by the component.
#pragma once

#include <functional>
#include <string>

#include "engine/ref.h"
#include "engine/sequence.h"

namespace engine {

class Object;
class Transform;
class World;

// One address per component type: what typed look-ups (an object's GetComponent, the
// world's components of a type) are keyed by.
template <typename T>
inline constexpr char kComponentTypeKey = 0;

// clang-format off
// Lifecycle, in the order the engine calls it (see World for the frame loop):
//   OnCreate       once, when the object is first active in the hierarchy (deferred while
//                  inactive)
//   OnEnable       each time the component becomes enabled on an active object (right after
//                  OnCreate)
//   OnStart        once, before the component's first OnUpdate
//   OnUpdate       every frame, objects in creation order, components in the order added
//   OnLateUpdate   every frame, after all OnUpdate calls and the due sequences and delayed
//                  calls
//   OnDisable      when the component is disabled, its object deactivated, or before OnDestroy
//   OnDestroy      once, at the end of the frame it was destroyed in (only if OnCreate ran)
//   OnApplicationPause(paused), OnApplicationFocus(focused): platform notifications
// clang-format on

class Component : public Identity {
  public:
    Component() = default;
    ~Component() override;

    Object& GetObject() const { return *owner_; }
    Transform& GetTransform() const;
    const std::string& Name() const;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled, on an object active in the hierarchy, and created.
    bool IsActiveAndEnabled() const { return live_; }

    // Timed sequences: runs the routine until its first wait, then resumes it from the
    // frame loop. Stopped when this component is destroyed or its object deactivated.
    SequenceHandle StartSequence(Sequence sequence);
    void StopSequence(SequenceHandle& handle);
    void StopAllSequences();

    // Delayed calls of one of this component's member functions, after scaled seconds.
    template <typename C>
    void Invoke(void (C::*method)(), float seconds) {
        C* self = static_cast<C*>(this);
        ScheduleCall([self, method] { (self->*method)(); }, seconds, MethodKey(method));
    }
    template <typename C>
    void CancelInvoke(void (C::*method)()) {
        CancelCalls(MethodKey(method));
    }
    void CancelInvoke() { CancelCalls(""); }
    template <typename C>
    bool IsInvoking(void (C::*method)()) const {
        return HasCalls(MethodKey(method));
    }
    bool IsInvoking() const { return HasCalls(""); }

  protected:
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnStart() {}
    virtual void OnUpdate() {}
    virtual void OnLateUpdate() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}

  private:
    friend class Object;
    friend class World;

    template <typename M>
    static std::string MethodKey(M method) {
        return std::string(reinterpret_cast<const char*>(&method), sizeof(method));
    }
    void ScheduleCall(std::function<void()> call, float seconds, std::string key);
    void CancelCalls(const std::string& key);
    bool HasCalls(const std::string& key) const;

    Object* owner_ = nullptr;
    bool enabled_ = true;
    bool created_ = false;  // OnCreate ran
    bool live_ = false;     // OnEnable delivered and not yet matched by OnDisable
    bool started_ = false;  // OnStart ran
    bool destroying_ = false;
};

}  // namespace engine
