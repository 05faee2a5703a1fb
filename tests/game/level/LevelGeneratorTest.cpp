// The road generator: tile placement and spline nodes by direction, turn sections, the designer
// nodes being overwritten, obstacle placement rules, template choice without repeats, and what
// the tuning row shows (runners, boss).
#include <cmath>
#include <set>

#include <gtest/gtest.h>

#include "RoadFixture.h"
#include "engine/base/Log.h"
#include "engine/ui/Slider.h"
#include "game/actors/Obstacle.h"
#include "support/VecNear.h"

namespace road_testing {
namespace {

using Sources::EGetAroundState;
using Sources::LevelGenerator;
using Dir = Sources::ELevelGeneratorDirection;
using engine::Vec3;

// What one laid tile must look like: its place and turn inside the container, and the spline node
// with the same index. The handle is an absolute point like the node, not an offset from it.
struct TileExpectation {
    Vec3 position;
    float yaw;  // degrees about y, in [0, 360)
    Vec3 node;
    Vec3 handle;
};

struct PlacementCase {
    const char* name;
    uint64_t seed;  // a seed whose draws give straight 0-3, a sideways run 4-6, straight 7
    std::vector<TileExpectation> tiles;
};

class RoadPlacement : public RoadFixture, public ::testing::WithParamInterface<PlacementCase> {};

// L = 100, h = 40, runs drawn from [2, 4): straight tiles at z 0, 100, 200, 300 with nodes 45 back;
// then three sideways tiles, then a straight tile whose node moves 18 forward (and its handle with it).
const std::vector<TileExpectation> kStraightStart = {
    {Vec3(0, 0, 0), 180, Vec3(0, 4.4f, -45), Vec3(0, 4.4f, -15)},
    {Vec3(0, 0, 100), 180, Vec3(0, 4.4f, 55), Vec3(0, 4.4f, 85)},
    {Vec3(0, 0, 200), 180, Vec3(0, 4.4f, 155), Vec3(0, 4.4f, 185)},
    {Vec3(0, 0, 300), 180, Vec3(0, 4.4f, 255), Vec3(0, 4.4f, 285)},
};

// The first list is taken by value, so the shared straight start is copied and both runs can
// extend it without changing each other.
std::vector<TileExpectation> With(std::vector<TileExpectation> tiles, const std::vector<TileExpectation>& more) {
    tiles.insert(tiles.end(), more.begin(), more.end());
    return tiles;
}

TEST_P(RoadPlacement, TilesAndNodesFollowTheDirectionTablesAndTheTurnsAreRecorded) {
    const PlacementCase& c = GetParam();
    // The upper bound is not drawn, so a run is 2 or 3 tiles long. With no obstacles on the tiles,
    // only the road layout is left to compare.
    WriteConfig(R"("minTemplatesToTurn": 2, "maxTemplatesToTurn": 4)", R"("obstaclesPerBlock": 0)");
    WriteTemplate("A", "A");
    WriteTemplate("B", "B");
    MakeWorld(c.seed);
    LevelGenerator* generator = MakeGenerator({"templates/A", "templates/B"}, 8);

    std::vector<engine::Transform*> tiles = Tiles();
    ASSERT_EQ(tiles.size(), c.tiles.size());
    ASSERT_EQ(spline->NodeCount(), 8);  // the two designer nodes were overwritten, six appended
    for (size_t i = 0; i < tiles.size(); ++i) {
        SCOPED_TRACE("tile " + std::to_string(i));
        EXPECT_TRUE(engine::testing::VecNear(tiles[i]->localPosition(), c.tiles[i].position));
        // Yaw is read back in the range 0 to 360, which is why a tile turned by −90° is expected
        // at 270.
        EXPECT_NEAR(tiles[i]->localEulerAngles().y, c.tiles[i].yaw, 1e-3f);
        EXPECT_TRUE(engine::testing::VecNear(spline->Node(static_cast<int>(i)).position, c.tiles[i].node));
        EXPECT_TRUE(engine::testing::VecNear(spline->Node(static_cast<int>(i)).direction, c.tiles[i].handle));
        EXPECT_TRUE(tiles[i]->gameObject()->activeSelf());
    }
    // An entry is the index of the last tile before the direction changes: tile 3 ends the
    // straight start and tile 6 ends the sideways run.
    EXPECT_EQ(generator->TurnSections(), (std::vector<int>{3, 6}));
    EXPECT_EQ(generator->SectionCount(), 8);
}

// After four straight tiles s is (0, 400). The first left tile lands at (−40, 360); its node
// starts at x −15 and moves to −20, while the handle stays at −15 − 30 = −45. The last straight
// tile has its node at z 400 − 45 + 18 = 373 and its handle at 403. The right run ends with the
// same z values at x 300.
INSTANTIATE_TEST_SUITE_P(
    Runs, RoadPlacement,
    ::testing::Values(
        // Left: tile at (s.x − h, s.z − h) turned 90°, s.x −= L; node 25 toward +x with its handle 30
        // toward −x; the first left node moves 5 toward −x. Back straight at s = (−300, 400).
        PlacementCase{"LeftRun", 5,
                      With(kStraightStart, {{Vec3(-40, 0, 360), 90, Vec3(-20, 4.4f, 360), Vec3(-45, 4.4f, 360)},
                                            {Vec3(-140, 0, 360), 90, Vec3(-115, 4.4f, 360), Vec3(-145, 4.4f, 360)},
                                            {Vec3(-240, 0, 360), 90, Vec3(-215, 4.4f, 360), Vec3(-245, 4.4f, 360)},
                                            {Vec3(-300, 0, 400), 180, Vec3(-300, 4.4f, 373), Vec3(-300, 4.4f, 403)}})},
        // Right: tile at (s.x + h, s.z − h + 1) turned −90°, s.x += L; node 25 toward −x, no shift.
        PlacementCase{"RightRun", 8,
                      With(kStraightStart, {{Vec3(40, 0, 361), 270, Vec3(15, 4.4f, 361), Vec3(45, 4.4f, 361)},
                                            {Vec3(140, 0, 361), 270, Vec3(115, 4.4f, 361), Vec3(145, 4.4f, 361)},
                                            {Vec3(240, 0, 361), 270, Vec3(215, 4.4f, 361), Vec3(245, 4.4f, 361)},
                                            {Vec3(300, 0, 400), 180, Vec3(300, 4.4f, 373), Vec3(300, 4.4f, 403)}})}),
    [](const ::testing::TestParamInfo<PlacementCase>& info) { return std::string(info.param.name); });

// One obstacle count with the forward positions it must give. The list is read by obstacle index,
// so it needs exactly perBlock entries.
struct ObstacleCase {
    const char* name;
    int perBlock;
    std::vector<float> laterTileZ;  // forward positions on every tile but the first; NaN: either sign of 2
};

class ObstaclePlacement : public RoadFixture, public ::testing::WithParamInterface<ObstacleCase> {};

TEST_P(ObstaclePlacement, ForwardPositionsFollowTheCountTheFirstTileDrawsEverySignAndOnlyTilesAreStatic) {
    const ObstacleCase& c = GetParam();
    // x and z are drawn from one-value ranges (5 and 2), so only the signs are left to chance.
    WriteConfig(R"("minTemplatesToTurn": 2, "maxTemplatesToTurn": 4, "minOffsetX": 5, "maxOffsetX": 5, "minOffsetZ": 2, "maxOffsetZ": 2)",
                R"("obstaclesPerBlock": )" + std::to_string(c.perBlock) +
                    R"(, "notDestroyableTemplates": [{"template": "templates/Cone"}], "destroyableTemplates": [{"template": "templates/Box"}])");
    WriteTemplate("A", "A");
    WriteTemplate("B", "B");
    // The template stands at z 9, a value no placement rule gives here, so an obstacle left at its
    // template position would fail the check. Its height of 0.75 is the part that must survive
    // placement.
    WriteTemplate("Cone", "Cone", R"("position": [0, 0.75, 9], "components": [{"type": "Obstacle"}])");
    WriteTemplate("Box", "Box", R"("position": [0, 0.75, 9], "components": [{"type": "Obstacle", "isDestroyable": true}])");
    MakeWorld(5);
    MakeGenerator({"templates/A", "templates/B"}, 12);

    std::set<std::string> kinds;
    std::vector<engine::Transform*> tiles = Tiles();
    for (size_t t = 0; t < tiles.size(); ++t) {
        std::vector<engine::Transform*> obstacles = tiles[t]->children();
        // An ASSERT, because the obstacle index is used below to read laterTileZ, which has just
        // perBlock entries.
        ASSERT_EQ(obstacles.size(), static_cast<size_t>(c.perBlock)) << "tile " << t;
        EXPECT_TRUE(tiles[t]->gameObject()->isStatic()) << "tile " << t;
        for (size_t i = 0; i < obstacles.size(); ++i) {
            SCOPED_TRACE("tile " + std::to_string(t) + ", obstacle " + std::to_string(i));
            const Vec3 p = obstacles[i]->localPosition();
            auto* obstacle = obstacles[i]->GetComponent<Sources::Obstacle>();
            kinds.insert(obstacles[i]->gameObject()->name);
            EXPECT_FALSE(obstacles[i]->gameObject()->isStatic());
            EXPECT_FLOAT_EQ(std::abs(p.x), 5);
            EXPECT_FLOAT_EQ(p.y, 0.75f);  // the template's own height
            // The state tells which side of the road the obstacle stands on, taken from the sign
            // of its local x: −5 must give Left and 5 must give Right.
            EXPECT_EQ(obstacle->GetAroundState(), p.x < 0 ? EGetAroundState::Left : EGetAroundState::Right);
            // NAN stands for "either sign of 2" and is used for the whole first tile, whatever the
            // count. It has to be tested with isnan, since NAN compares unequal even to itself.
            const float expected = t == 0 ? NAN : c.laterTileZ[i];
            if (std::isnan(expected))
                EXPECT_FLOAT_EQ(std::abs(p.z), 2);
            else
                EXPECT_FLOAT_EQ(p.z, expected);
            const Dir dir = DirectionOf(tiles[t]);
            // On a sideways tile the obstacle must also be turned by 180° relative to its tile.
            // Forward tiles are not checked for this.
            if (dir != Dir::Forward) {
                EXPECT_NEAR(obstacles[i]->localEulerAngles().y, 180, 1e-3f);
            }
        }
    }
    // Names are gathered over all twelve tiles, since a single tile with one obstacle can show
    // just one kind.
    EXPECT_EQ(kinds, (std::set<std::string>{"Box", "Cone"}));  // both kinds are drawn
}

INSTANTIATE_TEST_SUITE_P(Counts, ObstaclePlacement,
                         ::testing::Values(ObstacleCase{"One", 1, {NAN}}, ObstacleCase{"Two", 2, {-2, 2}},
                                           ObstacleCase{"Three", 3, {2, -2, 3}}, ObstacleCase{"Four", 4, {2, -2, 3, 0}}),
                         [](const ::testing::TestParamInfo<ObstacleCase>& info) { return std::string(info.param.name); });

// One tuning row with the smallest distance to keep between two props of a tile. A spacing of 0
// stands for no spacing rule and turns the final check round.
struct SpacingCase {
    const char* name;
    int perBlock;
    bool bossLevel;
    float spacing;
};

class PropSpacing : public RoadFixture, public ::testing::WithParamInterface<SpacingCase> {};

// The shipped placement ranges, with a safe and a policeman on every straight tile; sixty tiles at
// each of three seeds. The props keep the spacing and every offset stays within its rule's range;
// without a spacing the same rules do put props closer than 4.
TEST_P(PropSpacing, PropsOnATileKeepTheSpacingAndTheirOffsetsStayInTheRulesRanges) {
    const SpacingCase& c = GetParam();
    // Starts at infinity so that the first pair replaces it, and is shared by all three seeds so
    // that the final check sees the closest pair of the whole case.
    float closest = INFINITY;
    for (uint64_t seed : {1u, 2u, 3u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Sources::Game::ResetStatics();
        // Chances of 1 put a safe and a policeman on tiles by rule rather than by luck, and a
        // passerby chance of 0 keeps out a prop that the name check below would not know.
        content.Write("resources/Config.json",
                      R"({"minTemplatesToTurn": 2, "maxTemplatesToTurn": 4, "minOffsetX": 3, "maxOffsetX": 8, "minOffsetZ": 0.5,
                          "maxOffsetZ": 3, "policemanMinX": 7, "policemanMaxX": 14, "bossThrowingMinX": 4, "bossThrowingMaxX": 9,
                          "levelSettings": [{"safeChance": 1, "policemanChance": 1, "passerbyChance": 0, "obstaclesPerBlock": )" +
                          std::to_string(c.perBlock) + R"(, "bossLevel": )" + (c.bossLevel ? "true" : "false") +
                          R"(, "weaponTemplates": [{"template": "templates/Bat"}],
                          "notDestroyableTemplates": [{"template": "templates/Cone"}], "destroyableTemplates": [{"template": "templates/Box"}]}]})");
        WriteTemplate("A", "A");
        WriteTemplate("B", "B");
        WriteTemplate("Cone", "Cone", R"("components": [{"type": "Obstacle"}])");
        WriteTemplate("Box", "Box", R"("components": [{"type": "Obstacle", "isDestroyable": true}])");
        WriteTemplate("Safe", "Safe");
        WriteTemplate("Policeman", "Policeman");
        WriteTemplate("Bat", "Bat");
        MakeWorld(seed);
        Sources::Boss* boss = MakeBoss();
        // The fields are set in the callback because the sixty tiles are already laid when
        // MakeGenerator returns. A value set afterwards would miss all of them.
        MakeGenerator({"templates/A", "templates/B"}, 60, 100, 40, [&](LevelGenerator& g) {
            g.boss = boss;
            g.safeTemplate = world->resources().Template("templates/Safe");
            g.policemanTemplate = world->resources().Template("templates/Policeman");
            g.safeOffset = -8;
            g.policemanOffset = -20;
            g.propSpacing = c.spacing;
        });

        for (engine::Transform* tile : Tiles()) {
            std::vector<engine::Vec2> spots;
            // Counts the boxes and cones seen so far on this tile, so that it serves as the
            // obstacle's index in the placement rules. Other props must not advance it.
            int obstacle = 0;
            for (engine::Transform* prop : tile->children()) {
                const std::string& name = prop->gameObject()->name;
                const Vec3 p = prop->localPosition();
                const float x = std::abs(p.x);
                SCOPED_TRACE(name + " at x " + std::to_string(p.x) + ", z " + std::to_string(p.z));
                if (name == "Box" || name == "Cone") {
                    EXPECT_TRUE(x >= 3 && x <= 8);
                    const float z = std::abs(p.z);
                    // The fourth obstacle, index 3, stands at z 0 on every tile but the first. The
                    // first tile draws a sign and an offset for it as for the others.
                    const bool atZero = c.perBlock >= 4 && obstacle >= 3 && tile != Tiles().front();
                    // The upper limit of 4.5 is 1.5 times maxOffsetZ. It fits the third obstacle
                    // in ObstaclePlacement, which stands at 3 when the draw is fixed at 2.
                    EXPECT_TRUE(atZero ? z == 0 : z >= 0.5f && z <= 4.5f);
                    ++obstacle;
                } else if (name == "Safe") {
                    // The safe's z is exactly safeOffset. Its x is only limited to 8 on either
                    // side, so it may also stand near the middle.
                    EXPECT_TRUE(x <= 8 && p.z == -8);
                } else if (name == "Policeman") {
                    EXPECT_TRUE(x >= 7 && x <= 14 && p.z == -20);
                } else {
                    // Any name not handled above must be a weapon. It shares the policeman's z of
                    // −20 but has its own x range of 4 to 9, from the bossThrowing values.
                    ASSERT_EQ(name, "Bat");
                    EXPECT_TRUE(x >= 4 && x <= 9 && p.z == -20);
                }
                // Spots are taken on the ground plane in the tile's own space, so height plays no
                // part in the spacing.
                spots.emplace_back(p.x, p.z);
            }
            EXPECT_EQ(obstacle, c.perBlock);
            // Each pair is compared once, and only within one tile; props on neighbouring tiles
            // are not held to the spacing.
            for (size_t i = 0; i < spots.size(); ++i)
                for (size_t j = i + 1; j < spots.size(); ++j) closest = std::min(closest, glm::distance(spots[i], spots[j]));
        }
        // The world is torn down before the next seed builds its own, which ends the use of the
        // tile and boss pointers taken from it.
        world.reset();
    }
    if (c.spacing > 0)
        EXPECT_GE(closest, c.spacing);
    else
        EXPECT_LT(closest, 4);
}

// The last row drops the spacing but keeps four obstacles and a boss level. It must find a pair
// closer than 4, which shows that the other rows hold because of the spacing rule and not because
// the ranges keep props apart anyway.
INSTANTIATE_TEST_SUITE_P(Rows, PropSpacing,
                         ::testing::Values(SpacingCase{"TwoObstacles", 2, false, 4}, SpacingCase{"ThreeObstacles", 3, false, 4},
                                           SpacingCase{"FourObstacles", 4, false, 4}, SpacingCase{"BossLevel", 3, true, 4},
                                           SpacingCase{"NoSpacing", 4, true, 0}),
                         [](const ::testing::TestParamInfo<SpacingCase>& info) { return std::string(info.param.name); });

TEST_F(RoadFixture, ATileSleepsWithWhatStandsOnItOnceTwiceInitTemplatesNewerTilesAreLaidButStaysInTheScene) {
    WriteConfig(R"("minTemplatesToTurn": 2, "maxTemplatesToTurn": 4, "minOffsetX": 5, "maxOffsetX": 5, "minOffsetZ": 2, "maxOffsetZ": 2)",
                R"("obstaclesPerBlock": 1, "notDestroyableTemplates": [{"template": "templates/Cone"}])");
    WriteTemplate("A", "A");
    WriteTemplate("B", "B");
    WriteTemplate("Cone", "Cone", R"("components": [{"type": "Obstacle"}])");
    MakeWorld(3);
    Sources::LevelGenerator* generator = MakeGenerator({"templates/A", "templates/B"}, 2);
    // Two tiles at the start plus three make five. Twice initTemplates is 4, so tile 0 has just
    // enough newer tiles to sleep, while tile 1 has three and stays awake.
    for (int i = 0; i < 3; ++i) generator->AddTemplate();
    std::vector<engine::Transform*> tiles = Tiles();
    ASSERT_EQ(tiles.size(), 5u);
    EXPECT_FALSE(tiles[0]->gameObject()->activeSelf()) << "four newer tiles";
    // The obstacle is asked for activeInTree, not activeSelf, because it is asleep through its
    // parent.
    EXPECT_FALSE(tiles[0]->GetChild(0)->gameObject()->activeInTree()) << "its obstacle sleeps with it";
    for (size_t i = 1; i < tiles.size(); ++i) EXPECT_TRUE(tiles[i]->gameObject()->activeSelf()) << "tile " << i;
}

TEST_F(RoadFixture, ConsecutiveTilesNeverShareATemplateName) {
    WriteConfig(R"("minTemplatesToTurn": 1, "maxTemplatesToTurn": 3)", R"("obstaclesPerBlock": 0)");
    WriteTemplate("A", "A");
    WriteTemplate("B", "B");
    WriteTemplate("A2", "A");  // a second file with the same name counts as the same template
    MakeWorld(11);
    // Three files carry just two names, so a road without repeats must alternate strictly between
    // A and B. Comparing files instead of names would let A2 follow A.
    MakeGenerator({"templates/A", "templates/A2", "templates/B"}, 40);
    std::vector<engine::Transform*> tiles = Tiles();
    ASSERT_EQ(tiles.size(), 40u);
    for (size_t i = 1; i < tiles.size(); ++i)
        EXPECT_NE(tiles[i]->gameObject()->name, tiles[i - 1]->gameObject()->name) << "tile " << i;
}

TEST_F(RoadFixture, TemplatesOfOneNameAreReusedWithASingleWarning) {
    WriteConfig("", R"("obstaclesPerBlock": 0)");
    WriteTemplate("A", "Street");
    WriteTemplate("A2", "Street");
    MakeWorld(2);
    // The capture is opened before the generator is made, because the first six tiles are laid
    // inside MakeGenerator and the warning may come from there.
    engine::LogCapture log;
    LevelGenerator* generator = MakeGenerator({"templates/A", "templates/A2"}, 6);
    generator->AddTemplate();
    EXPECT_EQ(Tiles().size(), 7u);
    // Comparing the whole list checks the number as well as the text: seven tiles of one name
    // still give a single line.
    EXPECT_EQ(log.Texts(engine::LogLevel::Warning),
              std::vector<std::string>{
                  "LevelGenerator on 'Generator': every tile template is named 'Street'; it is reused for consecutive tiles"});
}

TEST_F(RoadFixture, TheRowDecidesWhichRunnersRunAndABossLevelShowsTheBossAndHisBar) {
    struct Case {
        const char* row;
        std::vector<bool> runnersActive;
        bool bossActive;
    };
    const Case cases[] = {
        {R"("bottles": 1)", {true, false, false}, false},
        {R"("bottles": 2)", {true, true, false}, false},
        {R"("bottles": 3)", {true, true, true}, false},
        {R"("bossLevel": true, "weaponTemplates": [{"template": "templates/Bat"}])", {false, false, false}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        // Without this the record of the first row would be kept, and the later rows would be
        // written but not read.
        Sources::Game::ResetStatics();
        WriteConfig("", c.row);
        WriteTemplate("A", "A");
        WriteTemplate("B", "B");
        WriteTemplate("Bat", "Bat", R"("position": [0, 0.3, 0])");
        MakeWorld(4);
        Sources::Boss* boss = MakeBoss();
        engine::GameObject* bossObject = boss->gameObject();
        engine::GameObject* bar = boss->HealthSlider()->gameObject();
        std::vector<engine::GameObject*> runners;
        for (int i = 0; i < 3; ++i) {
            runners.push_back(world->CreateObject("Runner" + std::to_string(i)));
            runners.back()->AddComponent<Sources::BeerMan>();
            // Only the first runner starts active, so the rows need both directions: with two
            // bottles runner 1 must be woken, and on the boss level runner 0 must be put to sleep.
            runners.back()->SetActive(i == 0);
        }
        container = world->CreateObject("Tiles")->transform();
        spline = world->CreateObject("Road")->AddComponent<engine::Spline>();
        engine::GameObject* object = world->CreateObject("Generator");
        // The object stays inactive while its fields are filled in, so the generator cannot start
        // with references missing. Activating it at the end is what sets it going.
        object->SetActive(false);
        auto* generator = object->AddComponent<LevelGenerator>();
        generator->templates = {world->resources().Template("templates/A"), world->resources().Template("templates/B")};
        generator->templateContainer = container;
        generator->initTemplates = 5;
        generator->offset = 90;
        generator->spline = spline;
        generator->boss = boss;
        for (engine::GameObject* r : runners) generator->beerMans.emplace_back(r->GetComponent<Sources::BeerMan>());
        object->SetActive(true);

        // No frame runs between the activation and these checks, so runners, boss, bar and tiles
        // must all be set up by the activation itself.
        for (int i = 0; i < 3; ++i) EXPECT_EQ(runners[static_cast<size_t>(i)]->activeSelf(), c.runnersActive[static_cast<size_t>(i)]) << i;
        EXPECT_EQ(bossObject->activeSelf(), c.bossActive);
        EXPECT_EQ(bar->activeSelf(), c.bossActive);
        // Health is filled only where the boss is shown; on the other rows it must still be 0.
        EXPECT_FLOAT_EQ(boss->CurrentHealth(), c.bossActive ? 3.0f : 0.0f);
        for (engine::Transform* tile : Tiles()) {
            int weapons = 0;
            for (engine::Transform* child : tile->children()) {
                if (child->gameObject()->name != "Bat") continue;
                ++weapons;
                EXPECT_FLOAT_EQ(child->localPosition().y, 0.3f);
                EXPECT_FLOAT_EQ(child->localPosition().z, -1);  // policemanOffset's default
                const float x = std::abs(child->localPosition().x);
                EXPECT_TRUE(x >= 7 && x <= 14) << x;
            }
            // On the boss level each tile carries exactly one weapon, the first tile included, and
            // on the other rows there is none.
            EXPECT_EQ(weapons, c.bossActive ? 1 : 0);
        }
        world.reset();
    }
}

TEST_F(RoadFixture, BadDesignerDataInALevelSceneIsReportedAndThePlayGoesOnWithoutCrashing) {
    // One scene with at most one mistake in it. The JSON pieces below are joined into the
    // generator's fields, so a case leaves out or replaces a piece to make its mistake.
    struct Case {
        const char* title;
        std::string row;        // the tuning row's members (besides no obstacles)
        std::string generator;  // the generator's reference fields
        std::string bossFields;
        std::vector<std::string> errors;  // fragments that some error line holds; none: no error at all
        bool generatorRuns;
    };
    const std::string templates = R"("templates": [{"template": "templates/A"}, {"template": "templates/B"}])";
    const std::string runners = R"("beerMans": ["Runners/R0:BeerMan", "Runners/R1:BeerMan", "Runners/R2:BeerMan"])";
    const std::string road = R"("spline": "Road:Spline", "boss": "Boss:Boss")";
    const std::string bar = R"("healthSlider": "Boss/Bar:Slider")";
    // The error path counts objects in the order of the scene text below: Tiles 0, Road 1, Runners
    // 2, Boss 3, Generator 4. Adding or moving an object there changes this prefix and the
    // objects[3] in the bar case.
    const std::string at = "objects[4](Generator).components[0](LevelGenerator).";
    // The cases fall into two groups. A missing or broken reference in the generator's own fields
    // makes it refuse to run. A boss without his bar, too few runners or a null prop template is
    // reported, but the road is still laid. The first case has no mistake and shows that the scene
    // itself causes no error.
    const std::vector<Case> cases = {
        {"all set", R"("bottles": 3)", templates + ", " + runners + ", " + road, bar, {}, true},
        {"no spline", R"("bottles": 1)", templates + ", " + runners + R"(, "boss": "Boss:Boss")", bar,
         {at + "spline: required reference is missing"}, false},
        {"a tile template entry null", R"("bottles": 1)",
         R"("templates": [{"template": "templates/A"}, null], )" + runners + ", " + road, bar,
         {at + "templates: required reference [1] is missing"}, false},
        {"a runner path naming nothing", R"("bottles": 2)",
         templates + R"(, "beerMans": ["Runners/R0:BeerMan", "Runners/Nobody:BeerMan"], )" + road, bar,
         {at + "beerMans[1]: broken reference \"Runners/Nobody:BeerMan\""}, false},
        {"no boss on a boss level", R"("bossLevel": true, "weaponTemplates": [{"template": "templates/A"}])",
         templates + ", " + runners + R"(, "spline": "Road:Spline")", bar, {at + "boss: required reference is missing"}, false},
        {"a boss without his bar on a boss level", R"("bossLevel": true, "weaponTemplates": [{"template": "templates/A"}])",
         templates + ", " + runners + ", " + road, "",
         {"objects[3](Boss).components[0](Boss).healthSlider: required reference is missing"}, true},
        {"fewer runners than the row asks for", R"("bottles": 3)", templates + R"(, "beerMans": ["Runners/R0:BeerMan"], )" + road,
         bar, {"LevelGenerator on 'Generator': the row asks for 3 runners but beerMans holds 1"}, true},
        {"a weapon template entry null", R"("bossLevel": true, "weaponTemplates": [null])",
         templates + ", " + runners + ", " + road, bar, {"a template to place on a tile is missing"}, true},
        {"an obstacle template entry null", R"("obstaclesPerBlock": 2, "notDestroyableTemplates": [null])",
         templates + ", " + runners + ", " + road, bar, {"a template to place on a tile is missing"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        Sources::Game::ResetStatics();
        WriteConfig(R"("minTemplatesToTurn": 2, "maxTemplatesToTurn": 4)", c.row);
        WriteTemplate("A", "A");
        WriteTemplate("B", "B");
        // Two runners, the boss and his bar start inactive, and the references to them must
        // resolve all the same. When bossFields is empty its comma is left out too, so the text
        // stays valid JSON.
        content.Write("scenes/Level.json", R"({"objects": [
            {"name": "Tiles"},
            {"name": "Road", "components": [{"type": "Spline"}]},
            {"name": "Runners", "children": [{"name": "R0", "components": [{"type": "BeerMan"}]},
                                             {"name": "R1", "active": false, "components": [{"type": "BeerMan"}]},
                                             {"name": "R2", "active": false, "components": [{"type": "BeerMan"}]}]},
            {"name": "Boss", "active": false, "components": [{"type": "Boss", "maxHealth": 3)" +
                                                (c.bossFields.empty() ? "" : ", " + c.bossFields) + R"(}],
             "children": [{"name": "Bar", "active": false, "components": [{"type": "Slider"}]}]},
            {"name": "Generator", "components": [{"type": "LevelGenerator", "initTemplates": 4, "offset": 90,
                                                  "templateContainer": "Tiles", )" + c.generator + R"(}]}]})");
        MakeWorld(3);
        // Opened before the scene loads, so that errors from loading are caught as well as those
        // from the frames that follow.
        engine::LogCapture log;
        world->sceneManager().SetBuildList({"scenes/Level"});
        // Even with a bad reference the scene has to load; the three frames after it let the
        // components run with what they were given.
        ASSERT_NE(world->sceneManager().LoadScene(0), nullptr);
        world->Frames(3);

        auto* generator = world->Find("Generator")->GetComponent<LevelGenerator>();
        if (c.errors.empty()) {
            // Comparing with an empty list, rather than asking for emptiness, makes a failure
            // print the unexpected lines.
            EXPECT_EQ(log.Texts(engine::LogLevel::Error), std::vector<std::string>{});
        }
        // Looks for a fragment in some error line, so further errors in the same case do not fail
        // the test.
        for (const std::string& fragment : c.errors) EXPECT_TRUE(log.Contains(engine::LogLevel::Error, fragment)) << fragment;
        EXPECT_EQ(generator->refused(), !c.generatorRuns);
        // A generator that refuses lays nothing at all, while one that runs lays its full four
        // tiles in spite of the reported mistake.
        EXPECT_EQ(generator->SectionCount(), c.generatorRuns ? 4 : 0);
        world.reset();
    }
}

} // namespace
} // namespace road_testing
