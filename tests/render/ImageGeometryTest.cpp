// Image shapes: which part of the rectangle an image covers (fills, pies, fitted sprites) and how
// nine-slice borders keep their size.
#include "engine/render/ImageGeometry.h"

#include <cmath>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "support/TestWorld.h"

namespace engine::testing {
namespace {

float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

/// The area the triangles cover (fractions of the rectangle), and whether they cover a point.
struct Coverage {
    std::vector<ImagePoint> points;
    float Area() const {
        float area = 0;
        for (size_t i = 0; i + 2 < points.size(); i += 3)
            area += std::abs(Cross(points[i + 1].rect - points[i].rect, points[i + 2].rect - points[i].rect)) / 2;
        return area;
    }
    bool Covers(Vec2 p) const {
        for (size_t i = 0; i + 2 < points.size(); i += 3) {
            Vec2 a = points[i].rect, b = points[i + 1].rect, c = points[i + 2].rect;
            float d1 = Cross(b - a, p - a), d2 = Cross(c - b, p - b), d3 = Cross(a - c, p - c);
            if ((d1 >= 0 && d2 >= 0 && d3 >= 0) || (d1 <= 0 && d2 <= 0 && d3 <= 0)) return true;
        }
        return false;
    }
};

struct FillCase {
    const char* name;
    FillMethod method;
    int origin;
    bool clockwise;
    float amount;
    Vec2 inside;   // a point of the rectangle the fill covers
    Vec2 outside;  // and one it leaves out
};

const FillCase kFills[] = {
    {"HorizontalFromTheLeft", FillMethod::Horizontal, 0, true, 0.3f, {0.2f, 0.5f}, {0.4f, 0.5f}},
    {"HorizontalFromTheRight", FillMethod::Horizontal, 1, true, 0.3f, {0.8f, 0.5f}, {0.6f, 0.5f}},
    {"VerticalFromTheBottom", FillMethod::Vertical, 0, true, 0.5f, {0.5f, 0.4f}, {0.5f, 0.6f}},
    {"VerticalFromTheTop", FillMethod::Vertical, 1, true, 0.25f, {0.5f, 0.9f}, {0.5f, 0.6f}},
    // A full circle from the bottom, clockwise on screen: a quarter reaches round to the left.
    {"QuarterCircleClockwiseFromTheBottom", FillMethod::Radial360, 0, true, 0.25f, {0.3f, 0.2f}, {0.7f, 0.2f}},
    {"QuarterCircleCounterClockwiseFromTheBottom", FillMethod::Radial360, 0, false, 0.25f, {0.7f, 0.2f}, {0.3f, 0.2f}},
    {"ThreeQuarterCircleFromTheTop", FillMethod::Radial360, 2, true, 0.75f, {0.8f, 0.5f}, {0.3f, 0.8f}},
    // A half circle about the bottom edge's middle, clockwise from the left: half is the left half.
    {"HalfOfAHalfCircleFromTheBottom", FillMethod::Radial180, 0, true, 0.5f, {0.25f, 0.5f}, {0.75f, 0.5f}},
    {"HalfOfAHalfCircleCounterClockwise", FillMethod::Radial180, 0, false, 0.5f, {0.75f, 0.5f}, {0.25f, 0.5f}},
    // A quarter circle about the bottom-left corner, clockwise from straight up.
    {"HalfOfAQuarterCircleFromTheBottomLeft", FillMethod::Radial90, 0, true, 0.5f, {0.2f, 0.8f}, {0.8f, 0.2f}},
    {"HalfOfAQuarterCircleFromTheTopRight", FillMethod::Radial90, 2, true, 0.5f, {0.8f, 0.2f}, {0.2f, 0.8f}},
};

class ImageFills : public ::testing::TestWithParam<FillCase> {};

TEST_P(ImageFills, CoverTheirAmountOfTheRectangleFromTheirOrigin) {
    const FillCase& c = GetParam();
    TestWorld world;
    auto* image = world.CreateObject("Bar")->AddComponent<Image>();
    image->imageType = ImageType::Filled;
    image->fillMethod = c.method;
    image->fillOrigin = c.origin;
    image->fillClockwise = c.clockwise;
    image->SetFillAmount(c.amount);
    Coverage coverage;
    ImageTriangles(*image, Vec2(200, 200), Vec2(0), Vec4(0), 1, coverage.points);
    // Every case stops at a corner or at an edge's middle, where the area covered is the amount.
    EXPECT_NEAR(coverage.Area(), c.amount, 1e-4f);
    EXPECT_TRUE(coverage.Covers(c.inside));
    EXPECT_FALSE(coverage.Covers(c.outside));
    for (const ImagePoint& p : coverage.points) EXPECT_EQ(p.uv, p.rect) << "the sprite is cut, not squeezed";
}

INSTANTIATE_TEST_SUITE_P(Methods, ImageFills, ::testing::ValuesIn(kFills), [](const auto& info) { return std::string(info.param.name); });

class ImageShapes : public ::testing::Test {
protected:
    TestWorld world;
    Image* image = world.CreateObject("Image")->AddComponent<Image>();
};

TEST_F(ImageShapes, PreserveAspectFitsTheSpriteCentredInTheRectangle) {
    image->preserveAspect = true;
    Coverage coverage;
    ImageTriangles(*image, Vec2(400, 100), Vec2(64, 64), Vec4(0), 1, coverage.points);
    EXPECT_NEAR(coverage.Area(), 0.25f, 1e-5f);
    EXPECT_TRUE(coverage.Covers(Vec2(0.5f, 0.5f)));
    EXPECT_TRUE(coverage.Covers(Vec2(0.38f, 0.5f)));
    EXPECT_FALSE(coverage.Covers(Vec2(0.37f, 0.5f)));
}

TEST_F(ImageShapes, SlicedBordersKeepTheirSizeWhileTheMiddleStretches) {
    image->imageType = ImageType::Sliced;
    // A 30-pixel sprite with 10-pixel borders on a 300 × 100 pixel rectangle at 2 pixels per unit.
    Coverage coverage;
    ImageTriangles(*image, Vec2(300, 100), Vec2(30, 30), Vec4(10), 2, coverage.points);
    ASSERT_EQ(coverage.points.size(), 9u * 6u);
    EXPECT_NEAR(coverage.Area(), 1.0f, 1e-5f);
    // The bottom-left piece: 20 × 20 pixels of the rectangle showing the sprite's corner third.
    float cornerX = 0, cornerY = 0, cornerU = 0;
    for (int i = 0; i < 6; ++i) {
        cornerX = std::max(cornerX, coverage.points[static_cast<size_t>(i)].rect.x);
        cornerY = std::max(cornerY, coverage.points[static_cast<size_t>(i)].rect.y);
        cornerU = std::max(cornerU, coverage.points[static_cast<size_t>(i)].uv.x);
    }
    EXPECT_NEAR(cornerX * 300, 20.0f, 1e-3f);
    EXPECT_NEAR(cornerY * 100, 20.0f, 1e-3f);
    EXPECT_NEAR(cornerU, 1.0f / 3, 1e-5f);
}

TEST_F(ImageShapes, SlicedBordersWiderThanTheRectangleShrinkTogether) {
    image->imageType = ImageType::Sliced;
    Coverage coverage;
    ImageTriangles(*image, Vec2(30, 100), Vec2(30, 30), Vec4(10, 0, 20, 0), 1, coverage.points);
    float leftEdge = 0;
    for (int i = 0; i < 6; ++i) leftEdge = std::max(leftEdge, coverage.points[static_cast<size_t>(i)].rect.x);
    EXPECT_NEAR(leftEdge * 30, 10.0f, 1e-3f);  // 10 + 20 fit exactly: 10 and 20
    ImageTriangles(*image, Vec2(15, 100), Vec2(30, 30), Vec4(10, 0, 20, 0), 1, coverage.points = {});
    leftEdge = 0;
    for (int i = 0; i < 6; ++i) leftEdge = std::max(leftEdge, coverage.points[static_cast<size_t>(i)].rect.x);
    EXPECT_NEAR(leftEdge * 15, 5.0f, 1e-3f);  // half the room: half of each
}

} // namespace
} // namespace engine::testing
