// The world's audio system: there from the start, so a sound played from a later system's step is heard.
#include <gtest/gtest.h>

#include "AudioFixture.h"

namespace engine::testing {
namespace {

/// Counts its steps; on the first, plays a sound when asked to.
class SteppedSystem : public WorldSystem {
public:
    explicit SteppedSystem(AudioSource* play = nullptr) : _play(play) {}
    void LateStep() override {
        if (_play && steps == 0) _play->PlayOneShot(_play->clip);
        ++steps;
    }
    int steps = 0;

private:
    AudioSource* _play;
};

class AudioSystems : public AudioFixture {};

TEST_F(AudioSystems, PlayASoundStartedFromAnotherSystemsStep) {
    auto* source = world.CreateObject("Speaker")->AddComponent<AudioSource>();
    source->clip = std::make_shared<AudioClip>("made", 100, 1, std::vector<int16_t>(50));
    auto first = std::make_shared<SteppedSystem>(source);
    auto second = std::make_shared<SteppedSystem>();
    world.AddSystem(first);
    world.AddSystem(second);

    world.Frames(2);
    EXPECT_EQ(first->steps, 2);
    EXPECT_EQ(second->steps, 2);
    ASSERT_EQ(Logged(AudioLogEntry::Kind::Play).size(), 1u);
    EXPECT_EQ(Logged(AudioLogEntry::Kind::Play)[0].frame, 1);
    EXPECT_EQ(&world.audio(), &audio());
}

} // namespace
} // namespace engine::testing
