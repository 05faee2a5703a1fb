// CanvasGroup: alpha clamping, and how nested groups combine alpha, interaction and raycasts.
#include <gtest/gtest.h>

#include "UiTest.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

namespace engine::testing {
namespace {

// Checks how two nested canvas groups combine over a graphic below them. SetUp builds the chain
// canvas, outer group, inner group, image before every test, with the three elements stretched
// over their parents. The tests then change settings on the groups and put the static CanvasGroup
// queries to the image's object, so an answer shows what both groups together allow.
class CanvasGroupTest : public UiTest {
protected:
    void SetUp() override {
        canvas = AddCanvas();
        outer = AddElementWith<CanvasGroup>("Outer", canvas->transform(), Stretched());
        inner = AddElementWith<CanvasGroup>("Inner", outer->transform(), Stretched());
        image = AddElementWith<Image>("Image", inner->transform(), Stretched());
    }
    Canvas* canvas = nullptr;
    CanvasGroup* outer = nullptr;
    CanvasGroup* inner = nullptr;
    Image* image = nullptr;
};

TEST_F(CanvasGroupTest, AlphaIsClampedSoAFadeLandsExactlyOnItsEnd) {
    inner->SetAlpha(1.4f);
    EXPECT_EQ(inner->alpha(), 1.0f);
    inner->SetAlpha(-0.2f);
    EXPECT_EQ(inner->alpha(), 0.0f);

    // A fade in steps that do not divide 1 evenly still ends on exactly 1.
    int steps = 0;
    // Starts from the 0 left by the clamp above and reads 0.3, 0.6, 0.9, then 1.2 clamped to 1,
    // which makes four steps. The cap of 10 ends the loop if 1 is missed.
    while (inner->alpha() != 1.0f && steps < 10) {
        inner->SetAlpha(inner->alpha() + 0.3f);
        ++steps;
    }
    EXPECT_EQ(steps, 4);
    EXPECT_EQ(inner->alpha(), 1.0f);
}

TEST_F(CanvasGroupTest, AlphasMultiplyThroughNestedGroupsDownToTheGraphic) {
    outer->SetAlpha(0.5f);
    inner->SetAlpha(0.4f);
    image->color = Color(1, 0.5f, 0.25f, 0.5f);
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(image->gameObject()), 0.2f);
    // The group product 0.5 × 0.4 = 0.2 is multiplied by the image's own alpha 0.5, giving 0.1.
    // Red, green and blue stay as set.
    Color drawn = image->EffectiveColor();
    EXPECT_FLOAT_EQ(drawn.a, 0.1f);
    EXPECT_EQ(Vec3(drawn), Vec3(1, 0.5f, 0.25f));

    inner->ignoreParentGroups = true;  // the outer group no longer counts
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(image->gameObject()), 0.4f);
    inner->ignoreParentGroups = false;
    inner->SetEnabled(false);  // a disabled group counts for nothing
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(image->gameObject()), 0.5f);
}

TEST_F(CanvasGroupTest, AnyEnclosingGroupCanStopInteractionAndRaycasts) {
    EXPECT_TRUE(CanvasGroup::AllowsInteraction(image->gameObject()));
    outer->interactable = false;
    EXPECT_FALSE(CanvasGroup::AllowsInteraction(image->gameObject()));
    EXPECT_TRUE(CanvasGroup::AllowsInteraction(canvas->gameObject()));  // groups act downwards only
    // The outer group is still not interactable here, so the answer turns true purely because the
    // inner group cuts it off.
    inner->ignoreParentGroups = true;
    EXPECT_TRUE(CanvasGroup::AllowsInteraction(image->gameObject()));

    EXPECT_TRUE(CanvasGroup::AllowsRaycasts(image->gameObject()));
    // The inner group still ignores its parents, but its own setting keeps counting.
    inner->blocksRaycasts = false;
    EXPECT_FALSE(CanvasGroup::AllowsRaycasts(image->gameObject()));
}

} // namespace
} // namespace engine::testing
