// The drunk runner: surging and dropping back in phases inside his group, jumping over or stepping
// around obstacles met by his obstacle trigger, the floating text blinking above him, and the
// knock-out.
#include <cmath>

#include <gtest/gtest.h>

#include "RunnerFixture.h"
#include "engine/graphics/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "support/VecNear.h"

namespace runner_testing {
namespace {

using Sources::BeerMan;
using Sources::EBeerManType;
using Sources::EGetAroundState;
using engine::Vec3;

// Jump and side-step curves that do not end at 0: the runner must land on his base height and
// come back to his lane centre all the same.
const char* kMoves = R"("jumpTrajectory": {"keys": [{"time": 0, "value": 0}, {"time": 0.5, "value": 2}, {"time": 1, "value": 0.8}]},
    "jumpTime": 0.5,
    "getAroundTrajectory": {"keys": [{"time": 0, "value": 0}, {"time": 0.5, "value": 3}, {"time": 1, "value": 1.5}]},
    "getAroundTime": 0.5)";

/// Runs of equal movement along local z: the sign of each frame's step (−1, 0, +1) and how many
/// frames in a row moved so.
std::vector<std::pair<int, int>> Runs(const std::vector<Vec3>& track) {
    std::vector<std::pair<int, int>> runs;
    // The first step is measured from 0, so the tracked runner has to start at local z 0.
    float z = 0;
    for (const Vec3& p : track) {
        const float step = p.z - z;
        z = p.z;
        // Steps within a millionth of a unit count as standing, so rounding noise does not split a
        // run.
        const int sign = step > 1e-6f ? 1 : step < -1e-6f ? -1 : 0;
        // A new run opens with a count of 0 and the next line counts its first frame: steps 0, 0,
        // +, +, - give (0, 2), (1, 2), (-1, 1).
        if (runs.empty() || runs.back().first != sign) runs.emplace_back(sign, 0);
        ++runs.back().second;
    }
    return runs;
}

// The parameter is the group's turn about the y axis, in degrees.
class RunnerPhases : public RunnerFixture, public ::testing::WithParamInterface<float> {};

TEST_P(RunnerPhases, SurgeAndDropBackAlternateWithPausesOfTheDrawnLengthAlongHisOwnForwardAxis) {
    WriteConfig(kMoves);
    MakeWorld();
    group->SetLocalEulerAngles(Vec3(0, GetParam(), 0));
    MakeRunner(Vec3(0), [](BeerMan& b) {
        b.accelerationSpeed = 0.05f;  // 32 frames of a phase move him 1.6, well inside the ±5 range
        // Equal bounds leave nothing to chance in the length: 0.5 s at 64 frames a second is 32
        // frames.
        b.minRandomTime = b.maxRandomTime = 0.5f;
    });
    runner->Enable();
    const std::vector<Vec3> track = Track(6 * 32);

    for (const Vec3& p : track) {
        ASSERT_NEAR(p.x, 0, 1e-4f);  // along his own forward axis: local z only, however the group is turned
        ASSERT_NEAR(p.y, 0, 1e-4f);
    }
    const auto runs = Runs(track);
    // The first wait and the five runs compared below need six entries.
    ASSERT_GE(runs.size(), 6u);
    EXPECT_EQ(runs[0].first, 0);  // the first wait
    EXPECT_NE(runs[1].first, 0);
    // Whether he surges or drops back first is not fixed, so the later signs are stated relative
    // to the first movement.
    const int first = runs[1].first;
    const std::vector<int> expectedSigns = {first, 0, -first, 0, first};
    for (size_t i = 0; i < expectedSigns.size(); ++i) {
        EXPECT_EQ(runs[i + 1].first, expectedSigns[i]) << "run " << i + 1;
        // The length is checked only if another run follows, because the end of the track may cut
        // the last one short.
        if (i + 2 < runs.size()) EXPECT_EQ(runs[i + 1].second, 32) << "run " << i + 1;
    }
    // The length of the first wait is also the index of the first moving frame, which must be
    // exactly one step of 0.05 away from 0.
    EXPECT_NEAR(track[static_cast<size_t>(runs[0].second)].z, first * 0.05f, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(GroupHeadings, RunnerPhases, ::testing::Values(0.0f, 90.0f, 215.0f));

TEST_F(RunnerFixture, ASurgeAtHalfAUnitPerFrameReachesTheEdgeOfTheRangeInTheTenthFrameAndStaysThere) {
    WriteConfig(kMoves);
    // The direction is read from each track, so a seed may begin with either a surge or a
    // drop-back.
    for (uint64_t seed : {1, 2, 3, 4}) {
        SCOPED_TRACE(seed);
        MakeWorld(1.0 / 64.0, seed);
        MakeRunner(Vec3(0), [](BeerMan& b) { b.minRandomTime = b.maxRandomTime = 0.5f; });
        runner->Enable();
        const std::vector<Vec3> track = Track(3 * 32);
        const auto runs = Runs(track);
        ASSERT_GE(runs.size(), 3u);
        const size_t start = static_cast<size_t>(runs[0].second);
        const float sign = static_cast<float>(runs[1].first);
        // Ten steps of 0.5 make 5, the edge of the range. The other 22 frames of the 32-frame
        // phase show no movement and so fall into the next run.
        EXPECT_EQ(runs[1].second, 10);
        for (size_t i = 0; i < 10; ++i) EXPECT_NEAR(track[start + i].z, sign * 0.5f * static_cast<float>(i + 1), 1e-4f) << i;
        for (size_t i = start + 10; i < start + 32; ++i) EXPECT_NEAR(track[i].z, sign * 5, 1e-4f) << i;
        for (const Vec3& p : track) EXPECT_LE(std::abs(p.z), 5 + 1e-4f);
    }
}

TEST_F(RunnerFixture, PhasesMoveHimOnlyWhileHeRuns) {
    WriteConfig(kMoves);
    MakeWorld();
    MakeRunner(Vec3(1, 0, 2), [](BeerMan& b) { b.minRandomTime = b.maxRandomTime = 0.25f; });
    // At 0.25 s a phase lasts 16 frames, so 100 frames would hold about six phases if they ran
    // before Enable.
    for (const Vec3& p : Track(100)) ASSERT_TRUE(engine::testing::VecNear(p, Vec3(1, 0, 2))) << "before Enable";
    runner->Enable();
    runner->Dead();
    // Read after Dead, which raises him and changes his parent, so the local position from before
    // would not compare.
    const Vec3 lying = runner->transform()->localPosition();
    // The obstacle stands 50 units away and is reported by a direct call, so the reaction does not
    // depend on the physics step.
    runner->OnObstacleTrigger(*MakeObstacle(Vec3(50, 0, 0), EGetAroundState::Right));
    for (const Vec3& p : Track(100)) ASSERT_TRUE(engine::testing::VecNear(p, lying)) << "knocked out";
}

enum class Reaction { Jump, StepLeft, StepRight, Nothing };

// One row of the table: the runner's place and jump chance, the obstacle's side and tag, and the
// move expected. The name becomes the suffix of the test's name.
struct ObstacleCase {
    const char* name;
    EBeerManType type;
    float chanceToJump;
    EGetAroundState side;
    const char* tag;
    Reaction reaction;
};

class RunnerMeetsObstacle : public RunnerFixture, public ::testing::WithParamInterface<ObstacleCase> {};

TEST_P(RunnerMeetsObstacle, SideRunnersJumpTheCentreRunnerJumpsByChanceOrStepsToTheObstaclesSideAndEachMoveEndsOnHisLane) {
    const ObstacleCase& c = GetParam();
    // kMoves ends without a comma, so the added field brings its own. The number is written like
    // 1.000000, which JSON accepts.
    WriteConfig(std::string(kMoves) + R"(, "chanceToJump": )" + std::to_string(c.chanceToJump));
    MakeWorld();
    MakeRunner(Vec3(0, 0.5f, 0), [&](BeerMan& b) {
        b.beerManType = c.type;
        b.minRandomTime = b.maxRandomTime = 100;  // no surge or drop-back during the test
    });
    runner->Enable();
    // Placed right on the runner so that their triggers overlap; this test goes through physics
    // instead of calling OnObstacleTrigger itself.
    Sources::Obstacle* obstacle = MakeObstacle(runner->transform()->position(), c.side, c.tag);
    world->Frames(3);  // the physics step reports the overlap
    // Switched off after the first report, since a further one would restart the move and shift
    // the timing below.
    obstacle->gameObject()->SetActive(false);
    // Both moves take 0.5 s, or 32 frames, and their curves peak half way, at frame 16. The report
    // came within the last 3 frames, so the move is now about 13 to 16 frames old.
    world->Frames(13);  // near the top of the move

    const Vec3 mid = runner->transform()->localPosition();
    const bool jumping = c.reaction == Reaction::Jump;
    // His base height is 0.5 and the jump curve peaks at 2, so 1.5 separates a jump from running
    // with room on both sides.
    EXPECT_EQ(mid.y > 1.5f, jumping) << mid.y;
    EXPECT_EQ(runner->Animator()->GetBool("Jump"), jumping);
    EXPECT_EQ(dust->IsEmitting(), !jumping);
    const float expectedSide = c.reaction == Reaction::StepRight ? 1.f : c.reaction == Reaction::StepLeft ? -1.f : 0.f;
    // The side curve peaks at 3, so more than 1 unit off the lane centre means a step, and its
    // sign tells the side.
    EXPECT_EQ(mid.x > 1 ? 1.f : mid.x < -1 ? -1.f : 0.f, expectedSide) << mid.x;

    // At least 43 frames after the report, well past the 32 of the move.
    world->Frames(30);
    const Vec3 end = runner->transform()->localPosition();
    // Compared exactly: the curves end at 1.5 and 0.8, so stopping at their last sample would
    // leave him beside his lane or above his base height.
    EXPECT_EQ(end.x, 0);
    EXPECT_EQ(end.y, 0.5f);
    EXPECT_FALSE(runner->Animator()->GetBool("Jump"));
    EXPECT_TRUE(dust->IsEmitting());
}

// Side runners have chance 0 and still jump, which shows the chance matters only to the centre
// runner. The "Level" row would be a certain jump if the tag were ignored.
INSTANTIATE_TEST_SUITE_P(
    Cases, RunnerMeetsObstacle,
    ::testing::Values(ObstacleCase{"LeftRunnerJumps", EBeerManType::Left, 0, EGetAroundState::Right, "Obstacle", Reaction::Jump},
                      ObstacleCase{"RightRunnerJumps", EBeerManType::Right, 0, EGetAroundState::Left, "Obstacle", Reaction::Jump},
                      ObstacleCase{"CentreRunnerJumpsByChance", EBeerManType::Center, 1, EGetAroundState::Left, "Obstacle", Reaction::Jump},
                      ObstacleCase{"CentreRunnerStepsLeft", EBeerManType::Center, 0, EGetAroundState::Left, "Obstacle", Reaction::StepLeft},
                      ObstacleCase{"CentreRunnerStepsRight", EBeerManType::Center, 0, EGetAroundState::Right, "Obstacle", Reaction::StepRight},
                      ObstacleCase{"NoSideMeansLeft", EBeerManType::Center, 0, EGetAroundState::None, "Obstacle", Reaction::StepLeft},
                      ObstacleCase{"OnlyObstaclesCount", EBeerManType::Left, 1, EGetAroundState::Right, "Level", Reaction::Nothing}),
    [](const ::testing::TestParamInfo<ObstacleCase>& info) { return std::string(info.param.name); });

TEST_F(RunnerFixture, ANewObstacleRestartsTheJumpUnderWay) {
    WriteConfig(kMoves);
    MakeWorld();
    MakeRunner(Vec3(0), [](BeerMan& b) {
        b.beerManType = EBeerManType::Left;
        b.minRandomTime = b.maxRandomTime = 100;
    });
    runner->Enable();
    Sources::Obstacle* obstacle = MakeObstacle(Vec3(50, 0, 0), EGetAroundState::Left);
    runner->OnObstacleTrigger(*obstacle);
    world->Frames(16);  // half way
    runner->OnObstacleTrigger(*obstacle);
    world->Frames(24);  // past the end of the first jump
    // 40 frames after the first report, a jump that was not restarted would have ended at frame 32
    // with y at 0. The second is at frame 24 of 32, three quarters along the curve, between its
    // keys 2 and 0.8.
    EXPECT_GT(runner->transform()->localPosition().y, 0.5f);
    // Now 34 frames after the second report, just past its 32.
    world->Frames(10);  // past the end of the second
    EXPECT_EQ(runner->transform()->localPosition().y, 0);
}

TEST_F(RunnerFixture, MovesOfNoDurationEndInTheirFirstStep) {
    // The curves run from 1 to 2 and never touch 0, so any sample left in his position would show,
    // and a duration of 0 leaves no time to divide by.
    WriteConfig(R"("jumpTrajectory": {"keys": [{"time": 0, "value": 1}, {"time": 1, "value": 2}]}, "jumpTime": 0,
        "getAroundTrajectory": {"keys": [{"time": 0, "value": 1}, {"time": 1, "value": 2}]}, "getAroundTime": 0, "chanceToJump": 0)");
    // The left runner takes the jump and the centre runner, with chance 0, the side step, so both
    // moves are covered.
    for (EBeerManType type : {EBeerManType::Left, EBeerManType::Center}) {
        MakeWorld();
        MakeRunner(Vec3(0, 0.25f, 0), [type](BeerMan& b) {
            b.beerManType = type;
            b.minRandomTime = b.maxRandomTime = 100;
        });
        runner->Enable();
        runner->OnObstacleTrigger(*MakeObstacle(Vec3(50, 0, 0), EGetAroundState::Right));
        world->Frames(1);
        EXPECT_TRUE(engine::testing::VecNear(runner->transform()->localPosition(), Vec3(0, 0.25f, 0))) << static_cast<int>(type);
        EXPECT_FALSE(runner->Animator()->GetBool("Jump"));
    }
}

class RunnerText : public RunnerFixture {
protected:
    /// A runner with a text on a screen canvas, shown after 1 second for 2 seconds, seen by a main
    /// camera behind him.
    void MakeRunnerWithText() {
        WriteConfig(kMoves);
        MakeWorld();
        engine::GameObject* eye = world->CreateObject("Main Camera");
        eye->tag = "MainCamera";
        eye->transform()->SetPosition(Vec3(0, 6, -20));
        camera = eye->AddComponent<engine::Camera>();
        canvas = world->CreateObject("Canvas")->AddComponent<engine::Canvas>();
        engine::GameObject* label = world->CreateObject("Text", canvas->transform());
        // Hidden from the outset, so a text that shows was switched on by the runner.
        label->SetActive(false);
        text = label->AddComponent<engine::RectTransform>();
        MakeRunner(Vec3(3, 0, 4), [this](BeerMan& b) {
            b.text = text;
            b.canvas = canvas;
            // Both components are 1, which fixes the delay; with the 2 s duration the text repeats
            // every 3 s.
            b.textDelay = engine::Vec2(1, 1);
            b.textDuration = 2;
            b.textOffset = Vec3(10, 200, 7);
            b.minRandomTime = b.maxRandomTime = 100;
        });
    }
    /// Runs to this many seconds after the start and tells whether the text shows.
    bool ShownAt(double seconds) {
        // RunSeconds takes a span, so the time already run is subtracted. Calls within a test must
        // therefore ask for rising times.
        world->RunSeconds(seconds - world->time().time);
        return text->gameObject()->activeSelf();
    }

    engine::Camera* camera = nullptr;
    engine::Canvas* canvas = nullptr;
    engine::RectTransform* text = nullptr;
};

TEST_F(RunnerText, TheTextBlinksOnForItsDurationAfterEachDelayAndFollowsHimOnTheScreen) {
    MakeRunnerWithText();
    runner->Enable();
    // With 1 s off and 2 s on, the text shows from 1 to 3, 4 to 6 and 7 to 9 s; the samples keep
    // clear of the changes.
    const std::pair<double, bool> samples[] = {{0.5, false}, {1.5, true}, {2.9, true}, {3.5, false},
                                               {4.5, true},  {5.9, true}, {6.5, false}, {7.5, true}};
    for (const auto& [seconds, shown] : samples) EXPECT_EQ(ShownAt(seconds), shown) << seconds << " s";

    const Vec3 view = camera->WorldToViewportPoint(runner->transform()->position());
    const engine::Vec2 size = canvas->CanvasSize();
    // Viewport coordinates have the screen's centre at 0.5, while the anchored position counts
    // from the centre in canvas units. A runner in the middle of the view would have his text at
    // (10, 200), the offset alone.
    EXPECT_NEAR(text->anchoredPosition.x, (view.x - 0.5f) * size.x + 10, 1e-3f);
    EXPECT_NEAR(text->anchoredPosition.y, (view.y - 0.5f) * size.y + 200, 1e-3f);
}

TEST_F(RunnerText, AKnockedOutRunnersTextEndsItsShowingAndNeverComesBack) {
    MakeRunnerWithText();
    runner->Enable();
    EXPECT_TRUE(ShownAt(1.5));
    runner->Dead();
    // Knocked out at 1.5 s, he keeps the showing that began at 1 s until its end at 3 s.
    EXPECT_TRUE(ShownAt(2.9));
    // Without the knock-out, the text would show again from 4, 7 and 10 s, and the half-second
    // samples would meet each of these showings.
    for (double t = 3.5; t < 12; t += 0.5) EXPECT_FALSE(ShownAt(t)) << t << " s";
}

TEST_F(RunnerText, NoTextShowsBeforeTheRun) {
    MakeRunnerWithText();
    // Six seconds would hold two whole showings if the delay counted without Enable.
    for (double t = 0.5; t < 6; t += 0.5) EXPECT_FALSE(ShownAt(t)) << t << " s";
}

TEST_F(RunnerFixture, AKnockedOutRunnerLiesInHisDeadPoseALittleHigherAndStaysBehindTheGroup) {
    WriteConfig(kMoves);
    MakeWorld();
    // The shifted street and the turned group make local and world values differ, so a change of
    // parent that kept local values would move him visibly.
    street->SetPosition(Vec3(0, 0, 100));
    group->SetLocalPosition(Vec3(0, 0, 10));
    group->SetLocalEulerAngles(Vec3(0, 90, 0));
    MakeRunner(Vec3(2, 0, 3));
    runner->Enable();
    const Vec3 before = runner->transform()->position();
    // Worked out before Dead, while he is still in the group: the dead pose is given as a local
    // rotation and turned by the group's heading.
    const engine::Quat expected = group->rotation() * runner->deadRotation->localRotation();

    runner->Dead();
    runner->Dead();  // a second report changes nothing
    EXPECT_TRUE(runner->IsDead());
    EXPECT_EQ(runner->transform()->parent(), street);
    // The world position is kept through the change of parent and raised once by 0.3; a second
    // Dead that counted would make it 0.6.
    EXPECT_TRUE(engine::testing::VecNear(runner->transform()->position(), before + Vec3(0, 0.3f, 0)));
    EXPECT_LT(engine::Angle(runner->transform()->rotation(), expected), 0.01f);
    EXPECT_TRUE(runner->Animator()->GetBool("Dead"));
    EXPECT_FALSE(dust->IsEmitting());

    group->SetLocalPosition(Vec3(0, 0, 60));  // the group runs on without him
    world->Frames(5);
    EXPECT_TRUE(engine::testing::VecNear(runner->transform()->position(), before + Vec3(0, 0.3f, 0)));
}

} // namespace
} // namespace runner_testing
