// The tuning record: defaults, the shipped record, and loading through the service hub.
#include <gtest/gtest.h>

#include "engine/app/World.h"
#include "engine/base/Errors.h"
#include "engine/base/Log.h"
#include "engine/data/Resources.h"
#include "game/app/Game.h"
#include "game/level/Config.h"
#include "support/TempFolder.h"
#include "support/TestWorld.h"

namespace {

using engine::testing::TempFolder;
using engine::testing::TestWorld;
using Sources::Game;

// Each getter is compared against a literal, so changing a default in the record means changing it
// here as well. The row below is built in code without any JSON, which makes its four values the
// defaults of the struct itself.
TEST(TuningRecord, AFreshRecordHoldsTheDefaultsAndNoRows) {
    Sources::Config c;
    EXPECT_FLOAT_EQ(c.Speed(), 0.05f);
    EXPECT_FLOAT_EQ(c.SpeedWithBottle(), 0.1f);
    EXPECT_FLOAT_EQ(c.NodeDistance(), 5);
    EXPECT_FLOAT_EQ(c.SlowdownSpeed(), 0.75f);
    EXPECT_FLOAT_EQ(c.RestartSceneDelay(), 7);
    EXPECT_FLOAT_EQ(c.ChanceToJump(), 0.5f);
    EXPECT_EQ(c.MinTemplatesToTurn(), 2);
    EXPECT_EQ(c.MaxTemplatesToTurn(), 4);
    EXPECT_FLOAT_EQ(c.ObstaclesExplosionPower(), 10);
    EXPECT_EQ(c.MoneyScore(), 10);
    EXPECT_FLOAT_EQ(c.BossCollectMoneyDelay(), 1);
    EXPECT_TRUE(c.LevelSettings().empty());
    Sources::LevelSettings row;
    EXPECT_FLOAT_EQ(row.policemanChance, 0.7f);
    EXPECT_FLOAT_EQ(row.passerbyChance, 0.3f);
    EXPECT_FLOAT_EQ(row.safeChance, 0.3f);
    EXPECT_FALSE(row.bossLevel);
}

TEST(TuningRecord, TheShippedRecordHasFifteenRowsWithBossesAtFourNineAndFourteen) {
    TestWorld world;
    // Load is given the bare name "Config", while the tests further down write the same record as
    // resources/Config.json under the content path.
    world.app().contentPath = TEST_CONTENT_DIR;
    std::shared_ptr<Sources::Config> c = world.resources().Load<Sources::Config>("Config");
    ASSERT_NE(c, nullptr);
    // This must be an ASSERT: the loop below indexes rows 0 to 14 and would run past the end of a
    // shorter list.
    ASSERT_EQ(c->LevelSettings().size(), 15u);
    // Holds the bottle count of the last row that was not a boss row. Boss rows skip the update,
    // so the rising order is checked across them: row 5 is compared with row 3, not with row 4.
    int previousBottles = 0;
    for (int i = 0; i < 15; ++i) {
        const Sources::LevelSettings& row = c->LevelSettings()[static_cast<size_t>(i)];
        EXPECT_EQ(row.bossLevel, i == 4 || i == 9 || i == 14) << i;
        if (row.bossLevel) continue;
        EXPECT_GE(row.bottles, 1) << i;
        EXPECT_LE(row.bottles, 3) << i;
        EXPECT_GE(row.bottles, previousBottles) << i;
        previousBottles = row.bottles;
    }
    EXPECT_LE(c->MinTemplatesToTurn(), c->MaxTemplatesToTurn());
    EXPECT_LE(c->MinOffsetX(), c->MaxOffsetX());
    EXPECT_GT(c->ThrowingTime(), 0);
    // The height curve has to be above the ground halfway through a throw and exactly zero at its
    // end, hence the exact comparison for the last value.
    EXPECT_GT(c->TrajectoryY().Evaluate(0.5f), 0);
    EXPECT_EQ(c->TrajectoryY().Evaluate(1), 0);
}

struct BadTuning {
    const char* name;
    const char* text;  // of resources/Config.json; nullptr: no file
    const char* said;  // what the error says after the file's name
};
// GoogleTest finds this by argument-dependent lookup and prints the case name; without it the
// parameter would be shown as raw bytes.
void PrintTo(const BadTuning& bad, std::ostream* os) { *os << bad.name; }

class BadTuningResource : public ::testing::TestWithParam<BadTuning> {};

TEST_P(BadTuningResource, FailsTheReadWithAnErrorNamingTheFileAndLogsNothing) {
    // The record is kept in statics once loaded, so one left by an earlier test would be returned
    // here and the bad file would not be read.
    Game::ResetStatics();
    TempFolder content;
    if (GetParam().text) content.Write("resources/Config.json", GetParam().text);
    TestWorld world;
    world.app().contentPath = content.Path();
    engine::LogCapture log;
    try {
        Game::Config();
        ADD_FAILURE() << "no error";
    } catch (const engine::InvalidOperationError& e) {
        // Calling rfind with position 0 can match only at the very start, so a result of 0 means
        // "begins with". The message may go on after the expected words: for WrongField it must
        // start with the path, a colon and "speed".
        EXPECT_EQ(std::string(e.what()).rfind(content.Path("resources/Config.json") + ": " + GetParam().said, 0), 0u) << e.what();
    }
    EXPECT_TRUE(log.Texts(engine::LogLevel::Error).empty()) << "the caller reports it, once";
    Game::ResetStatics();
}

INSTANTIATE_TEST_SUITE_P(Files, BadTuningResource,
                         ::testing::Values(BadTuning{"Missing", nullptr, "missing tuning resource"},
                                           BadTuning{"NotJson", "{\"speed\": ", "invalid JSON"},
                                           BadTuning{"WrongField", R"({"speed": "fast"})", "speed"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TuningRecord, AMissingResourceFailsEveryReadUntilItAppears) {
    Game::ResetStatics();
    TempFolder content;
    TestWorld world;
    world.app().contentPath = content.Path();
    // Two reads in a row must throw, which shows that a failure is not remembered. The third read
    // succeeds because the file has been written in between.
    EXPECT_THROW(Game::Config(), engine::InvalidOperationError);
    EXPECT_THROW(Game::Config(), engine::InvalidOperationError);
    content.Write("resources/Config.json", R"({"speed": 0.25, "levelSettings": [{"bottles": 2}]})");
    EXPECT_FLOAT_EQ(Game::Config().Speed(), 0.25f);
    EXPECT_EQ(Game::Config().LevelSettings()[0].bottles, 2);
    // The new speed of 9 has to be ignored, since the read above already succeeded and 0.25 stays
    // in force until ResetStatics.
    content.Write("resources/Config.json", R"({"speed": 9})");
    EXPECT_FLOAT_EQ(Game::Config().Speed(), 0.25f);  // loaded once, then kept
    Game::ResetStatics();
}

} // namespace
