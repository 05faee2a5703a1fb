/*
 * Supplies runner tests with temporary content, a world and objects put together in code.
 * WriteConfig and the constructor write the files, MakeWorld opens a world over that folder, and
 * MakeRunner and MakeObstacle fill it, so MakeWorld must come before either of them. Track then
 * steps the world and reads the runner that MakeRunner stored last. Game's statics outlive a
 * single test, so they are reset on both sides of it.
 */
#include "RunnerFixture.h"

#include "engine/physics/BoxCollider.h"
#include "game/actors/BeerManObstacleTrigger.h"
#include "game/app/Game.h"

namespace runner_testing {

RunnerFixture::RunnerFixture() {
    Sources::Game::ResetStatics();
    content.Write("animators/Runner.json", R"({"parameters": [{"name": "Running", "type": "bool"}, {"name": "Jump", "type": "bool"},
        {"name": "Dead", "type": "bool"}, {"name": "Stumble", "type": "bool"}], "states": [{"name": "Idle", "length": 0}]})");
}

RunnerFixture::~RunnerFixture() {
    // The world goes first, so whatever its objects leave in the statics while being destroyed is
    // cleared by the reset after it.
    world.reset();
    Sources::Game::ResetStatics();
}

void RunnerFixture::WriteConfig(const std::string& members) {
    // The comma is added only when there are members, which keeps the JSON valid: an empty string
    // gives {"levelSettings": [{}]}.
    content.Write("resources/Config.json", "{" + members + (members.empty() ? "" : ", ") + R"("levelSettings": [{}]})");
}

void RunnerFixture::MakeWorld(double frameDelta, uint64_t seed) {
    // Dropping the old world first keeps two from existing at once, since make_unique would
    // otherwise build the new one before the old is released. Pointers into the old world end
    // here; street and group are refilled below, runner and dust by the next MakeRunner.
    world.reset();
    world = std::make_unique<engine::testing::TestWorld>(frameDelta, seed);
    world->app().contentPath = content.Path();
    street = world->CreateObject("Street")->transform();
    group = world->CreateObject("Runners")->transform();
    group->SetParent(street, false);
}

Sources::BeerMan* RunnerFixture::MakeRunner(engine::Vec3 localPosition, const std::function<void(Sources::BeerMan&)>& setUp) {
    engine::GameObject* object = world->CreateObject("Runner");
    // Inactive while it is put together, so he does not come alive before his fields and child
    // objects are in place.
    object->SetActive(false);
    object->tag = "BeerMan";
    object->transform()->SetParent(group, false);
    object->transform()->SetLocalPosition(localPosition);
    object->AddComponent<engine::Animator>()->controller = "animators/Runner";
    runner = object->AddComponent<Sources::BeerMan>();

    engine::GameObject* bottle = world->CreateObject("Bottle");
    bottle->transform()->SetParent(object->transform(), false);
    runner->bottle = bottle;
    engine::GameObject* pose = world->CreateObject("DeadPose");
    pose->transform()->SetParent(object->transform(), false);
    pose->transform()->SetLocalEulerAngles(engine::Vec3(-90, 0, 0));
    runner->deadRotation = pose->transform();
    engine::GameObject* feet = world->CreateObject("Dust");
    feet->transform()->SetParent(object->transform(), false);
    dust = feet->AddComponent<engine::ParticleEffect>();
    dust->playOnAwake = false;
    runner->footStepParticles = dust;
    engine::GameObject* trigger = world->CreateObject("ObstacleTrigger");
    trigger->transform()->SetParent(object->transform(), false);
    trigger->AddComponent<engine::BoxCollider>()->isTrigger = true;
    trigger->AddComponent<Sources::BeerManObstacleTrigger>();

    // Runs after the default parts are attached, so a test can replace any of them, and before
    // activation, so the runner starts with the test's values.
    if (setUp) setUp(*runner);
    object->SetActive(true);
    return runner;
}

Sources::Obstacle* RunnerFixture::MakeObstacle(engine::Vec3 position, Sources::EGetAroundState side, const std::string& tag) {
    engine::GameObject* object = world->CreateObject("Crate");
    object->SetActive(false);
    object->tag = tag;
    // The obstacle has no parent, so this is a world position, unlike the runner's, which is local
    // to the group.
    object->transform()->SetPosition(position);
    object->AddComponent<engine::BoxCollider>()->isTrigger = true;
    auto* obstacle = object->AddComponent<Sources::Obstacle>();
    obstacle->SetGetAroundState(side);
    object->SetActive(true);
    return obstacle;
}

// Entry 0 is the position after the first frame, not the starting one, so a test that needs the
// start reads it beforehand.
std::vector<engine::Vec3> RunnerFixture::Track(int frames) {
    std::vector<engine::Vec3> positions;
    for (int i = 0; i < frames; ++i) {
        world->Frames(1);
        positions.push_back(runner->transform()->localPosition());
    }
    return positions;
}

} // namespace runner_testing
