// A boss level in each shipped scene: weapons lying on the road are picked up by a hand, held at
// the weapon point and thrown at the boss; with health 3 his bar reads 2/3, then 1/3, and the third
// weapon defeats him: model and bar hidden, his coins out and the win reported in that frame (the
// player stops). Every coin that arrives adds the tuned score to the stored score with the label
// showing the running total, a later hit changes nothing, and the next level keeps the score. A
// scripted player that steers the hands at the weapons wins the fight with three of them too.
#include <string>

#include <gtest/gtest.h>

#include "LevelRun.h"
#include "engine/app/World.h"
#include "engine/app/Prefs.h"
#include "engine/data/PrefStore.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/actors/Boss.h"
#include "game/actors/Money.h"
#include "game/app/Game.h"
#include "game/level/LevelController.h"
#include "game/player/Weapon.h"
#include "support/ScriptedPlayer.h"

namespace level_run {
namespace {

using engine::Vec3;

struct BossCase {
    const char* name;
    int storedLevel;
    const char* style;  // the scene's boss under Runners/Boss/Model
};

class BossFight : public LevelRun, public ::testing::WithParamInterface<BossCase> {
protected:
    const Sources::Config& Tuning() const { return Sources::Game::Config(); }
    Sources::Boss* Boss() const { return At<Sources::Boss>("Runners/Boss"); }
    engine::Transform* WeaponPoint() const { return Hands()->weaponPoint.Get(); }

    /// A weapon still lying on the road.
    Sources::Weapon* LyingWeapon() const {
        for (Sources::Weapon* weapon : world->FindAll<Sources::Weapon>())
            if (weapon->trigger->enabled() && !weapon->transform()->IsChildOf(Hands()->transform())) return weapon;
        return nullptr;
    }

    /// Reaches out, takes a weapon from the road into the right hand, brings it home and throws it.
    void PickUpAndThrow() {
        Press();
        Frames(10);
        Sources::Weapon* weapon = LyingWeapon();
        ASSERT_NE(weapon, nullptr);
        engine::Transform* hand = Object("Player/Rig/RightHand/RightHandPivot/RightHandModel")->transform();
        weapon->transform()->SetPosition(hand->position() + 1.2f * Hands()->transform()->right() - Vec3(0, 1, 0));
        Frames(2);
        ASSERT_EQ(weapon->transform()->parent(), WeaponPoint()) << "held at the weapon point";
        EXPECT_EQ(weapon->transform()->localPosition(), Vec3(0));
        Release();
        for (int i = 0; i < 300 && !Hands()->IsReadyToThrow(); ++i) Frames(1);
        ASSERT_TRUE(Hands()->IsReadyToThrow()) << "the hands came home";
        Press();
        Release();
        EXPECT_EQ(weapon->transform()->parent(), WeaponPoint()) << "released after the throw delay";
        Seconds(Tuning().ThrowDelay());
        EXPECT_TRUE(weapon->IsActive()) << "flying";
        EXPECT_FALSE(weapon->trigger->enabled());
        thrown = weapon;
    }
    /// Steps until the weapon in flight arrives.
    void UntilItArrives() {
        for (int i = 0; i < 120 && thrown->IsActive(); ++i) Frames(1);
    }

    Sources::Weapon* thrown = nullptr;
};

TEST_P(BossFight, ThreeWeaponsDefeatHimTheWinComesAtOnceAndEveryCoinAddsToTheStoredScore) {
    engine::Prefs::SetInt("pref_score", 40);
    Play(GetParam().storedLevel);
    Sources::Boss* boss = Boss();
    ASSERT_NE(boss, nullptr);
    ASSERT_TRUE(boss->gameObject()->activeInTree());
    EXPECT_TRUE(Object(std::string("Runners/Boss/Model/") + GetParam().style)->activeInTree()) << "the scene's boss";
    EXPECT_FLOAT_EQ(boss->maxHealth, 3);
    engine::Slider* bar = boss->HealthSlider();
    ASSERT_TRUE(bar->gameObject()->activeInTree());
    EXPECT_FLOAT_EQ(bar->value(), 1);
    Press();  // starts the run
    Release();

    for (float left : {2.0f / 3, 1.0f / 3}) {
        PickUpAndThrow();
        UntilItArrives();
        EXPECT_NEAR(bar->value(), left, 1e-5f);
        EXPECT_TRUE(boss->model->activeSelf());
    }
    PickUpAndThrow();
    EXPECT_TRUE(world->FindAll<Sources::Money>(true).empty());
    UntilItArrives();
    // The frame of the third arrival.
    EXPECT_LE(boss->CurrentHealth(), 0);
    EXPECT_FALSE(boss->model->activeSelf());
    EXPECT_FALSE(bar->gameObject()->activeInTree());
    EXPECT_EQ(static_cast<int>(world->FindAll<Sources::Money>(true).size()), boss->moneyCount);
    EXPECT_EQ(StoredLevel(), GetParam().storedLevel + 1) << "the win is reported at once";
    EXPECT_TRUE(Screen()->TxtLevelComplete()->enabled());
    const Vec3 stopped = Object("Player")->transform()->position();

    int score = 40;
    for (int frame = 0; frame < 240; ++frame) {
        Frames(1);
        const int stored = engine::Prefs::GetInt("pref_score");
        EXPECT_EQ((stored - score) % Tuning().MoneyScore(), 0);
        score = stored;
        ASSERT_EQ(Screen()->TxtScore()->text, std::to_string(stored)) << "frame " << frame;
    }
    const int total = 40 + boss->moneyCount * Tuning().MoneyScore();
    EXPECT_EQ(score, total) << "every coin arrived";
    EXPECT_EQ(Object("Player")->transform()->position(), stopped) << "the player stopped";

    // A hit after the defeat: nothing more.
    boss->SetDamage(1);
    Frames(5);
    EXPECT_EQ(static_cast<int>(world->FindAll<Sources::Money>(true).size()), boss->moneyCount);
    EXPECT_EQ(StoredLevel(), GetParam().storedLevel + 1) << "no second win";

    // The next level keeps the score.
    const engine::Ref<Sources::Boss> defeated = boss;
    At<Sources::LevelController>("LevelFlow")->RestartScene();
    Frames(5);
    EXPECT_FALSE(defeated) << "a new level scene";
    EXPECT_EQ(LoadedScene(), Sources::LevelController::GetSceneIndex((GetParam().storedLevel + 1) % 15));
    ASSERT_NE(Screen(), nullptr);
    EXPECT_EQ(engine::Prefs::GetInt("pref_score"), total);
    EXPECT_EQ(Screen()->TxtScore()->text, std::to_string(total));
}

INSTANTIATE_TEST_SUITE_P(Scenes, BossFight,
                         ::testing::Values(BossCase{"CityStreet", 4, "City"}, BossCase{"Promenade", 9, "Promenade"},
                                           BossCase{"NeonStreet", 14, "Neon"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BossFight, AScriptedPlayerSteeringAtTheWeaponsDefeatsHimWithThree) {
    Play(4);
    Sources::Boss* boss = Boss();
    engine::testing::ScriptedPlayer player(*world);
    int thrown = 0;
    for (int frame = 0; frame < 60 * 90 && boss->CurrentHealth() > 0; ++frame) {
        player.Play();
        const bool held = WeaponPoint()->childCount() > 0;
        Frames(1);
        if (held && WeaponPoint()->childCount() == 0) ++thrown;
    }
    EXPECT_LE(boss->CurrentHealth(), 0) << "defeated within 90 s";
    EXPECT_EQ(thrown, 3);
    EXPECT_EQ(StoredLevel(), 5);
}

} // namespace
} // namespace level_run
