// The boss: each hit bursts and lowers the bar by damage / maxHealth; the hit that empties his
// health hides the model and the bar, scatters the coins around him and reports the win at once;
// the coins start flying each at its own moment within the tuned window and every arrival adds
// the tuned score. Hits after the defeat change nothing.
#include <algorithm>
#include <cmath>
#include <map>

#include <gtest/gtest.h>

#include "engine/anim/ParticleEffect.h"
#include "engine/graphics/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/app/Prefs.h"
#include "engine/data/PrefStore.h"
#include "engine/ui/Slider.h"
#include "game/actors/Boss.h"
#include "game/actors/Money.h"
#include "game/level/LevelController.h"
#include "game/level/RoadFixture.h"

namespace road_testing {
namespace {

using engine::Vec3;

// Builds a boss by hand with round numbers, so that the tests can work out bar values, start times
// and score without reading a level. The pointers are filled by MakeBoss, so each test calls it
// before touching boss, slider or levelController.
class BossFight : public RoadFixture {
protected:
    void MakeBoss(int moneyCount) {
        // Each coin is worth 10 and the wait before collecting is 1 second; the score and timing
        // checks below are worked out from these two numbers.
        WriteConfig(R"("moneyScore": 10, "bossCollectMoneyDelay": 1)", "");
        WriteTemplate("Coin", "Coin", R"("components": [{"type": "Money"}])");
        MakeWorld(3);
        levelController = world->CreateObject("LevelFlow")->AddComponent<Sources::LevelController>();
        slider = world->CreateObject("HealthBar")->AddComponent<engine::Slider>();
        // The bar starts full, so the first hit of 1 out of 3 health must bring it down to 2/3.
        slider->SetValue(1);
        engine::GameObject* target = world->CreateObject("Counter");
        target->transform()->SetPosition(Vec3(0, 20, 0));

        engine::GameObject* object = world->CreateObject("Boss");
        object->transform()->SetPosition(Vec3(10, 0, 30));
        boss = object->AddComponent<Sources::Boss>();
        boss->levelController = levelController;
        boss->maxHealth = 3;
        boss->model = world->CreateObject("Model");
        boss->model->transform()->SetParent(object->transform(), false);
        boss->moneyCount = moneyCount;
        boss->moneyTemplate = world->resources().Template("templates/Coin");
        // This is the same 3 that the first test uses as the largest horizontal distance of a coin
        // from the boss.
        boss->noiseRate = 3;
        boss->moneyTarget = target->transform();
        boss->moneySpeed = 100;
        boss->healthSlider = slider;
        boss->hitParticleSystem = object->AddComponent<engine::ParticleEffect>();
        boss->hitParticleSystem->playOnAwake = false;
        boss->hitParticleSystem->looping = false;
        // A burst of 0.1 s plus particles that live 0.1 s is over after about 0.2 s, well inside
        // the 0.5 s the first test waits before the next hit.
        boss->hitParticleSystem->duration = 0.1f;
        boss->hitParticleSystem->startLifetime = engine::Vec2(0.1f, 0.1f);
        boss->hitParticleSystem->burstCount = 1;
        // Init comes after the fields are set, and one frame passes before a test lands its first
        // hit.
        boss->Init();
        world->Frames(1);
    }

    // Collected coins are deactivated, yet the tests still need them in this list, to count them
    // and to see that they were collected.
    std::vector<Sources::Money*> Coins() const { return world->FindAll<Sources::Money>(true); }

    Sources::Boss* boss = nullptr;
    Sources::LevelController* levelController = nullptr;
    engine::Slider* slider = nullptr;
};

TEST_F(BossFight, ThreeHitsShowTwoThirdsThenOneThirdAndTheThirdDefeatsHimAtOnce) {
    MakeBoss(10);
    // Health 3 and damage 1 leave 2 of 3, then 1 of 3. The third hit is kept out of the loop
    // because it ends the fight.
    const float expected[] = {2.0f / 3, 1.0f / 3};
    for (float value : expected) {
        boss->SetDamage(1);
        EXPECT_TRUE(boss->hitParticleSystem->IsPlaying());
        EXPECT_NEAR(slider->value(), value, 1e-6f);
        EXPECT_TRUE(boss->model->activeSelf());
        EXPECT_TRUE(Coins().empty());
        world->RunSeconds(0.5);  // the burst is over before the next hit
        EXPECT_FALSE(boss->hitParticleSystem->IsPlaying());
    }
    boss->SetDamage(1);
    EXPECT_TRUE(boss->hitParticleSystem->IsPlaying());
    EXPECT_FALSE(boss->model->activeSelf());
    EXPECT_FALSE(slider->gameObject()->activeSelf());
    // Read straight after SetDamage with no frame in between, so a win that waited for the coins
    // would fail here.
    EXPECT_EQ(levelController->NextLevel(), 1);  // the win, before any coin flies
    const std::vector<Sources::Money*> coins = Coins();
    ASSERT_EQ(coins.size(), 10u);
    for (Sources::Money* coin : coins) {
        const Vec3 p = coin->transform()->position();
        EXPECT_FLOAT_EQ(p.y, 0);
        // The boss stands at x 10, z 30, so this is the coin's distance from him on the ground. It
        // may not exceed the noiseRate of 3.
        EXPECT_LE(std::hypot(p.x - 10, p.z - 30), 3.0f);
        EXPECT_FALSE(coin->IsActive());
        // The coins hang under no parent, so hiding the model or moving the boss does not carry
        // them along.
        EXPECT_EQ(coin->transform()->parent(), nullptr);
    }

    // Later hits: no burst, no coins, no second win.
    world->RunSeconds(0.5);
    boss->SetDamage(1);
    // The wait above let the defeating burst end, so a playing effect here could come only from
    // this extra hit.
    EXPECT_FALSE(boss->hitParticleSystem->IsPlaying());
    EXPECT_EQ(Coins().size(), 10u);
    EXPECT_EQ(engine::Prefs::GetInt("pref_level"), 1);
}

TEST_F(BossFight, CoinsStartEachAtItsOwnMomentInTheTunedWindowAndEachArrivalAddsTheScore) {
    MakeBoss(10);
    // Damage 5 against health 3 defeats him in one blow, and the overshoot must not change the
    // number of coins or their score.
    boss->SetDamage(5);
    std::map<Sources::Money*, double> started;
    int arrivalsSeen = 0;
    int lastScore = 0;
    // Three seconds cover the slowest coin: it starts by about 1.75 s and has roughly 40 units to
    // fly at 100 units per second, so it lands near 2.15 s.
    for (double t = 0; t < 3; t += world->frameDelta) {
        world->Frames(1);
        const double now = t + world->frameDelta;
        // A coin that has already been deactivated also counts as started, in case it began and
        // was collected between two looks. The first sighting is kept, since later frames skip
        // coins already in the map.
        for (Sources::Money* coin : Coins())
            if ((coin->IsActive() || !coin->gameObject()->activeSelf()) && !started.count(coin)) started[coin] = now;
        const int score = engine::Prefs::GetInt("pref_score");
        if (score != lastScore) {
            EXPECT_EQ(score % 10, 0);
            // Several coins may land in the same frame, so arrivals come from the size of the
            // jump: a rise from 20 to 50 counts as three.
            arrivalsSeen += (score - lastScore) / 10;
            lastScore = score;
        }
    }
    ASSERT_EQ(started.size(), 10u);
    // Both bounds start outside what can be recorded: 10 lies beyond the 3 second loop and 0 lies
    // before its first frame, so real times replace them.
    double first = 10, last = 0;
    for (const auto& [coin, at] : started) {
        EXPECT_GE(at, 1.0) << "started early";
        // A start is noticed only at the end of the frame it happens in, so the upper bound allows
        // one extra frame.
        EXPECT_LE(at, 1.75 + world->frameDelta) << "started late";
        EXPECT_FALSE(coin->gameObject()->activeSelf()) << "collected";
        first = std::min(first, at);
        last = std::max(last, at);
    }
    EXPECT_GT(last - first, 0.1) << "the coins start at their own moments";
    EXPECT_EQ(arrivalsSeen, 10);
    EXPECT_EQ(engine::Prefs::GetInt("pref_score"), 100);
}

TEST_F(BossFight, TheHealthBarFloatsOverHimOnTheScreenWhileHeFights) {
    MakeBoss(10);
    boss->canvas = world->CreateObject("BossCanvas")->AddComponent<engine::Canvas>();  // 1080 x 1920
    slider->gameObject()->AddComponent<engine::RectTransform>();
    slider->transform()->SetParent(boss->canvas->transform(), false);
    // The x and y parts are what the bar should show as its offset from the point over the boss;
    // the z of 99 has no bearing on the two coordinates checked.
    boss->sliderOffset = Vec3(15, 200, 99);
    engine::GameObject* eye = world->CreateObject("Main Camera");
    eye->tag = "MainCamera";
    eye->AddComponent<engine::Camera>();
    auto* bar = slider->GetComponent<engine::RectTransform>();

    // The camera is left at the origin looking along +z, so a boss at x 0, y 0 projects to the
    // canvas centre and the bar's position is the offset alone, (15, 200).
    boss->transform()->SetPosition(Vec3(0, 0, 30));  // straight ahead: the canvas centre
    world->Frames(1);
    EXPECT_NEAR(bar->anchoredPosition.x, 15, 1e-3f);
    EXPECT_NEAR(bar->anchoredPosition.y, 200, 1e-3f);
    boss->transform()->SetPosition(Vec3(-10, 5, 30));  // up and to the left
    world->Frames(1);
    // The exact shift depends on the camera's projection, so the test asks for the direction and
    // for more than 100 canvas units beyond the offset.
    EXPECT_LT(bar->anchoredPosition.x, 15 - 100);
    EXPECT_GT(bar->anchoredPosition.y, 200 + 100);
}

// With moneyCount 0 no coin can ever arrive, so the win has to come from the hit itself. Damage 3
// equals the full health, which also covers a bar emptied exactly to zero.
TEST_F(BossFight, WithoutCoinsTheDefeatStillReportsTheWin) {
    MakeBoss(0);
    boss->SetDamage(3);
    EXPECT_TRUE(Coins().empty());
    EXPECT_FALSE(boss->model->activeSelf());
    EXPECT_EQ(levelController->NextLevel(), 1);
}

} // namespace
} // namespace road_testing
