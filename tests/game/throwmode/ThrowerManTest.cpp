// The thrower: one throw at a time, its animation trigger, the release after the delay, and a reset
// that cancels a throw under way.
#include "game/throwmode/ThrowerMan.h"

#include <gtest/gtest.h>

#include "support/SnippetWorld.h"

namespace {

// Drives a thrower with a small animator and counts its release events. Starting a throw marks the
// thrower busy and sets off the animation; the release event comes 0.5 s later and ends the busy
// state. Frames last 0.1 s, so five of them make up the delay, and the tests interrupt or repeat
// the throw within that span.
class Thrower : public ::testing::Test {
protected:
    Thrower() {
        // The controller must be written before the scene that names it is loaded. Its Throw state
        // lasts 5 s, longer than a test runs, so the animation cannot end by itself.
        world.content.Write("animators/Throw.json", R"({"parameters": [{"name": "Throw", "type": "trigger"}],
            "states": [{"name": "Idle", "length": 0}, {"name": "Throw", "length": 5}],
            "transitions": [{"from": "Any", "to": "Throw", "conditions": [{"parameter": "Throw"}]}]})");
        world.Load(R"({"name": "Thrower", "components": [{"type": "Animator", "controller": "animators/Throw"},
                       {"type": "ThrowerMan", "_delayBeforeDetachItem": 0.5, "_rHandContainer": "Thrower/Hand"}],
                       "children": [{"name": "Hand"}]})");
        thrower = world.Get<Sources::ThrowerMan>("Thrower");
        animator = world.Get<engine::Animator>("Thrower");
        thrower->OnObjectThrowEvent.Subscribe([this] { ++releases; });
    }
    engine::testing::SnippetWorld world{0.1};
    Sources::ThrowerMan* thrower = nullptr;
    engine::Animator* animator = nullptr;
    int releases = 0;
};

TEST_F(Thrower, AThrowPlaysItsAnimationAndReleasesOnceAfterTheDelayWhateverIsAskedMeanwhile) {
    EXPECT_EQ(thrower->RHandContainer(), world.Find("Thrower/Hand")->transform());
    thrower->PlayAnimationThrowAnObject();
    EXPECT_TRUE(thrower->WasBusy());
    world.Frames(2);
    EXPECT_TRUE(animator->IsInState("Throw"));
    // This call comes at 0.2 s. Had it restarted the delay, the release would come at 0.7 s and
    // the check at 0.5 s would fail.
    thrower->PlayAnimationThrowAnObject();  // ignored: busy
    world.Frames(2);
    EXPECT_EQ(releases, 0);
    world.Frames(1);  // 0.5 s after the first
    EXPECT_EQ(releases, 1);
    EXPECT_FALSE(thrower->WasBusy());
    // One more second would reveal a second release queued by the ignored call.
    world.Frames(10);
    EXPECT_EQ(releases, 1);
    thrower->PlayAnimationThrowAnObject();  // a new throw once released
    world.Frames(5);
    EXPECT_EQ(releases, 2);
}

TEST_F(Thrower, AResetCancelsTheReleaseAndPutsTheAnimatorBackAtItsFirstState) {
    thrower->PlayAnimationThrowAnObject();
    world.Frames(2);
    thrower->ResetBehaviour();
    EXPECT_FALSE(thrower->WasBusy());
    // Checked without stepping a frame: the reset moves the animator at once.
    EXPECT_TRUE(animator->IsInState("Idle"));
    world.Frames(10);
    EXPECT_EQ(releases, 0);
}

TEST_F(Thrower, DeactivatingForgetsTheThrowUnderWay) {
    thrower->PlayAnimationThrowAnObject();
    thrower->gameObject()->SetActive(false);
    EXPECT_FALSE(thrower->WasBusy());
    // Switching the object on again must not resume the old delay, so the second that follows
    // stays silent.
    thrower->gameObject()->SetActive(true);
    world.Frames(10);
    EXPECT_EQ(releases, 0);
}

} // namespace
