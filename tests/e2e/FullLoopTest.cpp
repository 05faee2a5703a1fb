// The whole bottle loop at a fixed seed on levels of one, two and three bottles, played through
// pointer input by the scripted player: each bottle is snatched, drunk (cork off, beer spraying) and
// thrown outside a turn; its runner falls exactly the flight time after the bottle leaves the hand
// and a hit check lights; after the last bottle the player stops, the win follows the win delay
// later with confetti, "level complete" and the next-level button, the next level is stored at the
// win, and the button loads the next level's scene.
#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "LevelRun.h"
#include "engine/anim/ParticleEffect.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/actors/BeerMan.h"
#include "game/app/Game.h"
#include "game/app/Launcher.h"
#include "game/level/LevelGenerator.h"
#include "game/player/ThrowingBottle.h"
#include "support/ScriptedPlayer.h"

namespace level_run {
namespace {

// A stored level, counted from 0, and the number of bottles its row in the config asks for. The
// two must agree, because the test expects the player to stop and win after exactly that many
// throws.
struct LevelCase {
    int storedLevel;
    int bottles;
};

class FullLoop : public LevelRun, public ::testing::WithParamInterface<LevelCase> {
protected:
    int LitChecks() const {
        int lit = 0;
        // An empty slot in the list counts as unlit, and a lit check adds 1 through the conversion
        // from bool.
        for (const auto& check : Screen()->BeerChecks()) lit += check && check->enabled();
        return lit;
    }
    // True when the player is in a turn section and more than 0.3 of the way through it. With a
    // turn at index 4, a rate of 4.2 gives false, 4.5 true and 5.1 false again, unless section 5
    // is a turn too.
    bool InTurn() const {
        const auto& turns = world->FindFirst<Sources::LevelGenerator>()->TurnSections();
        const float rate = PlayerFollower()->Rate();
        return std::find(turns.begin(), turns.end(), static_cast<int>(std::floor(rate))) != turns.end() &&
               std::fmod(rate, 1.0f) > 0.3f;
    }
};

TEST_P(FullLoop, EveryBottleIsSnatchedDrunkAndThrownHomeThenTheLevelIsWonAndTheNextOneLoads) {
    const LevelCase c = GetParam();
    Play(c.storedLevel);
    const Sources::Config& tuning = Sources::Game::Config();
    // Seconds per frame, used to turn differences between frame numbers into times comparable with
    // the config.
    const double dt = world->frameDelta;
    engine::testing::ScriptedPlayer player(*world);
    engine::GameObject* corks[] = {Object("Player/Rig/LeftHand/LeftHandPivot/LeftHandModel/Bottle/Cork"),
                                   Object("Player/Rig/RightHand/RightHandPivot/RightHandModel/Bottle/Cork")};
    auto* confetti = At<engine::ParticleEffect>("Player/Rig/Confetti");

    // A runner enters the first map when he loses his bottle and the second when it is thrown at
    // him. After his fall has been checked, his entry in the first is set to -1.
    std::map<const Sources::BeerMan*, int> robbedAt, thrownAt;  // frame numbers
    // The runner whose bottle was snatched last, and so the one the next throw is aimed at.
    const Sources::BeerMan* target = nullptr;
    bool corkOff = false, sprayed = false;
    size_t thrown = 0;
    int lastThrowFrame = -1, winFrame = -1;
    // Stays negative until the last bottle is thrown and then holds the rate at which the player
    // has to stand still.
    float stoppedRate = -1;
    // Gives up after 9000 frames, 150 seconds at 60 frames a second, so a level that cannot be won
    // fails below instead of running on.
    for (int frame = 0; frame < 150 * 60 && winFrame < 0; ++frame) {
        // What is true before the frame is noted first, since snatches and throws show up only as
        // differences between the two sides of a frame.
        const bool hadBottle = Hands()->HasBottle();
        std::vector<bool> carried;
        const std::vector<Sources::BeerMan*> runners = world->FindAll<Sources::BeerMan>();
        for (const Sources::BeerMan* r : runners) carried.push_back(r->Bottle()->activeSelf());
        // Taken before the step, because the release that throws is decided at the place where the
        // player was then; afterwards he may already be a little further.
        const bool wasInTurn = InTurn();
        // The scripted player gives its input first, and the step after it lets the game act on
        // that input.
        player.Play();
        Frames(1);

        if (!hadBottle && Hands()->HasBottle()) {  // a snatch: exactly one runner lost his bottle
            target = nullptr;
            for (size_t i = 0; i < runners.size(); ++i)
                if (carried[i] && !runners[i]->Bottle()->activeSelf()) {
                    EXPECT_EQ(target, nullptr) << "two runners robbed at once";
                    target = runners[i];
                }
            ASSERT_NE(target, nullptr) << "frame " << frame;
            EXPECT_FALSE(target->IsDead());
            robbedAt[target] = frame;
            corkOff = sprayed = false;
        }
        // Remembered once seen, since the cork is off for just part of the time before the throw.
        // It counts only while a bottle is held, so the hidden prop of an empty hand is not
        // mistaken for an opened bottle.
        for (int hand = 0; hand < 2; ++hand) corkOff = corkOff || (Hands()->HasBottle() && !corks[hand]->activeSelf());
        for (const char* beer : {"Player/Rig/LeftHand/LeftHandPivot/LeftHandModel/Bottle/Beer",
                                 "Player/Rig/RightHand/RightHandPivot/RightHandModel/Bottle/Beer"})
            sprayed = sprayed || At<engine::ParticleEffect>(beer)->IsEmitting();

        const std::vector<Sources::ThrowingBottle*> bottles = world->FindAll<Sources::ThrowingBottle>();
        // A throw is recognised by one more ThrowingBottle in the world than throws counted so
        // far. This relies on bottles thrown earlier staying in the world; were they removed, the
        // next throw would go unseen.
        if (bottles.size() > thrown) {  // the bottle has left the hand
            ASSERT_EQ(bottles.size(), thrown + 1);
            ASSERT_NE(target, nullptr);
            EXPECT_TRUE(corkOff) << "bottle " << thrown << " was thrown without being opened";
            EXPECT_TRUE(sprayed) << "bottle " << thrown << " was thrown without beer spraying";
            EXPECT_FALSE(wasInTurn) << "thrown late in a turn";
            thrownAt[target] = frame;
            lastThrowFrame = frame;
            ++thrown;
            if (static_cast<int>(thrown) == c.bottles) stoppedRate = PlayerFollower()->Rate();
        }
        for (const auto& [runner, at] : thrownAt)
            if (runner->IsDead() && robbedAt.count(runner) && robbedAt[runner] >= 0) {
                // Time passes in whole frames, so the fall may come one frame early or late, plus
                // one per cent for rounding. At 60 frames a second, a flight of one second is
                // accepted after 59, 60 or 61 frames.
                EXPECT_NEAR((frame - at) * dt, tuning.ThrowingTime(), dt * 1.01) << "knocked out after the flight time";
                // Marks the fall as checked. Without it the same runner would be measured again in
                // the next frame and fail, and the count of lit checks below relies on these
                // negative entries.
                robbedAt[runner] = -1;  // counted
                EXPECT_EQ(LitChecks(), static_cast<int>(std::count_if(robbedAt.begin(), robbedAt.end(),
                                                                       [](const auto& r) { return r.second < 0; })));
            }
        // Compared exactly in each frame from the last throw to the win: the player must not roll
        // on at all.
        if (stoppedRate >= 0) EXPECT_EQ(PlayerFollower()->Rate(), stoppedRate) << "the player stopped at the last throw";
        // The button's appearance is taken as the moment of the win. Up to then the stored level
        // must not change, so a run broken off before the win would repeat its level.
        if (Screen()->NextButton()->activeSelf()) winFrame = frame;
        else EXPECT_EQ(StoredLevel(), c.storedLevel);
    }
    ASSERT_GE(winFrame, 0) << "the level was not won; bottles thrown: " << thrown;
    EXPECT_EQ(static_cast<int>(thrown), c.bottles);
    EXPECT_EQ(LitChecks(), c.bottles);
    // The delay runs from the last throw and not from the fall of the last runner, with the same
    // tolerance of one frame.
    EXPECT_NEAR((winFrame - lastThrowFrame) * dt, tuning.WinDelay(), dt * 1.01);
    EXPECT_TRUE(confetti->IsEmitting());
    EXPECT_TRUE(Screen()->TxtLevelComplete()->enabled());
    EXPECT_TRUE(Object("Player/Rig/Celebration/BenderText")->activeSelf());
    EXPECT_EQ(StoredLevel(), c.storedLevel + 1);

    Screen()->NextButton()->GetComponent<engine::Button>()->onClick.Raise();
    // Two frames for the scene change to take effect before the new scene is looked at.
    Frames(2);
    // The stored level keeps counting up while the 15 rows of the config repeat: after level 7
    // comes row 8, and after level 14, 15 % 15 leads back to row 0.
    EXPECT_EQ(LoadedScene(), Sources::Launcher::GetSceneIndex((c.storedLevel + 1) % 15));
    EXPECT_EQ(Hands()->Targets(), Sources::Game::Config().LevelSettings()[(c.storedLevel + 1) % 15].bottles);
}

INSTANTIATE_TEST_SUITE_P(Bottles, FullLoop, ::testing::Values(LevelCase{0, 1}, LevelCase{3, 2}, LevelCase{7, 3}),
                         [](const ::testing::TestParamInfo<LevelCase>& info) {
                             // Builds names such as Level3With2Bottles, so a failing case can be
                             // told from the test's name.
                             return "Level" + std::to_string(info.param.storedLevel) + "With" +
                                    std::to_string(info.param.bottles) + "Bottles";
                         });

} // namespace
} // namespace level_run
