// The throw-and-score scene as shipped, played in process by scripted input: a picked force and a
// swipe through the bonus ring into a bottle, a throw into the crate that loses, a last bottle that
// wins, and a tap that starts the next game afresh.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "engine/app/World.h"
#include "engine/data/SceneManager.h"
#include "engine/ui/Text.h"
#include "game/app/Game.h"
#include "game/throwmode/SimulateTouchWithMouse.h"
#include "game/throwmode/ThrowModeDirector.h"
#include "game/util/ProceduralAnimMove.h"
#include "support/TempFolder.h"
#include "support/TestWorld.h"

namespace {

using engine::InputEvent;

class ThrowModeScene : public ::testing::Test {
protected:
    ThrowModeScene() {
        Sources::Utils::InputWrapper::SimulateTouchWithMouse::ResetStatics();
        world.app().contentPath = TEST_CONTENT_DIR;
        world.app().dataFolder = data.Path();
        Sources::Game::Localization = std::make_unique<Sources::Localization>(Sources::DeviceLanguage::English);
        world.sceneManager().LoadBuildList();
        const auto& list = world.sceneManager().BuildList();
        auto it = std::find(list.begin(), list.end(), "scenes/ThrowMode");
        EXPECT_NE(it, list.end()) << "the scene is in the build list";
        world.sceneManager().LoadScene(static_cast<int>(it - list.begin()));
        director = world.FindFirst<Sources::ThrowModeDirector>();
    }
    ~ThrowModeScene() override {
        Sources::Utils::InputWrapper::SimulateTouchWithMouse::ResetStatics();
        Sources::Game::ResetStatics();
    }

    /// Queues the events of a well-timed throw from frame `first` on: a press on the force bar
    /// when its pointer passes the centre, then a swipe of 700 pixels straight up in 0.4 s.
    void ScriptThrow(int first) {
        script[first].push_back({.type = InputEvent::Type::PointerDown, .position = {540, 275}});
        script[first + 1].push_back({.type = InputEvent::Type::PointerUp});
        script[first + 7].push_back({.type = InputEvent::Type::PointerDown, .position = {540, 500}});
        for (int i = 1; i <= 24; ++i)
            script[first + 7 + i].push_back({.type = InputEvent::Type::PointerMove, .position = {540, 500 + 700 * i / 24.0f}});
        script[first + 31].push_back({.type = InputEvent::Type::PointerUp});
    }
    /// Runs up to and including frame `last`, feeding the script.
    void RunTo(int last) {
        while (world.time().frameCount < last) {
            for (const InputEvent& e : script[world.time().frameCount + 1]) world.QueueInput(e);
            world.Frames(1);
        }
    }
    void Tap(engine::Vec2 at = {540, 1000}) {
        const int next = world.time().frameCount + 1;
        script[next].push_back({.type = InputEvent::Type::PointerDown, .position = at});
        script[next + 1].push_back({.type = InputEvent::Type::PointerUp});
        RunTo(next + 1);
    }
    std::string Label(const std::string& path) { return world.Find(path)->GetComponent<engine::Text>()->text; }
    bool Active(const std::string& path) {
        for (engine::GameObject* o : world.LiveObjects())
            if (o->name == path.substr(path.rfind('/') + 1) && o->transform()->parent() &&
                o->transform()->parent()->gameObject()->name == path.substr(0, path.rfind('/')))
                return o->activeSelf();
        ADD_FAILURE() << "no " << path;
        return false;
    }
    const Sources::Gameplay& gameplay() { return *director->gameplay(); }

    engine::testing::TempFolder data;
    engine::testing::TestWorld world;
    Sources::ThrowModeDirector* director = nullptr;
    std::map<int, std::vector<InputEvent>> script;
};

// The force bar starts sweeping at frame 89, from its left end with the test's seed; its pointer
// passes the centre at frame 132, and every 86 frames after that.
constexpr int kFirstPick = 133;

TEST_F(ThrowModeScene, ThePromptsAndCaptionsSpeakThePlayersLanguage) {
    Sources::Game::Localization->Set(Sources::DeviceLanguage::Russian);
    RunTo(120);
    EXPECT_EQ(Label("Hud/PromptPanel/Prompt"), "ЖМИ, ЧТОБЫ ЗАДАТЬ СИЛУ");
    EXPECT_EQ(Label("Hud/Top/Score/Caption"), "СЧЁТ");
    EXPECT_EQ(Label("Hud/Top/Balls/Caption"), "БРОСКИ");
    EXPECT_EQ(Label("Hud/Power/Caption"), "СИЛА");
}

TEST_F(ThrowModeScene, AWellTimedThrowThroughTheRingKnocksABottleForDoublePoints) {
    ASSERT_NE(director, nullptr);
    RunTo(2);
    EXPECT_EQ(Label("Hud/Top/Score/Value"), "0");
    EXPECT_EQ(Label("Hud/Top/Balls/Value"), "5");
    EXPECT_FALSE(Active("Hud/PromptPanel")) << "no prompt while the camera shows the targets";
    RunTo(120);
    EXPECT_EQ(Label("Hud/PromptPanel/Prompt"), "TAP FOR POWER");
    ScriptThrow(kFirstPick);
    RunTo(kFirstPick + 10);
    EXPECT_GT(gameplay().ForceOfThrowFactor(), 0.95f);
    EXPECT_EQ(Label("Hud/PromptPanel/Prompt"), "SWIPE UP TO THROW");
    EXPECT_FALSE(Active("Hud/Power"));
    RunTo(300);
    EXPECT_EQ(gameplay().CountBonus(), 2);
    EXPECT_EQ(gameplay().CountScore(), 20);
    EXPECT_EQ(gameplay().CountThrows(), 1);
    EXPECT_EQ(Label("Hud/Top/Score/Value"), "20");
    EXPECT_EQ(Label("Hud/Top/Bonus/Value"), "x2");
    EXPECT_EQ(Label("Hud/Top/Balls/Value"), "4");
    EXPECT_FALSE(Active("Targets/Target4"));
    for (const char* standing : {"Targets/Target1", "Targets/Target2", "Targets/Target3", "Targets/Target5"})
        EXPECT_TRUE(Active(standing)) << standing;
    RunTo(500);  // at rest behind the table: the ball is back in the hand for the next throw
    EXPECT_EQ(Label("Hud/PromptPanel/Prompt"), "TAP FOR POWER");
    EXPECT_TRUE(Active("Hud/Power"));
    EXPECT_NE(world.Find("Thrower/Shoulder/Arm/Hand/Ball"), nullptr);
}

TEST_F(ThrowModeScene, AThrowIntoTheCrateLosesAndATapStartsAFreshGame) {
    engine::GameObject* crate = world.Find("Obstacles/Crate");
    crate->GetComponent<Sources::ProceduralAnimMove>()->SetEnabled(false);
    crate->transform()->SetPosition({0.48f, 0, 3});
    crate->transform()->SetLocalScale(engine::Vec3(4));
    ScriptThrow(kFirstPick);
    RunTo(260);
    EXPECT_EQ(Label("Hud/PromptPanel/Prompt"), "GAME OVER\nTAP TO PLAY AGAIN");
    EXPECT_FALSE(Active("Hud/Power"));
    RunTo(400);
    EXPECT_EQ(Label("Hud/PromptPanel/Prompt"), "GAME OVER\nTAP TO PLAY AGAIN") << "nothing goes on before a tap";

    Tap();
    EXPECT_EQ(gameplay().CountScore(), 0);
    EXPECT_EQ(gameplay().CountBonus(), 1);
    EXPECT_EQ(Label("Hud/Top/Balls/Value"), "5");
    EXPECT_NE(world.Find("Thrower/Shoulder/Arm/Hand/Ball"), nullptr);
    RunTo(world.time().frameCount + 100);
    EXPECT_EQ(Label("Hud/PromptPanel/Prompt"), "TAP FOR POWER");
    EXPECT_TRUE(Active("Hud/Power"));
}

TEST_F(ThrowModeScene, KnockingTheLastBottleWins) {
    auto* targets = world.FindFirst<Sources::TargetManager>();
    targets->SetObjects({world.Find("Targets/Target4")->GetComponent<Sources::TriggerObject>()});
    ScriptThrow(kFirstPick);
    RunTo(400);
    EXPECT_EQ(targets->AmountObjects(), 0);
    EXPECT_EQ(Label("Hud/PromptPanel/Prompt"), "ALL DOWN!\nTAP TO PLAY AGAIN");
}

} // namespace
