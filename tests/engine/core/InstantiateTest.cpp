// Instantiate: deep copies of templates and live objects, with references inside the tree re-pointed.
#include <gtest/gtest.h>

#include "engine/app/World.h"
#include "engine/data/ComponentRegistry.h"
#include "support/TestWorld.h"

namespace engine::testing {
namespace {

// Carries a plain value and references to an object, a transform, another component and a list, so
// one copy exercises each kind of field. Instantiate copies what Reflect lists; a field left out
// of it keeps its initializer in the copy. The fixture builds a detached tree of these holders,
// and the tests copy it and compare where the references of the copy lead.
class Holder : public Component {
public:
    float speed = 1;
    Ref<GameObject> target;
    Ref<Transform> tip;
    Ref<Holder> partner;
    std::vector<Ref<GameObject>> list;
    Vec3 awakePosition{0};
    int runtimeOnly = 0;  // not a designer field: not copied
    static void Reflect(Fields<Holder>& f) {
        f("speed", &Holder::speed)("target", &Holder::target)("tip", &Holder::tip)("partner", &Holder::partner)(
            "list", &Holder::list);
    }
    // Keeps the world position seen on waking, which shows whether the pose was set before or
    // after OnCreate ran.
    void OnCreate() override { awakePosition = transform()->position(); }
};
ENGINE_COMPONENT(Holder, "TestHolder")

class Instantiating : public ::testing::Test {
protected:
    // A detached template: Root(Holder) with children Arm(Holder) and Arm/Tip.
    void SetUp() override {
        root = world.CreateDetached("Root");
        arm = world.CreateDetached("Arm");
        tip = world.CreateDetached("Tip");
        arm->transform()->SetParent(root->transform(), false);
        tip->transform()->SetParent(arm->transform(), false);
        arm->transform()->SetLocalPosition({0, 1, 0});
        // Live and not part of the tree, so references to it must come through a copy unchanged.
        outside = world.CreateObject("Outside");

        rootHolder = root->AddComponent<Holder>();
        rootHolder->speed = 7;
        rootHolder->target = arm;
        rootHolder->tip = tip->transform();
        // One entry inside the tree and one outside, so each element has to be mapped by itself.
        rootHolder->list = {tip, outside};
        rootHolder->runtimeOnly = 5;
        armHolder = arm->AddComponent<Holder>();
        // Points up the tree while rootHolder's target points down, so re-pointing has to work in
        // both directions.
        armHolder->partner = rootHolder;
        armHolder->target = outside;
    }
    TestWorld world;
    GameObject *root, *arm, *tip, *outside;
    Holder *rootHolder, *armHolder;
};

TEST_F(Instantiating, CopiesFieldsAndPointsReferencesInsideTheTreeAtTheCopy) {
    GameObject* copy = world.Instantiate(root);
    auto* h = copy->GetComponent<Holder>();
    GameObject* copyArm = copy->transform()->Find("Arm")->gameObject();
    GameObject* copyTip = copy->transform()->Find("Arm/Tip")->gameObject();

    EXPECT_EQ(h->speed, 7);
    // The template holds 5; the copy shows the initializer's 0.
    EXPECT_EQ(h->runtimeOnly, 0);
    EXPECT_EQ(h->target.Get(), copyArm);
    EXPECT_EQ(h->tip.Get(), copyTip->transform());
    ASSERT_EQ(h->list.size(), 2u);
    EXPECT_EQ(h->list[0].Get(), copyTip);
    EXPECT_EQ(h->list[1].Get(), outside);  // outside the tree: unchanged
    EXPECT_EQ(copyArm->GetComponent<Holder>()->partner.Get(), h);
    EXPECT_EQ(copyArm->GetComponent<Holder>()->target.Get(), outside);
    // The template itself stays detached and untouched.
    EXPECT_FALSE(root->IsLive());
    // Re-pointing must change the copy's fields, not those of the template.
    EXPECT_EQ(rootHolder->target.Get(), arm);
    EXPECT_TRUE(copy->IsLive());
    EXPECT_TRUE(copyTip->activeInTree());
}

TEST_F(Instantiating, PlacesTheCopyUnderAParentOrAtAWorldPoseBeforeItWakes) {
    Transform* parent = world.CreateObject("Parent")->transform();
    parent->SetLocalPosition({100, 0, 0});
    root->transform()->SetLocalPosition({1, 0, 0});

    GameObject* underParent = world.Instantiate(root, parent);
    EXPECT_EQ(underParent->transform()->parent(), parent);
    // The template's local x of 1 is kept under the parent at 100, giving 101.
    EXPECT_NEAR(underParent->transform()->position().x, 101, 1e-4);

    // The pose is in world space even with a parent: x comes out as 0 although the parent stands
    // at 100.
    GameObject* placed = world.Instantiate(root, Vec3{0, 0, 50}, Euler({0, 90, 0}), parent);
    EXPECT_NEAR(placed->transform()->position().z, 50, 1e-4);
    EXPECT_NEAR(placed->transform()->position().x, 0, 1e-4);
    // Had the copy woken before it was placed, it would have recorded z as 0.
    EXPECT_NEAR(placed->GetComponent<Holder>()->awakePosition.z, 50, 1e-4);
    // A turn of 90 degrees about y swings forward from +z to +x.
    EXPECT_NEAR(placed->transform()->forward().x, 1, 1e-4);
}

TEST_F(Instantiating, ALiveObjectCanBeCopiedAndAnInactiveOriginalGivesAnInactiveCopy) {
    GameObject* live = world.Instantiate(root);
    live->transform()->Find("Arm")->gameObject()->SetActive(false);
    GameObject* second = world.Instantiate(live);
    EXPECT_FALSE(second->transform()->Find("Arm")->gameObject()->activeSelf());
    // The reference is re-pointed even though the Arm it leads to is inactive.
    EXPECT_EQ(second->GetComponent<Holder>()->target.Get(), second->transform()->Find("Arm")->gameObject());
}

} // namespace
} // namespace engine::testing
