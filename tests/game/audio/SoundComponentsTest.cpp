// The scene components that play sounds and music: a sound trigger with its minimum interval, the
// sound of buttons and toggles, a scene's music across scene loads.
#include "AudioGameFixture.h"
#include "engine/anim/ParticleEffect.h"
#include "engine/audio/AudioClip.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "game/audio/SoundSequence.h"
#include "game/audio/SoundTrigger.h"

namespace audiotest {
namespace {

// Each test loads a small scene written as JSON, steps the world by whole frames of 1/16 s, and
// compares the log of played clips, written as "clip@frame". The frame number makes timing
// checkable: a sound that comes a frame late gives a different entry. Some tests call the
// component directly, others reach it through an effect, a button, a toggle or queued input. The
// last two follow the music, which outlives the scene that asked for it.
class SoundComponents : public AudioGameFixture {};

struct TriggerCalls {
    // Spliced into the component's JSON right after a comma, so it must be one or more complete
    // fields with no comma at the end.
    const char* fields;
    // Must be ascending and not empty, because the test runs up to the last entry and no further.
    std::vector<int> callFrames;  // the frames after which PlaySound is called
    std::vector<std::string> played;
};

class SoundTriggerInterval : public SoundComponents, public ::testing::WithParamInterface<TriggerCalls> {};

TEST_P(SoundTriggerInterval, PlaysAtMostOncePerIntervalOfGameTimeWhenTheIntervalIsOn) {
    const TriggerCalls& c = GetParam();
    Start();
    LoadScene(std::string(R"({"name": "Coin", "components": [{"type": "SoundTrigger", "_soundName": "coin", )") + c.fields +
              "}]}");
    auto* trigger = world.Find("Coin")->GetComponent<Sources::SoundTrigger>();
    for (int frame = 1; frame <= c.callFrames.back(); ++frame) {
        world.Frames(1);
        // Called once the frame has run, so a sound played here is logged under that frame's
        // number.
        if (std::find(c.callFrames.begin(), c.callFrames.end(), frame) != c.callFrames.end()) trigger->PlaySound();
    }
    EXPECT_EQ(Played(), c.played);
}

// Frame 4 is at 0.25 s. In the second case frame 3 (0.1875 s) is too early and 4 plays; 6 comes
// only 0.125 s later and is held back, yet 8 plays, being 0.25 s after 4. Had the call at 6
// restarted the interval, 8 would be silent. Sixteenths of a second are exact in binary, so gaps
// of exactly 0.25 s do not hang on rounding.
INSTANTIATE_TEST_SUITE_P(
    Calls, SoundTriggerInterval,
    ::testing::Values(TriggerCalls{R"("_useRepeatingDelay": false)", {1, 2, 3}, {"coin@1", "coin@2", "coin@3"}},
                      // The interval counts from 0 at creation: a call in the first 0.2 s does not play.
                      TriggerCalls{R"("_useRepeatingDelay": true)", {1, 3, 4, 6, 8}, {"coin@4", "coin@8"}},
                      // Calls exactly one interval apart all play; a call held back does not count.
                      TriggerCalls{R"("_useRepeatingDelay": true, "_repeatingDelay": 0.25)", {4, 7, 8, 12},
                                   {"coin@4", "coin@8", "coin@12"}},
                      TriggerCalls{R"("_useRepeatingDelay": false, "_repeatingDelay": 10)", {1, 2}, {"coin@1", "coin@2"}}));

TEST_F(SoundComponents, ASequenceStepsUpOnEachCallStaysOnItsLastAndStartsAgainAfterAPause) {
    Start();
    LoadScene(R"({"name": "Shower", "components": [{"type": "SoundSequence", "_soundNames": ["click", "coin"],
                                                   "_resetDelay": 0.25}]})");
    auto* sequence = world.Find("Shower")->GetComponent<Sources::SoundSequence>();
    // Calls 1/16 s apart, then one after exactly the delay (no pause), then one after a longer pause.
    for (int frames : {1, 1, 1, 4, 5}) {
        world.Frames(frames);
        sequence->PlaySound();
    }
    // The calls fall on frames 1, 2, 3, 7 and 12. The gap from 3 to 7 is 0.25 s, equal to the
    // delay, and stays on "coin"; from 7 to 12 it is 0.3125 s and goes back to "click".
    EXPECT_EQ(Played(), (std::vector<std::string>{"click@1", "coin@2", "coin@3", "coin@7", "click@12"}));
}

TEST_F(SoundComponents, DataBindsASoundTriggerToAParticleEffectAndItSoundsInTheFrameTheEffectPlays) {
    Start();
    LoadScene(R"({"name": "Bottle", "components": [{"type": "ParticleEffect", "playOnAwake": false,
                   "onPlay": [{"target": "Bottle/Smash", "method": "PlaySound"}]}],
                  "children": [{"name": "Smash", "components": [{"type": "SoundTrigger", "_soundName": "click"}]}]})");
    world.Frames(5);
    // Clears the log but not the frame count, so the entry below still carries frame 5 and can
    // only come from the Play call.
    Forget();
    // No frame runs after this, so the sound has to be played within the call itself.
    world.Find("Bottle")->GetComponent<engine::ParticleEffect>()->Play();
    EXPECT_EQ(Played(), std::vector<std::string>{"click@5"});
}

TEST_F(SoundComponents, AButtonSoundsOnEveryClickAndAToggleOnEveryChange) {
    Start();
    LoadScene(R"({"name": "Ok", "components": [{"type": "Button"}, {"type": "ButtonSound"}]},
                 {"name": "Music", "components": [{"type": "Toggle"}, {"type": "ButtonSound", "_soundName": "coin"}]},
                 {"name": "Off", "components": [{"type": "Button", "interactable": false}, {"type": "ButtonSound"}]})");
    world.Frames(1);  // they subscribe before their first frame
    auto* button = world.Find("Ok")->GetComponent<engine::Button>();
    auto* toggle = world.Find("Music")->GetComponent<engine::Toggle>();
    button->OnPointerClick({});
    toggle->OnPointerClick({});  // on
    toggle->SetIsOn(false);      // off again: any change sounds
    toggle->SetIsOn(false);      // no change
    // Leaves the toggle on without telling its listeners, so nothing is logged.
    toggle->SetIsOnWithoutNotify(true);
    // This button has a ButtonSound too, but it is not interactable, so the click must not reach
    // it.
    world.Find("Off")->GetComponent<engine::Button>()->OnPointerClick({});
    button->OnPointerClick({});
    EXPECT_EQ(Played(), (std::vector<std::string>{"click@1", "coin@1", "coin@1", "click@1"}));
}

TEST_F(SoundComponents, AClickSoundsInTheFrameWhoseInputReleasedThePointerOverTheButton) {
    Start();
    // Anchors from 0 to 1 with no size delta stretch the button over its whole parent, so the
    // pointer's position needs no layout arithmetic.
    LoadScene(R"({"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Ok", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                                      {"type": "Image"}, {"type": "Button"}, {"type": "ButtonSound"}]}]})");
    world.Frames(3);
    engine::InputEvent event;
    event.type = engine::InputEvent::Type::PointerDown;
    event.position = engine::Vec2(540, 960);
    world.QueueInput(event);
    world.Frames(1);
    // The same event is used again and keeps its position, so the release lands on the button that
    // was pressed. The press was handled in frame 4; a sound on pressing would read "click@4".
    event.type = engine::InputEvent::Type::PointerUp;
    world.QueueInput(event);
    world.Frames(1);  // frame 5: the click and its sound
    EXPECT_EQ(Played(), std::vector<std::string>{"click@5"});
}

TEST_F(SoundComponents, EachSceneCrossFadesToItsOwnTrackAndASceneWithTheSameTrackKeepsItPlaying) {
    Start();
    const auto scene = [](const char* track) {
        // The cross-fade of 0.5 s takes 8 frames, so the 12 frames run after each load see it
        // through.
        return std::string(R"({"name": "Music", "components": [{"type": "SceneMusic", "_musicName": ")") + track +
               R"(", "_transitionTime": 0.5}]})";
    };
    LoadScene(scene("Street"));
    world.Frames(12);
    LoadScene(scene("Sea"));
    world.Frames(12);
    LoadScene(scene("Sea"));
    world.Frames(12);
    std::vector<engine::AudioSource*> sources = Sources();
    // The second scene's first frame is 13. The third scene starts in frame 25, and a restart of
    // its track would add "Sea@25".
    EXPECT_EQ(Played(), (std::vector<std::string>{"Street@1", "Sea@13"}));
    EXPECT_FALSE(sources[1]->isPlaying());
    ASSERT_TRUE(sources[2]->isPlaying());
    EXPECT_EQ(sources[2]->clip->name(), "Sea");
    EXPECT_FLOAT_EQ(sources[2]->volume, 0.875f);

    // Switched off, the music group goes silent but the track plays on.
    settings().SetMusicOn(false);
    world.Frames(1);
    EXPECT_TRUE(sources[2]->isPlaying());
    // The gain is taken from the recording, where the muted group counts, while the source still
    // reports that it is playing.
    EXPECT_EQ(recording().Gain(recording().Playing().back()), 0.0f);
}

TEST_F(SoundComponents, ASceneStartedWithoutTheBootInitialisesTheAudioForItsMusicOnce) {
    engine::LogCapture log;
    // With false the start leaves out the audio's initialisation, which the missing "Audio" object
    // confirms.
    Start(kConfig, false);
    EXPECT_EQ(world.Find("Audio"), nullptr);
    LoadScene(R"({"name": "Music", "components": [{"type": "SceneMusic", "_musicName": "Neon"}]})");
    world.Frames(1);
    EXPECT_EQ(Sources().size(), 3u);
    EXPECT_EQ(Played(), std::vector<std::string>{"Neon@1"});
    audio().Initialize();  // the boot's step, had there been one, changes nothing now
    // Counts sources in the whole world, so a second set would make six.
    EXPECT_EQ(world.FindAll<engine::AudioSource>().size(), 3u);
    std::vector<std::string> switches;
    for (const std::string& line : log.Texts(engine::LogLevel::Info))
        if (line.starts_with("Sound: ") || line.starts_with("Music: ")) switches.push_back(line);
    // Initialising logs the state of both switches; a second run would log the pair again.
    EXPECT_EQ(switches, (std::vector<std::string>{"Sound: True", "Music: True"}));
}

} // namespace
} // namespace audiotest
