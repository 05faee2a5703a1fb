// The state dump: its shape, and the same world state giving the same text.
#include <gtest/gtest.h>

#include "support/TempFolder.h"
#include "DataTestComponents.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/Resources.h"
#include "engine/data/SceneManager.h"
#include "engine/data/StateDump.h"
#include "support/TestWorld.h"

namespace engine::testing {
namespace {

// Carries one reference of each kind the dump has to write: an object and a transform as paths, a
// component as path:Type, a destroyed object as null, and a template as its file path. The plain
// float shows that ordinary values are written beside them.
class TestDumpLink : public Component {
public:
    Ref<GameObject> object;
    Ref<Transform> transform;
    Ref<TestTarget> component;
    Ref<GameObject> gone;
    Ref<GameObject> original;
    float scale = 0.5f;
    // The names given here are the keys used both when the scene file is read and when the dump is
    // written, so kScene and the expected text must match them.
    static void Reflect(Fields<TestDumpLink>& f) {
        f("object", &TestDumpLink::object)("transform", &TestDumpLink::transform)("component", &TestDumpLink::component);
        f("gone", &TestDumpLink::gone)("original", &TestDumpLink::original)("scale", &TestDumpLink::scale);
    }
};

// Has no registration, unlike TestDumpLink at the end of the file, so the dump can give no type
// name or fields for it, just "unregistered" and the enabled flag.
class Unlisted : public Component {};

// The scale member is left out on purpose of the check: the dump must still show it, with the
// default 0.5.
const char* const kScene = R"({"name": "Demo", "objects": [
  {"name": "Root", "position": [1, 0, 0], "rotation": [0, 90, 0], "components": [{"type": "TestTarget", "hits": 3}],
   "children": [{"name": "Child", "tag": "Hand", "active": false, "static": true, "position": [0, 2, 0],
                 "components": [{"type": "TestDumpLink", "enabled": false, "object": "Root", "transform": "Root/Child",
                                 "component": "Root:TestTarget", "gone": "Gone", "original": {"template": "templates/T"}}]}]},
  {"name": "Gone"}]})";

// Holds just the content folder, and each test makes its own worlds. That lets one test run two
// worlds on the same files, and as locals they are gone before the folder is.
class StateDump : public ::testing::Test {
protected:
    static void Load(World& world, const TempFolder& content) {
        // Must be set before LoadScene, which reads the scene and the template it refers to from
        // this folder.
        world.app().contentPath = content.Path();
        world.sceneManager().SetBuildList({"scenes/Demo"});
        world.sceneManager().LoadScene(0);
    }
    void SetUp() override {
        content.Write("templates/T.json", R"({"name": "T"})");
        content.Write("scenes/Demo.json", kScene);
    }
    TempFolder content;
};

TEST_F(StateDump, TheDumpListsScenesObjectsWorldPosesEnabledFlagsAndReflectedFieldsWithReferencesAsPaths) {
    // Two steps of 0.0625 make the time 0.125. Both numbers are exact in binary, so the dump can
    // be compared for equality.
    TestWorld world(0.0625);
    Load(world, content);
    world.Find("Root")->AddComponent<Unlisted>();
    world.MakePersistent(world.CreateObject("Keeper"));
    world.Frames(2);
    // No frame runs after this, so the object is destroyed but not yet freed when the dump is
    // taken. It must already be missing from the scene's objects, and the reference to it must
    // read null.
    world.Destroy(world.Find("Gone"));  // tests as missing at once, before it is freed

    // Poses are in world space: Child's local (0, 2, 0) under Root at (1, 0, 0) becomes (1, 2, 0),
    // since Root's turn about Y leaves a Y offset alone, and Child takes on the 90 degrees. The
    // "static" member appears just where it is set.
    Json expected = Json::parse(R"({"frame": 2, "time": 0.125, "timeScale": 1.0, "scenes": [
      {"name": "Demo", "buildIndex": 0, "active": true, "objects": [
        {"name": "Root", "tag": "Untagged", "active": true, "position": [1, 0, 0], "rotation": [0, 90, 0],
         "components": [{"type": "TestTarget", "enabled": true, "hits": 3}, {"type": "unregistered", "enabled": true}],
         "children": [{"name": "Child", "tag": "Hand", "active": false, "static": true, "position": [1, 2, 0], "rotation": [0, 90, 0],
                       "components": [{"type": "TestDumpLink", "enabled": false, "object": "Root", "transform": "Root/Child",
                                       "component": "Root:TestTarget", "gone": null,
                                       "original": {"template": "templates/T"}, "scale": 0.5}],
                       "children": []}]}]},
      {"name": "persistent", "buildIndex": -1, "active": false, "objects": [
        {"name": "Keeper", "tag": "Untagged", "active": true, "position": [0, 0, 0], "rotation": [0, 0, 0],
         "components": [], "children": []}]}]})");
    EXPECT_EQ(DumpState(world, world.resources()), expected) << DumpState(world, world.resources()).dump(2);
}

TEST_F(StateDump, ThePersistentSceneIsListedOnlyWhenItHasObjects) {
    TestWorld world;
    Load(world, content);
    Json dump = DumpState(world, world.resources());
    ASSERT_EQ(dump["scenes"].size(), 1u);
    EXPECT_EQ(dump["scenes"][0]["name"], "Demo");
}

TEST_F(StateDump, TwoWorldsInTheSameStateDumpTheSameText) {
    TestWorld a;
    Load(a, content);
    TestWorld b;
    Load(b, content);
    a.Frames(3);
    b.Frames(3);
    EXPECT_EQ(DumpState(a, a.resources()).dump(), DumpState(b, b.resources()).dump());

    // A quarter unit on one object must change the text. Without this, a dump that left out
    // positions would pass the comparison above.
    b.Find("Root")->transform()->SetPosition(Vec3(1, 0, 0.25f));
    EXPECT_NE(DumpState(a, a.resources()).dump(), DumpState(b, b.resources()).dump());
}

} // namespace
} // namespace engine::testing

// Lets the scene file name this type. It stands outside the namespaces and so uses the full name,
// which also reaches into the unnamed namespace.
ENGINE_COMPONENT(engine::testing::TestDumpLink, "TestDumpLink")
