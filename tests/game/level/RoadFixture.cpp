/*
 * Builds a generated road in code and reads back which way its tiles were turned. The data flows
 * in one direction: text files go into a temporary content folder, a seeded world is opened over
 * that folder, and a generator is assembled in the world from the tile templates. A test therefore
 * writes its files first, then makes the world, then the generator, whose container also supplies
 * the tile list.
 */
#include "RoadFixture.h"

#include <cmath>

#include "engine/ui/Slider.h"

namespace road_testing {

using Sources::ELevelGeneratorDirection;

// A road heading along +x has tiles whose forward is about (-1, 0, 0), which reads as Right. The
// 0.5 margins absorb rounding in the rotation, and an unturned tile, forward (0, 0, 1), reads as
// Empty.
ELevelGeneratorDirection DirectionOf(const engine::Transform* tile) {
    const engine::Vec3 forward = tile->forward();  // a tile's local +z points back along the road
    if (forward.z < -0.5f) return ELevelGeneratorDirection::Forward;
    if (forward.x > 0.5f) return ELevelGeneratorDirection::Left;
    if (forward.x < -0.5f) return ELevelGeneratorDirection::Right;
    return ELevelGeneratorDirection::Empty;
}

RoadFixture::RoadFixture() { Sources::Game::ResetStatics(); }

RoadFixture::~RoadFixture() {
    // Members outlive the destructor body, so without this line the world would be torn down after
    // the statics were reset.
    world.reset();
    Sources::Game::ResetStatics();
}

void RoadFixture::WriteConfig(const std::string& members, const std::string& row) {
    // The commas appear only next to non-empty arguments, which keeps the JSON well formed when
    // either is "".
    content.Write("resources/Config.json", "{" + members + (members.empty() ? "" : ", ") + "\"levelSettings\": [{\"safeChance\": 0, \"policemanChance\": 0, \"passerbyChance\": 0" +
                                               (row.empty() ? "" : ", ") + row + "}]}");
}

void RoadFixture::WriteTemplate(const std::string& file, const std::string& name, const std::string& members) {
    content.Write("templates/" + file + ".json", "{\"name\": \"" + name + "\"" + (members.empty() ? "" : ", ") + members + "}");
}

void RoadFixture::MakeWorld(uint64_t seed) {
    // Assignment alone would construct the new world while the old one still lived.
    world.reset();
    world = std::make_unique<engine::testing::TestWorld>(1.0 / 60.0, seed);
    world->app().contentPath = content.Path();
}

Sources::LevelGenerator* RoadFixture::MakeGenerator(const std::vector<std::string>& tilePaths, int initTemplates,
                                                    float offset, float horizontalOffset,
                                                    const std::function<void(Sources::LevelGenerator&)>& setUp) {
    container = world->CreateObject("Tiles")->transform();
    engine::GameObject* road = world->CreateObject("Road");
    spline = road->AddComponent<engine::Spline>();
    spline->SetNodes({{engine::Vec3(7, 7, 7), engine::Vec3(7, 7, 8)}, {engine::Vec3(9, 9, 9), engine::Vec3(9, 9, 10)}});

    engine::GameObject* object = world->CreateObject("Generator");
    // The object stays inactive until its fields and setUp's changes are in place, because the
    // generator reads them on waking.
    object->SetActive(false);
    auto* generator = object->AddComponent<Sources::LevelGenerator>();
    for (const std::string& path : tilePaths) generator->templates.emplace_back(world->resources().Template(path));
    generator->templateContainer = container;
    generator->initTemplates = initTemplates;
    generator->offset = offset;
    generator->horizontalOffset = horizontalOffset;
    generator->spline = spline;
    if (setUp) setUp(*generator);
    object->SetActive(true);
    return generator;
}

Sources::Boss* RoadFixture::MakeBoss() {
    engine::GameObject* bossObject = world->CreateObject("Boss");
    bossObject->SetActive(false);
    auto* boss = bossObject->AddComponent<Sources::Boss>();
    boss->maxHealth = 3;
    engine::GameObject* bar = world->CreateObject("Bar");
    bar->SetActive(false);
    boss->healthSlider = bar->AddComponent<engine::Slider>();
    return boss;
}

std::vector<engine::Transform*> RoadFixture::Tiles() const { return container->children(); }

} // namespace road_testing
