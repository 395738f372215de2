/*
 * Drives a world through creation, activation, frames, scene loads and destruction, and checks
 * which component hooks run and in what order. Recorder components append each hook to one shared
 * journal; a test acts on the world, calls Step to run frames, then calls Take to compare and
 * empty the journal. Because Take clears what it returns, each comparison covers just the lines
 * since the one before, and a test that doesn't care about the setup hooks calls Take once to drop
 * them. Other tests check handles, typed look-ups and asynchronous loading through return values
 * instead.
 */
#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <vector>

#include "engine/world.h"
#include "tests/support/world_fixture.h"

using engine::Object;
using engine::Ref;

namespace {

// Shared by all recorders, so the order of hooks across different objects can be read from it, not
// only the order within one component.
std::vector<std::string> journal;

// Writes every hook it receives to the journal as "<name>.<hook>".
class Recorder : public engine::Component {
  public:
    explicit Recorder(std::string label = "") : label_(std::move(label)) {}
    // An empty label falls back on Name(), looked up when the hook runs rather than in the
    // constructor. Tests give explicit labels where several recorders sit on one object and the
    // name alone couldn't tell them apart.
    std::string Label() const { return label_.empty() ? Name() : label_; }

  protected:
    void OnCreate() override { Note("create"); }
    void OnEnable() override { Note("enable"); }
    void OnDisable() override { Note("disable"); }
    void OnStart() override { Note("start"); }
    void OnUpdate() override { Note("update"); }
    void OnLateUpdate() override { Note("late"); }
    void OnDestroy() override { Note("destroy"); }
    void OnApplicationPause(bool paused) override { Note(paused ? "pause" : "resume"); }
    void OnApplicationFocus(bool focused) override { Note(focused ? "focus" : "blur"); }

  private:
    void Note(const char* hook) { journal.push_back(Label() + "." + hook); }
    std::string label_;
};

// Empties the journal before each test, since it is a global that outlives the fixture and would
// otherwise carry lines from one test into the next.
class LifecycleTest : public testing_support::WorldTest {
  protected:
    void SetUp() override {
        WorldTest::SetUp();
        journal.clear();
    }
    // The exchange hands the lines over and leaves an empty journal, so calling this twice in a
    // row gives nothing the second time.
    std::vector<std::string> Take() { return std::exchange(journal, {}); }
};

using Lines = std::vector<std::string>;

TEST_F(LifecycleTest, HooksRunInTheDocumentedOrder) {
    Object* a = world().CreateObject("a");
    a->AddComponent<Recorder>();
    Object* b = world().CreateObject("b");
    b->AddComponent<Recorder>();
    EXPECT_EQ(Take(), (Lines{"a.create", "a.enable", "b.create", "b.enable"}));

    Step();
    // The frame goes over the whole world once per kind of hook: both starts come before the first
    // update, and both updates before the first late update.
    EXPECT_EQ(Take(), (Lines{"a.start", "b.start", "a.update", "b.update", "a.late", "b.late"}));
    Step();
    EXPECT_EQ(Take(), (Lines{"a.update", "b.update", "a.late", "b.late"}));

    // Pause and focus reach the components during the call itself; no Step is needed before the
    // journal shows them.
    world().NotifyPause(true);
    world().NotifyFocus(false);
    EXPECT_EQ(Take(), (Lines{"a.pause", "b.pause", "a.blur", "b.blur"}));

    world().Destroy(a);
    EXPECT_EQ(Take(), Lines{});  // nothing until the end of the frame
    Step();
    // The doomed object gets no update in its last frame, and its disable and destroy follow the
    // late updates of those that remain.
    EXPECT_EQ(Take(), (Lines{"b.update", "b.late", "a.disable", "a.destroy"}));
}

TEST_F(LifecycleTest, ActivationCascadesThroughTheHierarchy) {
    Object* root = world().CreateObject("root");
    Object* child = world().CreateObject("child", root);
    Object* grandchild = world().CreateObject("grandchild", child);
    root->AddComponent<Recorder>();
    child->AddComponent<Recorder>();
    grandchild->AddComponent<Recorder>();
    Take();

    struct Case {
        Object* target;
        bool active;
        Lines expected;
    };
    // The rows build on one another: each starts from the flags the previous ones left, so their
    // order matters. For example, the third row enables root alone because the second turned
    // child's own flag off.
    const std::vector<Case> cases = {
        {root, false, {"root.disable", "child.disable", "grandchild.disable"}},
        {child, false, {}},  // already inactive in the hierarchy: only its own flag changes
        {root, true, {"root.enable"}},  // child stays off by its own flag
        {child, true, {"child.enable", "grandchild.enable"}},
        {grandchild, false, {"grandchild.disable"}},
        {grandchild, false, {}},
    };
    for (const Case& c : cases) {
        c.target->SetActive(c.active);
        EXPECT_EQ(Take(), c.expected) << c.target->Name() << " -> " << c.active;
    }
    // Child is on by its own flag and its parent's, while grandchild was switched off itself by
    // the last rows, so both of its readings are false.
    EXPECT_TRUE(child->ActiveInHierarchy());
    EXPECT_FALSE(grandchild->ActiveInHierarchy());
    EXPECT_FALSE(grandchild->ActiveSelf());
}

TEST_F(LifecycleTest, CreateWaitsUntilTheObjectFirstBecomesActive) {
    Object* parent = world().CreateObject("parent");
    // Switched off before the child exists, so the recorder is added to an object whose own flag
    // is on but which is inactive in the hierarchy.
    parent->SetActive(false);
    Object* child = world().CreateObject("child", parent);
    auto* recorder = child->AddComponent<Recorder>();
    // Several frames pass to show that frames alone don't bring on create; activation does.
    Step(3);
    EXPECT_EQ(Take(), Lines{});
    EXPECT_FALSE(recorder->IsActiveAndEnabled());

    parent->SetActive(true);
    EXPECT_EQ(Take(), (Lines{"child.create", "child.enable"}));
    Step();
    EXPECT_EQ(Take(), (Lines{"child.start", "child.update", "child.late"}));

    // Create and start run once only, however often the object toggles.
    parent->SetActive(false);
    // Off and on again within one frame still gives a disable and an enable, as the hooks run
    // inside SetActive and aren't merged at the frame's end.
    parent->SetActive(true);
    Step();
    EXPECT_EQ(Take(), (Lines{"child.disable", "child.enable", "child.update", "child.late"}));
}

TEST_F(LifecycleTest, DisabledComponentIsCreatedButNotEnabled) {
    Object* parent = world().CreateObject("p");
    parent->SetActive(false);
    auto* recorder = parent->AddComponent<Recorder>();
    // Disabled while the object is inactive, so that the activation below meets a component that
    // is off: it gets create, but enable and start wait for SetEnabled(true).
    recorder->SetEnabled(false);
    parent->SetActive(true);
    Step();
    EXPECT_EQ(Take(), Lines{"p.create"});
    recorder->SetEnabled(true);
    Step();
    EXPECT_EQ(Take(), (Lines{"p.enable", "p.start", "p.update", "p.late"}));
}

TEST_F(LifecycleTest, SceneBuilderSettingsApplyBeforeCreate) {
    struct Setting : engine::Component {
        int value = 0;
        // -1 differs from both the default 0 and the 7 set by the builder, so a failure tells a
        // create that never ran (-1) from one that ran too early (0).
        int seenAtCreate = -1;
        void OnCreate() override { seenAtCreate = value; }
    };
    Setting* setting = nullptr;
    LoadScene("Scene", [&](engine::World& w) {
        Object* o = w.CreateObject("o");
        setting = o->AddComponent<Setting>();
        // Set after AddComponent has returned. Create must therefore be held back until the
        // builder is done, or it would see 0.
        setting->value = 7;
    });
    EXPECT_EQ(setting->seenAtCreate, 7);
}

TEST_F(LifecycleTest, HandlesReadEmptyOnceDestroyedAndMemoryGoesAtFrameEnd) {
    Object* o = world().CreateObject("o");
    auto* recorder = o->AddComponent<Recorder>();
    Ref<Object> objectRef = o;
    Ref<Recorder> componentRef = recorder;
    Ref<Object> copy = objectRef;
    ASSERT_TRUE(objectRef && componentRef);

    world().Destroy(o);
    EXPECT_FALSE(objectRef);
    // A copy follows the object, not the handle it was copied from, so it empties too.
    EXPECT_FALSE(copy);
    EXPECT_FALSE(componentRef);
    EXPECT_EQ(componentRef.Get(), nullptr);
    // Look-ups skip the object as soon as it is marked for destruction, although its hooks and its
    // removal wait for Step.
    EXPECT_EQ(world().Find("o"), nullptr);
    EXPECT_TRUE(world().FindObjectsOfType<Recorder>().empty());
    Step();

    // A new object reusing the slot must not revive the old handles.
    Object* fresh = world().CreateObject("fresh");
    EXPECT_FALSE(objectRef);
    // A handle taken from the new object does resolve, so the old ones are empty because of what
    // they refer to and not because the slot is unusable.
    EXPECT_EQ(Ref<Object>(fresh).Get(), fresh);
}

// A handle widens on its own; narrowing asks RefCast, which reads empty on the wrong type.
static_assert(std::is_convertible_v<Ref<Recorder>, Ref<engine::Component>>);
// Tests constructible rather than convertible, so that even an explicit Ref<Recorder>(base) is
// ruled out and RefCast stays the way to narrow.
static_assert(!std::is_constructible_v<Ref<Recorder>, Ref<engine::Component>>);

TEST_F(LifecycleTest, HandlesWidenFreelyAndNarrowOnlyToTheTargetsOwnType) {
    struct Other : engine::Component {};
    Object* o = world().CreateObject("o");
    // Goes through a Ref<Recorder> first, so the widening conversion itself is exercised; the next
    // line builds the base handle straight from a pointer.
    Ref<engine::Component> recorder = Ref<Recorder>(o->AddComponent<Recorder>());
    Ref<engine::Component> other = o->AddComponent<Other>();

    EXPECT_EQ(engine::RefCast<Recorder>(recorder).Get(), o->GetComponent<Recorder>());
    EXPECT_FALSE(engine::RefCast<Recorder>(other));
    EXPECT_FALSE(engine::RefCast<Recorder>(Ref<engine::Component>()));

    world().Destroy(o->GetComponent<Recorder>());
    // The type still matches here; the cast reads empty because the component is gone.
    EXPECT_FALSE(engine::RefCast<Recorder>(recorder));
}

TEST_F(LifecycleTest, DestroyingAComponentLeavesItsObject) {
    Object* o = world().CreateObject("o");
    auto* first = o->AddComponent<Recorder>("first");
    o->AddComponent<Recorder>("second");
    Step();
    Take();
    world().Destroy(first);
    // The count drops before the frame ends, while the object itself and its second recorder are
    // untouched.
    EXPECT_EQ(o->GetComponents<Recorder>().size(), 1u);
    Step();
    EXPECT_EQ(Take(), (Lines{"second.update", "second.late", "first.disable", "first.destroy"}));
    EXPECT_EQ(o->Components().size(), 1u);
}

TEST_F(LifecycleTest, DestroyingAParentTakesItsChildren) {
    Object* parent = world().CreateObject("parent");
    Object* child = world().CreateObject("child", parent);
    child->AddComponent<Recorder>();
    Ref<Object> childRef = child;
    Take();
    world().Destroy(parent);
    // Destroy was given the parent alone, yet handles to the child empty in the same call.
    EXPECT_FALSE(childRef);
    Step();
    EXPECT_EQ(Take(), (Lines{"child.disable", "child.destroy"}));
    EXPECT_TRUE(world().Objects().empty());
}

TEST_F(LifecycleTest, FindsComponentsOnChildrenAndAcrossTheWorld) {
    Object* root = world().CreateObject("root");
    Object* on = world().CreateObject("on", root);
    Object* off = world().CreateObject("off", root);
    on->AddComponent<Recorder>();
    off->AddComponent<Recorder>();
    off->SetActive(false);

    EXPECT_EQ(root->GetComponentsInChildren<Recorder>().size(), 1u);
    EXPECT_EQ(root->GetComponentsInChildren<Recorder>(true).size(), 2u);
    // The search upwards begins at the object itself and finds its recorder although the object is
    // inactive; root has none to offer.
    EXPECT_EQ(off->GetComponentInParent<Recorder>(), off->GetComponent<Recorder>());
    EXPECT_EQ(world().FindObjectsOfType<Recorder>().size(), 1u);
    EXPECT_EQ(world().FindObjectsOfType<Recorder>(true).size(), 2u);
}

// Look-ups by type are remembered between calls: what they answer must follow the
// components as they come and go, and a base type finds the types derived from it.
TEST_F(LifecycleTest, TypedLookUpsFindDerivedComponentsAsTheyComeAndGo) {
    struct Loud : Recorder {
        using Recorder::Recorder;
    };
    struct Interface {
        virtual ~Interface() = default;
    };
    struct Both : engine::Component, Interface {};
    Object* o = world().CreateObject("o");
    Object* p = world().CreateObject("p");
    auto names = [&] {
        std::vector<std::string> out;
        for (Recorder* r : world().FindObjectsOfType<Recorder>()) out.push_back(r->Label());
        return out;
    };
    // Asked before any recorder exists, so that an answer of "none" has been given and must not be
    // kept once one is added.
    EXPECT_EQ(o->GetComponent<Recorder>(), nullptr);
    EXPECT_TRUE(names().empty());

    auto* loud = o->AddComponent<Loud>("loud");  // after "none": found now
    EXPECT_EQ(o->GetComponent<Recorder>(), loud);
    EXPECT_EQ(o->GetComponent<Loud>(), loud);
    auto* plain = p->AddComponent<Recorder>("plain");
    auto* quiet = o->AddComponent<Recorder>("quiet");
    // Objects come in the order they were created, and components in the order added within each:
    // quiet was added after plain but precedes it, because o is older than p.
    EXPECT_EQ(names(), (std::vector<std::string>{"loud", "quiet", "plain"}));  // creation order

    world().Destroy(loud);  // reads as gone at once, not only at the frame's end
    EXPECT_EQ(o->GetComponent<Recorder>(), quiet);
    EXPECT_EQ(o->GetComponent<Loud>(), nullptr);
    EXPECT_EQ(names(), (std::vector<std::string>{"quiet", "plain"}));
    Step();
    EXPECT_EQ(o->GetComponent<Recorder>(), quiet);
    EXPECT_EQ(names(), (std::vector<std::string>{"quiet", "plain"}));

    p->SetActive(false);  // inactive objects only when asked
    EXPECT_EQ(names(), (std::vector<std::string>{"quiet"}));
    EXPECT_EQ(world().FindObjectsOfType<Recorder>(true).size(), 2u);
    p->SetActive(true);
    // The object is active again, so this shows that a disabled component is left out on its own
    // account.
    plain->SetEnabled(false);
    EXPECT_EQ(names(), (std::vector<std::string>{"quiet"}));

    // A type the component has beside Component is found too.
    EXPECT_EQ(o->GetComponent<Interface>(), nullptr);
    auto* both = o->AddComponent<Both>();
    // Interface is a second base, so its address may differ from the component's. The look-up must
    // return the adjusted pointer, which is what static_cast computes.
    EXPECT_EQ(o->GetComponent<Interface>(), static_cast<Interface*>(both));
    EXPECT_EQ(world().FindObjectOfType<Interface>(), static_cast<Interface*>(both));
}

TEST_F(LifecycleTest, SurvivorsOutliveASceneLoad) {
    // Registration order sets the build index: First is 0 and Second is 1, which the checks
    // further down rely on.
    world().RegisterScene("First", [](engine::World& w) {
        w.CreateObject("local")->AddComponent<Recorder>();
        Object* keeper = w.CreateObject("keeper");
        keeper->AddComponent<Recorder>();
        w.CreateObject("keeperChild", keeper);
        // Marks keeper alone; its child is expected to survive along with it, while local goes.
        w.DontDestroyOnLoad(keeper);
    });
    world().RegisterScene("Second", [](engine::World& w) { w.CreateObject("second"); });
    ASSERT_TRUE(world().LoadSceneImmediately("First"));
    Ref<Object> keeper = world().Find("keeper");
    Take();

    EXPECT_FALSE(world().LoadScene("Nope"));
    ASSERT_TRUE(world().LoadScene("Second"));
    EXPECT_EQ(world().ActiveScene().name, "First");  // switches at the end of the frame
    Step();
    EXPECT_EQ(world().ActiveScene().name, "Second");
    EXPECT_EQ(world().ActiveScene().buildIndex, 1);
    EXPECT_TRUE(keeper);
    EXPECT_NE(world().Find("keeperChild"), nullptr);
    EXPECT_EQ(world().Find("local"), nullptr);
    EXPECT_NE(world().Find("second"), nullptr);
    const Lines lines = Take();
    // Searches for single lines, so the test doesn't depend on the order in which the old scene is
    // torn down.
    EXPECT_NE(std::find(lines.begin(), lines.end(), "local.destroy"), lines.end());
    EXPECT_EQ(std::find(lines.begin(), lines.end(), "keeper.destroy"), lines.end());

    // Reloading by build index.
    ASSERT_TRUE(world().LoadScene(0));
    Step();
    EXPECT_EQ(world().ActiveScene().name, "First");
}

TEST_F(LifecycleTest, AsyncLoadReportsProgressAndWaitsForActivation) {
    world().RegisterScene("Menu", [](engine::World&) {});
    world().RegisterScene("Game", [](engine::World& w) { w.CreateObject("level"); });
    world().LoadSceneImmediately("Menu");
    auto load = world().LoadSceneAsync("Game");
    ASSERT_TRUE(load);
    EXPECT_EQ(world().LoadSceneAsync("Missing"), nullptr);
    // Holds the switch back: progress may climb to 0.9 but no further, and Menu stays the active
    // scene however many frames pass.
    load->allowSceneActivation = false;
    float last = load->Progress();
    for (int i = 0; i < 5; ++i) {
        Step();
        EXPECT_GE(load->Progress(), last);
        last = load->Progress();
    }
    EXPECT_FLOAT_EQ(load->Progress(), 0.9f);
    EXPECT_FALSE(load->IsDone());
    EXPECT_EQ(world().ActiveScene().name, "Menu");
    load->allowSceneActivation = true;
    Step();
    // One frame after permission is given, the load is done and the new scene's builder has run.
    EXPECT_TRUE(load->IsDone());
    EXPECT_FLOAT_EQ(load->Progress(), 1.0f);
    EXPECT_NE(world().Find("level"), nullptr);
}

TEST_F(LifecycleTest, ObjectsCreatedDuringUpdateStartNextFrame) {
    struct Spawner : engine::Component {
        void OnUpdate() override {
            if (!spawned) {
                spawned = true;
                // Create and enable run inside this call, in the middle of the update pass; start,
                // update and late update wait for the next frame, even though the late pass of
                // this one is still to come.
                GetObject().GetWorld().CreateObject("spawned")->AddComponent<Recorder>();
            }
        }
        bool spawned = false;
    };
    world().CreateObject("spawner")->AddComponent<Spawner>();
    Step();
    EXPECT_EQ(Take(), (Lines{"spawned.create", "spawned.enable"}));
    Step();
    EXPECT_EQ(Take(), (Lines{"spawned.start", "spawned.update", "spawned.late"}));
}

}  // namespace

namespace {

TEST_F(LifecycleTest, ChildrenAreActiveWhenTheParentHearsOfIt) {
    struct Counter : engine::Component {
        size_t seen = 0;
        // By default the search leaves out inactive objects, so the count tells how many children
        // were already active when the parent's hook ran: 2 if they were switched on first, 0 if
        // hooks ran as the cascade went down.
        void OnEnable() override { seen = GetObject().GetComponentsInChildren<Recorder>().size(); }
    };
    Object* parent = world().CreateObject("parent");
    parent->SetActive(false);
    // Added while the parent is off, so OnEnable is put off until both children exist.
    auto* counter = parent->AddComponent<Counter>();
    world().CreateObject("a", parent)->AddComponent<Recorder>();
    world().CreateObject("b", parent)->AddComponent<Recorder>();
    parent->SetActive(true);
    EXPECT_EQ(counter->seen, 2u);
}

}  // namespace
