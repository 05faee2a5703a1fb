// Calls named in data: methods declared next to fields, calls read from a file with their target
// checked, made, copied into instances and written to the dump.
#include <gtest/gtest.h>

#include "DataTestComponents.h"
#include "engine/base/Log.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/Resources.h"
#include "engine/data/StateDump.h"
#include "support/SnippetWorld.h"

namespace engine::testing {
namespace {

// A caller with two calls and three bells: "Bells/Left" has a bell and a chime, "Bells/Right" a chime.
const char* const kScene = R"(
  {"name": "Caller", "components": [{"type": "TestCaller", "calls": [
     {"target": "Bells/Left", "method": "Ring"},
     {"target": "Bells/Right:TestChime", "method": "Chime"}]}]},
  {"name": "Bells", "children": [
     {"name": "Left", "components": [{"type": "TestTarget"}, {"type": "TestBell"}, {"type": "TestChime"}]},
     {"name": "Right", "components": [{"type": "TestChime"}]}]})";

// Each test gets its own world and its own list. A test loads or creates its objects, calls Listen
// so that the bells report, then makes calls and compares the order in `rung`.
class MethodCalls : public ::testing::Test {
protected:
    void Ring(const TestCaller& caller) {
        // Calls are made in list order, which is the order the tests expect in `rung`.
        for (const MethodCall& call : caller.calls) call.Invoke();
    }
    /// Every bell of the world writes to `rung`.
    void Listen() {
        // Reaches only bells that exist now, so it has to come after loading or instantiating.
        // Chimes derive from TestBell and are found too.
        for (TestBell* bell : world.FindAll<TestBell>()) bell->rung = &rung;
    }
    SnippetWorld world;
    std::vector<std::string> rung;
};

TEST_F(MethodCalls, AClassDeclaresItsMethodsAfterThoseItInherits) {
    const ComponentType* chime = ComponentRegistry::Instance().Find("TestChime");
    ASSERT_NE(chime, nullptr);
    ASSERT_NE(chime->methods, nullptr);
    std::vector<std::string> names;
    for (const MethodInfo& m : *chime->methods) names.push_back(m.name);
    // The order comes from TestChime::Reflect, which calls Inherit<TestBell> before it declares
    // Chime.
    EXPECT_EQ(names, (std::vector<std::string>{"Ring", "Silence", "Chime"}));
    EXPECT_EQ(chime->FindMethod("Toll"), nullptr);
    EXPECT_EQ(ComponentRegistry::Instance().Find("TestTarget")->FindMethod("Ring"), nullptr);

    // An inherited method reaches the derived object's own state.
    auto* component = world.CreateObject("Tower")->AddComponent<TestChime>();
    // CallDeclared returns how many components it called, here the one chime.
    EXPECT_EQ(CallDeclared(*component->gameObject(), "Ring"), 1);
    EXPECT_EQ(CallDeclared(*component->gameObject(), "Chime"), 1);
    // Ring from the base and Chime from the derived class count on the same object: 1 + 1. Listen
    // was not called, so `rung` is null and Note only counts.
    EXPECT_EQ(component->rings, 2);
}

TEST_F(MethodCalls, AnObjectPathPicksItsFirstDeclaringComponentAndATypedPathThatOne) {
    world.Load(kScene);
    Listen();
    auto* caller = world.Get<TestCaller>("Caller");
    ASSERT_NE(caller, nullptr);
    ASSERT_EQ(caller->calls.size(), 2u);
    EXPECT_EQ(caller->calls[0].target.Get(), world.Get<TestBell>("Bells/Left"));  // the bell, not the target before it
    Ring(*caller);
    // "Bells/Left" also has a chime that declares Ring, yet there is one "Left.Ring": a stored
    // call goes to a single component, unlike CallDeclared.
    EXPECT_EQ(rung, (std::vector<std::string>{"Left.Ring", "Right.Chime"}));
}

TEST_F(MethodCalls, CallsSkipATargetThatIsDisabledInactiveOrGone) {
    world.Load(kScene);
    Listen();
    auto* caller = world.Get<TestCaller>("Caller");
    // First round: the left bell is disabled, so only "Right.Chime" is written. Second round: the
    // right object is inactive as well, so nothing is. Third round: the left bell is back and the
    // right object destroyed, so only "Left.Ring" follows.
    world.Get<TestBell>("Bells/Left")->SetEnabled(false);
    Ring(*caller);
    world.Find("Bells/Right")->SetActive(false);
    Ring(*caller);
    world.Get<TestBell>("Bells/Left")->SetEnabled(true);
    // The caller still holds a call whose target is now gone; Invoke has to skip it and not reach
    // into the destroyed object.
    world.Destroy(world.Find("Bells/Right"));
    Ring(*caller);
    EXPECT_EQ(rung, (std::vector<std::string>{"Right.Chime", "Left.Ring"}));
}

TEST_F(MethodCalls, CallingByNameReachesEveryEnabledDeclaringComponentOfTheObject) {
    world.Load(kScene);
    Listen();
    GameObject* left = world.Find("Bells/Left");
    EXPECT_EQ(CallDeclared(*left, "Ring"), 2);  // the bell and the chime
    // The chime was one of the two that answered Ring and the only one that declares Chime, so the
    // counts drop to 1 and 0.
    left->GetComponent<TestChime>()->SetEnabled(false);
    EXPECT_EQ(CallDeclared(*left, "Ring"), 1);
    EXPECT_EQ(CallDeclared(*left, "Chime"), 0);
    // An undeclared name is no error here, just a count of 0; contrast with MethodCall::Invoke,
    // which logs one.
    EXPECT_EQ(CallDeclared(*left, "Toll"), 0);
    // Two entries from the first call and one from the second; the calls that returned 0 add none.
    EXPECT_EQ(rung, (std::vector<std::string>{"Left.Ring", "Left.Ring", "Left.Ring"}));
}

TEST_F(MethodCalls, AMethodTheTargetDoesNotDeclareLogsAnErrorWhenCalledFromCode) {
    world.Load(kScene);
    LogCapture log;
    // A call built in code has not passed the check made when a file is loaded, so the unknown
    // method shows up only at Invoke, as a logged error and not an exception.
    MethodCall call{world.Get<TestBell>("Bells/Left"), "Toll"};
    call.Invoke();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "TestBell on \"Left\" declares no method \"Toll\""));
}

TEST_F(MethodCalls, ABadCallIsAnErrorNamingTheFileThePathAndWhatIsWrong) {
    struct Case {
        const char* call;
        const char* error;
    };
    // Each text is a fragment of the message. A plain object path fails because no component there
    // declares the method, while a typed path names the class and lists what it does declare,
    // inherited methods first. The last case is a bare string, to show that a call must be an
    // object.
    const Case cases[] = {
        {R"({"target": "Bells/Left", "method": "Toll"})",
         "calls[0].target: \"Bells/Left\" has no component that declares a method \"Toll\""},
        {R"({"target": "Bells/Left:TestTarget", "method": "Ring"})",
         "calls[0].target: \"Bells/Left:TestTarget\" is a TestTarget, which declares no method \"Ring\" (it declares: none)"},
        {R"({"target": "Bells/Right:TestChime", "method": "Toll"})",
         "which declares no method \"Toll\" (it declares: Ring, Silence, Chime)"},
        {R"({"target": "Bells/Middle", "method": "Ring"})", "no object \"Bells/Middle\" in this file"},
        {R"({"target": {"template": "templates/Bell"}, "method": "Ring"})",
         "calls[0].target: expected a path of an object in this file"},
        {R"({"target": "Bells/Left"})", "calls[0]: missing \"method\""},
        {R"({"method": "Ring"})", "calls[0]: missing \"target\""},
        {R"({"target": "Bells/Left", "method": ""})", "calls[0].method: empty method name"},
        {R"({"target": "Bells/Left", "method": "Ring", "delay": 1})", "calls[0].delay: unknown member"},
        {R"("Bells/Left.Ring")", "calls[0]: expected a call {\"target\""},
    };
    for (const Case& c : cases) {
        // A new world for each case keeps a failed load from affecting the next one, and the
        // expected file name Snippet0.json then holds for every case.
        SnippetWorld fresh;
        // The case text is pasted in unchanged as the only entry of the list, hence calls[0] in
        // the errors. The bells follow the caller, so a target may come later in the file than the
        // call that names it.
        const std::string scene = std::string(R"({"name": "Caller", "components": [{"type": "TestCaller", "calls": [)") +
                                  c.call + R"(]}]}, {"name": "Bells", "children": [
            {"name": "Left", "components": [{"type": "TestTarget"}, {"type": "TestBell"}]},
            {"name": "Right", "components": [{"type": "TestChime"}]}]})";
        try {
            fresh.Load(scene);
            ADD_FAILURE() << "loaded: " << c.call;
        } catch (const DataError& e) {
            const std::string what = e.what();
            EXPECT_NE(what.find("Snippet0.json"), std::string::npos) << what;
            EXPECT_NE(what.find(c.error), std::string::npos) << what;
        }
    }
}

TEST_F(MethodCalls, AnInstanceCallsIntoItsOwnCopyAndTheDumpNamesTheTarget) {
    // The target path starts at the template's own root name, "Tower", and is resolved within the
    // template file.
    world.content.Write("templates/Tower.json", R"({"name": "Tower", "components": [
        {"type": "TestCaller", "calls": [{"target": "Tower/Bell", "method": "Ring"}]}],
        "children": [{"name": "Bell", "components": [{"type": "TestBell"}]}]})");
    GameObject* original = world.resources().Template("templates/Tower");
    GameObject* copy = world.Instantiate(original);
    // Renamed before the dump, so the expected target shows that the dump builds its path from
    // current names, not from the text in the file.
    copy->name = "Copy";
    // Comes after Instantiate, or the copy's bell would have no list to write to.
    Listen();
    Ring(*copy->GetComponent<TestCaller>());
    EXPECT_EQ(rung, (std::vector<std::string>{"Bell.Ring"}));
    // The template's bell is also called "Bell", so the text in `rung` cannot tell the two apart;
    // the copy's own counter can.
    EXPECT_EQ(copy->transform()->Find("Bell")->GetComponent<TestBell>()->rings, 1);

    const Json dumped = DumpState(world, world.resources());
    const Json& caller = dumped["scenes"][0]["objects"][0]["components"][0];
    // The file said "Tower/Bell", with no type. The dump gives the resolved target in full, with
    // the component type and the copy's new name.
    EXPECT_EQ(caller, Json::parse(R"({"type": "TestCaller", "enabled": true,
                                     "calls": [{"target": "Copy/Bell:TestBell", "method": "Ring"}]})"))
        << dumped.dump(2);
}

} // namespace
} // namespace engine::testing
