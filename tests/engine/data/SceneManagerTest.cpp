// The scene manager: asynchronous loads and unloads, single and additive loads, persistent
// objects, and the order of sceneLoaded against the new objects' callbacks.
#include <gtest/gtest.h>

#include "support/TempFolder.h"
#include "engine/data/SceneManager.h"
#include "support/Recorder.h"
#include "support/TestWorld.h"

namespace engine::testing {
namespace {

// Fixture for the scene tests: it writes three small scene files, lists them for loading, and has
// the scene events and the TestRecorder components write into one journal. A test then asks for
// loads or unloads, steps the world frame by frame, and compares the journal with the expected
// order. The journal is reached through a free function and outlives the fixture, so it is cleared
// in both SetUp and TearDown.
class SceneManagement : public ::testing::Test {
protected:
    void SetUp() override {
        world.app().contentPath = content.Path();
        // Each scene holds one recorder object named after the scene, with a child.
        for (const char* name : {"A", "B", "C"})
            content.Write(std::string("scenes/") + name + ".json",
                          std::string(R"({"objects": [{"name": ")") + name + R"(", "components": [{"type": "TestRecorder"}],
                              "children": [{"name": ")" + name + R"(.child", "components": [{"type": "TestRecorder"}]}]}]})");
        // A scene's build index is its position in this list, so the tests below load A as 0, B as
        // 1 and C as 2.
        scenes.SetBuildList({"scenes/A", "scenes/B", "scenes/C"});
        // The unary plus turns the captureless lambda into a plain function pointer. It needs no
        // capture because the journal is a global.
        scenes.sceneLoaded.Subscribe(+[](Scene* s, LoadSceneMode m) {
            TheJournal().Add("sceneLoaded(" + s->name + (m == LoadSceneMode::Single ? ", Single)" : ", Additive)"));
        });
        scenes.sceneUnloaded.Subscribe(+[](const std::string& name) { TheJournal().Add("sceneUnloaded(" + name + ")"); });
        TheJournal().Clear();
    }
    void TearDown() override { TheJournal().Clear(); }
    std::vector<std::string> LoadedNames() const {
        std::vector<std::string> names;
        for (const auto& s : world.scenes()) names.push_back(s->name);
        return names;
    }
    /// The journal without the per-frame calls.
    static std::vector<std::string> Events() {
        // Drops entries by their ending, so B.Update and B.child.Update both go, while creation,
        // enabling, start, disabling, destruction and scene events stay in their recorded order.
        // Without this, expected lists would depend on how many frames ran.
        std::vector<std::string> out;
        for (const std::string& e : TheJournal().entries)
            if (!e.ends_with(".Update") && !e.ends_with(".PostUpdate") && !e.ends_with(".PhysicsUpdate")) out.push_back(e);
        return out;
    }
    // Declared before world, so it is destroyed after it: the world reads its scene files from
    // this folder.
    TempFolder content;
    TestWorld world;
    // Bound to a part of world, so it must stay declared after it.
    SceneManager& scenes = world.sceneManager();
};

TEST_F(SceneManagement, AnAsyncLoadCompletesAtTheSceneLoadStepOfTheNextFrameNotInTheCall) {
    scenes.LoadScene(0);
    // Gives A its first frame, so that its own creation and start entries fall before the Clear
    // and the list below begins with its replacement.
    world.Frames(1);
    TheJournal().Clear();
    int completions = 0;
    AsyncOperationPtr op = scenes.LoadSceneAsync(1);
    // Subscribing after the call is still in time, because the operation finishes no earlier than
    // the next frame.
    op->completed.Subscribe([&](AsyncOperation&) { ++completions; });

    EXPECT_FALSE(op->IsDone());
    EXPECT_EQ(scenes.GetSceneByBuildIndex(1), nullptr);
    EXPECT_TRUE(Events().empty());

    world.Frames(1);
    EXPECT_TRUE(op->IsDone());
    EXPECT_EQ(completions, 1);
    ASSERT_NE(scenes.GetSceneByBuildIndex(1), nullptr);
    // Completed before the frame's Start step: the new objects started within the same frame.
    EXPECT_EQ(Events(), (std::vector<std::string>{"sceneUnloaded(A)", "B.OnCreate", "B.OnEnable", "B.child.OnCreate",
                                                  "B.child.OnEnable", "sceneLoaded(B, Single)", "B.Start", "B.child.Start",
                                                  "A.OnDisable", "A.OnDestroy", "A.child.OnDisable", "A.child.OnDestroy"}));
}

TEST_F(SceneManagement, ALoadAskedForDuringTheSceneLoadStepWaitsForTheNextFrame) {
    AsyncOperationPtr second;
    // Runs in addition to the fixture's own handler. The name check matters: B's load raises the
    // same event, and without the check it would ask for yet another load.
    scenes.sceneLoaded.Subscribe([&](Scene* s, LoadSceneMode) {
        if (s->name == "A") second = scenes.LoadSceneAsync(1, LoadSceneMode::Additive);
    });
    AsyncOperationPtr first = scenes.LoadSceneAsync(0);
    // This frame finishes the first load, whose handler asks for the second. That request must
    // stay pending until the next frame, even though it was made while the load step was running.
    world.Frames(1);
    ASSERT_TRUE(first->IsDone());
    ASSERT_NE(second, nullptr);
    EXPECT_FALSE(second->IsDone());
    world.Frames(1);
    EXPECT_TRUE(second->IsDone());
    EXPECT_EQ(LoadedNames(), (std::vector<std::string>{"A", "B"}));
}

TEST_F(SceneManagement, ASingleLoadReplacesTheLoadedScenesAndAnAdditiveLoadAddsToThem) {
    scenes.LoadScene(0);
    scenes.LoadScene(1, LoadSceneMode::Additive);
    // LoadScene has finished by the time it returns, so the scene can be used with no frame in
    // between. The Ref is held to see the object's destruction later: it tests false once the
    // object is gone.
    Ref<GameObject> a = scenes.GetSceneByBuildIndex(0)->rootObjects()[0];
    EXPECT_EQ(LoadedNames(), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(scenes.GetActiveScene()->name, "A");  // an additive scene does not become active
    EXPECT_EQ(scenes.sceneCount(), 2);

    AsyncOperationPtr op = scenes.LoadSceneAsync(2, LoadSceneMode::Single);
    // One frame covers the whole exchange: A and B leave, C arrives and becomes active, and the
    // old objects are destroyed by the end of it.
    world.Frames(1);
    ASSERT_TRUE(op->IsDone());
    EXPECT_EQ(LoadedNames(), (std::vector<std::string>{"C"}));
    EXPECT_EQ(scenes.GetActiveScene()->name, "C");
    EXPECT_EQ(scenes.GetSceneByBuildIndex(0), nullptr);
    EXPECT_FALSE(a);
    EXPECT_EQ(world.Find("A"), nullptr);
    EXPECT_NE(world.Find("C/C.child"), nullptr);
}

TEST_F(SceneManagement, PersistentObjectsSurviveASingleLoad) {
    scenes.LoadScene(0);
    GameObject* keeper = scenes.GetSceneByBuildIndex(0)->rootObjects()[0];
    // Moves the root object, together with its child, out of A before the load is asked for, so
    // replacing A no longer touches it.
    world.MakePersistent(keeper);
    Ref<GameObject> kept = keeper;
    TheJournal().Clear();

    scenes.LoadSceneAsync(1);
    // The load completes in the first frame. The second shows that no delayed destruction follows.
    world.Frames(2);
    EXPECT_TRUE(kept);
    EXPECT_TRUE(kept->activeInTree());
    EXPECT_EQ(kept->scene(), world.persistentScene());
    EXPECT_TRUE(TheJournal().Only("A.OnDisable").empty());
    EXPECT_TRUE(TheJournal().Only("A.OnDestroy").empty());
    // The persistent scene does not appear in world.scenes(), so B is the one name left although
    // the kept object is still live.
    EXPECT_EQ(LoadedNames(), (std::vector<std::string>{"B"}));
}

TEST_F(SceneManagement, UnloadingRemovesTheSceneDestroysItsObjectsAtTheEndOfTheFrameAndRaisesSceneUnloaded) {
    scenes.LoadScene(0);
    scenes.LoadScene(1, LoadSceneMode::Additive);
    Ref<GameObject> b = scenes.GetSceneByBuildIndex(1)->rootObjects()[0];
    // Lets both scenes start, so their start entries are cleared away and the journal holds just
    // what the unload causes.
    world.Frames(1);
    TheJournal().Clear();

    AsyncOperationPtr op = scenes.UnloadSceneAsync(1);
    ASSERT_NE(op, nullptr);
    EXPECT_FALSE(op->IsDone());
    EXPECT_TRUE(b);
    EXPECT_EQ(scenes.sceneCount(), 2);

    world.Frames(1);
    EXPECT_TRUE(op->IsDone());
    EXPECT_FALSE(b);
    EXPECT_EQ(LoadedNames(), (std::vector<std::string>{"A"}));
    // The event comes first and the objects follow at the end of the frame. A has no entry here,
    // as unloading B must leave it alone.
    EXPECT_EQ(Events(), (std::vector<std::string>{"sceneUnloaded(B)", "B.OnDisable", "B.OnDestroy", "B.child.OnDisable",
                                                  "B.child.OnDestroy"}));
    // Nothing left to unload.
    EXPECT_EQ(scenes.UnloadSceneAsync(1), nullptr);
}

TEST_F(SceneManagement, AnUnloadOfASceneThatASingleLoadReplacedFirstCompletesWithoutASecondEvent) {
    scenes.LoadScene(0);
    scenes.LoadScene(1, LoadSceneMode::Additive);
    TheJournal().Clear();
    // Both requests wait for the same frame and are handled in the order they were made. The
    // single load removes A and B, so the unload then finds B already gone; it must still
    // complete, or a caller waiting on it would wait forever.
    AsyncOperationPtr load = scenes.LoadSceneAsync(2);
    AsyncOperationPtr unload = scenes.UnloadSceneAsync(1);
    world.Frames(1);
    EXPECT_TRUE(load->IsDone());
    EXPECT_TRUE(unload->IsDone());
    // Each scene is reported once, in the order they were loaded. A second sceneUnloaded(B) would
    // mean that the late unload had raised its own event.
    EXPECT_EQ(TheJournal().Only("sceneUnloaded"), (std::vector<std::string>{"sceneUnloaded(A)", "sceneUnloaded(B)"}));
}

TEST_F(SceneManagement, TheActiveSceneCanOnlyBeALoadedOne) {
    scenes.LoadScene(0);
    Scene* b = scenes.LoadScene(1, LoadSceneMode::Additive);
    EXPECT_TRUE(scenes.SetActiveScene(b));
    EXPECT_EQ(scenes.GetActiveScene(), b);
    // New objects go into the active scene, here B, although A was loaded first.
    EXPECT_EQ(world.CreateObject("made")->scene(), b);
    // The persistent scene is refused, and a refused call leaves the active scene as it was.
    EXPECT_FALSE(scenes.SetActiveScene(world.persistentScene()));
    EXPECT_EQ(scenes.GetActiveScene(), b);
}

} // namespace
} // namespace engine::testing
