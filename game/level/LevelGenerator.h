#pragma once
// LevelGenerator: lays the road while the level plays. The road is a chain of tiles instantiated
// from `templates` under `templateContainer`: straight runs and short runs to the left or right,
// alternating, each run (count drawn + 1) tiles long. Every tile writes one node of the road spline
// and gets its obstacles; straight tiles get by chance a safe, a policeman and a bystander; on a
// boss level every tile also gets a weapon. When created it reads the level's tuning row, shows the
// boss or the runners the row asks for and lays `initTemplates` tiles; after that a LevelCleaner
// asks for one tile at a time.
//
// Coordinates: tiles are placed in the container's local space; spline nodes are computed from the
// tiles' world positions and written as the spline's local coordinates (the spline's frame is the
// world frame). Straight tiles are turned 180° about y, left tiles 90°, right tiles −90°.
//
// With only one tile template, or several of the same name, no different template can follow the
// last one: it is reused for consecutive tiles, and a warning is logged once.
//
// Every laid tile stays in the scene, but a tile far behind sleeps: once twice `initTemplates` newer
// tiles have been laid after it (the player has left it about `initTemplates` tiles behind, out of
// sight), it is deactivated with everything on it, so that the road behind costs nothing per frame.
//
// The props that stand on a tile (obstacles, safe, policeman, weapon) keep `propSpacing` from each
// other on the ground: a sideways or forward offset left to chance is drawn again, from the same
// range, while it lands too close to a prop already on the tile. The bystander is not counted: he
// walks his lane across the tile.
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/data/ReflectionFwd.h"
#include "engine/motion/Spline.h"
#include "game/actors/BeerMan.h"
#include "game/actors/Boss.h"
#include "game/level/ELevelGeneratorDirection.h"
#include "game/level/LevelSettings.h"

namespace Sources {

class LevelGenerator : public engine::Component {
public:
    /// Road tile templates; each tile's collider carries the tag "Level". Required.
    std::vector<engine::Ref<engine::GameObject>> templates;
    /// Parent of the laid tiles.
    engine::Ref<engine::Transform> templateContainer;
    /// Tiles laid when the generator is created.
    int initTemplates = 10;
    /// Tile length: advance of the spawn position per tile (units).
    float offset = 0;
    /// Shift of a turning tile from its spawn position, sideways and back (units).
    float horizontalOffset = 42;
    /// The road spline whose nodes are written. Required.
    engine::Ref<engine::Spline> spline;
    /// The level's boss. Required.
    engine::Ref<Boss> boss;
    /// The three runners, in order. Required.
    std::vector<engine::Ref<BeerMan>> beerMans;
    /// A safe (template carrying Safe); without one no safe is placed (an error is logged).
    engine::Ref<engine::GameObject> safeTemplate;
    /// Forward position of a safe on its tile (units).
    float safeOffset = -1;
    /// A policeman; without one no policeman is placed (an error is logged).
    engine::Ref<engine::GameObject> policemanTemplate;
    /// Forward position of a policeman, a bystander and a weapon on their tile (units).
    float policemanOffset = -1;
    /// Least distance on the ground between two props standing on one tile (units); 0 lets them
    /// overlap.
    float propSpacing = 0;

    static void Reflect(engine::Fields<LevelGenerator>& f);

    /// Spline section numbers that are turns, in the order they were laid.
    const std::vector<int>& TurnSections() const { return _turnSections; }
    /// Tiles laid so far.
    int SectionCount() const { return _sectionCount; }
    /// Lays one tile and places its obstacles.
    void AddTemplate();

    /// Reads the tuning row, shows the boss or the runners, and lays the first tiles.
    void OnCreate() override;

private:
    engine::Transform* SpawnTemplate();
    void SpawnStraightRoad(engine::Transform* tile);
    void SpawnLeftRoad(engine::Transform* tile);
    void SpawnRightRoad(engine::Transform* tile);
    void AddSplinePoint(engine::Transform* tile, ELevelGeneratorDirection direction);
    void SmoothJoint();
    engine::GameObject* GetRandomTemplate();
    void SpawnObstacles(engine::Transform* tile);
    /// Obstacle i's ground spot (x, z) on the tile by the placement rules.
    engine::Vec2 DrawObstacleSpot(int i) const;
    /// Sets an obstacle's side, local position and (on a turning tile) rotation from its spot.
    void PlaceObstacle(engine::Transform* obstacle, float height, engine::Vec2 spot) const;
    void SpawnSafe(engine::Transform* tile);
    void SpawnPoliceman(engine::Transform* tile);
    void SpawnPasserby(engine::Transform* tile);
    void SpawnWeapon(engine::Transform* tile);
    /// A copy of a template as a child of the generator.
    engine::Transform* InstantiateHere(const engine::GameObject* original);
    /// Moves an object under the tile keeping its world pose, then sets its local position.
    static void PlaceOnTile(engine::Transform* object, engine::Transform* tile, engine::Vec3 localPosition);
    void ScheduleDirection();
    /// Draws a ground spot until it keeps propSpacing from the spots taken on the tile (a bounded
    /// number of draws; then the one farthest from its neighbours), takes it and says whether it
    /// keeps the spacing.
    bool TakeSpot(const std::function<engine::Vec2()>& draw, engine::Vec2& spot);
    /// The distance from a spot to the nearest spot taken on the tile (infinity on a bare tile).
    float Clearance(engine::Vec2 spot) const;

    std::vector<int> _turnSections;
    std::string _lastGeneratedTemplateName;
    int _templatesToTurn = 0;
    engine::Vec3 _spawnPosition{0};
    ELevelGeneratorDirection _levelGeneratorDirection = ELevelGeneratorDirection::Empty;
    ELevelGeneratorDirection _prevLevelGeneratorDirection = ELevelGeneratorDirection::Empty;
    int _splineIndex = 0;
    int _sectionCount = 0;
    const LevelSettings* _levelSettings = nullptr;
    bool _warnedOneTemplateName = false;
    /// Ground spots (tile-local x, z) of the props standing on the tile being laid.
    std::vector<engine::Vec2> _tileSpots;
    /// The laid tiles that are not asleep yet, oldest first.
    std::deque<engine::Ref<engine::GameObject>> _awakeTiles;
};

} // namespace Sources
