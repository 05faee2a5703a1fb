// A bystander on a straight tile (turned 180°) walks the way he faces from local x `border` to
// −`border`, turns and walks back; once knocked down he stays where he fell. His animator shows
// "Running" from his first frame.
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "game/actors/Passerby.h"
#include "game/level/RoadFixture.h"
#include "support/VecNear.h"

namespace road_testing {
namespace {

using engine::Vec3;
using engine::testing::VecNear;

// Puts one walker on a turned tile, so that the tests can tell movement in the tile's space from
// movement in the world.
class PasserbyWalk : public RoadFixture {
protected:
    PasserbyWalk() {
        WriteConfig("", "");
        content.Write("animators/Walker.json",
                      R"({"parameters": [{"name": "Running", "type": "bool"}], "states": [{"name": "Idle", "length": 1}]})");
        MakeWorld(1);
        engine::Transform* tile = world->CreateObject("Tile")->transform();
        tile->SetLocalEulerAngles(Vec3(0, 180, 0));
        engine::GameObject* object = world->CreateObject("Passerby");
        // The object stays inactive until its parent, pose, animator and Passerby are in place, so
        // he comes alive with everything set.
        object->SetActive(false);
        object->transform()->SetParent(tile, false);
        // The tile's 180 plus this 270 make 450, which is 90 degrees in the world: he faces world
        // +x, which is local -x on the tile, towards the minus border.
        object->transform()->SetLocalEulerAngles(Vec3(0, 270, 0));
        object->transform()->SetLocalPosition(Vec3(12, 0, -20));
        object->AddComponent<engine::Animator>()->controller = "animators/Walker";
        passerby = object->AddComponent<Sources::Passerby>();
        object->SetActive(true);
    }

    float LocalX() const { return passerby->transform()->localPosition().x; }

    Sources::Passerby* passerby = nullptr;
};

TEST_F(PasserbyWalk, CrossesFromBorderToMinusBorderInFortyEightSecondsFacingTheWayHeWalks) {
    world->Frames(1);
    EXPECT_TRUE(passerby->GetComponent<engine::Animator>()->GetBool("Running"));
    const Vec3 facing = passerby->transform()->forward();
    const Vec3 before = passerby->transform()->position();
    world->Frames(60);
    // Sixty frames are one second, so he walks 0.5 units per second, and the 24 units from 12 to
    // -12 take 48 seconds.
    EXPECT_TRUE(VecNear(passerby->transform()->position() - before, facing * 0.5f, 1e-3f));

    // The 61 frames already run are taken off, which stops him 0.05 s before the border, at local
    // x about -11.975.
    world->RunSeconds(48 - 61.0 / 60 - 0.05);
    // The flag is true while his local x falls from 12 towards -12, and false on the way back.
    EXPECT_TRUE(passerby->MoveToRight());
    EXPECT_GT(LocalX(), -12);
    EXPECT_LT(LocalX(), -11.9f);
    world->RunSeconds(0.1);
    EXPECT_FALSE(passerby->MoveToRight());
    EXPECT_NEAR(passerby->transform()->localEulerAngles().y, 90, 1e-3f);
    // Turning sets him 0.25 inside the border, and the 0.05 s since then add 0.025, so he is
    // expected at about -11.725.
    EXPECT_NEAR(LocalX(), 0.25f - 12 + 0.5f * 0.05f, 0.02f);
    EXPECT_TRUE(VecNear(passerby->transform()->forward(), -facing, 1e-4f));

    // From -11.725 to 12 is 23.725 units, or 47.45 s, so the second turn has only just happened
    // when the checks run.
    world->RunSeconds(47.5);  // back to +border and round again
    EXPECT_TRUE(passerby->MoveToRight());
    EXPECT_NEAR(passerby->transform()->localEulerAngles().y, 270, 1e-3f);
    EXPECT_NEAR(passerby->transform()->localPosition().z, -20, 1e-4f);
}

TEST_F(PasserbyWalk, AKnockedDownBystanderStaysWhereHeFell) {
    world->RunSeconds(3);
    passerby->Dead();
    const Vec3 fell = passerby->transform()->position();
    // A minute is longer than a whole crossing, so any walking left in him would show.
    world->RunSeconds(60);
    EXPECT_TRUE(passerby->IsDead());
    EXPECT_TRUE(VecNear(passerby->transform()->position(), fell));
}

} // namespace
} // namespace road_testing
