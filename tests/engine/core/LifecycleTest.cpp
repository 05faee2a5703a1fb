// The order in which the world calls components: creation, activation, destruction, frames.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "engine/app/World.h"
#include "support/Recorder.h"
#include "support/TestWorld.h"

namespace engine::testing {
namespace {

using Entries = std::vector<std::string>;

// Recorders write each hook they receive to the one journal that TheJournal() returns, under their
// object's name, and the tests compare it with the exact sequence expected. The journal is shared
// between tests, so it is cleared before each. Log() returns a copy, so a saved log doesn't change
// when later frames add entries.
class Lifecycle : public ::testing::Test {
protected:
    void SetUp() override { TheJournal().Clear(); }
    Entries Log() const { return TheJournal().entries; }
    TestWorld world;
};

TEST_F(Lifecycle, CreatingAnActiveObjectRunsAwakeAndOnEnableAtOnceAndStartBeforeTheFirstUpdate) {
    GameObject* go = world.CreateObject("A");
    go->AddComponent<Recorder>();
    EXPECT_EQ(Log(), (Entries{"A.OnCreate", "A.OnEnable"}));
    world.Frames(2);
    // The second frame (at 1/60 s per frame) is the first to reach a 0.02 s physics step.
    EXPECT_EQ(Log(), (Entries{"A.OnCreate", "A.OnEnable", "A.Start", "A.Update", "A.PostUpdate", "A.PhysicsUpdate", "A.Update",
                              "A.PostUpdate"}));
}

// OnCreate is put off, not skipped: a whole frame passes without it, then SetActive(true) runs it
// together with OnEnable before returning.
TEST_F(Lifecycle, ComponentsOnAnInactiveObjectWaitForActivationToAwake) {
    GameObject* go = world.CreateObject("A");
    go->SetActive(false);
    go->AddComponent<Recorder>();
    world.Frames(1);
    EXPECT_TRUE(Log().empty());
    go->SetActive(true);
    EXPECT_EQ(Log(), (Entries{"A.OnCreate", "A.OnEnable"}));
}

TEST_F(Lifecycle, DeactivatingAnAncestorDisablesTheWholeSubtreeAndReactivatingEnablesItWithoutASecondAwakeOrStart) {
    GameObject* parent = world.CreateObject("P");
    GameObject* child = world.CreateObject("C", parent->transform());
    parent->AddComponent<Recorder>();
    child->AddComponent<Recorder>();
    world.Frames(1);
    TheJournal().Clear();

    parent->SetActive(false);
    EXPECT_FALSE(child->activeInTree());
    // The child's own flag is untouched; it is inactive only through its parent, which is why
    // reactivating the parent is enough to bring it back.
    EXPECT_TRUE(child->activeSelf());
    // This frame takes a physics step that no recorder hears: two frames of 1/60 s make 0.033 s,
    // and the step leaves 0.013 s. The third frame brings that to 0.03 s, hence the single
    // PhysicsUpdate for each object below.
    world.Frames(1);
    parent->SetActive(true);
    world.Frames(1);
    // Each phase goes through all objects before the next one starts, so C.Update comes before
    // P.PostUpdate.
    EXPECT_EQ(Log(), (Entries{"P.OnDisable", "C.OnDisable", "P.OnEnable", "C.OnEnable", "P.PhysicsUpdate", "C.PhysicsUpdate",
                              "P.Update", "C.Update", "P.PostUpdate", "C.PostUpdate"}));
}

TEST_F(Lifecycle, AChildDeactivatedItselfStaysInactiveWhenItsParentIsReactivated) {
    GameObject* parent = world.CreateObject("P");
    GameObject* child = world.CreateObject("C", parent->transform());
    child->AddComponent<Recorder>();
    child->SetActive(false);
    parent->SetActive(false);
    parent->SetActive(true);
    EXPECT_FALSE(child->activeInTree());
    // The last entry comes from the child's own deactivation; switching the parent off and on adds
    // nothing, as the child was already inactive.
    EXPECT_EQ(Log(), (Entries{"C.OnCreate", "C.OnEnable", "C.OnDisable"}));
}

// Writes what its object's tree looks like to it while it wakes and goes to sleep: whether the
// child is active in the tree, and how many recorders it finds below its object.
class TreeWatcher : public Component {
public:
    // Must be set before the watcher wakes, because the hooks use it unchecked. The watcher
    // therefore has to be added while its object is detached or inactive.
    GameObject* child = nullptr;
    void OnCreate() override { Note("OnCreate"); }
    void OnEnable() override { Note("OnEnable"); }
    void OnDisable() override { Note("OnDisable"); }
    void Note(const std::string& hook) {
        // The search leaves out inactive objects, so the count falls to 0 once the child is
        // inactive in the tree.
        TheJournal().Add(hook + (child->activeInTree() ? " child active, " : " child inactive, ") +
                         std::to_string(gameObject()->GetComponentsInChildren<Recorder>().size()) + " recorder(s)");
    }
};

TEST_F(Lifecycle, WhileATreeWakesOrSleepsEveryObjectInItIsAlreadyActiveOrInactive) {
    struct Case {
        const char* name;
        std::function<GameObject*(TestWorld&)> wake;  // wakes a tree P > C, returns P
    };
    // The tree is built before it wakes: P (watcher) with a child C (recorder).
    auto build = [](GameObject* parent, GameObject* child) {
        // Added to the child first, but the parent still wakes first: the order of waking follows
        // the tree, not the order of adding.
        child->AddComponent<Recorder>();
        parent->AddComponent<TreeWatcher>()->child = child;
        return parent;
    };
    // The two ways a finished tree can wake, which must give the same journal: a detached tree
    // going live, and an inactive one in the world being activated.
    const Case cases[] = {
        {"going live", [&](TestWorld& w) {
             GameObject* parent = w.CreateDetached("P");
             GameObject* child = w.CreateDetached("C");
             child->transform()->SetParent(parent->transform(), false);
             w.GoLive(build(parent, child), w.activeScene());
             return parent;
         }},
        {"activated", [&](TestWorld& w) {
             GameObject* parent = w.CreateObject("P");
             // Switched off before the child and the components are added, or they would wake one
             // by one while the tree is being built.
             parent->SetActive(false);
             build(parent, w.CreateObject("C", parent->transform()))->SetActive(true);
             return parent;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a world of its own, and the journal is cleared after it is made, so
        // nothing from the previous case is compared.
        TestWorld fresh;
        TheJournal().Clear();
        GameObject* parent = c.wake(fresh);
        parent->SetActive(false);
        // The whole tree changes state before the first hook runs: the watcher sees its child
        // active even though C.OnCreate comes later, and inactive before C.OnDisable.
        EXPECT_EQ(Log(), (Entries{"OnCreate child active, 1 recorder(s)", "OnEnable child active, 1 recorder(s)", "C.OnCreate",
                                  "C.OnEnable", "OnDisable child inactive, 0 recorder(s)", "C.OnDisable"}));
    }
}

TEST_F(Lifecycle, DisablingAComponentStopsItsUpdatesAndAComponentFirstEnabledLaterStartsThen) {
    GameObject* go = world.CreateObject("A");
    auto* r = go->AddComponent<Recorder>();
    // Disabled before any frame has run, so Start is still owed when the component is enabled
    // again.
    r->SetEnabled(false);
    world.Frames(2);
    EXPECT_EQ(Log(), (Entries{"A.OnCreate", "A.OnEnable", "A.OnDisable"}));
    TheJournal().Clear();
    r->SetEnabled(true);
    world.Frames(1);
    // A physics step falls due in this frame, but it runs before Start, and a component gets no
    // PhysicsUpdate until it has started.
    EXPECT_EQ(Log(), (Entries{"A.OnEnable", "A.Start", "A.Update", "A.PostUpdate"}));
}

TEST_F(Lifecycle, DestroyedObjectsTestAsMissingAtOnceAndGetOnDisableAndOnDestroyAtTheEndOfTheFrame) {
    GameObject* go = world.CreateObject("A");
    GameObject* child = world.CreateObject("B", go->transform());
    go->AddComponent<Recorder>();
    child->AddComponent<Recorder>();
    Ref<GameObject> ref = go;
    Ref<GameObject> childRef = child;
    world.Frames(1);
    TheJournal().Clear();

    world.Destroy(go);
    // Destroy on the parent makes references to the whole subtree test false at once, though no
    // hook has run yet.
    EXPECT_FALSE(ref);
    EXPECT_FALSE(childRef);
    EXPECT_TRUE(Log().empty());
    world.Frames(1);
    // There is no Update or PostUpdate for either object: being destroyed before the frame keeps
    // them out of it, and only the closing hooks remain.
    EXPECT_EQ(Log(), (Entries{"A.OnDisable", "A.OnDestroy", "B.OnDisable", "B.OnDestroy"}));
    EXPECT_EQ(world.Find("A"), nullptr);
    EXPECT_TRUE(world.activeScene()->rootObjects().empty());
}

// Whatever order a tree and parts of it are destroyed in within one frame, each component hears
// OnDisable and OnDestroy once.
TEST_F(Lifecycle, AComponentDestroyedWithItsObjectOrTreeInTheSameFrameGetsOnDestroyOnce) {
    struct Case {
        const char* name;
        std::function<void(TestWorld&, GameObject* parent, GameObject* child)> destroy;
    };
    // Every case destroys something twice over, once directly and once through the tree or object
    // that holds it.
    const Case cases[] = {
        {"child, then parent", [](TestWorld& w, GameObject* p, GameObject* c) { w.Destroy(c); w.Destroy(p); }},
        {"parent, then child", [](TestWorld& w, GameObject* p, GameObject* c) { w.Destroy(p); w.Destroy(c); }},
        {"child's component, then parent",
         [](TestWorld& w, GameObject* p, GameObject* c) { w.Destroy(c->GetComponent<Recorder>()); w.Destroy(p); }},
        {"parent's component, then parent",
         [](TestWorld& w, GameObject* p, GameObject*) { w.Destroy(p->GetComponent<Recorder>()); w.Destroy(p); }},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // The cases share one world, so the tree of the previous case must be gone by now; the
        // Find at the end of the loop checks that.
        GameObject* parent = world.CreateObject("P");
        GameObject* child = world.CreateObject("C", parent->transform());
        parent->AddComponent<Recorder>();
        child->AddComponent<Recorder>();
        world.Frames(1);
        TheJournal().Clear();
        test.destroy(world, parent, child);
        world.Frames(1);
        Entries log = Log();
        // Only the number of calls is compared, so the cases may differ in order.
        for (const char* entry : {"P.OnDisable", "P.OnDestroy", "C.OnDisable", "C.OnDestroy"})
            EXPECT_EQ(std::count(log.begin(), log.end(), entry), 1) << entry;
        EXPECT_EQ(world.Find("P"), nullptr);
    }
}

// Destroys another object's component in its Update.
class Killer : public Component {
public:
    Ref<GameObject> victim;
    void Update() override {
        TheJournal().Add("Killer.Update");
        world().Destroy(victim.Get());
    }
    ObjectWorld& world() { return gameObject()->world(); }
};

TEST_F(Lifecycle, AnObjectDestroyedDuringUpdateGetsNoFurtherCallbacksThatFrame) {
    // Created before the victim so that its Update runs first; the other way round, V.Update would
    // be logged before the kill.
    GameObject* killer = world.CreateObject("K");
    GameObject* victim = world.CreateObject("V");
    killer->AddComponent<Killer>()->victim = victim;
    victim->AddComponent<Recorder>();
    world.Frames(1);
    // V.Start is there because all starts run before the first Update of the frame. V.Update and
    // V.PostUpdate are missing, while the closing hooks still come at the end of that same frame.
    EXPECT_EQ(Log(), (Entries{"V.OnCreate", "V.OnEnable", "V.Start", "Killer.Update", "V.OnDisable", "V.OnDestroy"}));
}

TEST_F(Lifecycle, AReferenceThatOutlivesItsObjectStaysMissingWhenTheSlotIsReused) {
    GameObject* first = world.CreateObject("First");
    Ref<GameObject> ref = first;
    // Kept next to the Ref so that the table can also be asked directly, without going through a
    // handle.
    ObjectId id = first->Id();
    world.Destroy(first);
    // Ends the frame so that the object is really freed and its slot can be taken again.
    world.Frames(1);
    // New objects may reuse the freed slot; the old handle must not find them.
    for (int i = 0; i < 8; ++i) world.CreateObject("New" + std::to_string(i));
    EXPECT_FALSE(ref);
    EXPECT_EQ(ObjectTable::Instance().Get(id), nullptr);
}

// Creates a recorder-carrying object during its first Update.
class Spawner : public Component {
public:
    // Without this a second object would be spawned in the next frame and add its own entries to
    // the journal.
    bool done = false;
    void Update() override {
        if (done) return;
        done = true;
        GameObject* go = gameObject()->world().CreateObject("Spawned");
        go->AddComponent<Recorder>();
    }
};

TEST_F(Lifecycle, ObjectsCreatedDuringUpdateAreFirstUpdatedOnTheNextFrame) {
    world.CreateObject("S")->AddComponent<Spawner>();
    world.Frames(1);
    EXPECT_EQ(Log(), (Entries{"Spawned.OnCreate", "Spawned.OnEnable"}));
    world.Frames(1);
    // The second frame takes a physics step, but the spawned object hasn't started by then, so it
    // gets no PhysicsUpdate.
    EXPECT_EQ(Log(), (Entries{"Spawned.OnCreate", "Spawned.OnEnable", "Spawned.Start", "Spawned.Update", "Spawned.PostUpdate"}));
}

TEST_F(Lifecycle, AfterManyDestroysTheRestStayInCreationOrderAndAreStillFoundByType) {
    std::vector<GameObject*> made;
    for (int i = 0; i < 12; ++i) {
        made.push_back(world.CreateObject("O" + std::to_string(i)));
        made.back()->AddComponent<Recorder>();
    }
    GameObject* child = world.CreateObject("Child", made[3]->transform());
    child->AddComponent<Recorder>();
    world.Frames(1);
    // A parent and its child destroyed in the same frame, a lone component, and most of the rest.
    world.Destroy(child);
    // The gaps are scattered on purpose: filling one by moving the last object into it would put
    // O11 ahead of O5 or O8. Destroying O3 also covers Child, which has already been destroyed.
    for (int i : {0, 1, 3, 4, 6, 7, 9, 10}) world.Destroy(made[static_cast<size_t>(i)]);
    // O5 loses only its recorder, so it must remain among the live objects but no longer be found
    // by type.
    world.Destroy(made[5]->GetComponent<Recorder>());
    world.Frames(1);

    std::vector<std::string> names;
    for (GameObject* go : world.LiveObjects()) names.push_back(go->name);
    EXPECT_EQ(names, (std::vector<std::string>{"O2", "O5", "O8", "O11"}));
    std::vector<std::string> found;
    for (Recorder* r : world.FindAll<Recorder>()) found.push_back(r->gameObject()->name);
    EXPECT_EQ(found, (std::vector<std::string>{"O2", "O8", "O11"}));
    TheJournal().Clear();
    world.Frames(1);
    // This is the third frame, so a physics step is due. In each phase the survivors are called in
    // the order they were created.
    EXPECT_EQ(Log(), (Entries{"O2.PhysicsUpdate", "O8.PhysicsUpdate", "O11.PhysicsUpdate", "O2.Update", "O8.Update", "O11.Update",
                              "O2.PostUpdate", "O8.PostUpdate", "O11.PostUpdate"}));
}

TEST_F(Lifecycle, DestroyingASingleComponentLeavesItsObject) {
    GameObject* go = world.CreateObject("A");
    auto* r = go->AddComponent<Recorder>();
    world.Destroy(r);
    // The component can't be found as soon as Destroy returns, while its OnDisable and OnDestroy
    // wait for the end of the frame.
    EXPECT_EQ(go->GetComponent<Recorder>(), nullptr);
    world.Frames(1);
    EXPECT_EQ(Log(), (Entries{"A.OnCreate", "A.OnEnable", "A.OnDisable", "A.OnDestroy"}));
    // One component is left after the recorder has gone, so an object has one from the start.
    EXPECT_EQ(go->components().size(), 1u);
    EXPECT_EQ(world.Find("A"), go);
}

TEST_F(Lifecycle, FocusPauseAndQuitReachEnabledComponentsAndTheApplicationWideEvents) {
    world.CreateObject("A")->AddComponent<Recorder>();
    GameObject* off = world.CreateObject("Off");
    off->AddComponent<Recorder>();
    off->SetActive(false);
    std::vector<std::string> app;
    world.app().focusChanged.Subscribe([&](bool f) { app.push_back(f ? "focus" : "blur"); });
    world.app().pauseChanged.Subscribe([&](bool p) { app.push_back(p ? "pause" : "resume"); });
    world.app().quitting.Subscribe([&] { app.push_back("quit"); });
    // Drops what both recorders logged while being created and switched off; otherwise the check
    // that Off heard nothing would fail.
    TheJournal().Clear();

    world.QueueInput({.type = InputEvent::Type::Focus, .flag = false});
    world.QueueInput({.type = InputEvent::Type::Pause, .flag = true});
    world.QueueInput({.type = InputEvent::Type::Quit});
    // Queued twice on purpose: the application-wide event must still be raised once, as the single
    // "quit" below shows.
    world.QueueInput({.type = InputEvent::Type::Quit});
    world.Frames(1);
    // Indexes 0 to 2 also pin the timing: queued events arrive in the order they were queued,
    // ahead of any other hook of A in that frame.
    EXPECT_EQ(TheJournal().Only("A.")[0], "A.Focus(false)");
    EXPECT_EQ(TheJournal().Only("A.")[1], "A.Pause(true)");
    EXPECT_EQ(TheJournal().Only("A.")[2], "A.Quit");
    EXPECT_TRUE(TheJournal().Only("Off.").empty());
    EXPECT_EQ(app, (std::vector<std::string>{"blur", "pause", "quit"}));
    EXPECT_TRUE(world.QuitDelivered());
}

} // namespace
} // namespace engine::testing
