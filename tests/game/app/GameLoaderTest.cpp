// The loading pipeline: steps in order, log lines, progress fractions.
#include <gtest/gtest.h>

#include "engine/app/World.h"
#include "engine/base/Log.h"
#include "game/app/Loop.h"
#include "game/app/ModuleInitialize/GameLoader.h"
#include "support/TestWorld.h"

namespace {

using engine::testing::TestWorld;
using Sources::Core::ModuleInitialize::GameLoader;

// A step that waits for n frames; with 0 it would end without waiting.
engine::Routine Frames(int n) {
    for (int i = 0; i < n; ++i) co_await engine::WaitFrame();
}
// A step that completes without waiting for a frame at all.
engine::Routine Instant() { co_return; }

// Records the progress both as numbers and as log lines, so that a test can check the values alone
// or their place among the pipeline's messages.
class Pipeline : public ::testing::Test {
protected:
    void SetUp() override {
        // The loop and the loader are static, so both are cleared before the loop is set up and
        // the subscriber added. TearDown clears them again because the subscriber captures this
        // fixture.
        GameKit::Loop::ResetStatics();
        GameLoader::ResetStatics();
        GameKit::Loop::Initialize();
        GameLoader::EventInitializeProcess.Subscribe([this](float p) {
            progress.push_back(p);
            engine::Log::Info("=== progress {}", p);  // puts the report in sequence with the log lines
        });
    }
    void TearDown() override {
        GameLoader::ResetStatics();
        GameKit::Loop::ResetStatics();
    }
    // The log lines of the pipeline and the progress reports, in one sequence.
    std::vector<std::string> Sequence() {
        std::vector<std::string> out;
        for (const std::string& line : log.Texts())
            if (line.rfind("===", 0) == 0) out.push_back(line);
        return out;
    }
    TestWorld world;
    engine::LogCapture log;
    std::vector<float> progress;
};

// Each report is the weight completed so far over the total of 100: 25, then 50, then 100. These
// fractions are exact in a float, so they can be compared for equality.
TEST_F(Pipeline, WeightsGiveExactFractionsAfterEachStepInOrder) {
    GameLoader::Wait(Frames(2).Named("two frames"), 25);
    GameLoader::Wait(Instant().Named("instant"), 25);
    GameLoader::Wait(Frames(1).Named("one frame"), 50);
    GameLoader::Run();
    world.Frames(1);  // the loop's host starts the pipeline at its first frame
    // The first step is still waiting for its frames, and progress is reported only when a step
    // has completed.
    EXPECT_TRUE(progress.empty());
    EXPECT_FALSE(GameLoader::IsDone());
    world.Frames(10);
    EXPECT_EQ(progress, (std::vector<float>{0.25f, 0.5f, 1.0f}));
    EXPECT_TRUE(GameLoader::IsDone());
    EXPECT_EQ(Sequence(), (std::vector<std::string>{"=== Starting load state two frames process ===",
                                                    "=== Load state completed ===", "=== progress 0.25",
                                                    "=== Starting load state instant process ===",
                                                    "=== Load state completed ===", "=== progress 0.5",
                                                    "=== Starting load state one frame process ===",
                                                    "=== Load state completed ===", "=== progress 1"}));
}

TEST_F(Pipeline, AnEmptyPipelineFinishesAtOnceWithoutProgress) {
    // The loop's host has had its first frame here, so Run starts the pipeline directly. With no
    // steps it is done before Run returns, and no fraction is worked out from a total weight of
    // zero.
    world.Frames(1);
    GameLoader::Run();
    EXPECT_TRUE(GameLoader::IsDone());
    EXPECT_TRUE(progress.empty());
}

TEST_F(Pipeline, AStepThatNeverEndsHoldsBackTheLaterSteps) {
    // The steps run one after another, so the instant step behind this one has to wait although it
    // needs no frame itself.
    GameLoader::Wait(Frames(1000000).Named("forever"), 10);
    GameLoader::Wait(Instant().Named("never started"), 10);
    GameLoader::Run();
    world.Frames(20);
    EXPECT_TRUE(progress.empty());
    // The line that announces a step contains its name, so the missing name shows that the step
    // was not even begun.
    EXPECT_FALSE(log.Contains(engine::LogLevel::Info, "never started"));
}

} // namespace
