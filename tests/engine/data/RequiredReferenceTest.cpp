// Required references: a scene or template that leaves one unset or broken still loads; the error
// names the file, the path and the field, and the component is refused (disabled, no hooks).
#include <gtest/gtest.h>

#include "DataTestComponents.h"
#include "engine/base/Log.h"
#include "engine/data/Resources.h"
#include "engine/data/SceneManager.h"
#include "support/TempFolder.h"
#include "support/TestWorld.h"

namespace engine::testing {
namespace {

// LoadScene writes a scene file and loads it, Needy fetches the component under test, and Error
// builds the exact text that the log should hold for it.
class RequiredReferences : public ::testing::Test {
protected:
    // Has to be set before anything is loaded, since scenes and templates are looked up below this
    // folder.
    void SetUp() override { world.app().contentPath = content.Path(); }
    /// Loads scenes/S.json made of these objects (comma-separated), or fails the test.
    void LoadScene(const std::string& objects) {
        content.Write("scenes/S.json", R"({"objects": [)" + objects + "]}");
        // The scene is loaded by its index in this list, which is why LoadScene gets 0.
        world.sceneManager().SetBuildList({"scenes/S"});
        // A fatal assertion in a helper leaves only the helper, so the calling test carries on
        // after it.
        ASSERT_NE(world.sceneManager().LoadScene(0), nullptr);
    }
    /// The TestNeedy of the live object with this name.
    TestNeedy* Needy(const std::string& name) {
        // Gives null both for a missing object and for an object without the component.
        GameObject* object = world.Find(name);
        return object ? object->GetComponent<TestNeedy>() : nullptr;
    }
    /// The error text for a field of the needy component of objects[0](A).
    std::string Error(const std::string& field, const std::string& what) const {
        // The path is fixed, so the component must be the first one of the scene's first object,
        // and that object must be named "A".
        return content.Path("scenes/S.json") + ": objects[0](A).components[0](TestNeedy)." + field + ": " + what +
               "; the component is disabled";
    }

    // Declared before the world so that it is destroyed after it; the folder outlives everything
    // that loads from it.
    TempFolder content;
    TestWorld world;
};

TEST_F(RequiredReferences, AnUnsetOrBrokenRequiredReferenceIsLoggedWithItsPathAndItsComponentIsRefused) {
    struct Case {
        const char* title;
        std::string fields;               // the needy component's fields
        std::vector<std::string> errors;  // empty: it is usable
    };
    // The two sound pieces. Most cases join one of them with a single bad field, so that only that
    // field can cause the error.
    const std::string target = R"("target": "T:TestTarget")";
    const std::string parts = R"("parts": ["T", {"template": "templates/Part"}])";
    // An empty required list is fine, because the rule is about its entries. A null entry is
    // reported on the list, "parts" with [1] in the message, while an entry that names a missing
    // template is reported on its own path, "parts[1]".
    const std::vector<Case> cases = {
        {"everything set, the optional one unset", target + ", " + parts, {}},
        {"an empty required list", target + R"(, "parts": [])", {}},
        {"a required reference absent", parts, {Error("target", "required reference is missing")}},
        {"a required reference null", R"("target": null, )" + parts, {Error("target", "required reference is missing")}},
        {"a list entry null", target + R"(, "parts": ["T", null])", {Error("parts", "required reference [1] is missing")}},
        {"a path naming nothing", R"("target": "T/Nobody", )" + parts,
         {Error("target", "broken reference \"T/Nobody\": no object \"T/Nobody\" in this file")}},
        {"a path naming the wrong kind", R"("target": "A:TestNeedy", )" + parts,
         {Error("target", "broken reference \"A:TestNeedy\": it names a TestNeedy, not a TestTarget")}},
        {"a list entry naming a missing template", target + R"(, "parts": ["T", {"template": "templates/None"}])",
         {Error("parts[1]", "missing template file " + content.Path("templates/None.json"))}},
        {"two fields at once", R"("parts": [null])",
         {Error("target", "required reference is missing"), Error("parts", "required reference [0] is missing")}},
    };
    // templates/None.json is deliberately never written; one case needs it to be missing.
    content.Write("templates/Part.json", R"({"name": "Part"})");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        LogCapture log;
        LoadScene(R"({"name": "A", "components": [{"type": "TestNeedy", )" + c.fields + R"(}]},
                     {"name": "T", "components": [{"type": "TestTarget"}]})");
        world.Frames(2);
        TestNeedy* needy = Needy("A");
        ASSERT_NE(needy, nullptr);
        // The whole list is compared, so extra errors fail too. With two bad fields, target comes
        // before parts, the order in which TestNeedy::Reflect declares them.
        EXPECT_EQ(log.Texts(LogLevel::Error), c.errors);
        EXPECT_EQ(needy->refused(), !c.errors.empty());
        // Refusal, the enabled state and the hooks must agree: a component with any error is
        // refused, disabled and gets no hook at all, not even OnCreate.
        EXPECT_EQ(needy->enabled(), c.errors.empty());
        EXPECT_EQ(needy->hooks, c.errors.empty() ? 5 : 0);  // OnCreate, OnEnable, Start, two Updates
    }
}

TEST_F(RequiredReferences, ARequiredTemplateThatIsABadFileFailsTheLoadWithItsOwnError) {
    // The template exists but names an unregistered component type. A missing template file only
    // gets the component refused; a bad one stops the load with an exception.
    content.Write("templates/Part.json", R"({"name": "Part", "components": [{"type": "NoSuchThing"}]})");
    content.Write("scenes/S.json", R"({"objects": [{"name": "A", "components": [{"type": "TestNeedy",
        "target": "A:TestTarget", "parts": [{"template": "templates/Part"}]}, {"type": "TestTarget"}]}]})");
    world.sceneManager().SetBuildList({"scenes/S"});
    try {
        world.sceneManager().LoadScene(0);
        FAIL() << "loaded";
    } catch (const DataError& e) {
        // The error names the template file where the mistake is, not the scene that refers to it.
        EXPECT_EQ(e.file, content.Path("templates/Part.json"));
    }
}

TEST_F(RequiredReferences, ARefusedComponentStaysDisabledWhenCodeEnablesIt) {
    LogCapture log;
    LoadScene(R"({"name": "A", "components": [{"type": "TestNeedy"}]})");
    TestNeedy* needy = Needy("A");
    needy->SetEnabled(false);
    // Enabling must not get round the refusal: the component stays off, and the two frames that
    // follow bring no hooks.
    needy->SetEnabled(true);
    world.Frames(2);
    EXPECT_FALSE(needy->enabled());
    EXPECT_EQ(needy->hooks, 0);
}

TEST_F(RequiredReferences, ATemplateIsJudgedWhenLoadedItsCopiesKeepTheVerdictAndAnOverrideCanSettleIt) {
    // The required target is left out here, so the template is incomplete by itself and an
    // instance has to supply it.
    content.Write("templates/N.json", R"({"name": "N", "components": [{"type": "TestNeedy", "parts": []}]})");
    LogCapture log;
    // "Plain" takes the template as it is. "Settled" fills in the target through an override, with
    // a path that is resolved in the scene.
    LoadScene(R"({"template": "templates/N", "name": "Plain"},
                 {"template": "templates/N", "name": "Settled", "overrides": {":TestNeedy": {"target": "T:TestTarget"}}},
                 {"name": "T", "components": [{"type": "TestTarget"}]})");
    // Exactly one error although the template is used twice: it is reported for the template file,
    // and the plain copy takes over the verdict without logging it again.
    EXPECT_EQ(log.Texts(LogLevel::Error),
              std::vector<std::string>{content.Path("templates/N.json") +
                                       ": root(N).components[0](TestNeedy).target: required reference is missing; the "
                                       "component is disabled"});
    EXPECT_TRUE(Needy("Plain")->refused());
    EXPECT_FALSE(Needy("Settled")->refused());
    // No frame has run yet, so Start and Update have not been called.
    EXPECT_EQ(Needy("Settled")->hooks, 2);  // OnCreate, OnEnable

    // Copies made by code follow the same rule as those placed by a scene.
    GameObject* copy = world.Instantiate(world.resources().Template("templates/N"));
    EXPECT_TRUE(copy->GetComponent<TestNeedy>()->refused());
    EXPECT_EQ(copy->GetComponent<TestNeedy>()->hooks, 0);
}

TEST_F(RequiredReferences, AnOverrideThatLeavesARequiredReferenceUnsetNamesTheOverride) {
    content.Write("templates/N.json", R"({"name": "N", "components": [{"type": "TestNeedy", "parts": []}]})");
    LogCapture log;
    // The override sets only the optional field, so the target is still missing once it has been
    // applied.
    LoadScene(R"({"template": "templates/N", "name": "A", "overrides": {":TestNeedy": {"spare": "A"}}})");
    // Fatal, because the next check reads the second entry.
    ASSERT_EQ(log.Texts(LogLevel::Error).size(), 2u);  // the template's own, then the instance's
    // An override gets the component judged again, and the new error points at the override in the
    // scene, where the target could have been given.
    EXPECT_EQ(log.Texts(LogLevel::Error)[1], content.Path("scenes/S.json") +
                                                 ": objects[0](A).overrides[\":TestNeedy\"].target: required reference "
                                                 "is missing; the component is disabled");
    EXPECT_TRUE(Needy("A")->refused());
}

} // namespace
} // namespace engine::testing
