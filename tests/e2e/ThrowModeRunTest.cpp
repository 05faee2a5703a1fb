// The throw-and-score scene played headless by the executable with scripted input: a force picked
// on the bar, a swipe through the bonus ring into a bottle, and the score it makes.
#include <gtest/gtest.h>

#include <string>

#include "support/GameProcess.h"
#include "support/StateDump.h"
#include "support/TempFolder.h"

namespace engine::testing {
namespace {

/// The throw-and-score scene's place in the shipped build list.
const char* const kThrowModeScene = "5";

/// A press on the force bar as its pointer passes the centre (frame 133 with seed 1), then a swipe
/// of 700 pixels straight up lasting 0.4 s (24 frames).
std::string WellTimedThrow() {
    std::string events = R"([{"frame": 133, "pointer": "down", "x": 540, "y": 275}, {"frame": 134, "pointer": "up"},
                             {"frame": 140, "pointer": "down", "x": 540, "y": 500})";
    for (int i = 1; i <= 24; ++i)
        events += R"(, {"frame": )" + std::to_string(140 + i) + R"(, "pointer": "move", "x": 540, "y": )" + std::to_string(500 + 700 * i / 24) + "}";
    return events + R"(, {"frame": 164, "pointer": "up"}])";
}

std::string TextOf(const Json& dump, const std::string& path) {
    const Json* object = Find(dump, path);
    if (!object) throw std::runtime_error("no " + path);
    return ComponentOf(*object, "Text")["text"].get<std::string>();
}

TEST(ThrowModeRun, AScriptedThrowThroughTheRingKnocksABottleForTwentyPoints) {
    TempFolder folder;
    std::string input = folder.Write("input.json", WellTimedThrow());
    int err = open(folder.Path("stderr.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = Spawn({"--headless", "--content", TEST_CONTENT_DIR, "--data-dir", folder.Path("data"), "--scene", kThrowModeScene,
                       "--seed", "1", "--frames", "500", "--input", input, "--dump-state", folder.Path("out.json")},
                      err);
    close(err);
    ASSERT_EQ(Wait(pid), 0) << folder.Read("stderr.txt");
    EXPECT_EQ(folder.Read("stderr.txt").find("[error]"), std::string::npos) << folder.Read("stderr.txt");

    Json dump = Json::parse(folder.Read("out.json"));
    EXPECT_EQ(dump["scenes"][0]["name"], "ThrowMode");
    EXPECT_EQ(TextOf(dump, "Hud/Top/Score/Value"), "20");
    EXPECT_EQ(TextOf(dump, "Hud/Top/Bonus/Value"), "x2");
    EXPECT_EQ(TextOf(dump, "Hud/Top/Balls/Value"), "4");
    EXPECT_EQ(TextOf(dump, "Hud/PromptPanel/Prompt"), "TAP FOR POWER");
    EXPECT_EQ((*Find(dump, "Targets/Target4"))["active"], false);
    EXPECT_EQ((*Find(dump, "Targets/Target3"))["active"], true);
    EXPECT_TRUE(Find(dump, "Thrower/Shoulder/Arm/Hand/Ball")) << "back in the hand for the next throw";
}

} // namespace
} // namespace engine::testing
