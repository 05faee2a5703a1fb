// The stored session: loading at start-up, saving on focus loss and quit, unreadable files.
#include <gtest/gtest.h>

#include <iostream>

#include "engine/app/Time.h"
#include "engine/app/World.h"
#include "engine/base/Log.h"
#include "game/app/Game.h"
#include "game/app/Loop.h"
#include "support/TempFolder.h"
#include "support/UnreadableFile.h"
#include "support/TestWorld.h"

namespace {

using engine::testing::TempFolder;
using engine::testing::TestWorld;
using Sources::Game;

// Checks how the game's session travels between memory and session.json in a temporary data
// folder. Boot makes the start-up calls and runs a frame, which loads the record and raises its
// launch count; Send queues one host event and runs the frame that delivers it. Saving waits for a
// focus loss or a quit, so the tests compare the file before and after those events. The last two
// tests need no boot and cover the settings' change event and the pause's time scale. This
// constant is the exact text saved after a first launch, so member order and spacing count.
const char* kFresh = R"({"LaunchedCount":1,"Settings":{"_soundOn":true,"_musicOn":true,"_notificationsOn":true}})";

class SessionStore : public ::testing::Test {
protected:
    void SetUp() override {
        Game::ResetStatics();
        GameKit::Loop::ResetStatics();
        world.app().dataFolder = data.Path();
    }
    void TearDown() override {
        Game::ResetStatics();
        GameKit::Loop::ResetStatics();
    }
    // Start-up as the runner drives it: before the first scene, then after it.
    void Boot() {
        Game::Initialize();
        GameKit::Loop::Initialize();
        Game::SceneReady();
        world.Frames(1);
    }
    void Send(engine::InputEvent::Type type, bool flag = false) {
        world.QueueInput({.type = type, .flag = flag});
        world.Frames(1);
    }
    // Declared before world, so it is destroyed after it and the folder object outlives the world
    // that points to it.
    TempFolder data;
    TestWorld world;
};

TEST_F(SessionStore, AFirstStartWritesTheFreshRecordAtTheFirstFocusLoss) {
    Boot();
    EXPECT_FALSE(data.Exists("session.json"));
    // Gaining focus must not save; only the loss below does.
    Send(engine::InputEvent::Type::Focus, true);
    EXPECT_FALSE(data.Exists("session.json"));
    Send(engine::InputEvent::Type::Focus, false);
    EXPECT_EQ(data.Read("session.json"), kFresh);
}

// One stored file and the state expected from it. The launch count includes this start, so a
// stored 5 gives 6, and a file without a usable count gives 1.
struct StoredCase {
    const char* name;
    std::string stored;
    int launches;  // after start-up
    bool music;
    bool error;    // reported as unreadable (and kept aside at the next save)
};

class StoredFiles : public SessionStore, public ::testing::WithParamInterface<StoredCase> {};

TEST_P(StoredFiles, StartUpReadsWhatItCanAndKeepsTheDefaultsForTheRest) {
    const StoredCase& c = GetParam();
    data.Write("session.json", c.stored);
    engine::LogCapture log;
    Boot();
    EXPECT_EQ(Game::Session->LaunchedCount, c.launches) << c.name;
    EXPECT_EQ(Game::Session->Settings.MusicOn(), c.music) << c.name;
    EXPECT_EQ(log.Contains(engine::LogLevel::Error, "session.json"), c.error) << c.name;

    // The quit triggers the save, and only then is an unreadable file put aside with its text
    // unchanged and a new record written in its place.
    Send(engine::InputEvent::Type::Quit);
    EXPECT_EQ(data.Exists("session.json.corrupt"), c.error) << c.name;
    if (c.error) {
        EXPECT_EQ(data.Read("session.json.corrupt"), c.stored);
    }
    std::string saved = data.Read("session.json");
    EXPECT_NE(saved.find("\"LaunchedCount\":" + std::to_string(c.launches)), std::string::npos) << saved;
}

// Damage costs as little as possible. A count of the wrong type or beyond an int loses only that
// member, so the stored music switch (false) is still read. Text that fails as a whole, such as
// 1e400 or a cut-off object, leaves everything at its default, so music stays true. An empty file
// counts as a first start, not as an error.
INSTANTIATE_TEST_SUITE_P(
    Cases, StoredFiles,
    ::testing::Values(StoredCase{"only the launch count", R"({"LaunchedCount":5})", 6, true, false},
                      StoredCase{"music off", R"({"LaunchedCount":2,"Settings":{"_musicOn":false}})", 3, false, false},
                      StoredCase{"empty file", "", 1, true, false},
                      StoredCase{"unknown members ignored", R"({"LaunchedCount":1,"Extra":[1,2]})", 2, true, false},
                      StoredCase{"not JSON", "{\"LaunchedCount\":", 1, true, true},
                      StoredCase{"wrong type", R"({"LaunchedCount":"many","Settings":{"_musicOn":false}})", 1, false, true},
                      StoredCase{"not an object", "[1,2,3]", 1, true, true},
                      StoredCase{"a number beyond every float", R"({"LaunchedCount":1e400,"Settings":{"_musicOn":false}})", 1, true, true},
                      StoredCase{"a count beyond an int", R"({"LaunchedCount":99999999999999,"Settings":{"_musicOn":false}})", 1,
                                 false, true},
                      StoredCase{"nested too deep", std::string(60000, '['), 1, true, true}),
    [](const auto& info) {
        // GoogleTest allows only letters, digits and underscores in these names, so "not JSON"
        // becomes "not_JSON". Names must still differ after the replacement.
        std::string n = info.param.name;
        for (char& ch : n)
            if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

TEST_F(SessionStore, AFileThatExistsButCannotBeReadIsReportedAndNotWrittenOverInThatRun) {
    for (const engine::testing::UnreadableFile& kind : engine::testing::UnreadableFiles()) {
        SCOPED_TRACE(kind.name);
        // A continue skips just this kind; GTEST_SKIP would leave the whole test.
        if (!engine::testing::Applies(kind)) {
            std::cout << "[ SKIPPED  ] " << kind.name << ": root reads it anyway\n";
            continue;
        }
        Game::ResetStatics();
        GameKit::Loop::ResetStatics();
        TempFolder folder;
        world.app().dataFolder = folder.Path();
        const std::string path = folder.Path("session.json");
        kind.make(path);
        const std::string before = engine::testing::Fingerprint(path);
        engine::LogCapture log;
        Boot();
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, path));
        EXPECT_EQ(Game::Session->LaunchedCount, 1);
        // Both occasions for saving are tried. Unlike a file with bad content, one that could not
        // be read is neither replaced nor put aside.
        Send(engine::InputEvent::Type::Focus, false);
        Send(engine::InputEvent::Type::Quit);
        EXPECT_EQ(engine::testing::Fingerprint(path), before);
        EXPECT_FALSE(folder.Exists("session.json.corrupt"));
    }
}

TEST_F(SessionStore, QuittingSavesAndThenDropsTheHandler) {
    Boot();
    EXPECT_NE(Game::Handler(), nullptr);
    Send(engine::InputEvent::Type::Quit);
    EXPECT_EQ(data.Read("session.json"), kFresh);
    EXPECT_EQ(Game::Handler(), nullptr);
}

TEST_F(SessionStore, ARunThatEndsWithoutFocusLossOrQuitLeavesTheStoredCountUnchanged) {
    data.Write("session.json", R"({"LaunchedCount":4})");
    Boot();
    // The count in memory is 5 by now, but frames alone do not write it.
    world.Frames(30);
    EXPECT_EQ(data.Read("session.json"), R"({"LaunchedCount":4})");
}

TEST_F(SessionStore, SwitchesRaiseOnceOnChangeAfterStoringAndNotAtAllForTheSameValue) {
    Sources::Settings settings;
    std::vector<std::pair<bool, bool>> seen;  // (argument, value read inside the callback)
    // Reading the setting inside the callback shows that the new value is stored before the event
    // is raised; the reverse order would record {false, true}.
    settings.OnMusicChanged.Subscribe([&](bool v) { seen.emplace_back(v, settings.MusicOn()); });
    settings.SetMusicOn(true);
    settings.SetMusicOn(false);
    settings.SetMusicOn(false);
    EXPECT_EQ(seen, (std::vector<std::pair<bool, bool>>{{false, false}}));
}

TEST_F(SessionStore, PauseSetsTheTimeScaleToZeroOrOneWhateverItWas) {
    // Starting from 0.3 shows that unpausing sets 1 and does not bring back the earlier scale.
    engine::Time::SetTimeScale(0.3f);
    Game::Pause(true);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    Game::Pause(false);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

} // namespace
