// The world: owns every scene object, runs the frame loop, loads scenes and holds the
// platform services and preference stores. One world is current at a time (World::Get).
//
// Frame loop (World::Step), in this order every frame:
//   1. time advances (fixed step headless, the real clock on the desktop)
//   2. input hooks (platform events, devices, scripted input)
//   3. OnStart for components that have not started, then OnUpdate, objects in creation
//      order and components in the order they were added
//   4. timed sequences that are due (in the order they were started), then delayed calls
//      that are due (in the order of their due time, then of scheduling)
//   5. OnLateUpdate, same order as OnUpdate
//   6. render hooks (desktop)
//   7. deferred destruction: OnDisable/OnDestroy of everything destroyed this frame
//   8. a requested scene change
// Objects created during a frame are activated at once (OnCreate, OnEnable) and get their
// OnStart in the next frame's start pass. Deactivating an object stops the timed sequences
// and cancels the delayed calls of its components; disabling a component does neither.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/object.h"
#include "engine/platform.h"
#include "engine/preferences.h"
#include "engine/ref.h"
#include "engine/scene.h"
#include "engine/sequence.h"
#include "engine/time.h"

namespace engine {

struct WorldOptions {
    // Seconds per frame for headless runs and tests; 0 means the caller passes real deltas.
    float fixedStep = 1.0f / 60.0f;
    // Preference files; empty paths put them in the platform's data directory.
    std::filesystem::path preferencesFile;
    std::filesystem::path defaultPreferencesFile;
    bool persistPreferences = true;  // false keeps both stores in memory (tests)
    // The game's name as the app gives it; the preference files' first line carries it.
    std::string gameName;
};

class World {
  public:
    explicit World(Platform& platform, WorldOptions options = {});
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The current world. Get() asserts there is one; Current() may return null.
    static World& Get();
    static World* Current();

    Platform& GetPlatform() const { return platform_; }
    // The game's preferences and, separately, the application's default preferences
    // (where the consent service writes).
    Preferences& Prefs() { return *prefs_; }
    Preferences& DefaultPrefs() { return *defaultPrefs_; }
    TimeState& GetTime() { return time_; }
    const WorldOptions& Options() const { return options_; }

    // --- objects -------------------------------------------------------------------------
    // A new object in the active scene (or under `parent`). It activates at once unless the
    // world is building a scene, in which case it activates when the builder returns, so the
    // builder can set every field before OnCreate runs.
    Object* CreateObject(std::string name, Object* parent = nullptr);
    // Handles read empty at once; hooks run and memory is freed at the end of the frame.
    void Destroy(Object* object);
    void Destroy(Component* component);
    // Keeps a root object (and its children) alive across scene loads.
    void DontDestroyOnLoad(Object* object);

    // Every live object, in creation order.
    std::vector<Object*> Objects() const;
    Object* Find(const std::string& name) const;  // first active object with this name
    template <typename T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        ForEachComponentOfType<T>(includeInactive, [&](T* t) {
            out.push_back(t);
            return true;
        });
        return out;
    }
    template <typename T>
    T* FindObjectOfType(bool includeInactive = false) const {
        T* found = nullptr;
        ForEachComponentOfType<T>(includeInactive, [&](T* t) {
            found = t;
            return false;
        });
        return found;
    }
    // Visits the components of type T (enabled, on active objects, unless includeInactive) in
    // creation order without building a list; the visitor returns false to stop.
    // The list of each type asked for is kept until a component is added or removed.
    template <typename T, typename Visit>
    void ForEachComponentOfType(bool includeInactive, Visit visit) const {
        const std::shared_ptr<const TypedComponents> list = ComponentsOfType(
            &kComponentTypeKey<T>, [](Component& c) -> void* { return dynamic_cast<T*>(&c); });
        for (const TypedComponent& e : *list)
            if (Visible(*e.component, includeInactive) && !visit(static_cast<T*>(e.typed))) return;
    }
    // The same over every component, whatever its type.
    void ForEachComponent(bool includeInactive, const std::function<bool(Component&)>& visit) const;

    // --- scenes --------------------------------------------------------------------------
    // Build indices follow the order of registration, from 0.
    void RegisterScene(std::string name, SceneBuilder builder);
    int SceneCount() const { return static_cast<int>(scenes_.size()); }
    SceneInfo SceneByName(const std::string& name) const;
    SceneInfo SceneByIndex(int buildIndex) const;
    SceneInfo ActiveScene() const;
    // Requests a switch at the end of this frame. An unknown scene logs an error and
    // returns false; nothing changes.
    bool LoadScene(const std::string& name);
    bool LoadScene(int buildIndex);
    // Loads over a few frames with a progress value; null for an unknown scene.
    std::shared_ptr<SceneLoad> LoadSceneAsync(const std::string& name);
    std::shared_ptr<SceneLoad> LoadSceneAsync(int buildIndex);
    // Switches now (start-up and tests): destroys the non-survivors and runs the builder.
    bool LoadSceneImmediately(const std::string& name);

    // --- frame loop ----------------------------------------------------------------------
    // Runs one frame; realDelta is ignored when a fixed step is set.
    void Step(float realDelta = 0);
    void StepFrames(int frames);
    // Runs frames until `seconds` of unscaled time have passed.
    void StepSeconds(float seconds);
    // Hooks called every frame at steps 2 and 6 of the loop.
    void AddInputHook(std::function<void()> hook) { inputHooks_.push_back(std::move(hook)); }
    void AddRenderHook(std::function<void()> hook) { renderHooks_.push_back(std::move(hook)); }
    // Platform notifications, delivered to every live component.
    void NotifyPause(bool paused);
    void NotifyFocus(bool focused);

    // True while a scene builder runs (new objects then wait for it to return).
    bool IsBuildingScene() const { return buildingScene_ > 0; }

  private:
    // Timed sequences and delayed calls are reached through their owner (Component), and
    // stopped with it (Object); a handle asks whether its sequence still runs.
    friend class Component;
    friend class Object;
    friend struct SequenceHandle;

    struct TypedComponent {
        Component* component;
        void* typed;  // the same component as the type asked for
    };
    using TypedComponents = std::vector<TypedComponent>;
    struct TypeList {
        const void* type;
        uint64_t generation;  // of the world's components when it was made
        std::shared_ptr<const TypedComponents> components;
    };
    // Every component (on any object, live or not) that `cast` takes, in creation order.
    std::shared_ptr<const TypedComponents> ComponentsOfType(const void* type,
                                                            void* (*cast)(Component&)) const;
    // Not being destroyed, and (unless includeInactive) enabled on an active object.
    static bool Visible(const Component& c, bool includeInactive);
    void ComponentsChanged() { ++componentGeneration_; }

    struct ScheduledSequence;
    struct DelayedCall;
    SequenceHandle StartSequence(Component& owner, Sequence sequence);
    void StopSequence(uint64_t id);
    void StopSequencesOf(const Component& owner);
    bool IsSequenceRunning(uint64_t id) const;
    void ScheduleCall(Component& owner, std::function<void()> call, float seconds, std::string key);
    void CancelCalls(const Component& owner, const std::string& key);
    bool HasCalls(const Component& owner, const std::string& key) const;

    void Register(Object* object);
    void RunSequences();
    void RunDelayedCalls();
    void DestroyPending();
    void SwitchScene(int buildIndex);
    void ActivatePending();
    template <typename Fn>
    void ForEachLiveComponent(Fn fn);

    Platform& platform_;
    WorldOptions options_;
    std::unique_ptr<Preferences> prefs_;
    std::unique_ptr<Preferences> defaultPrefs_;
    TimeState time_;
    World* previous_ = nullptr;

    std::vector<std::unique_ptr<Object>> objects_;  // creation order
    uint64_t componentGeneration_ = 0;              // bumped when a component comes or goes
    mutable std::vector<TypeList> typeLists_;
    std::vector<Object*> pendingActivation_;
    bool destroyQueued_ = false;

    struct SceneEntry {
        std::string name;
        SceneBuilder builder;
    };
    std::vector<SceneEntry> scenes_;
    int activeScene_ = -1;
    int requestedScene_ = -1;
    std::shared_ptr<SceneLoad> asyncLoad_;
    int buildingScene_ = 0;

    std::vector<std::unique_ptr<ScheduledSequence>> sequences_;
    std::vector<std::unique_ptr<DelayedCall>> calls_;
    uint64_t nextSequenceId_ = 1;
    uint64_t nextCallOrder_ = 1;

    std::vector<std::function<void()>> inputHooks_;
    std::vector<std::function<void()>> renderHooks_;
};

}  // namespace engine
