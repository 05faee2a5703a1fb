// The win's beat: the drawn view moves in on the player and stays there while the camera's own pose,
// which everything else reads, never moves; the flash lights up and fades out; all in real time.
#include <gtest/gtest.h>

#include "engine/app/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "game/feedback/WinBeat.h"
#include "support/DrawnPose.h"
#include "support/SnippetWorld.h"
#include "support/VecNear.h"

namespace {

using engine::Vec3;
using engine::testing::DrawnPose;
using engine::testing::VecNear;

// Switching on the "Cheers" object starts the beat; nothing else is called. DrawnPose records the
// pose the camera has while a frame is drawn, and the tests compare that with the camera's own
// pose between frames. Frames last 1/60 s.
class Beat : public ::testing::Test {
protected:
    void SetUp() override {
        // The player lies straight below the rig's origin, at (0, -2, 0) in the rig's space. The
        // rig is moved and turned so that mixing up world and local positions would show.
        world.Load(R"({"name": "Rig", "position": [5, 0, 0], "rotation": [0, 90, 0], "children": [
              {"name": "Camera", "position": [0, 6, -15], "components": [{"type": "CameraShake"}]}]},
            {"name": "Player", "position": [5, -2, 0]},
            {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
              {"name": "Flash", "active": false, "components": [{"type": "RectTransform"}, {"type": "Image"}]},
              {"name": "Cheers", "active": false, "components": [{"type": "RectTransform"},
                {"type": "WinBeat", "focus": "Player", "push": 0.5, "duration": 0.5, "flash": "Canvas/Flash:Image",
                 "flashOpacity": 0.8, "flashDuration": 0.25}]}]})");
        camera = world.Find("Rig/Camera")->transform();
        drawn = camera->gameObject()->AddComponent<DrawnPose>();
        // Taken by index, so the order of the canvas's children in the scene matters: the flash is
        // 0, the cheers 1.
        cheers = world.Find("Canvas")->transform()->children()[1]->gameObject();
        flash = world.Find("Canvas")->transform()->children()[0]->gameObject()->GetComponent<engine::Image>();
        world.Frames(2);
    }

    engine::testing::SnippetWorld world;
    engine::Transform* camera = nullptr;
    DrawnPose* drawn = nullptr;
    engine::GameObject* cheers = nullptr;
    engine::Image* flash = nullptr;
    // The camera's local position in the scene above; the two must be changed together.
    const Vec3 rest{0, 6, -15};
};

TEST_F(Beat, TheDrawnViewMovesInOnThePlayerWhileTheCamerasOwnPoseStaysPut) {
    cheers->SetActive(true);
    engine::Time::SetTimeScale(0);  // real time: a paused game plays it all the same
    float last = 0;
    // 40 frames are about 0.67 s, past the 0.5 s duration, so the move has ended when its final
    // place is checked.
    for (int frame = 0; frame < 40; ++frame) {
        world.Frames(1);
        EXPECT_TRUE(VecNear(camera->localPosition(), rest)) << "between frames the camera stands where it stood";
        const float moved = glm::length(drawn->position - rest);
        EXPECT_GE(moved, last - 1e-4f) << "it moves in and does not come back, frame " << frame;
        last = moved;
    }
    // With a push of 0.5, y goes from 6 halfway to -2, which is 2, and z from -15 halfway to 0,
    // which is -7.5.
    EXPECT_TRUE(VecNear(drawn->position, Vec3(0, 2, -7.5f))) << "half way to the player, at (0, -2, 0) in the rig";

    cheers->SetActive(false);
    world.Frames(2);
    EXPECT_TRUE(VecNear(drawn->position, rest)) << "switched off, the view is back";
    // The time scale is global and would otherwise stay at 0 for the tests that follow.
    engine::Time::SetTimeScale(1);
}

TEST_F(Beat, TheFlashLightsUpAndFadesOutOverItsDuration) {
    cheers->SetActive(true);
    EXPECT_TRUE(flash->gameObject()->activeSelf());
    // No frame has run since the switch-on, so the flash must light at full opacity during
    // activation.
    EXPECT_FLOAT_EQ(flash->color.a, 0.8f);
    world.Frames(6);  // 0.1 s of 0.25
    // 0.8 times 0.6, so about 0.48.
    EXPECT_NEAR(flash->color.a, 0.8f * (1 - 0.1f / 0.25f), 0.01f);
    world.RunSeconds(0.2);
    // At 0.3 s the fade is over, and the object itself must be off, not merely transparent.
    EXPECT_FALSE(flash->gameObject()->activeSelf());
}

} // namespace
