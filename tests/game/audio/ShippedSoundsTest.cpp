// The shipped sound: the audio configuration loads whole, every sound and track that content names
// is in it, every button sounds, and the generator makes exactly the files the content holds.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <sys/wait.h>

#include "AudioGameFixture.h"
#include "engine/audio/AudioClip.h"
#include "engine/data/AtomicFile.h"
#include "engine/data/Resources.h"
#include "engine/ui/Toggle.h"
#include "game/audio/AudioConfig.h"

namespace audiotest {
namespace {

namespace fs = std::filesystem;

// Checks the content as it ships, so a change to a scene, a template or the audio configuration
// can fail here with no code touched. The helpers parse the object files and walk their trees, and
// the first test compares the names their components use with the clip names of the loaded
// configuration. Two more start the audio from that same content and look at what was played and
// what the switches hold. The last needs no game world: it runs the generator into a temporary
// folder and compares its output with the content.
const fs::path kContent = TEST_CONTENT_DIR;

engine::Json Parse(const fs::path& file) { return engine::Json::parse(engine::ReadTextFile(file.string()).value()); }

/// Every JSON file of the content that can hold objects (scenes, templates, resources).
std::vector<fs::path> ObjectFiles() {
    std::vector<fs::path> files;
    // The iterator throws when a folder does not exist, so a renamed folder fails the tests rather
    // than leaving them with nothing to check.
    for (const char* folder : {"scenes", "templates", "resources"})
        for (const auto& entry : fs::recursive_directory_iterator(kContent / folder))
            if (entry.path().extension() == ".json") files.push_back(entry.path());
    return files;
}

/// Walks every object of a file's JSON, depth first, with its path.
void Walk(const engine::Json& json, const std::string& path, const std::function<void(const engine::Json&, const std::string&)>& visit) {
    // An array adds nothing to the path; its items carry the path of the object that holds it.
    if (json.is_array()) {
        for (const auto& item : json) Walk(item, path, visit);
        return;
    }
    if (!json.is_object()) return;
    // Inside Demo.json an object "Ok" under "UI" gets "Demo.json/UI/Ok". An object without a
    // string name passes on its parent's path unchanged.
    const std::string here = json.contains("name") && json["name"].is_string() ? path + "/" + json["name"].get<std::string>() : path;
    // An object without components is not visited, but the walk still goes down into its children.
    if (json.contains("components")) visit(json, here);
    // Nothing but these two lists is followed, so a file's "overrides" are never reached from here
    // and need a pass of their own.
    for (const char* list : {"objects", "children"})
        if (json.contains(list)) Walk(json[list], here, visit);
}

class ShippedSounds : public AudioGameFixture {
protected:
    void SetUp() override {
        AudioGameFixture::SetUp();
        // Set after the base set-up, so this path is the one in force when a test loads its first
        // resource.
        world.app().contentPath = kContent.string();
    }
};

TEST_F(ShippedSounds, TheConfigurationLoadsWholeAndHoldsEveryNameTheContentUses) {
    // Captures from before the load, so that an error logged while the configuration is read
    // reaches the last check.
    engine::LogCapture log;
    std::shared_ptr<Sources::AudioConfig> config = world.resources().Load<Sources::AudioConfig>("AudioConfig");
    ASSERT_NE(config, nullptr);
    std::set<std::string> sounds, music;
    for (const Sources::AudioData& entry : config->Sounds()) sounds.insert(entry.Clip()->name());
    for (const Sources::AudioData& entry : config->Music()) music.insert(entry.Clip()->name());
    EXPECT_EQ(music, (std::set<std::string>{"Street", "Promenade", "Neon"}));

    // Gathered over all files and compared at the end, so one failing run lists every offender.
    std::vector<std::string> missing, silentButtons;
    std::set<std::string> tracks;
    for (const fs::path& file : ObjectFiles())
        Walk(Parse(file), file.filename().string(), [&](const engine::Json& object, const std::string& path) {
            bool button = false, sounding = false;
            for (const auto& component : object["components"]) {
                const std::string type = component.value("type", "");
                // Accumulated over the whole component list, because the sound component may stand
                // before or after the button. It must sit on the same object: one on a parent does
                // not count.
                button = button || type == "Button" || type == "Toggle";
                if (type == "ButtonSound" || type == "SoundTrigger") {
                    sounding = true;
                    // A ButtonSound that names no sound is checked as "click"; a SoundTrigger has
                    // no such default.
                    const std::string name = component.value("_soundName", type == "ButtonSound" ? "click" : "");
                    if (!sounds.count(name)) missing.push_back(path + ": " + name);
                }
                if (type == "SceneMusic") {
                    tracks.insert(component.value("_musicName", ""));
                    if (!music.count(component.value("_musicName", ""))) missing.push_back(path + ": " + component.dump());
                }
            }
            // Paths begin with the file name, so rfind at position 0 is a "starts with" test that
            // exempts the objects of Demo.json.
            if (button && !sounding && path.rfind("Demo.json", 0) != 0) silentButtons.push_back(path);
        });
    // Scenes made from a template name their own track in an override.
    for (const fs::path& file : ObjectFiles()) {
        const engine::Json overrides = Parse(file).value("overrides", engine::Json::object());
        for (const auto& [key, fields] : overrides.items()) {
            if (!key.ends_with(":SceneMusic") || !fields.contains("_musicName")) continue;
            tracks.insert(fields["_musicName"].get<std::string>());
            if (!music.count(fields["_musicName"].get<std::string>())) missing.push_back(file.filename().string() + ": " + key);
        }
    }
    EXPECT_EQ(missing, std::vector<std::string>{});
    EXPECT_EQ(silentButtons, std::vector<std::string>{});
    // Equality works both ways: a configured track that no scene uses fails as well.
    EXPECT_EQ(tracks, music) << "one track per level scene";
    EXPECT_TRUE(log.Texts(engine::LogLevel::Error).empty());
}

TEST_F(ShippedSounds, TheBootInitialisesTheShippedAudioWithoutAnError) {
    engine::LogCapture log;
    Start("");  // the shipped configuration
    EXPECT_EQ(Sources().size(), 3u);
    audio().PlaySound("snatch");
    audio().PlayMusicCrossFade("Neon", 1);
    // Each entry is the clip's name and the frame it was played in, 0 here because no frame has
    // run yet.
    EXPECT_EQ(Played(), (std::vector<std::string>{"snatch@0", "Neon@0"}));
    EXPECT_TRUE(log.Texts(engine::LogLevel::Error).empty());
}

TEST_F(ShippedSounds, ThePauseWindowsTogglesAndTheKeysOfTheUiRootSwitchSoundAndMusic) {
    Start("");
    ASSERT_NE(world.Instantiate(world.resources().LoadTemplate("UI/UiRoot")), nullptr);  // with the keys
    engine::GameObject* window = world.Instantiate(world.resources().LoadTemplate("UI/Windows/WindowPause"));
    window->SetActive(true);
    world.Frames(1);
    auto toggle = [&](const char* name) {
        return window->transform()->Find(std::string("Panel/Card/") + name)->gameObject()->GetComponent<engine::Toggle>();
    };
    ASSERT_TRUE(toggle("Sound") && toggle("Music"));
    EXPECT_TRUE(toggle("Sound")->isOn());
    EXPECT_TRUE(toggle("Music")->isOn());
    toggle("Music")->OnPointerClick({});
    EXPECT_FALSE(settings().MusicOn());
    // The click belongs to the music toggle; sound is still switched on at this point.
    EXPECT_EQ(Played(), std::vector<std::string>{"click@1"});

    engine::InputEvent key;
    key.type = engine::InputEvent::Type::KeyDown;
    key.key = engine::KeyCode::S;
    world.QueueInput(key);
    // Queued input is handled when a frame runs; that one frame must both flip the switch and
    // update the open window's toggle.
    world.Frames(1);
    EXPECT_FALSE(settings().SoundOn());
    EXPECT_FALSE(toggle("Sound")->isOn());
}

TEST(SoundGenerator, WritesExactlyTheSoundsAndMusicTheContentHolds) {
    engine::testing::TempFolder out;
    // The generator's printed list goes beside the two folders, not into them, so it is not
    // counted as a made file.
    const std::string command = std::string(SOUNDGEN_EXE) + " " + out.Path() + " > " + out.Path("list.txt");
    ASSERT_EQ(std::system(command.c_str()), 0);
    size_t files = 0;
    for (const char* folder : {"sounds", "music"})
        for (const auto& entry : fs::directory_iterator(out.Path(folder))) {
            ++files;
            const fs::path shipped = kContent / folder / entry.path().filename();
            EXPECT_EQ(engine::ReadTextFile(entry.path().string()), engine::ReadTextFile(shipped.string())) << shipped;
        }
    // Pins the number of files made, since the loop alone would pass on empty folders.
    EXPECT_EQ(files, 25u);
}

} // namespace
} // namespace audiotest
