#pragma once
// HandsFixture: a small player rig built from a scene file in a temporary content folder: two hand
// splines of two nodes each, with pivots, hand models (trigger, bottle with cork and beer spray,
// safe prop), a weapon point, the player's and the runners' followers on a straight road, one
// runner with a bottle, a level controller, a boss target and a full-screen joystick. The tuning
// record is the fixture's own, with round numbers (below), so that the tests can count frames.
#include <string>

#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/app/World.h"
#include "game/actors/BeerMan.h"
#include "game/level/FollowSpline.h"
#include "game/level/LevelController.h"
#include "game/player/HandTrigger.h"
#include "game/player/HandsController.h"
#include "support/TempFolder.h"
#include "support/TestWorld.h"

namespace hands_testing {

/// Tuning of the fixture: a tip moves 1 per frame reaching out and 0.5 pulling back.
constexpr float kSpeed = 1;
constexpr float kSpeedBack = 0.5f;
constexpr float kNodeDistance = 2;
constexpr float kMinHandLength = 1.5f;
constexpr float kMaxHandLength = 6;
constexpr float kDrinkDelay = 1;
constexpr float kThrowDelay = 0.5f;
constexpr float kWinDelay = 1;
constexpr float kSlowdownSpeed = 0.5f;
constexpr float kSlowdownTime = 1;

class HandsFixture : public ::testing::Test {
protected:
    /// Writes the content; the level row asks for `bottles` bottles.
    void SetUp() override;
    void TearDown() override;
    /// The rig scene's text; extra root objects (JSON, comma-separated) are added.
    static std::string Scene(const std::string& extraObjects = "");
    /// Loads a scene text (stored level 0) and runs one frame.
    void Load(const std::string& sceneText = Scene());

    void Press(float x = 540);
    void Move(float x);
    void Release();
    /// Presses and releases in one frame pair: starts the run.
    void StartRun();
    /// Runs frames until `seconds` of game time have passed.
    void Seconds(double seconds) { world.RunSeconds(seconds); }

    /// Gives the left hand the runner's bottle, as the left hand's trigger does.
    void SnatchLeft();
    /// The component T of the object at a path from the scene's top (active or not).
    template <class T>
    T* At(const std::string& path) const {
        engine::GameObject* object = Object(path);
        return object ? object->GetComponent<T>() : nullptr;
    }
    /// The object at a path from the scene's top (active or not), or nullptr.
    engine::GameObject* Object(const std::string& path) const;
    /// Named objects of the scene that are live and not destroyed.
    int CountLive(const std::string& name) const;

    int bottles = 2;
    engine::testing::TempFolder content, data;
    engine::testing::TestWorld world;
    Sources::HandsController* hands = nullptr;
    engine::Spline* left = nullptr;
    engine::Spline* right = nullptr;
    engine::Animator* animator = nullptr;
    Sources::BeerMan* runner = nullptr;
};

} // namespace hands_testing
