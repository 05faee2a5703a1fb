// Resources: JSON, records and templates by content path; missing ones give nothing, malformed
// ones a DataError naming the file and the path inside it.
#include <gtest/gtest.h>

#include "engine/app/World.h"
#include "engine/data/Resources.h"
#include "support/TempFolder.h"
#include "support/TestWorld.h"

namespace engine::testing {
namespace {

// Checks how content paths lead to JSON, records and templates, with a temp folder as the content
// root and a new world for each test. SetUp points the world at that folder, so a test first
// writes its files and then asks world.resources() for them. Tuning is the record being read:
// Reflect lists the member names its JSON may use. Where a load must fail, ErrorOf catches the
// DataError and hands it back, so that its file, path and text can be compared.
struct Tuning {
    float speed = 1;
    std::vector<std::string> names;
    Ref<GameObject> original;
    static void Reflect(Fields<Tuning>& f) { f("speed", &Tuning::speed)("names", &Tuning::names)("original", &Tuning::original); }
};

class ResourceFiles : public ::testing::Test {
protected:
    void SetUp() override { world.app().contentPath = content.Path(); }
    /// The DataError that f throws (fails the test when it throws none).
    template <class F>
    static DataError ErrorOf(F f) {
        try {
            f();
        } catch (const DataError& e) {
            return e;
        }
        ADD_FAILURE() << "no DataError";
        // ADD_FAILURE records the failure but does not return, and FAIL() needs a void function,
        // so an empty error is given back and the caller's comparisons still run.
        return DataError("", "", "");
    }
    // Declared before the world, so it is destroyed after it: the folder outlives whatever reads
    // from it.
    TempFolder content;
    TestWorld world;
};

TEST_F(ResourceFiles, ContentPathsNameJsonFilesInTheTempFolder) {
    EXPECT_EQ(world.resources().FilePath("templates/Tile"), content.Path("templates/Tile.json"));
    // Asked before and after the file is written, which shows that an earlier "no" is not
    // remembered.
    EXPECT_FALSE(world.resources().Exists("templates/Tile"));
    content.Write("templates/Tile.json", R"({"name": "Tile"})");
    EXPECT_TRUE(world.resources().Exists("templates/Tile"));
}

TEST_F(ResourceFiles, JsonResourcesLoadFromTheResourcesFolder) {
    content.Write("resources/UI/Screens/Main.json", R"({"title": "Hello"})");
    std::optional<Json> json = world.resources().LoadJson("UI/Screens/Main");
    ASSERT_TRUE(json);
    EXPECT_EQ((*json)["title"], "Hello");
    // A missing file gives an empty optional; only a file that is there but cannot be parsed
    // throws.
    EXPECT_FALSE(world.resources().LoadJson("UI/Screens/None"));

    content.Write("resources/Broken.json", "{\"title\": }");
    DataError e = ErrorOf([&] { world.resources().LoadJson("Broken"); });
    EXPECT_EQ(e.file, content.Path("resources/Broken.json"));
    EXPECT_NE(std::string(e.what()).find("invalid JSON"), std::string::npos);
}

TEST_F(ResourceFiles, RecordResourcesAreReadStrictlyAndMayNameTemplates) {
    content.Write("templates/Coin.json", R"({"name": "Coin"})");
    content.Write("resources/Config.json", R"({"speed": 4.5, "names": ["a", "b"], "original": {"template": "templates/Coin"}})");
    std::shared_ptr<Tuning> tuning = world.resources().Load<Tuning>("Config");
    ASSERT_NE(tuning, nullptr);
    EXPECT_EQ(tuning->speed, 4.5f);
    EXPECT_EQ(tuning->names, (std::vector<std::string>{"a", "b"}));
    // Comparing pointers shows that the reference and a direct request share one template object.
    EXPECT_EQ(tuning->original.Get(), world.resources().Template("templates/Coin"));
    EXPECT_EQ(world.resources().Load<Tuning>("Missing"), nullptr);
}

TEST_F(ResourceFiles, AMalformedRecordResourceNamesTheFileAndTheMember) {
    struct Case {
        const char* title;
        const char* text;
        const char* path;
        const char* fragment;
    };
    // List positions in a path count from 0, so the 2 in ["a", 2] is at names[1].
    for (const Case& c : {Case{"unknown member", R"({"sped": 1})", "sped", "unknown field"},
                          Case{"wrong type", R"({"names": ["a", 2]})", "names[1]", "expected a text"},
                          Case{"a path where only templates can be named", R"({"original": "Player"})", "original", "only {\"template\""},
                          Case{"a missing template", R"({"original": {"template": "templates/None"}})", "original", "missing template file"}}) {
        SCOPED_TRACE(c.title);
        // Each case overwrites the same file, so Load has to read it again after a failure.
        content.Write("resources/Config.json", c.text);
        DataError e = ErrorOf([&] { world.resources().Load<Tuning>("Config"); });
        EXPECT_EQ(e.file, content.Path("resources/Config.json"));
        EXPECT_EQ(e.path, c.path);
        EXPECT_NE(std::string(e.what()).find(c.fragment), std::string::npos) << e.what();
    }
}

TEST_F(ResourceFiles, TemplatesLoadFromTheResourcesFolderOrByContentPath) {
    content.Write("resources/UI/Windows/Pause.json", R"({"name": "Pause", "children": [{"name": "Button"}]})");
    GameObject* pause = world.resources().LoadTemplate("UI/Windows/Pause");
    ASSERT_NE(pause, nullptr);
    EXPECT_EQ(pause->name, "Pause");
    EXPECT_FALSE(pause->IsLive());
    // LoadTemplate looks below resources/, while Template takes the whole content path; both reach
    // the same object.
    EXPECT_EQ(world.resources().Template("resources/UI/Windows/Pause"), pause);
    EXPECT_EQ(world.resources().LoadTemplate("UI/Windows/None"), nullptr);

    // Unlike LoadTemplate above, which gives null, Template throws when the file is missing.
    DataError e = ErrorOf([&] { world.resources().Template("templates/None"); });
    EXPECT_EQ(e.file, content.Path("templates/None.json"));
    EXPECT_NE(std::string(e.what()).find("missing template file"), std::string::npos);
}

} // namespace
} // namespace engine::testing
