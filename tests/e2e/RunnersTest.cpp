// The drunk runners of the shipped level scenes: the lanes the level asks for, running with their
// bottles through the real road (jumping and stepping round its obstacles, staying near their
// lanes), reeling when robbed, their speech bubbles, and the tuned thrown bottle knocking one out
// exactly `throwingTime` after the throw.
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "LevelRun.h"
#include "engine/graphics/Camera.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/actors/BeerMan.h"
#include "game/actors/RunnerLines.h"
#include "game/app/Game.h"
#include "game/player/ThrowingBottle.h"

namespace level_run {
namespace {

using engine::Vec3;

// The two arrays run in parallel and are indexed by lane. The order matters: a level with n
// runners fills the first n entries, so the centre lane is used in all the cases below and the
// left one only when there are three.
const char* const kLanes[] = {"Runners/Center", "Runners/Right", "Runners/Left"};
const float kLaneX[] = {0, 5, -5};

class Runners : public LevelRun {
protected:
    Sources::BeerMan* Runner(int lane) const { return At<Sources::BeerMan>(kLanes[lane]); }
};

struct LevelCase {
    // Handed to Play as it stands. It is a separate number from the runner count: stored level 7
    // is the one expected to have three.
    int storedLevel;
    int runners;  // the level's bottles
};

class RunnersOfALevel : public Runners, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(RunnersOfALevel, TheLevelsRunnersRunWithTheirBottlesOverTheRoadNearTheirLanesJumpingItsObstacles) {
    const LevelCase& c = GetParam();
    Play(c.storedLevel);
    for (int lane = 0; lane < 3; ++lane) {
        SCOPED_TRACE(kLanes[lane]);
        ASSERT_NE(Runner(lane), nullptr);
        // Lanes fill from index 0. With two runners, lanes 0 and 1 must be active, while the
        // object of lane 2 must still exist but be switched off.
        const bool runs = lane < c.runners;
        EXPECT_EQ(Runner(lane)->gameObject()->activeSelf(), runs);
        if (!runs) continue;
        EXPECT_TRUE(Runner(lane)->Bottle()->activeInTree());
        EXPECT_TRUE(Runner(lane)->Animator()->IsInState("Idle"));
    }
    // One tap starts the run. Until then the runners must stand in Idle, and from the next frame
    // on Idle counts as a failure.
    Press();
    Release();
    Frames(1);
    // The height after the first running frame is the baseline for both the floor check and the
    // jump height, so it has to be read before the long loop starts.
    const float ground = Runner(0)->transform()->localPosition().y;
    int jumps = 0;
    int sideSteps = 0;
    for (int frame = 0; frame < 40 * 60; ++frame) {
        Frames(1);
        for (int lane = 0; lane < c.runners; ++lane) {
            const Vec3 p = Runner(lane)->transform()->localPosition();
            const engine::Animator* animator = Runner(lane)->Animator();
            ASSERT_FALSE(animator->IsInState("Idle")) << kLanes[lane] << " frame " << frame;
            // The bound is 5 plus one step of accelerationSpeed, with 1e-4 on top for float
            // rounding.
            ASSERT_LE(std::abs(p.z), 5 + Runner(lane)->accelerationSpeed + 1e-4f) << kLanes[lane];  // the last step may pass 5
            ASSERT_GE(p.y, ground - 0.0001f) << kLanes[lane];
            ASSERT_LE(std::abs(p.x - kLaneX[lane]), lane == 0 ? 3.0f : 1e-4f) << kLanes[lane];  // only the centre runner steps aside
            // This counts frames high in the air, not separate jumps. Asking for the height as
            // well as the state keeps a Jump animation that never leaves the road from counting.
            if (animator->IsInState("Jump") && p.y > ground + 2.5f) ++jumps;
            if (lane == 0 && std::abs(p.x) > 1.5f) ++sideSteps;
        }
    }
    EXPECT_GT(jumps, 0);
    // Side steps are demanded only of the three-runner level. The other cases count them too but
    // make no claim about them.
    if (c.runners == 3) {
        EXPECT_GT(sideSteps, 0);
    }
    for (int lane = 0; lane < c.runners; ++lane) EXPECT_TRUE(Runner(lane)->Bottle()->activeInTree()) << kLanes[lane];
}

// The runner count becomes the suffix of the test's name, so it must differ between the cases, as
// 1, 2 and 3 do here.
INSTANTIATE_TEST_SUITE_P(Bottles, RunnersOfALevel, ::testing::Values(LevelCase{0, 1}, LevelCase{2, 2}, LevelCase{7, 3}),
                         [](const ::testing::TestParamInfo<LevelCase>& info) { return std::to_string(info.param.runners); });

TEST_F(Runners, ARunnersBubbleShowsHisLinesAboveHisHeadNowAndThen) {
    // The expected texts are translated through this same object further down, so the language is
    // fixed before the level is loaded.
    Sources::Game::Localization = std::make_unique<Sources::Localization>(Sources::DeviceLanguage::English);
    Play(0);
    Sources::BeerMan* runner = Runner(0);
    engine::GameObject* bubble = runner->text->gameObject();
    const auto* lines = bubble->GetComponent<Sources::RunnerLines>();
    ASSERT_NE(lines, nullptr);
    const auto* label = bubble->GetComponentInChildren<engine::Text>(true);
    std::vector<std::string> said;  // his lines are translation keys: what the bubble says is their English
    for (const std::string& key : lines->lines) said.push_back(Sources::Game::Localization->Translate(key));
    EXPECT_FALSE(bubble->activeSelf());
    Press();
    Release();
    int showings = 0;
    bool wasShown = false;
    for (int frame = 0; frame < 20 * 60; ++frame) {
        Frames(1);
        // A showing is counted only on the frame where the bubble turns from hidden to shown.
        // However long it stays up, it adds one.
        const bool shown = bubble->activeInTree();
        if (shown && !wasShown) {
            ++showings;
            // The showing number wraps round the list. With three lines, showings 1 to 3 expect
            // indexes 0 to 2, and the fourth expects index 0 again.
            EXPECT_EQ(label->text, said[static_cast<size_t>(showings - 1) % said.size()]) << "his lines in turn";
        }
        if (shown) {
            // The head is taken as the point 4 units above the runner's position, projected to the
            // screen so it can be compared with the bubble's rectangle. The box's top edge must
            // lie beyond it and the box's centre within 120 of it sideways.
            const Vec3 head = engine::Camera::main(runner->gameObject()->world())->WorldToScreenPoint(runner->transform()->position() + Vec3(0, 4, 0));
            const engine::Rect box = runner->text->ScreenRect();
            ASSERT_GT(box.y + box.height, head.y) << "frame " << frame;
            ASSERT_LT(std::abs(box.x + box.width / 2 - head.x), 120) << "frame " << frame;
        }
        wasShown = shown;
    }
    // Two showings also prove that the bubble went away in between, since only a change from
    // hidden to shown is counted.
    EXPECT_GE(showings, 2);
}

TEST_F(Runners, ARobbedRunnerReelsAndRunsOnWithoutHisBottle) {
    Play(0);
    Sources::BeerMan* runner = Runner(0);
    Press();
    Release();
    Press();  // hold: the hands reach for him
    int frames = 0;
    // The frame limit keeps the test from hanging when the bottle is never taken. The assertion
    // after the loop tells the two ways out apart.
    while (runner->Bottle()->activeSelf() && frames < 20 * 60) {
        Frames(1);
        ++frames;
    }
    ASSERT_FALSE(runner->Bottle()->activeSelf()) << "the hands never reached him";
    // The bottle vanishes in the last frame of the loop, and one more frame is allowed for the
    // animator to arrive in Stumble.
    Frames(1);
    EXPECT_TRUE(runner->Animator()->IsInState("Stumble"));
    Seconds(1.5);
    EXPECT_FALSE(runner->Animator()->IsInState("Stumble"));
    EXPECT_FALSE(runner->Bottle()->activeSelf());
    EXPECT_FALSE(runner->IsDead());
}

TEST_F(Runners, TheTunedBottleKnocksItsRunnerOutExactlyAtTheFlightTimeLightsACheckAndLeavesHimLyingOnTheRoad) {
    // Sums of 1/64 s carry no rounding error, which lets the test name the very frame on which the
    // bottle must land.
    world->frameDelta = 1.0 / 64.0;  // frames of an exact binary length
    Play(2);
    Press();
    Release();
    Seconds(2);  // the runners are under way
    Sources::BeerMan* runner = Runner(1);
    const Sources::Config& tuning = Sources::Game::Config();
    engine::GameObject* thrown = world->Instantiate(tuning.ThrowingBottleTemplate().Get(),
                                                    Object("Player")->transform()->position() + Vec3(1, 0, 2), engine::QuatIdentity());
    auto* bottle = thrown->GetComponent<Sources::ThrowingBottle>();
    ASSERT_NE(bottle, nullptr);
    // The pieces are gathered before the throw, so the same bodies can be checked in flight and
    // after the hit. The size assertion also guards the use of pieces[0] below.
    const std::vector<engine::Rigidbody*> pieces = thrown->GetComponentsInChildren<engine::Rigidbody>();
    ASSERT_GE(pieces.size(), 4u);
    bottle->Throw(runner);

    // The flight is rounded up to whole frames. A throwing time of 0.51 s would be 32.64 frames,
    // so the hit would be due on frame 33 and not yet on frame 32.
    const int flight = static_cast<int>(std::ceil(tuning.ThrowingTime() * 64));
    Frames(flight - 1);
    EXPECT_FALSE(runner->IsDead());
    // The bodies stay kinematic during the flight. Turning that off on the hit frame hands the
    // pieces over to physics.
    EXPECT_TRUE(pieces[0]->isKinematic);
    Frames(1);
    EXPECT_TRUE(runner->IsDead());
    EXPECT_TRUE(runner->Animator()->GetBool("Dead"));
    for (engine::Rigidbody* piece : pieces) EXPECT_FALSE(piece->isKinematic);
    EXPECT_TRUE(Screen()->BeerChecks()[0]->enabled());
    EXPECT_FALSE(Screen()->BeerChecks()[1]->enabled());
    // The runner who was hit leaves the Runners group while the other stays in it. That is what
    // lets him lie still as the group moves on.
    EXPECT_TRUE(Runner(0)->gameObject()->transform()->IsChildOf(Object("Runners")->transform()));
    EXPECT_FALSE(runner->transform()->IsChildOf(Object("Runners")->transform()));

    const Vec3 lying = runner->transform()->position();
    Seconds(2);
    // The comparison is exact on purpose: two seconds later he must not have drifted at all, while
    // the group has to be more than 20 units away.
    EXPECT_EQ(runner->transform()->position(), lying);
    EXPECT_TRUE(runner->Animator()->IsInState("Dead"));
    const Vec3 group = Object("Runners")->transform()->position();
    EXPECT_GT(glm::length(group - lying), 20) << "the group ran on";
}

} // namespace
} // namespace level_run
