// What a level sounds like, heard through the recording backend of a headless run played by the
// scripted player: the track of the scene from the first frame; a snatch, gulps, the throw's whoosh,
// the smash and the win fanfare each at the moment it happens; nothing heard while the sound switch
// is off, and the mixer's SoundVolume and MusicVolume following the S and M keys. On a boss level:
// a hit sound per hit, the defeat, and a shower of coins that rises in pitch. What the hands meet on
// the road: a crate breaking, a bollard they bounce off, a policeman falling, a safe taken and
// bursting.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "LevelRun.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "game/actors/BeerMan.h"
#include "game/actors/Boss.h"
#include "game/actors/Obstacle.h"
#include "game/actors/Safe.h"
#include "engine/data/Resources.h"
#include "game/player/ThrowingSafe.h"
#include "game/app/Game.h"
#include "game/player/ThrowingBottle.h"
#include "support/ScriptedPlayer.h"

namespace level_run {
namespace {

using engine::AudioLogEntry;

struct Heard {
    std::string clip;
    int frame;
    float gain;
};

class LevelSounds : public LevelRun {
protected:
    void SetUp() override {
        LevelRun::SetUp();
        // The services as the boot makes them; the level scene's music initialises the audio.
        Sources::Game::Initialize();
        Sources::Game::SceneReady();
    }
    /// Every voice started, in order.
    std::vector<Heard> Voices() const {
        const auto& backend = dynamic_cast<const engine::RecordingAudioBackend&>(world->audio().backend());
        std::vector<Heard> out;
        for (const AudioLogEntry& e : backend.log())
            if (e.kind == AudioLogEntry::Kind::Play) out.push_back(Heard{e.clip, e.frame, e.gain});
        return out;
    }
    /// The frames at which a clip started to be heard (gain above 0).
    std::vector<int> HeardAt(const std::string& clip) const {
        std::vector<int> frames;
        for (const Heard& h : Voices())
            if (h.clip == clip && h.gain > 0) frames.push_back(h.frame);
        return frames;
    }
    float Parameter(const char* name) const {
        float value = 1;
        world->audio().LoadMixer("audio/MainMixer")->GetFloat(name, value);
        return value;
    }
    bool SoundOn() const { return Sources::Game::Session->Settings.SoundOn(); }
    bool AnyRunnerDown() const {
        const std::vector<Sources::BeerMan*> runners = world->FindAll<Sources::BeerMan>();
        return std::any_of(runners.begin(), runners.end(), [](const Sources::BeerMan* r) { return r->IsDead(); });
    }
};

TEST_F(LevelSounds, EachMomentOfABottleSoundsWhenItHappensAndNothingIsHeardWhileTheSoundIsOff) {
    Play(0);  // one bottle
    EXPECT_EQ(HeardAt("Street"), std::vector<int>{1}) << "the scene's track from its first frame";
    EXPECT_EQ(Parameter("SoundVolume"), 0.0f);
    EXPECT_EQ(Parameter("MusicVolume"), 0.0f);

    engine::testing::ScriptedPlayer player(*world);
    int robbedAt = -1, thrownAt = -1, knockedOutAt = -1, wonAt = -1, silencedAt = -1, soundBackAt = -1;
    for (int frame = 0; frame < 150 * 60 && wonAt < 0; ++frame) {
        const bool hadBottle = Hands()->HasBottle();
        const bool thrown = !world->FindAll<Sources::ThrowingBottle>().empty();
        const bool anyDead = AnyRunnerDown();
        player.Play();
        Frames(1);
        const int now = world->time().frameCount;
        if (!hadBottle && Hands()->HasBottle()) {
            robbedAt = now;
            Key(engine::KeyCode::S);  // sound off while the bottle is drunk and thrown
            silencedAt = world->time().frameCount;
            EXPECT_FALSE(SoundOn());
            EXPECT_EQ(Parameter("SoundVolume"), -80.0f);
            Key(engine::KeyCode::M);
            EXPECT_EQ(Parameter("MusicVolume"), -80.0f);
        }
        if (!thrown && !world->FindAll<Sources::ThrowingBottle>().empty()) thrownAt = now;
        if (!anyDead && AnyRunnerDown()) {
            knockedOutAt = now;
            Key(engine::KeyCode::S);  // on again before the win
            Key(engine::KeyCode::M);
            soundBackAt = world->time().frameCount;
            EXPECT_EQ(Parameter("SoundVolume"), 0.0f);
            EXPECT_EQ(Parameter("MusicVolume"), 0.0f);
        }
        if (Screen()->NextButton()->activeSelf()) wonAt = now;
    }
    ASSERT_GT(robbedAt, 0);
    ASSERT_GT(thrownAt, robbedAt);
    ASSERT_GT(knockedOutAt, thrownAt);
    ASSERT_GT(wonAt, knockedOutAt);

    // Heard while the sound was on: the reach and the snatch, the fanfare at the win.
    EXPECT_FALSE(HeardAt("reach").empty());
    EXPECT_LT(HeardAt("reach").front(), robbedAt);
    EXPECT_EQ(HeardAt("snatch"), std::vector<int>{robbedAt});
    EXPECT_EQ(HeardAt("win"), std::vector<int>{wonAt});
    // Started but not heard while it was off: the gulps, the whoosh of the throw, the smash.
    std::vector<std::string> silent;
    for (const Heard& h : Voices())
        if (h.frame > silencedAt && h.frame < soundBackAt) {
            EXPECT_EQ(h.gain, 0.0f) << h.clip << " was heard at frame " << h.frame;
            if (h.clip != "Street") silent.push_back(h.clip + "@" + std::to_string(h.frame));
        }
    ASSERT_GE(silent.size(), 3u);
    EXPECT_EQ(silent.front().substr(0, 5), "gulp@");
    EXPECT_EQ(silent.back(), "smash@" + std::to_string(knockedOutAt)) << "the bottle bursts on the runner";
    EXPECT_TRUE(std::any_of(silent.begin(), silent.end(), [&](const std::string& s) {
        const int at = std::stoi(s.substr(s.find('@') + 1));
        return s.starts_with("whoosh@") && at >= thrownAt && at <= thrownAt + 1;
    })) << "the whoosh within a frame of the bottle leaving the hand at " << thrownAt << ": " << ::testing::PrintToString(silent);
}

TEST_F(LevelSounds, ABossLevelSoundsEachHitTheDefeatAndACoinShowerRisingInPitch) {
    Play(4);
    Sources::Boss* boss = At<Sources::Boss>("Runners/Boss");
    engine::testing::ScriptedPlayer player(*world);
    int defeatedAt = -1;
    for (int frame = 0; frame < 60 * 90 && defeatedAt < 0; ++frame) {
        player.Play();
        Frames(1);
        if (boss->CurrentHealth() <= 0) defeatedAt = world->time().frameCount;
    }
    ASSERT_GT(defeatedAt, 0);
    Seconds(4);  // the coins fly to the score counter
    EXPECT_EQ(HeardAt("boss_hit").size(), 3u);
    EXPECT_EQ(HeardAt("boss_hit").back(), defeatedAt);
    EXPECT_EQ(HeardAt("boss_defeat"), std::vector<int>{defeatedAt});
    std::vector<std::string> coins;
    for (const Heard& h : Voices())
        if (h.clip.starts_with("coin_")) coins.push_back(h.clip);
    ASSERT_EQ(coins.size(), 12u) << "one per coin";
    EXPECT_EQ(std::vector<std::string>(coins.begin(), coins.begin() + 3), (std::vector<std::string>{"coin_0", "coin_1", "coin_2"}));
    EXPECT_TRUE(std::is_sorted(coins.begin(), coins.end())) << "each a step higher, up to the last";
}

struct RoadMoment {
    const char* name;
    const char* templatePath;  // put in the right hand's way
    engine::Vec3 offset;       // from the hand
    const char* clip;          // heard in the frame of the moment
};

class RoadSounds : public LevelSounds, public ::testing::WithParamInterface<RoadMoment> {};

TEST_P(RoadSounds, SoundInTheFrameOfTheirMoment) {
    const RoadMoment& c = GetParam();
    Play(0);
    StartReaching();
    engine::GameObject* thing = world->Instantiate(world->resources().Template(c.templatePath),
                                                   RightHandModel()->position() + c.offset, engine::Quat(1, 0, 0, 0));
    // The moment: the crate's pieces fly, the player's arms jolt, the policeman goes down.
    auto* obstacle = thing->GetComponent<Sources::Obstacle>();
    auto* animator = thing->GetComponent<engine::Animator>();
    auto happened = [&] {
        if (obstacle && obstacle->IsDestroyable()) return !obstacle->trigger->enabled();
        if (obstacle) return PlayerAnimator()->IsInState("Hit");
        return animator->GetBool("Dead");
    };
    ASSERT_TRUE(StepUntil(happened, 90)) << "the hand never met it";
    EXPECT_EQ(HeardAt(c.clip), std::vector<int>{world->time().frameCount});
}

INSTANTIATE_TEST_SUITE_P(Moments, RoadSounds,
                         ::testing::Values(RoadMoment{"CrateBreaks", "templates/obstacles/Crate", {0, -2, 4}, "break"},
                                           RoadMoment{"HandsBounceOffABollard", "templates/obstacles/Bollard", {0, -2, 4}, "bounce"},
                                           RoadMoment{"PolicemanFalls", "templates/props/Policeman", {0, -2.5f, 1}, "fall"}),
                         [](const ::testing::TestParamInfo<RoadMoment>& info) { return info.param.name; });

TEST_F(LevelSounds, ASafeSoundsWhenAHandTakesItAndWhenItBursts) {
    Play(0);
    StartReaching();
    std::vector<Sources::Safe*> safes = world->FindAll<Sources::Safe>();
    ASSERT_FALSE(safes.empty());
    PutAtRightHand(safes.front()->gameObject(), 0.5f, 1.5f);
    ASSERT_TRUE(StepUntil([&] { return Hands()->HasSafe(); }, 5));
    EXPECT_EQ(HeardAt("safe_pickup"), std::vector<int>{world->time().frameCount});
    Release();
    ASSERT_TRUE(StepUntil([&] { return Hands()->IsReadyToThrow(); }, 300));
    Press();
    Release();
    ASSERT_TRUE(StepUntil([&] { return world->FindFirst<Sources::ThrowingSafe>() != nullptr; }, 60));
    auto* thrown = world->FindFirst<Sources::ThrowingSafe>();
    ASSERT_TRUE(StepUntil([&] { return thrown->IsBreak(); }, 180));
    EXPECT_EQ(HeardAt("safe_burst"), std::vector<int>{world->time().frameCount});
    EXPECT_EQ(HeardAt("safe_pickup").size(), 1u);
}

} // namespace
} // namespace level_run
