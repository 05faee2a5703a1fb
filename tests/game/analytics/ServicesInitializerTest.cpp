// The services component: it starts the three outside clients before its first frame, activates
// the app once the social client has finished initialising, reconnects attribution on every
// resume, and never lets the attribution key out.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/app/World.h"
#include "engine/base/Log.h"
#include "engine/data/SceneManager.h"
#include "engine/data/StateDump.h"
#include "game/analytics/ServicesInitializer.h"
#include "game/platform/AttributionService.h"
#include "game/platform/OutsideServices.h"
#include "game/platform/SocialClient.h"
#include "support/TempFolder.h"
#include "support/TestWorld.h"

namespace {

using Sources::Platform::AttributionService;
using Sources::Platform::OutsideServices;
using Sources::Platform::SocialClient;

// Put into both scenes as the component's field and later searched for in everything written. It
// is long and unusual enough that a hit can only be the key itself.
constexpr const char* KEY = "ak-7f3Q-secret-9d1e";

// Offers the same services object in a boot scene and in a level scene, so that a test picks the
// behaviour by the scene it loads. The counts on the clients show what the component did.
class Services : public ::testing::Test {
protected:
    void SetUp() override {
        // The clients are static, so connections and activations counted in an earlier test would
        // carry over into this one.
        OutsideServices::ResetStatics();
        // The position in this list is the build index that LoadScene takes: 0 is Boot and 1 is
        // Level.
        content.Write("build.json", R"({"scenes": ["scenes/Boot", "scenes/Level"]})");
        std::string scene = std::string(R"({"objects": [{"name": "Services", "components": [
            {"type": "ServicesInitializer", "_attributionApiKey": ")") + KEY + R"("}]}]})";
        content.Write("scenes/Boot.json", scene);
        content.Write("scenes/Level.json", scene);
        world.app().contentPath = content.Path();
        world.app().dataFolder = data.Path();
        // Comes last because it needs both the file written above and the content path set just
        // before.
        world.sceneManager().LoadBuildList();
    }
    void TearDown() override { OutsideServices::ResetStatics(); }
    // The cast is unchecked: it holds only as long as the service behind the interface really is a
    // SocialClient. The same goes for the attribution service below.
    static SocialClient& Social() { return static_cast<SocialClient&>(OutsideServices::Social()); }
    static int Connections() { return static_cast<AttributionService&>(OutsideServices::Attribution()).ConnectionCount(); }
    static Sources::ServicesInitializer* Component() {
        return engine::World::Current().FindFirst<Sources::ServicesInitializer>();
    }
    // Declared before the world, so they are destroyed after it and the folders still exist while
    // the world shuts down.
    engine::testing::TempFolder content, data;
    engine::testing::TestWorld world;
};

TEST_F(Services, BeforeTheFirstFrameAnalyticsStartsAndAttributionConnectsButSocialCompletesOnALaterFrame) {
    world.sceneManager().LoadScene(1);
    world.Frames(1);

    EXPECT_NE(data.Read("analytics.jsonl").find(R"("category":"session_start")"), std::string::npos);
    EXPECT_EQ(Connections(), 1);
    // Initialising was started but does not complete within the same frame; the activation has to
    // wait for the completion.
    EXPECT_FALSE(Social().IsInitialized());
    EXPECT_EQ(Social().ActivationCount(), 0);

    world.Frames(1);
    EXPECT_TRUE(Social().IsInitialized());
    EXPECT_EQ(Social().ActivationCount(), 1);
    // The completion of the social client activates the app but does not connect attribution a
    // second time.
    EXPECT_EQ(Connections(), 1);
}

TEST_F(Services, OutsideTheBootSceneTheObjectSurvivesSceneLoads) {
    struct Case {
        int scene;
        bool persistent;
    };
    // The component makes its object persistent in every scene but the one with index 0; here that
    // is checked for one scene of each kind.
    for (Case c : {Case{0, false}, Case{1, true}}) {
        SCOPED_TRACE("scene " + std::to_string(c.scene));
        world.sceneManager().LoadScene(c.scene);
        world.Frames(1);
        engine::GameObject* services = Component()->gameObject();
        EXPECT_EQ(services->scene() == world.persistentScene(), c.persistent);
        // Removed so that Component() in the next round cannot find the object of this one.
        world.Destroy(services);
        world.Frames(1);
    }
}

TEST_F(Services, EveryResumeReconnectsAttributionAndActivatesOnlyAnInitialisedSocialClient) {
    world.sceneManager().LoadScene(1);
    world.Frames(1);
    world.DeliverPause(true);
    // The start made the first connection and this resume makes the second. The activation is
    // skipped, because the social client is not initialised yet.
    world.DeliverPause(false);  // before the social client has completed

    EXPECT_EQ(Connections(), 2);
    EXPECT_EQ(Social().ActivationCount(), 0);

    world.Frames(1);  // completion: the callback activates
    world.DeliverPause(true);
    // The pause itself connects nothing; only the resume does.
    EXPECT_EQ(Connections(), 2);
    world.DeliverPause(false);
    // A resume counts even without a pause before it. The two bring the connections from 2 to 4,
    // and the activations from the one made at completion to 3.
    world.DeliverPause(false);

    EXPECT_EQ(Connections(), 4);
    EXPECT_EQ(Social().ActivationCount(), 3);
}

TEST_F(Services, ACompletionArrivingAfterTheComponentIsGoneActivatesNothing) {
    world.sceneManager().LoadScene(0);
    world.Frames(1);
    // The social client is still initialising at this point, so its completion callback will
    // arrive when the component no longer exists.
    world.Destroy(Component()->gameObject());
    world.Frames(2);

    // The client itself finishes all the same; only the activation that the component would have
    // asked for is dropped.
    EXPECT_TRUE(Social().IsInitialized());
    EXPECT_EQ(Social().ActivationCount(), 0);
}

TEST_F(Services, TheAttributionKeyAppearsInNoLogNoWrittenFileAndNoStateDump) {
    // Capturing begins before the scene loads, so that the lines logged while the services start
    // are searched too.
    engine::LogCapture log;
    world.sceneManager().LoadScene(1);
    world.Frames(2);
    world.DeliverPause(false);
    world.Frames(1);
    // Proves that the key was in use, once at the start and once at the resume; without that its
    // absence below would mean nothing.
    ASSERT_EQ(Connections(), 2);

    for (const std::string& line : log.Texts()) EXPECT_EQ(line.find(KEY), std::string::npos) << line;
    int files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(data.Path())) {
        ++files;
        // Read takes a path inside the folder, while the iterator gives full paths.
        std::string text = data.Read(std::filesystem::relative(entry.path(), data.Path()).string());
        EXPECT_EQ(text.find(KEY), std::string::npos) << entry.path();
    }
    // Without files the loop above would pass having checked nothing.
    EXPECT_GE(files, 2);  // the analytics events and the attribution connections
    std::string dump = engine::DumpState(world, world.resources()).dump();
    EXPECT_EQ(dump.find(KEY), std::string::npos);
    // The field is masked in the dump, not dropped: a reader can still see that it is there.
    EXPECT_NE(dump.find(R"("_attributionApiKey":"<hidden>")"), std::string::npos);
}

TEST_F(Services, WithoutAKeyAttributionRefusesToConnectAndSaysSo) {
    // Replaces the level scene from SetUp, and must do so before the scene is loaded.
    content.Write("scenes/Level.json", R"({"objects": [{"name": "Services", "components": [{"type": "ServicesInitializer"}]}]})");
    engine::LogCapture log;
    world.sceneManager().LoadScene(1);
    world.Frames(1);

    EXPECT_EQ(Connections(), 0);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Install attribution: no key set, not connecting"));
    EXPECT_FALSE(data.Exists("attribution.jsonl"));
}

} // namespace
