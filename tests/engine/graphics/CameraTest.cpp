// Camera: projecting world points to the view and back, in perspective and orthographic, at two
// screen shapes; the clip-space conventions a renderer relies on; finding the main camera.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/graphics/Camera.h"
#include "support/TestWorld.h"
#include "support/VecNear.h"

namespace engine::testing {
namespace {

// The tangent of half a 60 degree view. Multiplied by a distance, it gives half the height visible
// there: 10 * 0.577 = 5.77.
constexpr float kTan30 = 0.57735027f;


// Fixture that makes cameras in a test world and checks their projections against values worked
// out by hand. The world's screen gives the aspect, so a test can change the shape of the view
// through world.app() alone.
class CameraTest : public ::testing::Test {
protected:
    // Angles are in degrees. With none given, the camera looks along +Z with +Y up.
    Camera* AddCamera(Vec3 position, Vec3 euler = Vec3(0)) {
        GameObject* go = world.CreateObject("Camera");
        go->transform()->SetPosition(position);
        go->transform()->SetEulerAngles(euler);
        return go->AddComponent<Camera>();
    }
    TestWorld world;  // a 1080 × 1920 portrait screen: aspect 0.5625
};

TEST_F(CameraTest, APointStraightAheadIsAtTheViewCentreAtItsDistance) {
    Camera* camera = AddCamera(Vec3(1, 2, 3));
    // Viewport x and y run from 0 to 1, and z is the distance ahead in world units: 13 - 3 = 10.
    EXPECT_TRUE(VecNear(camera->WorldToViewportPoint(Vec3(1, 2, 13)), Vec3(0.5f, 0.5f, 10)));
    // The same point in pixels: half of 1080 and half of 1920, with the distance unchanged.
    EXPECT_TRUE(VecNear(camera->WorldToScreenPoint(Vec3(1, 2, 13)), Vec3(540, 960, 10)));

    camera->transform()->SetEulerAngles(Vec3(0, 90, 0));  // now looking along +X
    EXPECT_TRUE(VecNear(camera->WorldToViewportPoint(Vec3(11, 2, 3)), Vec3(0.5f, 0.5f, 10)));
    // Its right is world -Z: a point there is to the right of the centre.
    EXPECT_GT(camera->WorldToViewportPoint(Vec3(11, 2, 2)).x, 0.5f);
    EXPECT_LT(camera->WorldToViewportPoint(Vec3(1, 2, 3) - Vec3(10, 0, 0)).z, 0);  // behind
}

TEST_F(CameraTest, TheEdgesOfASixtyDegreeViewMapToTheViewEdges) {
    Camera* camera = AddCamera(Vec3(0));
    float halfHeight = 10 * kTan30;
    // The 60 degrees are vertical, and the width follows from the aspect: 5.77 * 0.5625 = 3.25 to
    // each side.
    float halfWidth = halfHeight * 0.5625f;
    EXPECT_TRUE(VecNear(camera->WorldToViewportPoint(Vec3(0, halfHeight, 10)), Vec3(0.5f, 1, 10)));
    // The lower right corner is (1, 0), so y grows upwards.
    EXPECT_TRUE(VecNear(camera->WorldToViewportPoint(Vec3(halfWidth, -halfHeight, 10)), Vec3(1, 0, 10)));
    // Half of the upper half is 0.75 of the height, and 0.75 * 1920 = 1440. The tolerance is wider
    // because float errors grow with the pixel scale.
    EXPECT_TRUE(VecNear(camera->WorldToScreenPoint(Vec3(-halfWidth, halfHeight / 2, 10)), Vec3(0, 1440, 10), 1e-2f));
    EXPECT_TRUE(VecNear(camera->ViewportToWorldPoint(Vec3(1, 1, 10)), Vec3(halfWidth, halfHeight, 10)));

    Ray centre = camera->ScreenPointToRay(Vec2(540, 960));
    // The ray starts on the near plane, not at the camera's position.
    EXPECT_TRUE(VecNear(centre.origin, Vec3(0, 0, camera->nearClipPlane)));
    EXPECT_TRUE(VecNear(centre.direction, Vec3(0, 0, 1)));
    Ray top = camera->ScreenPointToRay(Vec2(540, 1920));
    EXPECT_TRUE(VecNear(top.direction, glm::normalize(Vec3(0, kTan30, 1))));
}

TEST_F(CameraTest, AnOrthographicViewShowsItsSizeWhateverTheDistance) {
    Camera* camera = AddCamera(Vec3(0, 0, -5));
    camera->orthographic = true;
    camera->orthographicSize = 5;  // 10 units tall, 5.625 wide
    // Half the width is 5 * 0.5625 = 2.8125, and the distance is 2 - (-5) = 7. The next check is
    // at distance 100, where 2.5 of 5 units up still gives 0.5 + 0.25 = 0.75.
    EXPECT_TRUE(VecNear(camera->WorldToViewportPoint(Vec3(2.8125f, -5, 2)), Vec3(1, 0, 7)));
    EXPECT_TRUE(VecNear(camera->WorldToViewportPoint(Vec3(0, 2.5f, 95)), Vec3(0.5f, 0.75f, 100)));
    EXPECT_TRUE(VecNear(camera->ViewportToWorldPoint(Vec3(0, 1, 3)), Vec3(-2.8125f, 5, -2)));
    Ray ray = camera->ScreenPointToRay(Vec2(0, 0));
    EXPECT_TRUE(VecNear(ray.direction, Vec3(0, 0, 1)));
    // Orthographic rays are parallel, so the pixel shifts the origin and not the direction. Pixel
    // (0, 0) is the lower left corner.
    EXPECT_TRUE(VecNear(ray.origin, Vec3(-2.8125f, -5, -5 + camera->nearClipPlane)));
}

TEST_F(CameraTest, AScreenSizeChangeChangesTheAspectAndThePixels) {
    Camera* camera = AddCamera(Vec3(0));
    float halfHeight = 10 * kTan30;
    // The right edge of a landscape view at distance 10: 5.77 * 1.78 = 10.26. In portrait the edge
    // is at 3.25, which puts this point at about x = 2.08.
    Vec3 landscapeRight(halfHeight * 1920.0f / 1080.0f, 0, 10);
    EXPECT_GT(camera->WorldToViewportPoint(landscapeRight).x, 1.5f);  // far outside a portrait view

    // The existing camera must follow the new size without a frame being run, so the aspect cannot
    // be a value stored when it was created.
    world.app().screenWidth = 1920;
    world.app().screenHeight = 1080;
    EXPECT_FLOAT_EQ(camera->aspect(), 1920.0f / 1080.0f);
    EXPECT_TRUE(VecNear(camera->WorldToViewportPoint(landscapeRight), Vec3(1, 0.5f, 10)));
    EXPECT_TRUE(VecNear(camera->WorldToScreenPoint(landscapeRight), Vec3(1920, 540, 10), 1e-2f));
}

TEST_F(CameraTest, ClipSpaceRunsFromMinusOneAtTheNearPlaneToOneAtTheFarPlane) {
    Camera* camera = AddCamera(Vec3(0, 0, 0));
    for (bool ortho : {false, true}) {
        camera->orthographic = ortho;
        // World points go to camera space first, then to clip space. With the camera at the origin
        // looking along +Z, a point's z is also its distance.
        glm::mat4 clip = camera->projectionMatrix() * camera->worldToCameraMatrix();
        Vec4 nearPoint = clip * Vec4(0, 0, camera->nearClipPlane, 1);
        Vec4 farPoint = clip * Vec4(0, 0, camera->farClipPlane, 1);
        EXPECT_NEAR(nearPoint.z / nearPoint.w, -1, 1e-4) << (ortho ? "orthographic" : "perspective");
        EXPECT_NEAR(farPoint.z / farPoint.w, 1, 1e-4) << (ortho ? "orthographic" : "perspective");
    }
    camera->orthographic = false;
    // Camera space has +Z ahead, so a positive z gives a positive w. A renderer that divides by w
    // relies on that sign.
    Vec4 ahead = camera->projectionMatrix() * Vec4(0, 0, 7, 1);
    EXPECT_NEAR(ahead.w, 7, 1e-5);  // w is the distance along the forward axis
}

TEST_F(CameraTest, TheMainCameraIsTheFirstEnabledOneTaggedMainCameraOnAnActiveObject) {
    EXPECT_EQ(Camera::main(world), nullptr);
    Camera* untagged = AddCamera(Vec3(0));
    Camera* hidden = AddCamera(Vec3(0));
    hidden->gameObject()->tag = "MainCamera";
    hidden->gameObject()->SetActive(false);
    Camera* disabled = AddCamera(Vec3(0));
    disabled->gameObject()->tag = "MainCamera";
    disabled->SetEnabled(false);
    Camera* main = AddCamera(Vec3(0));
    main->gameObject()->tag = "MainCamera";
    EXPECT_EQ(Camera::main(world), main);
    // Created before main, this camera takes over as soon as it is enabled: among the cameras that
    // qualify, the earlier one wins.
    disabled->SetEnabled(true);
    EXPECT_EQ(Camera::main(world), disabled);

    untagged->depth = 2;
    main->depth = -1;
    // Sorted by rising depth, with the one at its default depth between -1 and 2. Tags play no
    // part here, but the camera on the inactive object is left out.
    EXPECT_EQ(Camera::allCameras(world), (std::vector<Camera*>{main, disabled, untagged}));
}

} // namespace
} // namespace engine::testing
