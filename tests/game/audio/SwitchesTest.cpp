// What a player reaches of the switches: the pause window's two toggles and the keys S and M. Each
// stores its switch in the session at once, and the audio follows in the same frame.
#include "AudioGameFixture.h"
#include "engine/audio/AudioMixer.h"
#include "engine/data/JsonRecord.h"
#include "engine/ui/Toggle.h"
#include "game/ui/SwitchToggles.h"

namespace audiotest {
namespace {

// A window with the two toggles, as the pause window has them, and the keys on the UI root.
const char* const kScene = R"({"name": "UI", "components": [{"type": "SwitchKeys"}]},
  {"name": "Window",
   "components": [{"type": "SwitchToggles", "_toggleSound": "Window/Sound:Toggle", "_toggleMusic": "Window/Music:Toggle"}],
   "children": [{"name": "Sound", "components": [{"type": "Toggle"}, {"type": "ButtonSound"}]},
                {"name": "Music", "components": [{"type": "Toggle"}, {"type": "ButtonSound"}]}]})";

class Switches : public AudioGameFixture {
protected:
    void SetUp() override {
        AudioGameFixture::SetUp();
        data.Write("session.json", R"({"LaunchedCount":1,"Settings":{"_soundOn":true,"_musicOn":false}})");
        Start();
        LoadScene(kScene);
        window = world.Find("Window");
        sound = window->transform()->Find("Sound")->gameObject()->GetComponent<engine::Toggle>();
        music = window->transform()->Find("Music")->gameObject()->GetComponent<engine::Toggle>();
        window->SetActive(false);
    }
    float Parameter(const char* name) {
        float value = 1;
        world.audio().LoadMixer("audio/Mixer")->GetFloat(name, value);
        return value;
    }
    void PressKey(engine::KeyCode key) {
        engine::InputEvent event;
        event.type = engine::InputEvent::Type::KeyDown;
        event.key = key;
        world.QueueInput(event);
        event.type = engine::InputEvent::Type::KeyUp;
        world.QueueInput(event);
        world.Frames(1);
    }
    engine::GameObject* window = nullptr;
    engine::Toggle* sound = nullptr;
    engine::Toggle* music = nullptr;
};

TEST_F(Switches, TheTogglesShowTheStoredSwitchesWhenTheWindowOpensAndSetThemAtOnce) {
    sound->SetIsOnWithoutNotify(false);
    music->SetIsOnWithoutNotify(true);
    window->SetActive(true);
    world.Frames(1);
    EXPECT_TRUE(sound->isOn());
    EXPECT_FALSE(music->isOn());

    music->OnPointerClick({});
    EXPECT_TRUE(settings().MusicOn());
    EXPECT_EQ(Parameter("MusicVolume"), 0.0f);
    sound->OnPointerClick({});
    EXPECT_FALSE(settings().SoundOn());
    EXPECT_EQ(Parameter("SoundVolume"), -80.0f);
    // A toggle sounds the click as it changes: the one that switched the sound off is silent.
    std::vector<float> gains;
    for (const AudioLogEntry& e : Logged())
        if (e.kind == AudioLogEntry::Kind::Play) gains.push_back(e.gain);
    EXPECT_EQ(Played(), (std::vector<std::string>{"click@1", "click@1"}));
    EXPECT_EQ(gains, (std::vector<float>{0.5f, 0.0f}));

    // Stored in the session: what the next start reads.
    sound->OnPointerClick({});
    EXPECT_TRUE(settings().SoundOn());
    EXPECT_EQ(engine::ToCompactJson(*Sources::Game::Session),
              R"({"LaunchedCount":2,"Settings":{"_soundOn":true,"_musicOn":true,"_notificationsOn":true}})");
}

TEST_F(Switches, TheKeysFlipTheSwitchesAndAnOpenWindowsTogglesFollow) {
    PressKey(engine::KeyCode::M);
    EXPECT_TRUE(settings().MusicOn());
    EXPECT_EQ(Parameter("MusicVolume"), 0.0f);
    window->SetActive(true);
    world.Frames(1);
    EXPECT_TRUE(music->isOn());

    PressKey(engine::KeyCode::S);
    EXPECT_FALSE(settings().SoundOn());
    EXPECT_EQ(Parameter("SoundVolume"), -80.0f);
    EXPECT_FALSE(sound->isOn()) << "the open window shows the change";
    PressKey(engine::KeyCode::M);
    PressKey(engine::KeyCode::S);
    EXPECT_FALSE(music->isOn());
    EXPECT_TRUE(sound->isOn());
    EXPECT_EQ(Parameter("SoundVolume"), 0.0f);
    EXPECT_EQ(Parameter("MusicVolume"), -80.0f);
    EXPECT_TRUE(Played().empty()) << "following a switch is no click";
}

TEST_F(Switches, AWindowWithoutItsTogglesIsRefusedWithAnErrorAndTheGameGoesOn) {
    engine::LogCapture log;
    LoadScene(R"({"name": "Window", "components": [{"type": "SwitchToggles", "_toggleSound": "Window/Sound:Toggle"}],
                  "children": [{"name": "Sound", "components": [{"type": "Toggle"}]}]})");
    world.Frames(2);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "_toggleMusic: required reference is missing"));
    EXPECT_FALSE(world.Find("Window")->GetComponent<Sources::UI::SwitchToggles>()->enabled());
}

} // namespace
} // namespace audiotest
