/*
 * Lays the road one tile at a time and extends the spline that runs along it. OnCreate picks the
 * level's tuning row, sets up the boss or the runners and lays the first tiles; later calls of
 * AddTemplate lay one more each. A tile passes through SpawnTemplate, which places it, adds its
 * spline node and props and picks the next heading, and then through SpawnObstacles. The steps
 * share _spawnPosition (the cursor for the next tile), the current and previous headings, and
 * _tileSpots, the places taken on the tile being filled.
 */
#include "game/level/LevelGenerator.h"

#include <algorithm>
#include <limits>

#include "engine/app/Prefs.h"
#include "engine/app/Random.h"
#include "engine/app/World.h"
#include "engine/base/Log.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/ui/Slider.h"
#include "game/actors/Obstacle.h"
#include "game/app/Game.h"
#include "game/app/PrefUtils.h"

namespace Sources {

namespace {

using Dir = ELevelGeneratorDirection;
using engine::Random;
using engine::Vec2;
using engine::Vec3;

// Used for nodes and their direction points whatever the tile's own height, which keeps the path
// level.
constexpr float NODE_HEIGHT = 4.4f;
/// Draws of one prop's spot before the farthest one is taken.
constexpr int SPOT_DRAWS = 32;
/// Draws of a whole tile's obstacle spots while one of them stays too close.
constexpr int OBSTACLE_SET_DRAWS = 16;

bool IsSideways(Dir d) { return d == Dir::Left || d == Dir::Right; }

/// A float draw in [0, 1].
float Coin() { return Random::value(); }

/// A sideways offset in [least, most], to the left (negative) when a coin is above 0.5.
float SidewaysDraw(float least, float most) {
    // Drawing the distance before the side leaves the strip between -least and least free: with 7
    // and 14, a distance of 9 and a coin of 0.7 give -9.
    const float x = Random::Range(least, most);
    return Coin() > 0.5f ? -x : x;
}

/// Keeps the x and z angles of a local rotation and sets the one about the vertical axis (degrees).
void SetLocalYaw(engine::Transform* t, float degrees) {
    Vec3 e = t->localEulerAngles();
    e.y = degrees;
    t->SetLocalEulerAngles(e);
}

} // namespace

void LevelGenerator::Reflect(engine::Fields<LevelGenerator>& f) {
    f.Required("templates", &LevelGenerator::templates);
    f("templateContainer", &LevelGenerator::templateContainer);
    f("initTemplates", &LevelGenerator::initTemplates);
    f("offset", &LevelGenerator::offset);
    f("horizontalOffset", &LevelGenerator::horizontalOffset);
    f.Required("spline", &LevelGenerator::spline);
    f.Required("boss", &LevelGenerator::boss);
    f.Required("beerMans", &LevelGenerator::beerMans);
    f("safeTemplate", &LevelGenerator::safeTemplate);
    f("safeOffset", &LevelGenerator::safeOffset);
    f("policemanTemplate", &LevelGenerator::policemanTemplate);
    f("policemanOffset", &LevelGenerator::policemanOffset);
    f("propSpacing", &LevelGenerator::propSpacing);
    f("_turnSections", &LevelGenerator::_turnSections);
    f("_lastGeneratedTemplateName", &LevelGenerator::_lastGeneratedTemplateName);
    f("_templatesToTurn", &LevelGenerator::_templatesToTurn);
    f("_spawnPosition", &LevelGenerator::_spawnPosition);
    f("_levelGeneratorDirection", &LevelGenerator::_levelGeneratorDirection);
    f("_prevLevelGeneratorDirection", &LevelGenerator::_prevLevelGeneratorDirection);
    f("_splineIndex", &LevelGenerator::_splineIndex);
    f("_sectionCount", &LevelGenerator::_sectionCount);
}

void LevelGenerator::OnCreate() {
    const auto& rows = Game::Config().LevelSettings();
    const int level = engine::Prefs::GetInt(Utils::PrefUtils::PREF_LEVEL, 0);
    // Level 17 reads row 2. A negative level turns into a huge unsigned value here, which the
    // range check below catches.
    const size_t row = static_cast<size_t>(level % 15);
    if (row >= rows.size()) {
        engine::Log::Error("LevelGenerator on '{}': the tuning record has no row {} (it has {}); no road is laid",
                           gameObject()->name, row, rows.size());
        return;
    }
    _levelSettings = &rows[row];

    if (_levelSettings->bossLevel) {
        boss->gameObject()->SetActive(true);
        boss->Init();
        if (engine::Slider* bar = boss->HealthSlider()) bar->gameObject()->SetActive(true);
        for (const auto& beerMan : beerMans) beerMan->gameObject()->SetActive(false);
    } else {
        // The first runner is left as the scene has it; the second and third run when the row asks.
        const size_t runners = static_cast<size_t>(std::clamp(_levelSettings->bottles, 0, 3));
        if (runners > 1 && beerMans.size() < runners)
            engine::Log::Error("LevelGenerator on '{}': the row asks for {} runners but beerMans holds {}",
                               gameObject()->name, runners, beerMans.size());
        // Starts at index 1 because the first runner is left alone: 2 bottles wake index 1, while
        // 5 are clamped to 3 and wake 1 and 2. The min keeps the loop inside a list that is too
        // short.
        for (size_t i = 1; i < std::min(runners, beerMans.size()); ++i) beerMans[i]->gameObject()->SetActive(true);
    }

    _templatesToTurn = Random::Range(Game::Config().MinTemplatesToTurn(), Game::Config().MaxTemplatesToTurn());
    _levelGeneratorDirection = Dir::Forward;
    // With Empty as the heading before it, the first tile counts as neither leaving nor rejoining
    // the straight, so no turn is recorded and SmoothJoint changes nothing. Both headings must be
    // set before the loop below lays tiles.
    _prevLevelGeneratorDirection = Dir::Empty;
    for (int i = 0; i < initTemplates; ++i) AddTemplate();
}

// Does nothing when OnCreate found no row. Obstacles come last so that they can keep their
// distance from the safe, policeman or weapon whose spots SpawnTemplate has already recorded.
void LevelGenerator::AddTemplate() {
    if (!_levelSettings) return;
    if (engine::Transform* tile = SpawnTemplate()) SpawnObstacles(tile);
}

engine::Transform* LevelGenerator::SpawnTemplate() {
    engine::GameObject* original = GetRandomTemplate();
    if (!original) return nullptr;
    engine::Transform* tile = gameObject()->world().Instantiate(original, templateContainer.Get())->transform();
    // Spots are in the tile's local coordinates, so those of the tile before mean nothing on this
    // one.
    _tileSpots.clear();
    // A laid tile never moves after it is placed: it and its scenery are static; what is put on it is not.
    tile->gameObject()->SetStatic(true);

    switch (_levelGeneratorDirection) {
        case Dir::Forward: SpawnStraightRoad(tile); break;
        case Dir::Left: SpawnLeftRoad(tile); break;
        case Dir::Right: SpawnRightRoad(tile); break;
        case Dir::Empty: break;
    }

    const bool leavesStraight = _prevLevelGeneratorDirection == Dir::Forward && IsSideways(_levelGeneratorDirection);
    const bool returnsStraight = IsSideways(_prevLevelGeneratorDirection) && _levelGeneratorDirection == Dir::Forward;
    // The bend lies in the section that ends at this tile's node, hence the minus 1 before the
    // count goes up. With _sectionCount at 5, section 4 is recorded; this holds as long as
    // _sectionCount and _splineIndex run in step.
    if (leavesStraight || returnsStraight) _turnSections.push_back(_sectionCount - 1);

    ++_sectionCount;
    tile->gameObject()->SetActive(true);
    _awakeTiles.emplace_back(tile->gameObject());
    // Keeps a sliding window of active tiles, twice initTemplates long: with 6, laying the 13th
    // tile switches off the first. Older tiles are deactivated, not destroyed, and an entry whose
    // object is already gone is simply dropped.
    if (_awakeTiles.size() > 2 * static_cast<size_t>(std::max(initTemplates, 1))) {
        if (engine::GameObject* behind = _awakeTiles.front().Get()) behind->SetActive(false);
        _awakeTiles.pop_front();
    }
    // Must come after the road and its joint are laid, which need the heading of the tile before,
    // and ahead of ScheduleDirection, which overwrites the current one. From here on the previous
    // heading is that of this tile, and PlaceObstacle relies on that.
    _prevLevelGeneratorDirection = _levelGeneratorDirection;
    ScheduleDirection();
    return tile;
}

// A drawn count of n gives n + 1 tiles with the same heading, since the change comes on the call
// that finds the count at 0. With bounds 2 and 4, runs are 3 or 4 tiles long. A sideways run leads
// back to Forward, so left and right never follow each other directly.
void LevelGenerator::ScheduleDirection() {
    if (_templatesToTurn >= 1) {
        --_templatesToTurn;
        return;
    }
    if (_levelGeneratorDirection == Dir::Forward)
        _levelGeneratorDirection = Coin() > 0.5f ? Dir::Left : Dir::Right;
    else
        _levelGeneratorDirection = Dir::Forward;
    _templatesToTurn = Random::Range(Game::Config().MinTemplatesToTurn(), Game::Config().MaxTemplatesToTurn());
}

void LevelGenerator::SpawnStraightRoad(engine::Transform* tile) {
    tile->SetLocalPosition(_spawnPosition);
    tile->SetLocalEulerAngles(Vec3(0, 180, 0));
    _spawnPosition.z += offset;
    // Reads the tile's world position, so the tile must be placed first.
    AddSplinePoint(tile, Dir::Forward);

    // A chance of 0 rules the prop out, because no draw is below 0. The safe and the policeman
    // record their spots, so the order of these lines decides which one yields to the other.
    if (Coin() < _levelSettings->safeChance) SpawnSafe(tile);
    if (Coin() < _levelSettings->policemanChance) SpawnPoliceman(tile);
    if (Coin() < _levelSettings->passerbyChance) SpawnPasserby(tile);
    if (_levelSettings->bossLevel) SpawnWeapon(tile);
}

void LevelGenerator::SpawnLeftRoad(engine::Transform* tile) {
    const Vec3 s = _spawnPosition;
    // The tile is set off from the cursor, while the cursor itself moves only along x. With the
    // cursor at (0, 0, 90), horizontalOffset 10 and offset 30, the tile goes to (-10, 0, 80) and
    // the cursor to (-30, 0, 90).
    tile->SetLocalPosition(Vec3(s.x - horizontalOffset, s.y, s.z - horizontalOffset));
    tile->SetLocalEulerAngles(Vec3(0, 90, 0));
    _spawnPosition.x -= offset;
    AddSplinePoint(tile, Dir::Left);
    if (_levelSettings->bossLevel) SpawnWeapon(tile);
}

void LevelGenerator::SpawnRightRoad(engine::Transform* tile) {
    const Vec3 s = _spawnPosition;
    // Mirrors the left tile in x but sits one unit further along z.
    tile->SetLocalPosition(Vec3(s.x + horizontalOffset, s.y, s.z - horizontalOffset + 1));
    tile->SetLocalEulerAngles(Vec3(0, -90, 0));
    _spawnPosition.x += offset;
    AddSplinePoint(tile, Dir::Right);
    if (_levelSettings->bossLevel) SpawnWeapon(tile);
}

void LevelGenerator::AddSplinePoint(engine::Transform* tile, Dir direction) {
    const Vec3 p = tile->position();
    engine::SplineNode node;
    // A node's direction is a point, not a vector: it lies 30 units ahead of the position along
    // the heading. A forward tile at z 100 gets its position at z 55 and its direction at z 85.
    switch (direction) {
        case Dir::Forward:
            node.position = Vec3(p.x, NODE_HEIGHT, p.z - 45);
            node.direction = Vec3(p.x, NODE_HEIGHT, p.z - 15);
            break;
        case Dir::Left:
            node.position = Vec3(p.x + 25, NODE_HEIGHT, p.z);
            node.direction = Vec3(p.x - 5, NODE_HEIGHT, p.z);
            break;
        case Dir::Right:
            node.position = Vec3(p.x - 25, NODE_HEIGHT, p.z);
            node.direction = Vec3(p.x + 5, NODE_HEIGHT, p.z);
            break;
        case Dir::Empty: return;
    }
    // Nodes the spline already has are overwritten first; new ones are appended once those run
    // out.
    if (_splineIndex < spline->NodeCount())
        spline->SetNode(_splineIndex, node);
    else
        spline->AddNode(node);
    ++_splineIndex;
    SmoothJoint();
}

// Adjusts the nodes where the road changes between straight and sideways; other pairs of headings
// leave the spline as it is. It works on nodes that are already stored, so it has to follow the
// SetNode or AddNode call.
void LevelGenerator::SmoothJoint() {
    const Dir previous = _prevLevelGeneratorDirection;
    const Dir next = _levelGeneratorDirection;
    const int last = spline->NodeCount() - 1;
    if (previous == Dir::Forward && IsSideways(next)) {
        if (next == Dir::Left) {
            engine::SplineNode n = spline->Node(last);
            // The direction point stays where it is, so its distance from the position shrinks
            // from 30 to 25.
            n.position.x -= 5;
            spline->SetNode(last, n);
        }
        engine::SplineNode p = spline->Node(last - 1);
        p.direction.z = p.position.z + 30;
        spline->SetNode(last - 1, p);
    } else if (IsSideways(previous) && next == Dir::Forward) {
        engine::SplineNode n = spline->Node(last);
        n.position.z += 18;
        // The position has just moved 18 forward, which would leave the direction point only 12
        // ahead; this restores the 30. For a tile at z 100 the position goes from 55 to 73 and the
        // direction from 85 to 103.
        n.direction.z = n.position.z + 30;
        spline->SetNode(last, n);
    }
}

engine::GameObject* LevelGenerator::GetRandomTemplate() {
    if (templates.empty()) {
        engine::Log::Error("LevelGenerator on '{}': no tile templates; no tile is laid", gameObject()->name);
        return nullptr;
    }
    const int count = static_cast<int>(templates.size());
    bool anotherName = _lastGeneratedTemplateName.empty();
    // Finds out whether a name other than the last one exists. Without this the loop below would
    // never end when all templates share the last tile's name.
    for (const auto& t : templates) anotherName = anotherName || t->name != _lastGeneratedTemplateName;
    if (!anotherName && !_warnedOneTemplateName) {
        engine::Log::Warning("LevelGenerator on '{}': every tile template is named '{}'; it is reused for consecutive tiles",
                             gameObject()->name, _lastGeneratedTemplateName);
        _warnedOneTemplateName = true;
    }
    engine::GameObject* chosen = nullptr;
    // Redraws until the name differs from the last tile's. Names are compared, not objects, so two
    // templates with the same name count as one. The first tile has no earlier name and takes its
    // first draw.
    do {
        chosen = templates[static_cast<size_t>(Random::Range(0, count))].Get();
    } while (anotherName && !_lastGeneratedTemplateName.empty() && chosen->name == _lastGeneratedTemplateName);
    _lastGeneratedTemplateName = chosen->name;
    return chosen;
}

// Creates the copy under the generator; callers then move it to the tile. They also test for null,
// so a missing template costs one prop and not the whole tile.
engine::Transform* LevelGenerator::InstantiateHere(const engine::GameObject* original) {
    if (!original) {
        engine::Log::Error("LevelGenerator on '{}': a template to place on a tile is missing", gameObject()->name);
        return nullptr;
    }
    return gameObject()->world().Instantiate(original, transform())->transform();
}

void LevelGenerator::PlaceOnTile(engine::Transform* object, engine::Transform* tile, Vec3 localPosition) {
    object->SetParent(tile, true);
    // Set after the change of parent, because a local position is relative to the parent.
    object->SetLocalPosition(localPosition);
}

void LevelGenerator::SpawnObstacles(engine::Transform* tile) {
    const auto& breakable = _levelSettings->destroyableTemplates;
    const auto& unbreakable = _levelSettings->notDestroyableTemplates;
    const int perBlock = _levelSettings->obstaclesPerBlock;
    // Marks where the spots of the other props end, so that a redraw discards the obstacles' spots
    // alone.
    const size_t firstSpot = _tileSpots.size();
    struct Placed {
        engine::Transform* obstacle;
        int index;
        float height;
    };
    std::vector<Placed> placed;
    bool spaced = true;
    for (int i = 0; i < perBlock; ++i) {
        const float kind = Coin();
        if (breakable.empty() && unbreakable.empty()) return;
        // With both pools filled, each is used about half the time; when one is empty, the other
        // serves every obstacle.
        const bool useBreakable = !breakable.empty() && (unbreakable.empty() || kind < 0.5f);
        const auto& pool = useBreakable ? breakable : unbreakable;
        const engine::GameObject* original = pool[static_cast<size_t>(Random::Range(0, static_cast<int>(pool.size())))].Get();
        engine::Transform* obstacle = InstantiateHere(original);
        if (!obstacle) continue;
        if (!obstacle->GetComponent<Obstacle>())
            engine::Log::Error("LevelGenerator: obstacle template '{}' has no Obstacle component", original->name);
        obstacle->SetParent(tile, true);
        // The index is kept because DrawObstacleSpot depends on it, and the height because each
        // redraw places the obstacle again.
        placed.push_back({obstacle, i, original->transform()->localPosition().y});
        Vec2 spot;
        // TakeSpot must stand on the left of the &&: the other way round, one crowded obstacle
        // would skip the call for those after it and leave their spot unset.
        spaced = TakeSpot([&] { return DrawObstacleSpot(i); }, spot) && spaced;
        PlaceObstacle(obstacle, placed.back().height, spot);
    }
    // Spots drawn one after another can box the last one in: then the tile's obstacles draw theirs anew.
    for (int attempt = 1; !spaced && attempt < OBSTACLE_SET_DRAWS; ++attempt) {
        // Existing obstacles are moved, not created again. After the first set, up to 15 more are
        // drawn; the last one stays even if it is still crowded.
        _tileSpots.resize(firstSpot);
        spaced = true;
        for (const Placed& p : placed) {
            Vec2 spot;
            spaced = TakeSpot([&] { return DrawObstacleSpot(p.index); }, spot) && spaced;
            PlaceObstacle(p.obstacle, p.height, spot);
        }
    }
}

Vec2 LevelGenerator::DrawObstacleSpot(int i) const {
    const Config& config = Game::Config();
    const int perBlock = _levelSettings->obstaclesPerBlock;
    float x = Random::Range(config.MinOffsetX(), config.MaxOffsetX());
    if (Coin() < 0.5f) x = -x;
    float z = Random::Range(config.MinOffsetZ(), config.MaxOffsetZ());
    // _sectionCount already includes this tile, so 1 means the first one laid. There, or with a
    // single obstacle per block, the sign of z is random. Otherwise the index spreads the
    // obstacles: for a z draw of 1.2 and three per block, indices 0, 1 and 2 give 1.2, -1.2 and
    // 1.8, and further ones 0. With two per block, index 0 takes the negative side.
    if (perBlock == 1 || _sectionCount == 1) {
        if (Coin() < 0.5f) z = -z;
    } else if (perBlock == 2) {
        if (i == 0) z = -z;
    } else if (i == 1) {
        z = -z;
    } else if (i == 2) {
        z = 1.5f * z;
    } else if (i >= 3) {
        z = 0;
    }
    return Vec2(x, z);
}

void LevelGenerator::PlaceObstacle(engine::Transform* obstacle, float height, Vec2 spot) const {
    // The state follows the side of the spot, so it has to be set again on each redraw. An x of
    // exactly 0 counts as Right.
    if (Obstacle* o = obstacle->GetComponent<Obstacle>())
        o->SetGetAroundState(spot.x < 0 ? EGetAroundState::Left : EGetAroundState::Right);
    obstacle->SetLocalPosition(Vec3(spot.x, height, spot.y));
    if (_prevLevelGeneratorDirection == Dir::Left) obstacle->SetLocalEulerAngles(Vec3(0, 180, 0));
    if (_prevLevelGeneratorDirection == Dir::Right) obstacle->SetLocalEulerAngles(Vec3(0, -180, 0));
}

// Draws until a candidate is at least propSpacing from the taken spots, or else keeps the farthest
// of 32. With a spacing of 3, clearances of 1.2, 2.5 and 3.4 stop at the third; if none beats 2.5,
// that spot is used and the result is false. The spot is recorded either way, so later props see
// it.
bool LevelGenerator::TakeSpot(const std::function<Vec2()>& draw, Vec2& spot) {
    float best = -1;
    for (int n = 0; n < SPOT_DRAWS && best < propSpacing; ++n) {
        const Vec2 candidate = draw();
        const float clearance = Clearance(candidate);
        if (clearance > best) {
            best = clearance;
            spot = candidate;
        }
    }
    _tileSpots.push_back(spot);
    return best >= propSpacing;
}

float LevelGenerator::Clearance(Vec2 spot) const {
    // On a tile with no spots yet the result stays infinite, so the first candidate is accepted.
    float nearest = std::numeric_limits<float>::infinity();
    for (const Vec2& taken : _tileSpots) nearest = std::min(nearest, glm::distance(spot, taken));
    return nearest;
}

void LevelGenerator::SpawnSafe(engine::Transform* tile) {
    engine::Transform* safe = InstantiateHere(safeTemplate.Get());
    if (!safe) return;
    const float maxX = Game::Config().MaxOffsetX();
    Vec2 spot;
    // Only x varies, and unlike the policeman's draw it may fall on the centre line. The result is
    // ignored: a safe in a crowded place still gets the best spot found.
    TakeSpot([&] { return Vec2(Random::Range(-maxX, maxX), safeOffset); }, spot);
    PlaceOnTile(safe, tile, Vec3(spot.x, 1.27f, spot.y));
    // This runs before SpawnTemplate updates the headings, so the test looks at the tile before
    // this one, not at this one as in PlaceObstacle.
    if (_prevLevelGeneratorDirection == Dir::Left) safe->SetLocalEulerAngles(Vec3(0, 180, 0));
    if (_prevLevelGeneratorDirection == Dir::Right) safe->SetLocalEulerAngles(Vec3(0, -180, 0));
}

void LevelGenerator::SpawnPoliceman(engine::Transform* tile) {
    engine::Transform* policeman = InstantiateHere(policemanTemplate.Get());
    if (!policeman) return;
    Vec2 spot;
    // The forward position is fixed at policemanOffset, so only the sideways draw can gain
    // distance from other props.
    TakeSpot([&] { return Vec2(SidewaysDraw(Game::Config().PolicemanMinX(), Game::Config().PolicemanMaxX()), policemanOffset); }, spot);
    PlaceOnTile(policeman, tile, Vec3(spot.x, -0.25f, spot.y));
}

void LevelGenerator::SpawnPasserby(engine::Transform* tile) {
    const engine::GameObject* original = Game::Config().Passerby().Get();
    engine::Transform* passerby = InstantiateHere(original);
    if (!passerby) return;
    passerby->SetParent(tile, true);
    SetLocalYaw(passerby, 270);
    // Stands at a fixed place that does not go through TakeSpot, so it is not in _tileSpots and
    // later draws take no account of it. The height comes from the template.
    passerby->SetLocalPosition(Vec3(12, original->transform()->localPosition().y, policemanOffset));
}

void LevelGenerator::SpawnWeapon(engine::Transform* tile) {
    const auto& weapons = _levelSettings->weaponTemplates;
    // An empty list has to be caught here, since the draw below would otherwise index into it.
    if (weapons.empty()) {
        engine::Log::Error("LevelGenerator on '{}': a boss level without weapon templates; the tile gets no weapon",
                           gameObject()->name);
        return;
    }
    const engine::GameObject* original = weapons[static_cast<size_t>(Random::Range(0, static_cast<int>(weapons.size())))].Get();
    engine::Transform* weapon = InstantiateHere(original);
    if (!weapon) return;
    Vec2 spot;
    TakeSpot([&] { return Vec2(SidewaysDraw(Game::Config().BossThrowingMinX(), Game::Config().BossThrowingMaxX()), policemanOffset); }, spot);
    PlaceOnTile(weapon, tile, Vec3(spot.x, original->transform()->localPosition().y, spot.y));
    // Applied once the weapon belongs to the tile, because the angle is local to the parent; the
    // template's tilt about x and z is kept.
    SetLocalYaw(weapon, Random::Range(0.0f, 360.0f));
}

} // namespace Sources

ENGINE_COMPONENT(Sources::LevelGenerator, "LevelGenerator")
