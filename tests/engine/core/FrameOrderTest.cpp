// One frame runs its steps in a fixed order; this pins the whole order down in one place.
#include <gtest/gtest.h>

#include "engine/app/Time.h"
#include "engine/app/World.h"
#include "support/Recorder.h"
#include "support/TestWorld.h"

namespace engine::testing {
namespace {

// A system stepped by the world that journals its hooks.
class SystemProbe : public WorldSystem {
public:
    void FixedStep(float) override { TheJournal().Add("system.FixedStep"); }
    void LateStep() override { TheJournal().Add("system.LateStep"); }
    void Render() override { TheJournal().Add("system.Render"); }
};

// Starts a routine for each kind of wait and a timer, and destroys itself in the second frame.
class Probe : public Recorder {
public:
    int destroyAtFrame = 2;
    void Start() override {
        Recorder::Start();
        StartRoutine(Frames());
        StartRoutine(EndOfFrame());
        NextFrame([] { TheJournal().Add("P.timer"); });
    }
    void Update() override {
        Recorder::Update();
        if (Time::frameCount() == destroyAtFrame) gameObject()->world().Destroy(gameObject());
    }
    Routine Frames() {
        co_await WaitFrame();
        TheJournal().Add("P.routine");
    }
    Routine EndOfFrame() {
        co_await WaitEndOfFrame();
        TheJournal().Add("P.endOfFrame");
    }
};

TEST(FrameOrder, EveryStepOfAFrameRunsInTheDocumentedOrder) {
    TheJournal().Clear();
    // 0.04 s frames with 0.02 s physics steps: two physics steps per frame.
    TestWorld world(0.04);
    world.AddSystem(std::make_shared<SystemProbe>());
    auto* probe = world.CreateObject("P")->AddComponent<Probe>();
    probe->label = "P";
    TheJournal().Clear();

    world.Frames(1);
    EXPECT_EQ(TheJournal().entries,
              (std::vector<std::string>{"system.FixedStep", "system.FixedStep", "P.Start", "P.Update", "P.PostUpdate",
                                        "system.LateStep", "system.Render", "P.endOfFrame"}));
    TheJournal().Clear();
    world.Frames(1);
    // The component's PhysicsUpdate runs once it has started.
    EXPECT_EQ(TheJournal().entries,
              (std::vector<std::string>{"P.PhysicsUpdate", "system.FixedStep", "P.PhysicsUpdate", "system.FixedStep", "P.Update",
                                        "system.LateStep", "system.Render", "P.OnDisable", "P.OnDestroy"}));
}

TEST(FrameOrder, RoutinesResumeAfterUpdateAndTimersFireAfterRoutines) {
    TheJournal().Clear();
    TestWorld world(0.05);
    world.CreateObject("P")->AddComponent<Probe>()->destroyAtFrame = 0;
    world.Frames(1);
    TheJournal().Clear();
    world.Frames(1);
    auto order = TheJournal().entries;
    auto at = [&](const std::string& e) { return std::find(order.begin(), order.end(), e) - order.begin(); };
    EXPECT_LT(at("P.Update"), at("P.routine"));
    EXPECT_LT(at("P.routine"), at("P.timer"));
    EXPECT_LT(at("P.timer"), at("P.OnDisable"));
}

TEST(FrameOrder, DeltaTimeIsScaledAndTheRealDeltaIsClamped) {
    TestWorld world(0.5);
    world.time().timeScale = 0.5f;
    world.Frames(1);
    EXPECT_FLOAT_EQ(world.time().unscaledDeltaTime, 0.1f);
    EXPECT_FLOAT_EQ(world.time().deltaTime, 0.05f);
    EXPECT_NEAR(world.time().time, 0.05, 1e-6);
    EXPECT_NEAR(world.time().unscaledTime, 0.1, 1e-6);
    EXPECT_EQ(world.time().frameCount, 1);
}

TEST(FrameOrder, TimeScaleZeroStopsPhysicsStepsAndGameTime) {
    TheJournal().Clear();
    TestWorld world(0.05);
    world.AddSystem(std::make_shared<SystemProbe>());
    Time::SetTimeScale(0);
    world.Frames(3);
    EXPECT_TRUE(TheJournal().Only("system.FixedStep").empty());
    EXPECT_EQ(world.time().time, 0.0);
    EXPECT_NEAR(world.time().unscaledTime, 0.15, 1e-9);
}

} // namespace
} // namespace engine::testing
