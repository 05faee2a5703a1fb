#pragma once
// LevelRun: the shipped level scenes played in-process with scripted pointer and key input. The
// world runs over the real content (or a copy of it whose scenes a test may add to) with the UI
// module as Game::UI, the real build list, a data folder of its own and a fixed seed.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/motion/Spline.h"
#include "game/level/FollowSpline.h"
#include "game/player/HandsController.h"
#include "game/ui/ScreenGame.h"
#include "support/TempFolder.h"
#include "support/TestWorld.h"

namespace level_run {

class LevelRun : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    /// Loads the level scene of this stored level and runs its first frame.
    void Play(int storedLevel);
    /// Copies the content (its scenes folder writable) so that a test can add a scene file; later
    /// plays load from the copy.
    void UseContentCopy();
    /// Loads a scene file of the content copy by content path and runs its first frame.
    void PlayScene(const std::string& contentPath);

    /// Pointer input, each followed by one frame (screen pixels, origin bottom-left).
    void Press(float x = 540, float y = 300);
    void Move(float x, float y = 300);
    void Release();
    /// A key pressed and released.
    void Key(engine::KeyCode key);
    void Frames(int n) { world->Frames(n); }
    void Seconds(double seconds) { world->RunSeconds(seconds); }

    /// The object at a path from a scene root (active or not), or nullptr.
    engine::GameObject* Object(const std::string& path) const;
    template <class T>
    T* At(const std::string& path) const {
        engine::GameObject* object = Object(path);
        return object ? object->GetComponent<T>() : nullptr;
    }
    Sources::HandsController* Hands() const { return At<Sources::HandsController>("Player/Rig"); }
    engine::Transform* RightHandModel() const;
    /// Starts the run and keeps the finger down, so that the hands reach out.
    void StartReaching();
    /// Steps frames until the condition holds or the frames run out; true when it held.
    template <class Condition>
    bool StepUntil(Condition condition, int frames) {
        for (int i = 0; i < frames; ++i) {
            if (condition()) return true;
            Frames(1);
        }
        return condition();
    }
    /// Puts an object's origin by the right hand, lowered by `below` and moved `aside` to the
    /// player's right, out of the left hand's reach.
    void PutAtRightHand(engine::GameObject* object, float below, float aside);
    engine::Spline* LeftHand() const { return At<engine::Spline>("Player/Rig/LeftHand"); }
    engine::Spline* RightHand() const { return At<engine::Spline>("Player/Rig/RightHand"); }
    engine::Animator* PlayerAnimator() const { return At<engine::Animator>("Player/Rig"); }
    Sources::FollowSpline* PlayerFollower() const { return At<Sources::FollowSpline>("Player"); }
    Sources::FollowSpline* RunnersFollower() const { return At<Sources::FollowSpline>("Runners"); }
    Sources::UI::ScreenGame* Screen() const;
    int StoredLevel() const;
    int LoadedScene() const;

    std::unique_ptr<engine::testing::TempFolder> copy;
    engine::testing::TempFolder data;
    std::unique_ptr<engine::testing::TestWorld> world;
};

/// A spline's tip (its last node's position).
engine::Vec3 Tip(const engine::Spline* hand);

} // namespace level_run
