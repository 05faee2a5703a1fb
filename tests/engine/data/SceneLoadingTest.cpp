// Loading scene files: every field kind, defaults, references, and the errors a bad file gives.
#include <gtest/gtest.h>

#include "DataTestComponents.h"
#include "engine/base/Log.h"
#include "engine/data/Resources.h"
#include "engine/data/SceneManager.h"
#include "support/Recorder.h"
#include "support/TempFolder.h"
#include "support/TestWorld.h"

namespace engine::testing {
namespace {

// Loads scene files written to a temp folder and checks both the objects that result and the
// errors that bad files give. AddScene writes a file and extends the build list, and the index it
// returns is what LoadScene or LoadSceneAsync is called with. The error cases are rows of a table:
// each row runs in its own folder and world, and the DataError is compared by file, path and part
// of its message. The later tests check that a failed load leaves scenes, objects and kept
// templates as they were, and that the build list itself is checked when it is read.
class SceneLoading : public ::testing::Test {
protected:
    void SetUp() override { world.app().contentPath = content.Path(); }
    /// Writes scenes/<name>.json and puts it in the build list after those already there.
    int AddScene(const std::string& name, const std::string& json) {
        content.Write("scenes/" + name + ".json", json);
        buildList.push_back("scenes/" + name);
        // The whole list is handed over on each call, with earlier scenes in their old places, so
        // indexes returned before still hold.
        world.sceneManager().SetBuildList(buildList);
        // The entry just added is the last one, so the first call returns 0 and the second returns
        // 1.
        return static_cast<int>(buildList.size()) - 1;
    }
    TempFolder content;
    TestWorld world;
    std::vector<std::string> buildList;
};

TEST_F(SceneLoading, ASceneLoadsEveryFieldKindAndAbsentFieldsKeepTheirDefaults) {
    // Player's references name Target and Target/Child, which come later in the file, so they can
    // be resolved only once those objects exist. "Target/Child" is a path of object names from a
    // root, and ":TestTarget" after it picks a component on that object.
    int index = AddScene("Demo", R"({"name": "Demo Scene", "objects": [
      {"name": "Player", "tag": "Player", "layer": 3, "position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [2, 2, 2],
       "components": [{"type": "TestMover", "speed": 7.5, "count": 9, "flag": true, "label": "hi",
                       "offset": [1, 0, 0], "turn": [0, 90, 0], "tint": "#FF000080",
                       "curve": {"keys": [{"time": 0, "value": 0}, {"time": 1, "value": 2}]},
                       "weights": [0.5, 1.5], "tuning": {"speed": 4, "steps": [1, 2]},
                       "targetObject": "Target/Child", "targetTransform": "Target",
                       "targetComponent": "Target/Child:TestTarget", "others": ["Target", "Player/Hand"]}],
       "children": [{"name": "Hand", "active": false, "components": [{"type": "TestMover", "enabled": false}]}]},
      {"name": "Target", "children": [{"name": "Child", "components": [{"type": "TestTarget", "hits": 4}]}]}
    ]})");
    Scene* scene = world.sceneManager().LoadScene(index);

    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->name, "Demo Scene");
    EXPECT_EQ(scene->buildIndex, 0);
    EXPECT_EQ(world.sceneManager().GetActiveScene(), scene);
    ASSERT_EQ(scene->rootCount(), 2);
    GameObject* player = scene->rootObjects()[0];
    GameObject* target = scene->rootObjects()[1];
    EXPECT_EQ(player->name, "Player");
    EXPECT_EQ(player->tag, "Player");
    EXPECT_EQ(player->layer, 3);
    EXPECT_TRUE(player->activeInTree());
    EXPECT_EQ(player->transform()->localPosition(), Vec3(1, 2, 3));
    // Rotations are in degrees: 90 about y turns forward from +z to +x. The quaternion brings
    // rounding, so the length of the difference is compared with a tolerance instead of testing
    // for equality.
    EXPECT_NEAR(glm::length(player->transform()->forward() - Vec3(1, 0, 0)), 0, 1e-5);
    EXPECT_EQ(player->transform()->localScale(), Vec3(2));
    EXPECT_EQ(target->tag, "Untagged");

    auto* mover = player->GetComponent<TestMover>();
    ASSERT_NE(mover, nullptr);
    EXPECT_EQ(mover->speed, 7.5f);
    EXPECT_EQ(mover->count, 9);
    EXPECT_TRUE(mover->flag);
    EXPECT_EQ(mover->label, "hi");
    EXPECT_EQ(mover->offset, Vec3(1, 0, 0));
    // The component's own rotation field follows the same convention as the object's: +z turned by
    // [0, 90, 0] becomes +x.
    EXPECT_NEAR(glm::length(mover->turn * Vec3(0, 0, 1) - Vec3(1, 0, 0)), 0, 1e-5);
    EXPECT_NEAR(mover->tint.r, 1, 1e-6);
    EXPECT_NEAR(mover->tint.g, 0, 1e-6);
    // The last two hex digits of "#FF000080" are the alpha: 80 in hex is 128, so 128 / 255, about
    // 0.502.
    EXPECT_NEAR(mover->tint.a, 128 / 255.0f, 1e-6);
    // Evaluated right at the second key, so the answer is that key's value, 2, whatever shape the
    // curve has between keys.
    EXPECT_NEAR(mover->curve.Evaluate(1), 2, 1e-6);
    EXPECT_EQ(mover->weights, (std::vector<float>{0.5f, 1.5f}));
    EXPECT_EQ(mover->tuning.speed, 4);
    EXPECT_EQ(mover->tuning.steps, (std::vector<int>{1, 2}));

    // Found by walking the tree instead of by name, so the reference checks below do not lean on
    // the path lookup they are testing.
    GameObject* child = target->transform()->GetChild(0)->gameObject();
    GameObject* hand = player->transform()->GetChild(0)->gameObject();
    EXPECT_EQ(mover->targetObject.Get(), child);  // a forward reference
    EXPECT_EQ(mover->targetTransform.Get(), target->transform());
    EXPECT_EQ(mover->targetComponent.Get(), child->GetComponent<TestTarget>());
    EXPECT_EQ(mover->targetComponent->hits, 4);
    ASSERT_EQ(mover->others.size(), 2u);
    EXPECT_EQ(mover->others[0].Get(), target);
    EXPECT_EQ(mover->others[1].Get(), hand);

    // Hand names nothing but its type: every field keeps the class's default.
    EXPECT_FALSE(hand->activeSelf());
    auto* defaults = hand->GetComponent<TestMover>();
    ASSERT_NE(defaults, nullptr);
    EXPECT_FALSE(defaults->enabled());
    // A plain instance supplies the expected values, so changing a default in the class needs no
    // change here.
    TestMover fresh;
    EXPECT_EQ(defaults->speed, fresh.speed);
    EXPECT_EQ(defaults->count, fresh.count);
    EXPECT_EQ(defaults->label, fresh.label);
    EXPECT_EQ(defaults->offset, fresh.offset);
    EXPECT_EQ(defaults->tint, fresh.tint);
    EXPECT_EQ(defaults->weights, fresh.weights);
    EXPECT_EQ(defaults->curve.keys.size(), fresh.curve.keys.size());
    EXPECT_FALSE(defaults->targetObject);
}

TEST_F(SceneLoading, ASceneWithoutANameIsNamedAfterItsFile) {
    int index = AddScene("Level2", R"({"objects": []})");
    // The name is the last part of the path without its folder: scenes/Level2 gives "Level2".
    EXPECT_EQ(world.sceneManager().LoadScene(index)->name, "Level2");
}

TEST_F(SceneLoading, ASceneBuiltOnATemplateStartsWithItsObjectsChangedByTheOverridesThenAddsItsOwn) {
    // Hand's references name Sun and Player, objects of this same template, so the scene must end
    // up with them pointing at its own copies.
    content.Write("templates/level/Base.json", R"({"objects": [
      {"name": "Sun", "components": [{"type": "TestTarget", "hits": 1}]},
      {"name": "Player", "children": [{"name": "Hand", "components": [{"type": "TestMover", "speed": 4,
          "targetComponent": "Sun:TestTarget", "others": ["Sun", "Player"]}]}]}]})");
    // A key without a colon, "Sun", changes members of the object; "Player/Hand:TestMover" changes
    // fields of that component. The override also names Moon, which is not in the template but
    // among the scene's own objects, so it can be resolved only after those are added.
    int index = AddScene("Level", R"({"name": "Level", "template": "templates/level/Base",
      "overrides": {"Sun": {"position": [0, 9, 0]}, "Player/Hand:TestMover": {"count": 7, "others": ["Moon"]}},
      "objects": [{"name": "Moon"}]})");
    Scene* scene = world.sceneManager().LoadScene(index);

    // Template objects keep their order and come first, then the scene's own: Sun is 0, Player 1
    // and Moon 2.
    ASSERT_EQ(scene->rootCount(), 3);
    GameObject* sun = scene->rootObjects()[0];
    GameObject* moon = scene->rootObjects()[2];
    EXPECT_EQ(sun->name, "Sun");
    EXPECT_EQ(scene->rootObjects()[1]->name, "Player");
    EXPECT_EQ(moon->name, "Moon");
    EXPECT_EQ(sun->transform()->localPosition(), Vec3(0, 9, 0));
    auto* mover = world.Find("Player/Hand")->GetComponent<TestMover>();
    EXPECT_EQ(mover->speed, 4);  // kept from the template
    EXPECT_EQ(mover->count, 7);
    // The override leaves this reference alone, and it points at the Sun of the loaded scene.
    EXPECT_EQ(mover->targetComponent.Get(), sun->GetComponent<TestTarget>());
    ASSERT_EQ(mover->others.size(), 1u);  // a replaced list of references points at the scene's own object
    EXPECT_EQ(mover->others[0].Get(), moon);
}

// One row of the error table. The file and path must match exactly, while the fragment need only
// occur somewhere in the message. An empty path means the error has no place inside the file, as
// when the text cannot be parsed at all.
struct ErrorCase {
    const char* title;
    std::string scene;                                    // scenes/Bad.json
    std::vector<std::pair<std::string, std::string>> extra;  // more files: relative path, text
    std::string file;                                     // the file the error names (relative)
    std::string path;                                     // the path inside it
    std::string fragment;                                 // part of the message
};

/// A scene whose one object sits inside `levels` objects, each the only child of the one before.
std::string ChildrenDeep(int levels) {
    // Each level opens one object and one list, so nesting grows by two: levels = 1 gives
    // {"objects": [{"name": "N", "children": [{"name": "Leaf"}]}]}, five deep. The 30000 levels
    // used below come to 60003, far beyond the limit of 100.
    std::string text = R"({"objects": [)";
    for (int i = 0; i < levels; ++i) text += R"({"name": "N", "children": [)";
    text += R"({"name": "Leaf"})";
    for (int i = 0; i < levels; ++i) text += "]}";
    return text + "]}";
}

/// A TestMover field set to value, in a scene of one object.
std::string MoverField(const std::string& field, const std::string& value) {
    // Both arguments are pasted in as raw JSON text, so a text value must bring its own quotes.
    // That also lets callers pass numbers, lists, objects or broken tokens. The object is named A
    // because the expected paths contain "objects[0](A)".
    return R"({"objects": [{"name": "A", "components": [{"type": "TestMover", ")" + field + "\": " + value + "}]}]}";
}

// The number rows differ by where the value stops fitting. 1e400 is beyond a double, so parsing
// itself fails and the path is empty. 1e300 fits a double but not a float, so the field is named.
// 99999999999999 is a whole number too large for a 32-bit int. 18446744073709551616 is 2^64, too
// large for any 64-bit integer, so it arrives as a floating-point number and is refused as not
// whole.
std::vector<ErrorCase> ErrorCases() {
    // Shape of a path inside a file: an index, then the object's name in brackets, with
    // "/children[n]" for each step down the tree and ".components[n](Type)" before a field name.
    const std::string mover = "objects[0](A).components[0](TestMover).";
    // The file named is the one holding the faulty text. A bad field inside a template names the
    // template, while a missing template, a refused path or a bad override key names the scene
    // using it. An instance is shown under its own name if it gives one, objects[0](T1), and
    // otherwise under the template's, objects[0](T). In override keys, ":Nope" has no object path
    // and so means the template's root, and "Arm/:TestTarget" reaches the same component as
    // "Arm:TestTarget", which makes the two clash.
    return {
        {"a number beyond every float", MoverField("speed", "1e400"), {}, "scenes/Bad.json", "",
         "invalid JSON: number overflow parsing '1e400'"},
        {"a whole number beyond an int", MoverField("count", "99999999999999"), {}, "scenes/Bad.json", mover + "count",
         "number out of range: 99999999999999 (-2147483648 to 2147483647)"},
        {"a whole number beyond every int", MoverField("count", "18446744073709551616"), {}, "scenes/Bad.json",
         mover + "count", "expected a whole number, found 1.8446744073709552e+19"},
        {"a float too large for its field", MoverField("speed", "1e300"), {}, "scenes/Bad.json", mover + "speed",
         "number out of range: 1e+300"},
        {"an enormous nesting in a value", MoverField("weights", std::string(100000, '[') + std::string(100000, ']')), {},
         "scenes/Bad.json", "", "nested deeper than 100 lists and objects"},
        {"objects nested too deep", ChildrenDeep(30000), {}, "scenes/Bad.json", "", "nested deeper than 100 lists and objects"},
        {"an absolute template path", R"({"objects": [{"template": "/tmp/T"}]})", {}, "scenes/Bad.json",
         "objects[0].template", "content path \"/tmp/T\" refused: it is absolute"},
        {"a template path that climbs out", R"({"objects": [{"name": "A", "children": [{"template": "templates/../../T"}]}]})",
         {{"templates/T.json", R"({"name": "T"})"}}, "scenes/Bad.json", "objects[0](A)/children[0].template",
         "content path \"templates/../../T\" refused: it climbs out of the content folder"},
        {"a reference to a template outside", MoverField("targetObject", R"({"template": "../T"})"), {}, "scenes/Bad.json",
         mover + "targetObject", "refused: it climbs out of the content folder"},
        {"a scene template outside", R"({"template": "/tmp/L"})", {}, "scenes/Bad.json", "template",
         "content path \"/tmp/L\" refused: it is absolute"},
        {"a template path with a backslash", R"({"objects": [{"template": "templates\\T"}]})", {}, "scenes/Bad.json",
         "objects[0].template", "refused: it holds a backslash"},
        {"invalid JSON", "{\"objects\": [\n  {\"name\": \"A\",}\n]}", {}, "scenes/Bad.json", "",
         "invalid JSON: parse error at line 2, column 16"},
        {"unknown component type", R"({"objects": [{"name": "A", "components": [{"type": "NoSuchThing"}]}]})", {},
         "scenes/Bad.json", "objects[0](A).components[0]", "unknown component type \"NoSuchThing\""},
        {"unknown field", R"({"objects": [{"name": "A", "components": [{"type": "TestMover", "sped": 1}]}]})", {},
         "scenes/Bad.json", "objects[0](A).components[0](TestMover).sped", "unknown field"},
        {"wrong value type deep in the tree",
         R"({"objects": [{"name": "A"}, {"name": "B", "children": [{"name": "C"},
             {"name": "Hand", "components": [{"type": "TestTarget"}, {"type": "TestMover", "speed": "x"}]}]}]})",
         {}, "scenes/Bad.json", "objects[1](B)/children[1](Hand).components[1](TestMover).speed",
         "expected a number, found \"x\""},
        {"wrong value type inside a nested record's list",
         R"({"objects": [{"name": "A", "components": [{"type": "TestMover", "tuning": {"steps": [1, "two"]}}]}]})", {},
         "scenes/Bad.json", "objects[0](A).components[0](TestMover).tuning.steps[1]", "expected a whole number"},
        {"wrong type of an object member", R"({"objects": [{"name": "A", "position": [1, 2]}]})", {}, "scenes/Bad.json",
         "objects[0](A).position", "expected a list of 3 numbers"},
        {"unknown object member", R"({"objects": [{"name": "A", "colour": 1}]})", {}, "scenes/Bad.json",
         "objects[0](A).colour", "unknown member"},
        {"object without a name", R"({"objects": [{"tag": "A"}]})", {}, "scenes/Bad.json", "objects[0]", "missing \"name\""},
        {"reference to a missing object",
         R"({"objects": [{"name": "A", "components": [{"type": "TestMover", "targetObject": "A/Nobody"}]}]})", {},
         "scenes/Bad.json", "objects[0](A).components[0](TestMover).targetObject", "no object \"A/Nobody\""},
        {"reference to a component the object lacks",
         R"({"objects": [{"name": "A", "components": [{"type": "TestMover", "targetObject": "A:TestTarget"}]}]})", {},
         "scenes/Bad.json", "objects[0](A).components[0](TestMover).targetObject", "\"A\" has no TestTarget component"},
        {"reference to an unknown component type",
         R"({"objects": [{"name": "A", "components": [{"type": "TestMover", "targetObject": "A:Nope"}]}]})", {},
         "scenes/Bad.json", "objects[0](A).components[0](TestMover).targetObject", "unknown component type \"Nope\""},
        {"reference to an object without the wanted component",
         R"({"objects": [{"name": "A", "components": [{"type": "TestMover", "targetComponent": "A"}]}]})", {},
         "scenes/Bad.json", "objects[0](A).components[0](TestMover).targetComponent", "\"A\" has no TestTarget"},
        {"reference to a component of the wrong kind",
         R"({"objects": [{"name": "A", "components": [{"type": "TestMover", "targetComponent": "A:TestMover"}]}]})", {},
         "scenes/Bad.json", "objects[0](A).components[0](TestMover).targetComponent", "names a TestMover, not a TestTarget"},
        {"reference of the wrong JSON type",
         R"({"objects": [{"name": "A", "components": [{"type": "TestMover", "targetObject": 5}]}]})", {},
         "scenes/Bad.json", "objects[0](A).components[0](TestMover).targetObject", "expected a reference"},
        {"reference to a missing template",
         R"({"objects": [{"name": "A", "components": [{"type": "TestMover", "original": {"template": "templates/None"}}]}]})",
         {}, "scenes/Bad.json", "objects[0](A).components[0](TestMover).original", "missing template file"},
        {"missing template file", R"({"objects": [{"name": "A"}, {"template": "templates/Missing"}]})", {},
         "scenes/Bad.json", "objects[1].template", "missing template file"},
        {"error inside a template names the template file and where it was used",
         R"({"objects": [{"template": "templates/T"}]})",
         {{"templates/T.json", R"({"name": "T", "components": [{"type": "TestMover", "speed": true}]})"}},
         "templates/T.json", "root(T).components[0](TestMover).speed", "(used at "},
        {"template cycle", R"({"objects": [{"template": "templates/A"}]})",
         {{"templates/A.json", R"({"name": "A", "children": [{"template": "templates/B"}]})"},
          {"templates/B.json", R"({"name": "B", "children": [{"template": "templates/A"}]})"}},
         "templates/A.json", "", "template cycle: "},
        {"override key naming no object", R"({"objects": [{"template": "templates/T", "name": "T1",
             "overrides": {"Nope:TestTarget": {"hits": 1}}}]})",
         {{"templates/T.json", R"({"name": "T", "children": [{"name": "Arm", "components": [{"type": "TestTarget"}]}]})"}},
         "scenes/Bad.json", "objects[0](T1).overrides[\"Nope:TestTarget\"]", "bad override key: no object \"Nope\""},
        {"override key naming a component the object lacks", R"({"objects": [{"template": "templates/T", "name": "T1",
             "overrides": {"Arm:TestMover": {"speed": 1}}}]})",
         {{"templates/T.json", R"({"name": "T", "children": [{"name": "Arm", "components": [{"type": "TestTarget"}]}]})"}},
         "scenes/Bad.json", "objects[0](T1).overrides[\"Arm:TestMover\"]", "bad override key: \"Arm\" has no TestMover"},
        {"override key naming an unknown type", R"({"objects": [{"template": "templates/T",
             "overrides": {":Nope": {}}}]})",
         {{"templates/T.json", R"({"name": "T"})"}}, "scenes/Bad.json", "objects[0](T).overrides[\":Nope\"]",
         "bad override key: unknown component type \"Nope\""},
        {"two override keys naming the same component", R"({"objects": [{"template": "templates/T",
             "overrides": {"Arm:TestTarget": {"hits": 1}, "Arm/:TestTarget": {"hits": 2}}}]})",
         {{"templates/T.json", R"({"name": "T", "children": [{"name": "Arm", "components": [{"type": "TestTarget"}]}]})"}},
         "scenes/Bad.json", "objects[0](T).overrides[\"Arm/:TestTarget\"]",
         "bad override key: names the same component as \"Arm:TestTarget\""},
        {"error inside a scene template names the template's file",
         R"({"template": "templates/L"})",
         {{"templates/L.json", R"({"objects": [{"name": "A"}, {"name": "B", "components": [{"type": "TestMover", "targetObject": "C"}]}]})"}},
         "templates/L.json", "objects[1](B).components[0](TestMover).targetObject", "no object \"C\""},
        {"missing scene template", R"({"template": "templates/None"})", {}, "scenes/Bad.json", "template",
         "missing scene template file"},
        {"scene override naming no object", R"({"template": "templates/L", "overrides": {"A/Arm": {"active": false}}})",
         {{"templates/L.json", R"({"objects": [{"name": "A"}]})"}}, "scenes/Bad.json", "overrides[\"A/Arm\"]",
         "bad override key: no object \"A/Arm\""},
        {"scene overrides without a template", R"({"overrides": {}, "objects": []})", {}, "scenes/Bad.json", "",
         "\"overrides\" without a \"template\""},
        {"wrong value in an override", R"({"objects": [{"template": "templates/T",
             "overrides": {"Arm:TestTarget": {"hits": 1.5}}}]})",
         {{"templates/T.json", R"({"name": "T", "children": [{"name": "Arm", "components": [{"type": "TestTarget"}]}]})"}},
         "scenes/Bad.json", "objects[0](T).overrides[\"Arm:TestTarget\"].hits", "expected a whole number"},
    };
}

// The table is run row by row; a row that fails is reported under its title and the remaining rows
// still run.
TEST(SceneErrors, EachKindOfBadFileGivesAnErrorNamingTheFileAndThePathInsideIt) {
    for (const ErrorCase& c : ErrorCases()) {
        SCOPED_TRACE(c.title);
        TempFolder folder;
        TestWorld fresh;  // templates are kept per world: each case starts with none
        fresh.app().contentPath = folder.Path();
        folder.Write("scenes/Bad.json", c.scene);
        // The extra files must be in place before LoadScene, because templates are read while the
        // scene loads.
        for (const auto& [file, text] : c.extra) folder.Write(file, text);
        fresh.sceneManager().SetBuildList({"scenes/Bad"});
        try {
            fresh.sceneManager().LoadScene(0);
            // Reached only when nothing was thrown. It records the failure without leaving the
            // loop, as FAIL() would.
            ADD_FAILURE() << "loaded without an error";
        } catch (const DataError& e) {
            EXPECT_EQ(e.file, folder.Path(c.file));
            EXPECT_EQ(e.path, c.path);
            EXPECT_NE(std::string(e.what()).find(c.fragment), std::string::npos) << e.what();
        }
    }
}

TEST(SceneErrors, AnErrorQuotesOnlyTheStartOfAnEnormousValue) {
    // Long enough that a message quoting it whole could not pass the size limit below.
    const std::string huge(200000, 'x');
    struct Case {
        const char* title;
        std::string scene;
        std::string fragment;
    };
    // The long text turns up in four places, each with its own way into a message: a field's
    // value, a field's name (and so the path), a bare token the parser rejects, and a colour that
    // starts with # but has far too many digits.
    for (const Case& c : {Case{"a text where a number belongs", MoverField("speed", "\"" + huge + "\""),
                               "expected a number, found \"xxxxxxxx"},
                          Case{"an unknown field", MoverField(huge, "1"), "xxxxxxxx: unknown field"},
                          Case{"a broken token", MoverField("speed", huge), "invalid JSON: parse error"},
                          Case{"a colour", MoverField("tint", "\"#" + huge + "\""), "expected a colour"}}) {
        SCOPED_TRACE(c.title);
        TempFolder folder;
        TestWorld fresh;
        fresh.app().contentPath = folder.Path();
        folder.Write("scenes/Bad.json", c.scene);
        fresh.sceneManager().SetBuildList({"scenes/Bad"});
        try {
            fresh.sceneManager().LoadScene(0);
            ADD_FAILURE() << "loaded without an error";
        } catch (const DataError& e) {
            const std::string what = e.what();
            // If the fragment is missing, only the first 300 characters are printed, so a message
            // that was not shortened does not flood the test output.
            EXPECT_NE(what.find(c.fragment), std::string::npos) << what.substr(0, 300);
            // Leaves room for the file, the path and the problem, yet stays far below the 200000
            // characters of the value.
            EXPECT_LT(what.size(), 1000u);
        }
    }
}

TEST_F(SceneLoading, ATemplateCycleListsTheChainOfFiles) {
    content.Write("templates/A.json", R"({"name": "A", "children": [{"template": "templates/B"}]})");
    content.Write("templates/B.json", R"({"name": "B", "children": [{"template": "templates/A"}]})");
    try {
        // Templates are asked for directly here, with no scene involved: loading A needs B, which
        // needs A again while A is still being loaded.
        world.resources().Template("templates/A");
        FAIL() << "a cycle loaded";
    } catch (const DataError& e) {
        std::string a = content.Path("templates/A.json"), b = content.Path("templates/B.json");
        // The chain begins and ends with the same file, so the message shows the whole loop: A, B,
        // A.
        EXPECT_NE(std::string(e.what()).find("template cycle: " + a + " -> " + b + " -> " + a), std::string::npos) << e.what();
        // The place of use is the link that closes the loop: the first child of B, which names A.
        // Inside a template file, paths start at "root" instead of "objects[n]".
        EXPECT_NE(std::string(e.what()).find("(used at " + b + ": root(B)/children[0].template)"), std::string::npos) << e.what();
    }
}

TEST_F(SceneLoading, AFailedLoadLeavesTheWorldAsItWas) {
    // Both scenes use this template. Good loads it first, so it is already kept when Bad asks for
    // it and does not alter the count of registered objects taken below.
    content.Write("templates/Tile.json", R"({"name": "Tile", "components": [{"type": "TestRecorder"}]})");
    int good = AddScene("Good", R"({"objects": [{"name": "Keep", "components": [{"type": "TestRecorder"}]},
                                                {"template": "templates/Tile"}]})");
    // Everything before the last object is sound, including a template instance and recorders.
    int bad = AddScene("Bad", R"({"objects": [{"name": "New", "components": [{"type": "TestRecorder"}],
                                               "children": [{"template": "templates/Tile"}]},
                                              {"name": "Broken", "components": [{"type": "TestMover", "speed": "fast"}]}]})");
    // A sound scene is loaded first, so there is something that the failed loads could damage.
    world.sceneManager().LoadScene(good);
    // One frame passes before the journal is cleared, so what the recorders note only at their
    // start does not end up among the entries checked at the end.
    world.Frames(1);
    int loadedEvents = 0, unloadedEvents = 0;
    // Subscribed after Good has loaded, so the counters see only what the two bad loads cause and
    // must stay at 0.
    world.sceneManager().sceneLoaded.Subscribe([&](Scene*, LoadSceneMode) { ++loadedEvents; });
    world.sceneManager().sceneUnloaded.Subscribe([&](const std::string&) { ++unloadedEvents; });
    std::vector<std::string> failures;
    world.sceneManager().sceneLoadFailed.Subscribe([&](const std::string& error) { failures.push_back(error); });
    // Taken while Good is running. Comparing this list later checks the very same objects in the
    // same order, not just how many there are.
    std::vector<GameObject*> before = world.LiveObjects();
    size_t registered = ObjectTable::Instance().LiveCount();
    Scene* active = world.sceneManager().GetActiveScene();
    TheJournal().Clear();

    LogCapture log;
    // The same broken scene is loaded in both modes. Single is the harsher test: it would replace
    // the current scene, so Good must not be unloaded before Bad is known to be sound.
    AsyncOperationPtr single = world.sceneManager().LoadSceneAsync(bad, LoadSceneMode::Single);
    AsyncOperationPtr additive = world.sceneManager().LoadSceneAsync(bad, LoadSceneMode::Additive);
    world.Frames(3);

    // A failed operation never counts as done; the failure shows in Error(). Code that waits on
    // IsDone() alone would wait for ever.
    EXPECT_FALSE(single->IsDone());
    EXPECT_FALSE(additive->IsDone());
    EXPECT_NE(single->Error().find("objects[1](Broken).components[0](TestMover).speed"), std::string::npos) << single->Error();
    // The log has the file and the path joined as "file: path", so the error can be traced without
    // the operation at hand.
    EXPECT_TRUE(log.Contains(LogLevel::Error, content.Path("scenes/Bad.json") + ": objects[1](Broken)"));
    // One event for each failed load, in the order they were requested, with the same text the
    // operation holds.
    EXPECT_EQ(failures, (std::vector<std::string>{single->Error(), additive->Error()}));
    EXPECT_EQ(world.sceneManager().sceneCount(), 1);
    EXPECT_EQ(world.sceneManager().GetActiveScene(), active);
    EXPECT_EQ(world.LiveObjects(), before);
    EXPECT_EQ(ObjectTable::Instance().LiveCount(), registered);  // what was built is freed
    EXPECT_EQ(loadedEvents, 0);
    EXPECT_EQ(unloadedEvents, 0);
    // Good's recorders keep running through the three frames, so their per-frame entries are
    // expected. Any other kind of entry would mean that objects of the failed scene had taken
    // part, or that those of Good had been disturbed.
    for (const std::string& entry : TheJournal().entries)
        EXPECT_TRUE(entry.ends_with(".Update") || entry.ends_with(".PostUpdate") || entry.ends_with(".PhysicsUpdate")) << entry;
}

TEST_F(SceneLoading, AFailedTemplateLoadKeepsNoneOfTheTemplatesLoadedForIt) {
    content.Write("templates/Part.json", R"({"name": "Part", "components": [{"type": "TestTarget"}]})");
    // Part is sound by itself; the fault is in Whole, whose reference names an object that does
    // not exist. Part is loaded only on Whole's behalf, so it has to go when Whole fails.
    content.Write("templates/Whole.json", R"({"name": "Whole", "children": [{"template": "templates/Part"}],
                                              "components": [{"type": "TestMover", "targetComponent": "Whole/Nothing"}]})");
    // The baseline is taken before any template is loaded, so an object left over from either file
    // would raise the count.
    size_t registered = ObjectTable::Instance().LiveCount();
    EXPECT_THROW(world.resources().Template("templates/Whole"), DataError);
    EXPECT_EQ(ObjectTable::Instance().LiveCount(), registered);
    // Part is loaded anew when next asked for, and then kept.
    GameObject* part = world.resources().Template("templates/Part");
    // The same pointer on a second request shows that a template that loads well is kept, and that
    // the failure before did not spoil its path.
    EXPECT_EQ(world.resources().Template("templates/Part"), part);
}

TEST_F(SceneLoading, TheBuildListIsReadFromBuildJson) {
    content.Write("build.json", R"({"scenes": ["scenes/Boot", "scenes/Level1"]})");
    world.sceneManager().LoadBuildList();
    EXPECT_EQ(world.sceneManager().BuildList(), (std::vector<std::string>{"scenes/Boot", "scenes/Level1"}));

    // The first entry is good and the second is a number where a path belongs, so the error must
    // point at scenes[1], counting from 0.
    content.Write("build.json", R"({"scenes": ["scenes/Boot", 7]})");
    try {
        world.sceneManager().LoadBuildList();
        FAIL() << "a bad build list was read";
    } catch (const DataError& e) {
        EXPECT_EQ(e.file, content.Path("build.json"));
        EXPECT_EQ(e.path, "scenes[1]");
    }
    EXPECT_EQ(world.sceneManager().BuildList().size(), 2u);  // the list read before is kept

    // A folder without build.json: a missing build list is an error, whereas a missing JSON
    // resource merely gives nothing.
    TempFolder empty;
    // The content path may be changed on a running world; the next read uses the new folder.
    world.app().contentPath = empty.Path();
    EXPECT_THROW(world.sceneManager().LoadBuildList(), DataError);
}

TEST_F(SceneLoading, ABuildListNamingAScenePathOutsideTheContentIsAnErrorNamingTheEntry) {
    // The list is raw JSON text, pasted into build.json below; the path is the entry that must be
    // blamed, and the problem is part of the message.
    struct Case {
        const char* scenes;
        const char* path;
        const char* problem;
    };
    // The faulty entry is placed both after and before a good one, so its index must be worked out
    // and not assumed. "scenes/.." goes down one folder and up again, ending at the content folder
    // itself, and is refused as climbing out as well.
    for (const Case& c : {Case{R"(["scenes/Boot", "/etc/Level"])", "scenes[1]", "it is absolute"},
                          Case{R"(["../Level"])", "scenes[0]", "it climbs out of the content folder"},
                          Case{R"(["scenes/..", "scenes/Boot"])", "scenes[0]", "it climbs out of the content folder"},
                          Case{R"([""])", "scenes[0]", "it is empty"}}) {
        SCOPED_TRACE(c.scenes);
        content.Write("build.json", std::string(R"({"scenes": )") + c.scenes + "}");
        try {
            // The entries are checked when the list is read, before any scene is asked for:
            // neither the scene files nor their folders exist here.
            world.sceneManager().LoadBuildList();
            ADD_FAILURE() << "read";
        } catch (const DataError& e) {
            EXPECT_EQ(e.file, content.Path("build.json"));
            EXPECT_EQ(e.path, c.path);
            EXPECT_NE(std::string(e.what()).find(c.problem), std::string::npos) << e.what();
        }
    }
}

TEST_F(SceneLoading, ABuildIndexOutsideTheListIsAnErrorNamingTheIndexAndTheListSize) {
    // With one scene in the list, 0 is the only valid index; the test tries one beyond the end and
    // one below zero.
    AddScene("Only", R"({"objects": []})");
    LogCapture log;
    // A bad index does not throw here: the caller still gets an operation, which never becomes
    // done, and the error goes to the log.
    AsyncOperationPtr op = world.sceneManager().LoadSceneAsync(3);
    world.Frames(2);
    ASSERT_NE(op, nullptr);
    EXPECT_FALSE(op->IsDone());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "scene 3 is not in the build list (1 scenes)"));
    try {
        // The direct call has no operation to carry the error, so it throws. The file named is
        // build.json, since that is where the index would have to be listed.
        world.sceneManager().LoadScene(-1);
        FAIL() << "loaded scene -1";
    } catch (const DataError& e) {
        EXPECT_EQ(e.file, content.Path("build.json"));
        EXPECT_NE(std::string(e.what()).find("scene -1 is not in the build list (1 scenes)"), std::string::npos);
    }
}

} // namespace
} // namespace engine::testing
