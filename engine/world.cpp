/*
 * Keeps game objects alive, drives them through frames and swaps scenes. The world owns objects,
 * timed sequences and delayed calls through vectors of unique_ptr, so raw pointers to them survive
 * when a vector grows. Destruction has two phases: Destroy only flags, and DestroyPending later
 * runs the hooks and frees the memory, which lets a pass over the objects finish although a hook
 * destroyed some of them. Scene requests made during a frame are likewise stored and served at the
 * end of Step, after that cleanup. Stopped sequences and cancelled calls are marked first and
 * erased once their own pass is over.
 */
#include "engine/world.h"

#include <algorithm>
#include <cassert>
#include <thread>

#include "engine/atomic_file.h"
#include "engine/input.h"
#include "engine/log.h"

namespace engine {

// One started coroutine. The entry has no destructor that frees the frame, so whoever calls
// destroy() on the handle must also reset it to null; a non-null handle means the frame still
// exists.
struct World::ScheduledSequence {
    uint64_t id = 0;
    Component* owner = nullptr;
    Sequence::Handle handle;
    bool stopped = false;
    bool running = false;  // inside resume(): its frame must not be destroyed yet
};

// One call waiting for scaled time to reach `due`. `order` grows with each scheduling and breaks
// ties between equal due times. `cancelled` also marks calls that have been taken for running, so
// one flag decides what is erased.
struct World::DelayedCall {
    Component* owner = nullptr;
    std::function<void()> call;
    double due = 0;
    uint64_t order = 0;
    std::string key;
    bool cancelled = false;
};

namespace {
World*& CurrentWorld() {
    static World* current = nullptr;
    return current;
}
// Holds the id of the thread that built the latest world; until then it is the default id, which
// matches no running thread.
std::thread::id& MainThread() {
    static std::thread::id id;
    return id;
}
void AssertMainThread() {
    assert(std::this_thread::get_id() == MainThread() && "engine objects are main-thread only");
}
}  // namespace

// With persistPreferences off, both paths stay empty and the data directory is neither asked for
// nor tidied. The previous current world is remembered so that the destructor can put it back,
// which lets worlds nest if they end in reverse order.
World::World(Platform& platform, WorldOptions options)
    : platform_(platform), options_(std::move(options)) {
    std::filesystem::path prefsFile, defaultsFile;
    if (options_.persistPreferences) {
        const auto dir = platform_.PersistentDataPath();
        prefsFile =
            options_.preferencesFile.empty() ? dir / "preferences.txt" : options_.preferencesFile;
        defaultsFile = options_.defaultPreferencesFile.empty() ? dir / "app_default_preferences.txt"
                                                               : options_.defaultPreferencesFile;
        // Half-written versions from a run that was stopped mid-save: the files they were
        // meant to replace are whole, these are litter.
        for (const auto& stale : RemoveStaleTemporaries(dir))
            Log::Info("engine: removed " + stale.filename().string() +
                      ", left by a write that was stopped");
    }
    prefs_ = std::make_unique<Preferences>(prefsFile, options_.gameName);
    defaultPrefs_ = std::make_unique<Preferences>(defaultsFile, options_.gameName);
    previous_ = CurrentWorld();
    CurrentWorld() = this;
    MainThread() = std::this_thread::get_id();
    // Buttons latch their pressed/released edges at the start of every frame.
    Input::Attach(*this);
}

// Only roots are passed to Destroy, because it flags the whole subtree. The world stays current
// until the last line, so hooks and destructors that call World::Get still find it.
World::~World() {
    // Everything goes, survivors included, with the hooks run.
    for (auto& o : objects_)
        if (!o->transform_.Parent()) Destroy(o.get());
    DestroyPending();
    // Frames of sequences that are still waiting have to be destroyed by hand, since dropping a
    // coroutine handle does not free its frame.
    for (auto& s : sequences_)
        if (s->handle) s->handle.destroy();
    sequences_.clear();
    calls_.clear();
    objects_.clear();
    CurrentWorld() = previous_;
}

World& World::Get() {
    assert(CurrentWorld() && "no world");
    return *CurrentWorld();
}

World* World::Current() {
    return CurrentWorld();
}

// --- objects ---------------------------------------------------------------------------

Object* World::CreateObject(std::string name, Object* parent) {
    AssertMainThread();
    objects_.push_back(std::make_unique<Object>(*this, std::move(name)));
    Object* object = objects_.back().get();
    // A child gets the active scene's index even under a parent that survives scene loads. That
    // does no harm, as SwitchScene looks at the index of roots only.
    object->sceneIndex_ = activeScene_;
    // While a builder runs, the object is held and queued in creation order; ActivatePending
    // releases it after the builder has returned.
    if (buildingScene_ > 0) {
        object->held_ = true;
        pendingActivation_.push_back(object);
    }
    if (parent) {
        object->transform_.SetParent(&parent->transform_, false);  // also activates
    } else {
        object->RefreshActivation();
    }
    return object;
}

void World::ActivatePending() {
    // The list is taken out of the member before any hook runs, so hooks never change the vector
    // being walked. The clear() is there because a moved-from vector has unspecified contents.
    auto pending = std::move(pendingActivation_);
    pendingActivation_.clear();
    // All holds are lifted before the first activation, so that no child is still held when the
    // cascade from its parent reaches it.
    for (Object* o : pending) o->held_ = false;
    // Creation order: parents before their children, each cascade from the top.
    for (Object* o : pending)
        if (!o->destroying_) o->RefreshActivation();
}

// Walks the subtree with an explicit stack and only sets flags and invalidates handles; the
// objects stay in memory and in their place until DestroyPending. Null, or an object already
// flagged, is ignored, so destroying twice is harmless.
void World::Destroy(Object* object) {
    AssertMainThread();
    if (!object || object->destroying_) return;
    // The whole subtree reads as destroyed from now on.
    std::vector<Object*> stack{object};
    while (!stack.empty()) {
        Object* o = stack.back();
        stack.pop_back();
        o->destroying_ = true;
        o->InvalidateHandles();
        for (auto& c : o->components_) {
            c->destroying_ = true;
            c->InvalidateHandles();
        }
        for (Transform* child : o->transform_.Children()) stack.push_back(&child->GetObject());
    }
    destroyQueued_ = true;
}

void World::Destroy(Component* component) {
    AssertMainThread();
    if (!component || component->destroying_) return;
    component->destroying_ = true;
    component->InvalidateHandles();
    destroyQueued_ = true;
}

void World::DontDestroyOnLoad(Object* object) {
    if (!object) return;
    // Climbs to the root first, so passing a child keeps its whole tree. Index -1 is the mark that
    // SwitchScene spares.
    Object* root = &object->transform_.Root()->GetObject();
    std::vector<Object*> stack{root};
    while (!stack.empty()) {
        Object* o = stack.back();
        stack.pop_back();
        o->sceneIndex_ = -1;
        for (Transform* child : o->transform_.Children()) stack.push_back(&child->GetObject());
    }
}

std::vector<Object*> World::Objects() const {
    std::vector<Object*> out;
    out.reserve(objects_.size());
    for (const auto& o : objects_)
        if (!o->destroying_) out.push_back(o.get());
    return out;
}

// Scans in creation order, so the oldest of several active objects with the same name wins.
// Inactive objects are not found.
Object* World::Find(const std::string& name) const {
    for (const auto& o : objects_)
        if (!o->destroying_ && o->activeInHierarchy_ && o->name_ == name) return o.get();
    return nullptr;
}

// Caches one list per type, stamped with the component generation. If a list was made at
// generation 7 and a component is then removed, the generation becomes 8, the stamp no longer
// matches and the list is rebuilt in the same slot. Callers share ownership, so a list being
// walked outlives its replacement in the cache. Flagged and inactive components are included,
// which is why visitors must filter with Visible.
std::shared_ptr<const World::TypedComponents> World::ComponentsOfType(
    const void* type, void* (*cast)(Component&)) const {
    for (const TypeList& l : typeLists_)
        if (l.type == type && l.generation == componentGeneration_) return l.components;
    auto list = std::make_shared<TypedComponents>();
    // The pointer is stored as `cast` returned it, since with multiple inheritance it can differ
    // from the Component address.
    for (const auto& o : objects_)
        for (const auto& c : o->components_)
            if (void* typed = cast(*c)) list->push_back({c.get(), typed});
    for (TypeList& l : typeLists_)
        if (l.type == type) {
            l = {type, componentGeneration_, list};
            return list;
        }
    typeLists_.push_back({type, componentGeneration_, list});
    return list;
}

// Reads the owner before any check, so the component must be attached to an object.
bool World::Visible(const Component& c, bool includeInactive) {
    const Object& o = *c.owner_;
    if (c.destroying_ || o.destroying_) return false;
    return includeInactive || (o.activeInHierarchy_ && c.enabled_);
}

// Uses range-for over the live vectors, so the visitor must not create objects or add components:
// growth would invalidate the iterators. Destroying is fine, as it only sets flags.
void World::ForEachComponent(bool includeInactive,
                             const std::function<bool(Component&)>& visit) const {
    for (const auto& o : objects_) {
        if (o->destroying_ || (!includeInactive && !o->activeInHierarchy_)) continue;
        for (const auto& c : o->components_) {
            if (c->destroying_ || (!includeInactive && !c->enabled_)) continue;
            if (!visit(*c)) return;
        }
    }
}

void World::DestroyPending() {
    // Hooks may destroy more; go round until nothing is left.
    while (destroyQueued_) {
        // Lowered before the hooks run, so a Destroy called from a hook raises it again and causes
        // another round.
        destroyQueued_ = false;
        // Components destroyed on their own, on objects that stay.
        for (size_t i = 0; i < objects_.size(); ++i) {
            Object* o = objects_[i].get();
            if (o->destroying_) continue;
            for (size_t j = 0; j < o->components_.size(); ++j) {
                Component& c = *o->components_[j];
                // Deactivate comes before OnDestroy, and OnDestroy is kept for components whose
                // created_ flag is set.
                if (!c.destroying_ || !c.owner_) continue;
                o->Deactivate(c);
                if (c.created_) c.OnDestroy();
            }
            auto& comps = o->components_;
            const size_t before = comps.size();
            comps.erase(std::remove_if(comps.begin(), comps.end(),
                                       [](const auto& c) { return c->destroying_; }),
                        comps.end());
            if (comps.size() != before) {
                // Both lookup caches, the object's own and the world's typed lists, may hold
                // pointers to the components just freed, so both are invalidated.
                o->ForgetLookups();
                ComponentsChanged();
            }
        }
        // Whole objects, parents before children (creation order).
        std::vector<Object*> doomed;
        for (auto& o : objects_)
            if (o->destroying_) doomed.push_back(o.get());
        if (doomed.empty()) continue;
        // Every OnDisable before any OnDestroy.
        for (Object* o : doomed) {
            for (size_t j = 0; j < o->components_.size(); ++j) o->Deactivate(*o->components_[j]);
            o->activeInHierarchy_ = false;
        }
        for (Object* o : doomed)
            for (size_t j = 0; j < o->components_.size(); ++j)
                if (o->components_[j]->created_) o->components_[j]->OnDestroy();
        // Unlink from parents that stay; children of doomed parents are doomed too.
        for (Object* o : doomed) {
            // Links are cut before anything is freed, so no surviving parent keeps a pointer to a
            // dead child and the doomed objects can be freed in any order.
            Transform* parent = o->transform_.Parent();
            if (parent && !parent->GetObject().destroying_) parent->DetachChild(&o->transform_);
            o->transform_.parent_ = nullptr;
            o->transform_.children_.clear();
        }
        pendingActivation_.erase(
            std::remove_if(pendingActivation_.begin(), pendingActivation_.end(),
                           [](Object* o) { return o->destroying_; }),
            pendingActivation_.end());
        // The partition must be stable: the order of objects_ is the creation order that updates,
        // searches and activation rely on.
        auto keep = std::stable_partition(objects_.begin(), objects_.end(),
                                          [](const auto& o) { return !o->destroying_; });
        // The doomed objects move to a local vector and are freed last, when objects_ lists only
        // survivors and the typed lists are already out of date.
        std::vector<std::unique_ptr<Object>> gone;
        gone.insert(gone.end(), std::make_move_iterator(keep),
                    std::make_move_iterator(objects_.end()));
        objects_.erase(keep, objects_.end());
        ComponentsChanged();
        gone.clear();
    }
}

// --- scenes ----------------------------------------------------------------------------

void World::RegisterScene(std::string name, SceneBuilder builder) {
    scenes_.push_back({std::move(name), std::move(builder)});
}

// With duplicate names the first one registered is found. No match gives a default SceneInfo,
// which callers test with IsValid.
SceneInfo World::SceneByName(const std::string& name) const {
    for (size_t i = 0; i < scenes_.size(); ++i)
        if (scenes_[i].name == name) return {name, static_cast<int>(i)};
    return {};
}

SceneInfo World::SceneByIndex(int buildIndex) const {
    if (buildIndex < 0 || buildIndex >= SceneCount()) return {};
    return {scenes_[static_cast<size_t>(buildIndex)].name, buildIndex};
}

// Before the first scene is loaded the index is -1, which the range check turns into an empty
// SceneInfo.
SceneInfo World::ActiveScene() const {
    return SceneByIndex(activeScene_);
}

bool World::LoadScene(const std::string& name) {
    const SceneInfo scene = SceneByName(name);
    if (!scene.IsValid()) {
        Log::Error(Str("engine: scene '", name, "' is not registered"));
        return false;
    }
    // Only the latest request is kept, so a second LoadScene in the same frame replaces the first.
    requestedScene_ = scene.buildIndex;
    return true;
}

bool World::LoadScene(int buildIndex) {
    if (!SceneByIndex(buildIndex).IsValid()) {
        Log::Error(Str("engine: no scene with build index ", buildIndex));
        return false;
    }
    requestedScene_ = buildIndex;
    return true;
}

std::shared_ptr<SceneLoad> World::LoadSceneAsync(const std::string& name) {
    const SceneInfo scene = SceneByName(name);
    if (!scene.IsValid()) {
        Log::Error(Str("engine: scene '", name, "' is not registered"));
        return nullptr;
    }
    return LoadSceneAsync(scene.buildIndex);
}

std::shared_ptr<SceneLoad> World::LoadSceneAsync(int buildIndex) {
    if (!SceneByIndex(buildIndex).IsValid()) {
        Log::Error(Str("engine: no scene with build index ", buildIndex));
        return nullptr;
    }
    // Replaces a load still in progress; the earlier SceneLoad then stops advancing and is not
    // marked done.
    asyncLoad_ = std::make_shared<SceneLoad>();
    asyncLoad_->buildIndex_ = buildIndex;
    return asyncLoad_;
}

bool World::LoadSceneImmediately(const std::string& name) {
    const SceneInfo scene = SceneByName(name);
    if (!scene.IsValid()) {
        Log::Error(Str("engine: scene '", name, "' is not registered"));
        return false;
    }
    // Frees the old objects right here instead of at the end of the frame, so this must not be
    // called from a component hook, whose pass still holds pointers to them.
    SwitchScene(scene.buildIndex);
    return true;
}

// Expects a valid index, which the callers have checked. The old scene is fully gone, hooks
// included, before activeScene_ changes, so OnDestroy still sees the old scene as active.
void World::SwitchScene(int buildIndex) {
    for (auto& o : objects_)
        if (o->sceneIndex_ != -1 && !o->transform_.Parent()) Destroy(o.get());
    DestroyPending();
    activeScene_ = buildIndex;
    Log::Info(Str("engine: scene '", scenes_[static_cast<size_t>(buildIndex)].name, "' loaded"));
    ++buildingScene_;
    scenes_[static_cast<size_t>(buildIndex)].builder(*this);
    // Lowered before ActivatePending, so objects that the activation hooks create are activated at
    // once instead of being queued with nobody left to release them.
    --buildingScene_;
    ActivatePending();
}

// --- frame loop ------------------------------------------------------------------------

template <typename Fn>
void World::ForEachLiveComponent(Fn fn) {
    // By index: hooks may create objects (appended, reached in this pass but skipped by the
    // callers' started checks) or destroy them (kept in place until the end of the frame).
    for (size_t i = 0; i < objects_.size(); ++i) {
        // The pointer is to the object, not to its slot, because a hook that creates objects may
        // reallocate the vector.
        Object* o = objects_[i].get();
        if (o->destroying_ || !o->activeInHierarchy_) continue;
        for (size_t j = 0; j < o->components_.size(); ++j) {
            Component& c = *o->components_[j];
            if (c.live_ && !c.destroying_) fn(c);
            // The hook may have destroyed or deactivated its own object; the rest of its
            // components are then skipped in this pass.
            if (o->destroying_ || !o->activeInHierarchy_) break;
        }
    }
}

void World::Step(float realDelta) {
    AssertMainThread();
    // Makes this world current again, so when several worlds are stepped in turn, hooks calling
    // World::Get reach the one that is running.
    CurrentWorld() = this;
    time_.Advance(options_.fixedStep > 0 ? options_.fixedStep : realDelta);

    for (auto& hook : inputHooks_) hook();

    ForEachLiveComponent([](Component& c) {
        if (!c.started_) {
            c.started_ = true;
            c.OnStart();
        }
    });
    // A component that appeared during this pass has not started yet, so it gets no update before
    // its OnStart.
    ForEachLiveComponent([](Component& c) {
        if (c.started_) c.OnUpdate();
    });
    RunSequences();
    RunDelayedCalls();
    ForEachLiveComponent([](Component& c) {
        if (c.started_) c.OnLateUpdate();
    });

    for (auto& hook : renderHooks_) hook();

    DestroyPending();

    if (asyncLoad_) {
        SceneLoad& load = *asyncLoad_;
        // From a progress of 0 the frames give 0.3, 0.6 and 0.9. It then stays at 0.9 until
        // allowSceneActivation is set, and the switch happens in that same step.
        if (load.progress_ < 0.9f) load.progress_ = std::min(0.9f, load.progress_ + 0.3f);
        if (load.progress_ >= 0.9f && load.allowSceneActivation) {
            // The load is detached before the switch, so a new LoadSceneAsync from the incoming
            // scene's hooks is not overwritten. A plain request made earlier is dropped, but one
            // made by the new scene is served just below, in this same frame.
            auto finished = std::move(asyncLoad_);
            asyncLoad_.reset();
            requestedScene_ = -1;
            SwitchScene(finished->buildIndex_);
            finished->progress_ = 1.0f;
            finished->done_ = true;
        }
    }
    if (requestedScene_ >= 0) {
        const int scene = requestedScene_;
        // Cleared before the switch, so a request made by the new scene's builder or hooks
        // survives to the end of the next frame.
        requestedScene_ = -1;
        SwitchScene(scene);
    }
}

// Scripted stepping uses the fixed step, or 1/60 s when the world runs on real deltas.
void World::StepFrames(int frames) {
    for (int i = 0; i < frames; ++i) Step(1.0f / 60.0f);
}

void World::StepSeconds(float seconds) {
    // The small margin keeps a sum that rounding left just short of the end from costing an extra
    // frame.
    const double end = time_.unscaledTime + seconds - 1e-6;
    while (time_.unscaledTime < end) Step(1.0f / 60.0f);
}

// There is no started_ check here, unlike in the update passes, so a component can be notified
// before its OnStart.
void World::NotifyPause(bool paused) {
    ForEachLiveComponent([paused](Component& c) { c.OnApplicationPause(paused); });
}

void World::NotifyFocus(bool focused) {
    ForEachLiveComponent([focused](Component& c) { c.OnApplicationFocus(focused); });
}

// --- sequences and delayed calls --------------------------------------------------------

SequenceHandle World::StartSequence(Component& owner, Sequence sequence) {
    Sequence::Handle handle = sequence.Release();
    if (!handle) return {};
    auto entry = std::make_unique<ScheduledSequence>();
    entry->id = nextSequenceId_++;
    entry->owner = &owner;
    entry->handle = handle;
    ScheduledSequence* raw = entry.get();
    sequences_.push_back(std::move(entry));
    // Runs at once up to its first wait.
    raw->running = true;
    handle.resume();
    raw->running = false;
    if (handle.done() || raw->stopped) {
        handle.destroy();
        raw->handle = {};
        raw->stopped = true;
    }
    return {raw->id};
}

// A sequence may stop itself. Its frame is then executing and must not be destroyed, so it is only
// marked, and the code that resumed it destroys the frame once resume() returns.
void World::StopSequence(uint64_t id) {
    for (auto& s : sequences_) {
        if (s->id != id || s->stopped) continue;
        s->stopped = true;
        if (!s->running && s->handle) {
            s->handle.destroy();
            s->handle = {};
        }
    }
}

void World::StopSequencesOf(const Component& owner) {
    for (auto& s : sequences_)
        if (s->owner == &owner && !s->stopped) StopSequence(s->id);
}

bool World::IsSequenceRunning(uint64_t id) const {
    for (const auto& s : sequences_)
        if (s->id == id) return !s->stopped;
    return false;
}

void World::RunSequences() {
    const size_t count = sequences_.size();  // sequences started during the pass wait a frame
    for (size_t i = 0; i < count; ++i) {
        ScheduledSequence* s = sequences_[i].get();
        if (s->stopped || !s->handle) continue;
        // Lives in the coroutine's promise, so this reference is valid only while the frame
        // exists.
        WaitCondition& wait = s->handle.promise().wait;
        bool due = false;
        switch (wait.kind) {
            case WaitCondition::Kind::None:
                due = true;
                break;
            case WaitCondition::Kind::Scaled:
                // The tolerance absorbs rounding: ten additions of 0.1 in double give slightly
                // less than 1.0, yet a wait until 1.0 is due then.
                due = time_.time >= wait.until - 1e-9;
                break;
            case WaitCondition::Kind::Unscaled:
                due = time_.unscaledTime >= wait.until - 1e-9;
                break;
            case WaitCondition::Kind::Frame:
                // Strictly greater: a wait stamped with frame 12 is due at frame 13, not within
                // frame 12.
                due = time_.frameCount > wait.frame;
                break;
            case WaitCondition::Kind::Until:
                due = !wait.predicate || wait.predicate();
                break;
        }
        if (!due || s->stopped) continue;
        // Reset before resuming, so the condition just met does not carry over into the next wait.
        wait = {};
        s->running = true;
        s->handle.resume();
        s->running = false;
        if (s->handle.done() || s->stopped) {
            s->handle.destroy();
            s->handle = {};
            s->stopped = true;
        }
    }
    // An entry that is stopped but still running stays, because the call that resumed it will use
    // it again.
    sequences_.erase(std::remove_if(sequences_.begin(), sequences_.end(),
                                    [](const auto& s) { return s->stopped && !s->running; }),
                     sequences_.end());
}

// Negative delays count as 0. A zero delay set in OnUpdate runs later in the same frame, while one
// set from inside a delayed call waits for the next frame, because the due list has been collected
// by then.
void World::ScheduleCall(Component& owner, std::function<void()> call, float seconds,
                         std::string key) {
    auto entry = std::make_unique<DelayedCall>();
    entry->owner = &owner;
    entry->call = std::move(call);
    entry->due = time_.time + std::max(0.0f, seconds);
    entry->order = nextCallOrder_++;
    entry->key = std::move(key);
    calls_.push_back(std::move(entry));
}

// An empty key matches all calls of the owner. Entries are only marked, so this can be called from
// inside a running delayed call.
void World::CancelCalls(const Component& owner, const std::string& key) {
    for (auto& c : calls_)
        if (c->owner == &owner && (key.empty() || c->key == key)) c->cancelled = true;
}

bool World::HasCalls(const Component& owner, const std::string& key) const {
    for (const auto& c : calls_)
        if (!c->cancelled && c->owner == &owner && (key.empty() || c->key == key)) return true;
    return false;
}

void World::RunDelayedCalls() {
    if (calls_.empty()) return;
    std::vector<DelayedCall*> due;
    for (auto& c : calls_)
        if (!c->cancelled && c->due <= time_.time + 1e-9) due.push_back(c.get());
    // Earlier due times go first, then scheduling order: calls due at 1.9 and 2.0 that both fall
    // in this frame run in that order, even if the second was scheduled first.
    std::sort(due.begin(), due.end(), [](const DelayedCall* a, const DelayedCall* b) {
        return a->due != b->due ? a->due < b->due : a->order < b->order;
    });
    for (DelayedCall* c : due) {
        if (c->cancelled) continue;  // cancelled by an earlier call this frame
        // Marked before it runs, so HasCalls no longer counts it from inside the call, and the
        // call can schedule itself again under the same key as a new entry.
        c->cancelled = true;
        if (c->owner->destroying_) continue;
        auto call = std::move(c->call);
        call();
    }
    calls_.erase(
        std::remove_if(calls_.begin(), calls_.end(), [](const auto& c) { return c->cancelled; }),
        calls_.end());
}

}  // namespace engine
