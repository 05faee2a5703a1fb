// The thrown bottle: its flight to 4 units above its runner along the tuned curves, the knock-out
// exactly `throwingTime` after the throw, the spin, the break into pieces, and a runner who is gone.
#include <gtest/gtest.h>

#include "../actors/RunnerFixture.h"
#include "engine/data/RecordContext.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/player/ThrowingBottle.h"
#include "support/VecNear.h"

namespace runner_testing {
namespace {

using engine::Vec3;

// A single key at 0 keeps the curve at 0 throughout, so it adds no offset and leaves the plain
// line to the aim.
const char* kStraight = R"({"keys": [{"time": 0, "value": 0}]})";
// Ends at 0.5 rather than 0, so with this curve the flight finishes half a unit above the aim
// point.
const char* kArc = R"({"keys": [{"time": 0, "value": 0, "outTangent": 9}, {"time": 0.45, "value": 2.6}, {"time": 1, "value": 0.5}]})";
const char* kSway = R"({"keys": [{"time": 0, "value": 0}, {"time": 0.5, "value": -1.5}, {"time": 1, "value": 0}]})";

// Each axis is kept as JSON text because it is used twice: pasted into the game's settings and
// parsed again for the expected path.
struct Curves {
    const char* name;
    const char* x;
    const char* y;
    const char* z;
};

class BottleFixture : public RunnerFixture {
protected:
    /// A world whose flights take 0.5 s (32 frames of 1/64 s) and spin 360° a second, a runner
    /// at the group's origin who stays in his place, and a bottle of two kinematic pieces at
    /// `start` with its splash.
    void MakeScene(const Curves& curves, Vec3 start = Vec3(0, 2, -20)) {
        WriteConfig(std::string(R"("throwingTime": 0.5, "rotateSpeed": 360, "trajectoryX": )") + curves.x +
                    R"(, "trajectoryY": )" + curves.y + R"(, "trajectoryZ": )" + curves.z);
        engine::RecordContext ctx("test", nullptr);
        // Parses the same text that went into the settings, so the expected path cannot drift from
        // the tuning in use.
        for (auto [axis, text] : {std::pair{0, curves.x}, {1, curves.y}, {2, curves.z}})
            offsets[axis] = engine::ReadValue<engine::Curve>(engine::Json::parse(text), ctx);
        MakeWorld();
        // Equal limits remove the randomness, and 100 seconds is far longer than the roughly one
        // second these tests run.
        MakeRunner(Vec3(0), [](Sources::BeerMan& b) { b.minRandomTime = b.maxRandomTime = 100; });

        engine::GameObject* object = world->CreateObject("ThrowingBottle");
        // The bottle stays inactive while it is put together, so that its component starts up with
        // the pieces and the splash already in place.
        object->SetActive(false);
        object->transform()->SetPosition(start);
        for (int i = 0; i < 2; ++i) {
            engine::GameObject* piece = world->CreateObject("Piece" + std::to_string(i), object->transform());
            piece->transform()->SetLocalPosition(Vec3(0, 0.4f * static_cast<float>(i), 0));
            // Kinematic pieces ignore gravity and stay with the bottle; the tests take the loss of
            // this flag as the sign of the break.
            piece->AddComponent<engine::Rigidbody>()->isKinematic = true;
            piece->AddComponent<engine::BoxCollider>()->size = Vec3(0.3f);
            pieces.push_back(piece->GetComponent<engine::Rigidbody>());
        }
        splash = world->CreateObject("Splash", object->transform())->AddComponent<engine::ParticleEffect>();
        // The splash must be silent until the break, or IsPlaying would prove nothing.
        splash->playOnAwake = false;
        splash->looping = false;
        bottle = object->AddComponent<Sources::ThrowingBottle>();
        bottle->destroyParticle = splash;
        object->SetActive(true);
    }
    /// Where the flight should be after `frames` frames, aimed at `aim`.
    Vec3 Expected(Vec3 start, Vec3 aim, int frames) const {
        // 0.5 s at 64 frames a second is 32 frames, so frame 8 gives t = 0.25 and frame 32 gives t
        // = 1.
        const float t = static_cast<float>(frames) / 32;
        // Depends only on the start, the current aim and t, not on the previous position. When the
        // target moves, the whole line is drawn anew towards him.
        return start + t * (aim - start) + Vec3(offsets[0].Evaluate(t), offsets[1].Evaluate(t), offsets[2].Evaluate(t));
    }

    engine::Curve offsets[3];
    Sources::ThrowingBottle* bottle = nullptr;
    engine::ParticleEffect* splash = nullptr;
    std::vector<engine::Rigidbody*> pieces;
};

// The base is already a gtest Test, so only the parameter interface is added; TestWithParam would
// bring in a second Test base.
class BottleFlight : public BottleFixture, public ::testing::WithParamInterface<Curves> {};

TEST_P(BottleFlight, TheBottleFollowsItsRunningTargetAlongTheCurvesAndKnocksHimOutExactlyAtTheFlightTime) {
    MakeScene(GetParam());
    const Vec3 start = bottle->transform()->position();
    const engine::Quat held = bottle->transform()->rotation();
    bottle->Throw(runner);
    // Stops one frame short of the landing, at t = 31/32, so that the knock-out can be pinned to
    // the 32nd frame.
    for (int frame = 1; frame <= 31; ++frame) {
        // The group moves before the frame runs, so bottle and expectation use the same target
        // position.
        group->SetPosition(Vec3(0.2f * static_cast<float>(frame), 0, 0.5f * static_cast<float>(frame)));  // the group runs on
        world->Frames(1);
        SCOPED_TRACE("frame " + std::to_string(frame));
        ASSERT_FALSE(runner->IsDead());
        ASSERT_TRUE(engine::testing::VecNear(bottle->transform()->position(),
                                             Expected(start, runner->transform()->position() + Vec3(0, 4, 0), frame), 1e-3f));
        // Eight frames are 0.125 s, which at 360° a second is 45°. The turn multiplies from the
        // left, so it is about the world's x axis and not the bottle's own.
        if (frame == 8) {
            EXPECT_NEAR(engine::Angle(bottle->transform()->rotation(), engine::AngleAxis(45, Vec3(1, 0, 0)) * held), 0, 0.05f);
        }
        for (engine::Rigidbody* piece : pieces) ASSERT_TRUE(piece->isKinematic);
    }
    world->Frames(1);
    EXPECT_TRUE(runner->IsDead());
    for (engine::Rigidbody* piece : pieces) EXPECT_FALSE(piece->isKinematic);
    EXPECT_TRUE(splash->IsPlaying());

    const Vec3 landed = bottle->transform()->position();
    const float pieceHeight = pieces[0]->transform()->position().y;
    // 30 frames are about 0.47 s, in which free fall under ordinary gravity covers about 1.1
    // units, well past the 0.5 asked for below.
    world->Frames(30);
    EXPECT_TRUE(engine::testing::VecNear(bottle->transform()->position(), landed));  // the flight is over
    EXPECT_LT(pieces[0]->transform()->position().y, pieceHeight - 0.5f);           // its pieces fall
}

INSTANTIATE_TEST_SUITE_P(Paths, BottleFlight,
                         ::testing::Values(Curves{"StraightLine", kStraight, kStraight, kStraight},
                                           Curves{"TunedArc", kSway, kArc, kSway}),
                         [](const ::testing::TestParamInfo<Curves>& info) { return std::string(info.param.name); });

TEST_F(BottleFixture, ABottleWhoseRunnerIsGoneFliesOnToWhereHeWasAndBreaksThere) {
    MakeScene(Curves{"StraightLine", kStraight, kStraight, kStraight});
    const Vec3 start = bottle->transform()->position();
    group->SetPosition(Vec3(0, 0, 10));
    // The aim is worked out before the throw because the runner is destroyed during the flight and
    // must not be read after that. With the group at z = 10 it is (0, 4, 10).
    const Vec3 aim = runner->transform()->position() + Vec3(0, 4, 0);
    bottle->Throw(runner);
    world->Frames(10);
    world->Destroy(runner->gameObject());
    world->Frames(5);
    EXPECT_TRUE(engine::testing::VecNear(bottle->transform()->position(), Expected(start, aim, 15), 1e-3f));
    // Completes 10 + 5 + 17 = 32 frames. The bottle is expected where frame 31 left it, since the
    // last frame breaks it without moving it on.
    world->Frames(17);
    EXPECT_TRUE(engine::testing::VecNear(bottle->transform()->position(), Expected(start, aim, 31), 1e-3f));
    for (engine::Rigidbody* piece : pieces) EXPECT_FALSE(piece->isKinematic);
    EXPECT_TRUE(splash->IsPlaying());
}

// With no target the flight time still runs in full: the pieces hold together for 31 frames and
// come loose on the 32nd, and the runner standing in the scene is not knocked out.
TEST_F(BottleFixture, ABottleThrownAtNobodyBreaksWhereItWasThrown) {
    MakeScene(Curves{"StraightLine", kStraight, kStraight, kStraight}, Vec3(1, 2, 3));
    bottle->Throw(nullptr);
    world->Frames(31);
    EXPECT_TRUE(pieces[0]->isKinematic);
    world->Frames(1);
    EXPECT_FALSE(pieces[0]->isKinematic);
    EXPECT_FALSE(runner->IsDead());
}

} // namespace
} // namespace runner_testing
