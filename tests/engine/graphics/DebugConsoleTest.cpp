// The debug console: keeps the log's lines by level, shows what its switches and filter let
// through, keeps at most maxLines, and opens and closes on the back-quote key or a three-finger tap.
#include "engine/graphics/DebugConsole.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/graphics/LogHistory.h"
#include "support/TestWorld.h"

namespace engine::testing {
namespace {

// Fixture that puts a console into a test world, feeds it through the real log and queued input
// events, and reads back what it would show. Input takes effect when a frame is run, whereas
// logged lines can be read at once.
class Console : public ::testing::Test {
protected:
    DebugConsole* Add(int maxLines = 500) {
        GameObject* go = world.CreateDetached("DebugConsole");
        // The object is built detached so that maxLines is set before the console goes live,
        // rather than after it has begun work with the default.
        auto* console = go->AddComponent<DebugConsole>();
        console->maxLines = maxLines;
        world.GoLive(go, world.activeScene());
        return console;
    }
    // Collects the lines that pass the level switches and the filter, which may be fewer than
    // LineCount() reports.
    static std::vector<std::string> Shown(const DebugConsole& console) {
        std::vector<std::string> out;
        console.ForEachShownLine([&](const LogLine& line) { out.push_back(line.text); });
        return out;
    }
    void Touch(InputEvent::Type type, int finger) {
        InputEvent e{type};
        e.finger = finger;
        // Spreads the fingers out by number: finger 1 is at x = 100 and finger 3 at x = 300.
        e.position = Vec2(100.0f * static_cast<float>(finger), 500);
        world.QueueInput(e);
    }
    // Both events are queued for the same frame, so the press must be noticed even though the key
    // is up again by the frame's end.
    void Press(KeyCode key) {
        InputEvent down{InputEvent::Type::KeyDown};
        down.key = key;
        InputEvent up{InputEvent::Type::KeyUp};
        up.key = key;
        world.QueueInput(down);
        world.QueueInput(up);
    }
    TestWorld world;
};

TEST_F(Console, KeepsTheLinesLoggedSinceItWasCreatedOldestFirst) {
    Log::Info("before");
    DebugConsole* console = Add();
    Log::Info("one {}", 1);
    Log::Warning("two");
    Log::Error("three");
    EXPECT_EQ(Shown(*console), (std::vector<std::string>{"one 1", "two", "three"}));
}

TEST_F(Console, ShowsTheRunsEarlierLinesWhenTheHistoryWasKept) {
    // With room for 2 lines, the third one logged pushes out "start-up".
    LogHistory::Start(2);
    Log::Info("start-up");
    Log::Warning("window opened");
    Log::Info("scene loaded");
    DebugConsole* console = Add();
    // Stopped only after the console was added. The earlier lines must stay, and "later" must
    // arrive through the console's own listening, once.
    LogHistory::Stop();
    Log::Error("later");
    EXPECT_EQ(Shown(*console), (std::vector<std::string>{"window opened", "scene loaded", "later"}));
}

TEST_F(Console, LevelSwitchesAndTheFilterChooseWhatIsShown) {
    DebugConsole* console = Add();
    Log::Info("coins loaded");
    Log::Warning("coins missing");
    Log::Error("level broken");

    console->showWarning = false;
    EXPECT_EQ(Shown(*console), (std::vector<std::string>{"coins loaded", "level broken"}));
    console->showWarning = true;
    console->filter = "coins";
    EXPECT_EQ(Shown(*console), (std::vector<std::string>{"coins loaded", "coins missing"}));
    console->showInfo = false;
    // A line has to pass both tests: "coins loaded" fails the level switch and "level broken"
    // fails the filter.
    EXPECT_EQ(Shown(*console), (std::vector<std::string>{"coins missing"}));
    // Hiding lines does not drop them, so turning a switch back on can show them again.
    EXPECT_EQ(console->LineCount(), 3u);
}

TEST_F(Console, DropsTheOldestLinesBeyondMaxLines) {
    DebugConsole* console = Add(2);
    Log::Info("a");
    Log::Info("b");
    Log::Info("c");
    EXPECT_EQ(Shown(*console), (std::vector<std::string>{"b", "c"}));
}

TEST_F(Console, TheBackQuoteKeyShowsAndHidesIt) {
    DebugConsole* console = Add();
    world.Frames(1);
    EXPECT_FALSE(console->visible);
    Press(KeyCode::BackQuote);
    world.Frames(1);
    EXPECT_TRUE(console->visible);
    // A different key leaves the console as it is.
    Press(KeyCode::Space);
    world.Frames(1);
    EXPECT_TRUE(console->visible);
    Press(KeyCode::BackQuote);
    world.Frames(1);
    EXPECT_FALSE(console->visible);
}

TEST_F(Console, AThirdFingerTouchingTogglesItOncePerGesture) {
    DebugConsole* console = Add();
    // Two fingers are not enough. The third is queued after a frame, so the count is reached with
    // fingers that were already down.
    Touch(InputEvent::Type::TouchDown, 1);
    Touch(InputEvent::Type::TouchDown, 2);
    world.Frames(1);
    EXPECT_FALSE(console->visible);
    Touch(InputEvent::Type::TouchDown, 3);
    world.Frames(3);  // the three fingers stay down: one toggle
    EXPECT_TRUE(console->visible);
    // Lifting one finger ends the gesture. Fingers 1 and 2 stay down, so finger 4 makes three
    // again and toggles the console a second time.
    Touch(InputEvent::Type::TouchUp, 3);
    world.Frames(2);
    Touch(InputEvent::Type::TouchDown, 4);
    world.Frames(1);
    EXPECT_FALSE(console->visible);
}

TEST_F(Console, StopsKeepingLinesOnceDestroyed) {
    DebugConsole* console = Add();
    // Counted after Add, so the console's own sink is included. The logger is shared by the whole
    // process, and a sink left behind would go on receiving lines for a destroyed console.
    size_t sinks = spdlog::default_logger()->sinks().size();
    world.Destroy(console->gameObject());
    // Destruction takes effect at the end of a frame, so the sink is removed once this has run.
    world.Frames(1);
    EXPECT_EQ(spdlog::default_logger()->sinks().size(), sinks - 1);
}

} // namespace
} // namespace engine::testing
