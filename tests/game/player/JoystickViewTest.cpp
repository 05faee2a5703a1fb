// The joystick's drawing keeps off the player's body: pressed over the body, its base is drawn
// below it, or beside it when the screen's bottom edge leaves no room; pressed elsewhere it stands
// under the finger; the axes still read from where the finger went down.
#include <algorithm>

#include <gtest/gtest.h>

#include "engine/graphics/Camera.h"
#include "engine/ui/DynamicJoystick.h"
#include "engine/ui/RectTransform.h"
#include "game/player/JoystickView.h"
#include "support/SnippetWorld.h"

namespace {

using engine::Vec2;
using engine::Vec3;

struct ViewCase {
    const char* name;
    float bodyHeight;  // the body's y, 20 units in front of the camera
    Vec2 press;        // screen pixels
    const char* where; // "finger", "below" or "beside"
};

class JoystickViewPlace : public ::testing::TestWithParam<ViewCase> {};

TEST_P(JoystickViewPlace, TheBaseIsDrawnOffTheBodyAndTheAxesStillReadFromThePress) {
    const ViewCase& c = GetParam();
    engine::testing::SnippetWorld world;
    world.Load(R"({"name": "Camera", "tag": "MainCamera", "components": [{"type": "Camera", "fieldOfView": 60}]},
                  {"name": "Body", "position": [0, )" + std::to_string(c.bodyHeight) + R"(, 20]},
                  {"name": "Canvas", "components": [{"type": "Canvas", "referenceResolution": [1080, 1920]}], "children": [
                   {"name": "Joystick", "components": [
                       {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                       {"type": "DynamicJoystick", "background": "Canvas/Joystick/Base:RectTransform"},
                       {"type": "JoystickView", "_joystick": "Canvas/Joystick:DynamicJoystick", "_body": "Body"}],
                    "children": [{"name": "Base", "components": [{"type": "RectTransform", "sizeDelta": [260, 260]}, {"type": "Image"}]}]}]})");
    world.Frames(1);
    engine::InputEvent down;
    down.type = engine::InputEvent::Type::PointerDown;
    down.position = c.press;
    world.QueueInput(down);
    world.Frames(2);

    // The body's box (the component's default) as the camera shows it, in screen pixels.
    const auto* camera = world.Get<engine::Camera>("Camera");
    Vec2 least(1e9f), most(-1e9f);
    for (float x : {-2.0f, 2.0f})
        for (float y : {-4.4f, 2.0f})
            for (float z : {-1.0f, 1.0f}) {
                const Vec3 s = camera->WorldToScreenPoint(Vec3(x, c.bodyHeight + y, 20 + z));
                least = glm::min(least, Vec2(s));
                most = glm::max(most, Vec2(s));
            }
    const engine::Rect base = world.Get<engine::RectTransform>("Canvas/Joystick/Base")->ScreenRect();
    const Vec2 centre(base.x + base.width / 2, base.y + base.height / 2);
    const float clearance = glm::distance(glm::clamp(centre, least, most), centre);
    const std::string where = c.where;
    if (where == "finger") {
        EXPECT_NEAR(glm::distance(centre, c.press), 0, 0.5f);
    } else {
        EXPECT_GE(clearance, base.width / 2 - 0.5f);  // the base does not cover the body
        EXPECT_GE(base.y, 1920 * 0.05f - 0.5f);       // nor the screen's bottom edge
        if (where == "below") {
            EXPECT_NEAR(centre.x, c.press.x, 0.5f);
            EXPECT_LT(centre.y, least.y);
        } else {
            EXPECT_NEAR(centre.y, c.press.y, 0.5f);
            EXPECT_LT(centre.x, least.x);  // on the finger's side (left of the body's middle)
        }
    }
    auto* joystick = world.Get<engine::DynamicJoystick>("Canvas/Joystick");
    engine::InputEvent drag;
    drag.type = engine::InputEvent::Type::PointerMove;
    drag.position = c.press + Vec2(65, 0);  // half the base's radius to the right of the press
    world.QueueInput(drag);
    world.Frames(1);
    EXPECT_NEAR(joystick->Horizontal(), 0.5f, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Presses, JoystickViewPlace,
                         ::testing::Values(ViewCase{"AwayFromTheBody", 0, Vec2(200, 300), "finger"},
                                           ViewCase{"OverTheBody", 0, Vec2(540, 800), "below"},
                                           ViewCase{"OverALowBody", -3, Vec2(500, 600), "beside"}),
                         [](const ::testing::TestParamInfo<ViewCase>& info) { return std::string(info.param.name); });

} // namespace
