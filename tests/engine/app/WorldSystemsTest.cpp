// The world's systems: found by their type, and stepped in their declared order (physics, tweens, UI,
// audio) before the systems a backend adds.
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "engine/app/World.h"
#include "engine/audio/AudioSystem.h"
#include "engine/motion/Tween.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "support/TestWorld.h"

namespace engine::testing {
namespace {

/// A backend's system: notes where an element stands when its late step comes.
class PositionProbe : public WorldSystem {
public:
    // The pointer is not owned, so the watched transform must outlive every frame the probe is
    // stepped in.
    explicit PositionProbe(const Transform* watched) : _watched(watched) {}
    void LateStep() override { seen.push_back(_watched->position().x); }
    std::vector<float> seen;

private:
    const Transform* _watched;
};

TEST(WorldSystems, AreFoundByTheirTypeAndASystemTheWorldLacksIsAnError) {
    TestWorld world;
    EXPECT_EQ(&world.system<PhysicsWorld>(), &world.physics());
    EXPECT_EQ(&world.system<TweenManager>(), &world.tweens());
    EXPECT_EQ(&world.system<UiSystem>(), &world.ui());
    EXPECT_EQ(&world.system<AudioSystem>(), &world.audio());
    // This has to come before AddSystem: the lookup throws only while no PositionProbe is in the
    // world.
    EXPECT_THROW(world.system<PositionProbe>(), InvalidOperationError);
    auto probe = std::make_shared<PositionProbe>(world.CreateObject("Watched")->transform());
    world.AddSystem(probe);
    EXPECT_EQ(&world.system<PositionProbe>(), probe.get());
}

TEST(WorldSystems, TweensMoveTheUiBeforeItLaysOutAndABackendSeesTheResultInTheSameFrame) {
    // The argument is the frame step in seconds. One frame of a linear 1 s tween to 100 therefore
    // gives 100 * 0.1 = 10.
    TestWorld world(0.1);
    GameObject* canvas = world.CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    auto* element = world.CreateObject("Element", canvas->transform())->AddComponent<RectTransform>();
    // One frame runs before the tween exists, so start holds the laid-out position that the tween
    // then changes.
    world.Frames(1);
    const float start = element->position().x;
    auto probe = std::make_shared<PositionProbe>(element);
    world.AddSystem(probe);
    world.tweens()
        .Float(element, [&] { return element->anchoredPosition.x; }, [&](float x) { element->anchoredPosition.x = x; }, 100, 1)
        .SetEase(Ease::Linear);

    world.Frames(1);
    EXPECT_NEAR(element->anchoredPosition.x, 10, 1e-4);
    // The probe joined after the first frame, so it has seen exactly one late step.
    ASSERT_EQ(probe->seen.size(), 1u);
    EXPECT_NE(probe->seen[0], start);
    // Exact equality shows that layout was finished when the probe looked. Had layout run after
    // it, the probe would have seen the old position.
    EXPECT_EQ(probe->seen[0], element->position().x);
}

} // namespace
} // namespace engine::testing
