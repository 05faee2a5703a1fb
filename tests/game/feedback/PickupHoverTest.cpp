// A weapon the road lays hovers over the spot it was laid on, wherever that is: its model rises and
// sinks above the weapon and turns, while the weapon itself stays put; once a hand takes it the
// model is back at rest for good, and a pause holds the hover.
#include <algorithm>

#include <gtest/gtest.h>

#include "engine/app/Time.h"
#include "engine/core/GameObject.h"
#include "game/feedback/PickupHover.h"
#include "game/level/RoadFixture.h"
#include "support/VecNear.h"

namespace road_testing {
namespace {

using engine::Vec3;
using engine::testing::VecNear;

// Lays real weapons on a generated road and measures each hovering model against the weapon that
// carries it, in world space. LayWeapons writes the configuration and templates, makes the world
// and the boss, then has the generator build the tiles and collects the weapons found on them. The
// first test follows all three weapons through rise, fall and turn. The second gives one to a hand
// and pauses the game for another, so the weapons must hover independently.
class Hovering : public RoadFixture {
protected:
    /// A boss road of three tiles, each with a weapon whose model hovers 0.4 units once a second.
    std::vector<engine::Transform*> LayWeapons() {
        WriteConfig("", R"("bossLevel": true, "weaponTemplates": [{"template": "templates/Bat"}])");
        WriteTemplate("A", "A");
        // The model rests 0.2 above the weapon and rises by 0.4, so its height over the weapon
        // runs from 0.2 to 0.6.
        WriteTemplate("Bat", "Bat", R"("position": [0, 0.5, 0],
            "components": [{"type": "PickupHover", "model": "Bat/Model", "height": 0.4, "period": 1, "spin": 90}],
            "children": [{"name": "Model", "position": [0, 0.2, 0]}])");
        MakeWorld(2);
        Sources::Boss* boss = MakeBoss();
        MakeGenerator({"templates/A"}, 3, 100, 40, [&](Sources::LevelGenerator& g) { g.boss = boss; });
        std::vector<engine::Transform*> weapons;
        for (engine::Transform* tile : Tiles())
            for (engine::Transform* child : tile->children())
                if (child->gameObject()->name == "Bat") weapons.push_back(child);
        return weapons;
    }

    // Holds because the template gives the weapon a single child, the model.
    static engine::Transform* ModelOf(engine::Transform* weapon) { return weapon->children().front(); }
};

TEST_F(Hovering, AWeaponLaidOnTheRoadHoversOverItsOwnSpotNotWhereItWasMade) {
    const std::vector<engine::Transform*> weapons = LayWeapons();
    ASSERT_EQ(weapons.size(), 3u);
    std::vector<Vec3> places;
    for (engine::Transform* w : weapons) places.push_back(w->position());
    // If the weapons shared one place, a model hovering over the wrong weapon's spot could not be
    // told from a right one.
    ASSERT_FALSE(VecNear(places[1], places[2])) << "the weapons lie on tiles of their own";

    std::vector<float> lowest(3, 1e9f), highest(3, -1e9f);
    for (int frame = 0; frame < 60; ++frame) {
        world->Frames(1);
        for (size_t i = 0; i < weapons.size(); ++i) {
            EXPECT_TRUE(VecNear(weapons[i]->position(), places[i])) << "the weapon itself does not move";
            // A difference of world positions: x and z must vanish, and y is the hover height.
            const Vec3 above = ModelOf(weapons[i])->position() - weapons[i]->position();
            EXPECT_TRUE(VecNear(Vec3(above.x, 0, above.z), Vec3(0))) << "the model stays over its weapon, frame " << frame;
            lowest[i] = std::min(lowest[i], above.y);
            highest[i] = std::max(highest[i], above.y);
        }
    }
    for (size_t i = 0; i < weapons.size(); ++i) {
        EXPECT_NEAR(lowest[i], 0.2f, 0.01f) << "down to its rest";
        EXPECT_NEAR(highest[i], 0.6f, 0.01f) << "up by the height";
    }
    const Vec3 facing = ModelOf(weapons[0])->localRotation() * Vec3(0, 0, 1);
    world->RunSeconds(0.5);
    // The cosine of 45 degrees is 0.707. The dot product is the same for either direction of
    // turning, so only the speed is checked.
    EXPECT_NEAR(glm::dot(ModelOf(weapons[0])->localRotation() * Vec3(0, 0, 1), facing), 0.707f, 0.03f)
        << "half a second more at 90 degrees a second turns it by 45";
}

TEST_F(Hovering, ATakenWeaponsModelSettlesAtRestAndAPauseHoldsTheHover) {
    const std::vector<engine::Transform*> weapons = LayWeapons();
    ASSERT_EQ(weapons.size(), 3u);
    // By now the model has turned about 27 degrees, so being back at rest later is a real change.
    world->RunSeconds(0.3);
    engine::Transform* hand = world->CreateObject("Hand")->transform();
    // Changing the parent is all the hover is told; the next frame has to notice it.
    weapons[0]->SetParent(hand, false);
    world->Frames(1);
    auto* hover = weapons[0]->gameObject()->GetComponent<Sources::PickupHover>();
    EXPECT_FALSE(hover->IsHovering());
    world->RunSeconds(0.4);
    // Exactly the template's local position; the next check wants the rotation undone as well.
    EXPECT_TRUE(VecNear(ModelOf(weapons[0])->localPosition(), Vec3(0, 0.2f, 0)));
    EXPECT_TRUE(VecNear(ModelOf(weapons[0])->localRotation() * Vec3(0, 0, 1), Vec3(0, 0, 1)));

    engine::Time::SetTimeScale(0);
    const Vec3 held = ModelOf(weapons[1])->localPosition();
    world->RunSeconds(0.4);
    EXPECT_TRUE(VecNear(ModelOf(weapons[1])->localPosition(), held));
    // The time scale is global, so it is put back, here also to see the hover go on.
    engine::Time::SetTimeScale(1);
    world->RunSeconds(0.2);
    EXPECT_FALSE(VecNear(ModelOf(weapons[1])->localPosition(), held));
    EXPECT_TRUE(weapons[1]->gameObject()->GetComponent<Sources::PickupHover>()->IsHovering());
}

} // namespace
} // namespace road_testing
