/*
 * Checks a path of cubic Bezier segments, sampled by curve time or by distance travelled. A node
 * holds a position and a handle point: the handle is the control point after its node, and its
 * mirror image, 2·position - handle, is the one before it. Small builders such as StraightRoad and
 * ThreeNodes supply paths with known control points, and the tables compare samples with values
 * worked out from them. Later tests cover node editing, the version counter and the measured
 * length, which has to follow the nodes.
 */
#include "engine/math/SplinePath.h"
#include "support/VecNear.h"

#include "engine/base/Errors.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace engine {
namespace {

using engine::testing::VecNear;


// Takes the list by value and moves it in, so the nodes arrive in one SetNodes call and up keeps
// its default.
SplinePath PathOf(std::vector<SplineNode> nodes) {
    SplinePath path;
    path.SetNodes(std::move(nodes));
    return path;
}

// Control points (0,0,0) (0,0,2) (0,0,6) (0,0,10): a straight road travelled at uneven speed.
SplinePath StraightRoad() {
    // The second handle at z = 14 mirrors to 2·10 - 14 = 6, the third control point. Uneven
    // spacing of the control points makes curve time and distance differ, which the distance test
    // needs.
    return PathOf({{{0, 0, 0}, {0, 0, 2}}, {{0, 0, 10}, {0, 0, 14}}});
}

// Control points (1,0,0) (1,2,4) (3,1,6) (5,1,8).
SplinePath CurvedPath() {
    return PathOf({{{1, 0, 0}, {1, 2, 4}}, {{5, 1, 8}, {7, 1, 10}}});
}

// Segment 0: (0,0,0) (0,0,1) (0,0,2) (0,0,3); segment 1: (0,0,3) (0,0,4) (5,0,6) (6,0,6).
SplinePath ThreeNodes() {
    // The whole part of the time picks the segment and the rest is u: t = 1.5 is the middle of the
    // second one. The middle node's handle serves both sides, mirrored for the segment that ends
    // there.
    return PathOf({{{0, 0, 0}, {0, 0, 1}}, {{0, 0, 3}, {0, 0, 4}}, {{6, 0, 6}, {7, 0, 6}}});
}

// Along +Z through z = 0, 10, 30; z only ever increases, so the distance travelled equals z.
SplinePath LongRoad() {
    // The second segment has evenly spaced control points, 10, 16.67, 23.33 and 30, so its speed
    // is constant. The first has 0, 3.33, 3.33 and 10, so its speed varies although z still grows.
    return PathOf({{{0, 0, 0}, {0, 0, 10.0f / 3}},
                   {{0, 0, 10}, {0, 0, 10 + 20.0f / 3}},
                   {{0, 0, 30}, {0, 0, 30 + 20.0f / 3}}});
}

// The path is held as a function, so each row builds a fresh one and no state carries over between
// rows.
struct PointCase {
    const char* name;
    std::function<SplinePath()> path;
    float t;
    Vec3 location;
};

// Locations worked by hand with the Bernstein weights (1-u)³, 3(1-u)²u, 3(1-u)u², u³:
// u = .25 -> 27/64, 27/64, 9/64, 1/64; u = .5 -> 1/8, 3/8, 3/8, 1/8; u = .75 -> 1/64, 9/64, 27/64, 27/64.
TEST(SplinePath, BezierPoints) {
    const std::vector<PointCase> cases = {
        {"straight start", StraightRoad, 0.0f, {0, 0, 0}},
        {"straight quarter", StraightRoad, 0.25f, {0, 0, 1.84375f}},  // 118/64
        {"straight middle", StraightRoad, 0.5f, {0, 0, 4.25f}},
        {"straight end", StraightRoad, 1.0f, {0, 0, 10}},
        {"curved quarter", CurvedPath, 0.25f, {1.34375f, 1.0f, 2.65625f}},   // 86/64, 64/64, 170/64
        {"curved middle", CurvedPath, 0.5f, {2.25f, 1.25f, 4.75f}},          // 18/8, 10/8, 38/8
        {"curved three quarters", CurvedPath, 0.75f, {3.53125f, 1.125f, 6.46875f}},  // 226/64, 72/64, 414/64
        {"curved end", CurvedPath, 1.0f, {5, 1, 8}},
        {"first segment middle", ThreeNodes, 0.5f, {0, 0, 1.5f}},
        {"middle node", ThreeNodes, 1.0f, {0, 0, 3}},
        {"second segment middle", ThreeNodes, 1.5f, {2.625f, 0, 4.875f}},  // 21/8, 39/8
        {"last node", ThreeNodes, 2.0f, {6, 0, 6}},
    };
    for (const PointCase& c : cases) {
        const SplineSample s = c.path().GetSample(c.t);
        EXPECT_TRUE(VecNear(s.location, c.location, 1e-5f)) << c.name;
        // The sample reports the curve time that was asked for, counted over the whole path and
        // not within the segment.
        EXPECT_FLOAT_EQ(s.time, c.t) << c.name;
    }
}

TEST(SplinePath, TangentsAreUnitDirectionsOfTravel) {
    struct Case {
        const char* name;
        std::function<SplinePath()> path;
        float t;
        Vec3 tangent;
    };
    // Expected values come from the derivative 3(1-u)²(p1-p0) + 6(1-u)u(p2-p1) + 3u²(p3-p2),
    // divided by its length. At either end only one difference remains, such as (6,0,6) - (5,0,6)
    // at the last node.
    const std::vector<Case> cases = {
        {"straight", StraightRoad, 0.3f, {0, 0, 1}},
        {"curved start", CurvedPath, 0.0f, {0, 0.4472136f, 0.8944272f}},  // (0,2,4)/√20
        // .75·(0,2,4) + 1.5·(2,-1,2) + .75·(2,0,2) = (4.5, 0, 7.5), over √76.5
        {"curved middle", CurvedPath, 0.5f, {0.5144958f, 0, 0.8574929f}},
        {"curved end", CurvedPath, 1.0f, {0.7071068f, 0, 0.7071068f}},
        {"last node", ThreeNodes, 2.0f, {1, 0, 0}},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(VecNear(c.path().GetSample(c.t).tangent, c.tangent, 1e-5f)) << c.name;
    }
}

TEST(SplinePath, HandleOnItsNodeStillGivesADirection) {
    // The first handle sits on its node, so the derivative at the start is zero; travel still
    // starts towards the second control point (2·b − handle = (4,0,0)).
    const SplinePath path = PathOf({{{0, 0, 0}, {0, 0, 0}}, {{4, 0, 4}, {4, 0, 8}}});
    const SplineSample s = path.GetSample(0.0f);
    // The wide tolerance leaves room for a direction taken a little way along the curve: at u =
    // 0.01 it already leans about 0.005 towards +Z. The length stays strict, so a zero or NaN
    // tangent fails.
    EXPECT_TRUE(VecNear(s.tangent, {1, 0, 0}, 1e-2f));
    EXPECT_NEAR(glm::length(s.tangent), 1.0f, 1e-5f);
}

TEST(SplinePath, RotationFollowsTheRoad) {
    const SplinePath straight = StraightRoad();
    // Heading +Z with the default up is the unturned orientation, so all three local axes must
    // match the world axes.
    for (float t : {0.0f, 0.4f, 1.0f}) {
        const Quat r = straight.GetSample(t).rotation;
        EXPECT_TRUE(VecNear(r * Vec3Forward, Vec3Forward, 1e-5f)) << t;
        EXPECT_TRUE(VecNear(r * Vec3Right, Vec3Right, 1e-5f)) << t;
        EXPECT_TRUE(VecNear(r * Vec3Up, Vec3Up, 1e-5f)) << t;
    }

    // A right-hand bend from heading +Z at the origin to heading +X at (10,0,10).
    const SplinePath bend = PathOf({{{0, 0, 0}, {0, 0, 5.5f}}, {{10, 0, 10}, {15.5f, 0, 10}}});
    const Quat start = bend.GetSample(0.0f).rotation;
    const Quat end = bend.GetSample(1.0f).rotation;
    EXPECT_TRUE(VecNear(start * Vec3Forward, Vec3Forward, 1e-5f));
    EXPECT_TRUE(VecNear(end * Vec3Forward, Vec3Right, 1e-5f));
    EXPECT_TRUE(VecNear(end * Vec3Up, Vec3Up, 1e-5f));
    // This also settles the turning sense: a right-hand bend ends at plus 90 degrees about Y, to
    // within 0.01 degree.
    EXPECT_LT(Angle(end, AngleAxis(90, Vec3Up)), 1e-2f);
    // Halfway round, by symmetry, the heading is 45° to the right.
    EXPECT_TRUE(VecNear(bend.GetSample(0.5f).rotation * Vec3Forward, {0.7071068f, 0, 0.7071068f}, 1e-5f));

    // Yaw is in radians here, from 0 at the start to π/2 at the end. Starting at -1 lets the first
    // comparison pass, and the strict increase catches a heading that stalls or swings back.
    float previousHeading = -1.0f;
    for (int i = 0; i <= 10; ++i) {
        const Vec3 heading = bend.GetSample(i / 10.0f).rotation * Vec3Forward;
        const float yaw = std::atan2(heading.x, heading.z);
        EXPECT_GT(yaw, previousHeading) << i;
        previousHeading = yaw;
    }
}

TEST(SplinePath, RotationUsesTheUpVector) {
    SplinePath road = StraightRoad();
    // up is a plain field of the path, set here after the nodes. It is at right angles to the
    // road, so the sample's local up must equal it exactly.
    road.up = Vec3(1, 0, 0);
    const Quat r = road.GetSample(0.5f).rotation;
    EXPECT_TRUE(VecNear(r * Vec3Forward, Vec3Forward, 1e-5f));
    EXPECT_TRUE(VecNear(r * Vec3Up, Vec3Right, 1e-5f));
}

TEST(SplinePath, TimeOutsideTheRangeIsAnArgumentError) {
    struct Case {
        float t;
        const char* shown;
    };
    // Three nodes make two segments, so the valid times are [0, 2], that is, the node count minus
    // one.
    const SplinePath path = ThreeNodes();
    for (const Case& c : std::vector<Case>{{-0.01f, "-0.01"}, {2.01f, "2.01"}, {-5.0f, "-5"}, {100.0f, "100"}}) {
        try {
            path.GetSample(c.t);
            ADD_FAILURE() << "no error at " << c.t;
        } catch (const ArgumentError& e) {
            const std::string what = e.what();
            // The message has to show both the refused time and the allowed range, which is what
            // someone needs to correct the call.
            EXPECT_NE(what.find(c.shown), std::string::npos) << what;
            EXPECT_NE(what.find("[0, 2]"), std::string::npos) << what;
        }
    }
    // NaN compares false with both ends of the range, so a check written only as "below 0 or above
    // 2" would let it through.
    EXPECT_THROW(path.GetSample(std::numeric_limits<float>::quiet_NaN()), ArgumentError);
    // Both ends are valid. At the last node there is no further segment, so that time belongs to
    // the end of the one before.
    EXPECT_NO_THROW(path.GetSample(2.0f));
    EXPECT_NO_THROW(path.GetSample(0.0f));
}

TEST(SplinePath, TooFewNodesCannotBeSampled) {
    SplinePath path;
    // One segment needs two nodes, so an empty path and a single node are refused even at time 0.
    EXPECT_THROW(path.GetSample(0.0f), ArgumentError);
    path.AddNode({{1, 2, 3}, {1, 2, 4}});
    try {
        path.GetSample(0.0f);
        ADD_FAILURE() << "no error with one node";
    } catch (const ArgumentError& e) {
        EXPECT_NE(std::string(e.what()).find("1 node"), std::string::npos) << e.what();
    }
    // Length is the exception: with nothing to travel along it is 0 and not an error. Asking for a
    // sample at distance 0 still fails, as there is no curve to place it on.
    EXPECT_FLOAT_EQ(path.Length(), 0.0f);
    EXPECT_THROW(path.GetSampleAtDistance(0.0f), ArgumentError);
}

TEST(SplinePath, NodeEditingAndIndexErrors) {
    SplinePath path;
    path.AddNode({{0, 0, 0}, {0, 0, 1}});
    path.AddNode({{0, 0, 9}, {0, 0, 10}});
    path.InsertNode(1, {{0, 0, 5}, {0, 0, 6}});
    // Inserting at the index equal to the count appends. The z values go from 0, 9 to 0, 5, 9 and
    // then to 0, 5, 9, 20.
    path.InsertNode(3, {{0, 0, 20}, {0, 0, 21}});
    ASSERT_EQ(path.NodeCount(), 4);
    const float expectedZ[] = {0, 5, 9, 20};
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(path.Node(i).position.z, expectedZ[i]) << i;
        EXPECT_FLOAT_EQ(path.Nodes()[static_cast<std::size_t>(i)].position.z, expectedZ[i]) << i;
    }
    path.RemoveNode(0);
    path.SetNode(0, {{1, 0, 5}, {1, 0, 6}});
    EXPECT_EQ(path.NodeCount(), 3);
    EXPECT_FLOAT_EQ(path.Node(0).position.x, 1.0f);
    EXPECT_FLOAT_EQ(path.Node(2).position.z, 20.0f);

    // With three nodes, reading, setting and removing accept 0 to 2, while inserting also accepts
    // 3. That is why 4 is the first index refused there.
    EXPECT_THROW(path.Node(-1), ArgumentError);
    EXPECT_THROW(path.Node(3), ArgumentError);
    EXPECT_THROW(path.SetNode(3, {}), ArgumentError);
    EXPECT_THROW(path.RemoveNode(-1), ArgumentError);
    EXPECT_THROW(path.RemoveNode(3), ArgumentError);
    EXPECT_THROW(path.InsertNode(4, {}), ArgumentError);
    EXPECT_THROW(path.InsertNode(-1, {}), ArgumentError);
    EXPECT_EQ(path.NodeCount(), 3);
}

TEST(SplinePath, VersionIncreasesOnEveryChange) {
    SplinePath path;
    // The edits run in order on one path and rely on each other: RemoveNode(2) needs the three
    // nodes built before it, and the last edit empties the path.
    const std::vector<std::function<void(SplinePath&)>> changes = {
        [](SplinePath& p) { p.AddNode({{0, 0, 0}, {0, 0, 1}}); },
        [](SplinePath& p) { p.AddNode({{0, 0, 9}, {0, 0, 10}}); },
        [](SplinePath& p) { p.InsertNode(1, {{0, 0, 4}, {0, 0, 5}}); },
        [](SplinePath& p) { p.SetNode(0, {{1, 0, 0}, {1, 0, 1}}); },
        [](SplinePath& p) { p.RemoveNode(2); },
        [](SplinePath& p) { p.SetNodes({}); },
    };
    for (std::size_t i = 0; i < changes.size(); ++i) {
        const auto before = path.Version();
        changes[i](path);
        // Only growth is required, not a step of one, so callers should compare versions and not
        // count edits with them.
        EXPECT_GT(path.Version(), before) << "change " << i;
    }
    // Reading does not count as a change, nor does a rejected edit.
    const auto settled = path.Version();
    // The path is empty at this point, so index 0 is out of range. A rejected edit has to fail
    // before the counter moves.
    EXPECT_THROW(path.RemoveNode(0), ArgumentError);
    EXPECT_EQ(path.NodeCount(), 0);
    EXPECT_EQ(path.Version(), settled);
}

TEST(SplinePath, Length) {
    struct Case {
        const char* name;
        std::function<SplinePath()> path;
        float expected;
        float tolerance;
    };
    const std::vector<Case> cases = {
        {"straight, uneven speed", StraightRoad, 10.0f, 1e-4f},
        {"three straight segments", LongRoad, 30.0f, 1e-4f},
        // The usual four-point quarter circle of radius 10 (handle 10·0.5522847): π·10/2.
        {"quarter circle",
         [] { return PathOf({{{0, 0, 0}, {0, 0, 5.522847f}}, {{10, 0, 10}, {15.522847f, 0, 10}}}); },
         15.707963f, 5e-3f},
    };
    for (const Case& c : cases) {
        const SplinePath path = c.path();
        EXPECT_NEAR(path.Length(), c.expected, c.tolerance) << c.name;
        // The second call asks for the same value again, so a length that is kept after the first
        // call must match the one first measured.
        EXPECT_NEAR(path.Length(), c.expected, c.tolerance) << c.name << " (cached)";
    }
}

TEST(SplinePath, LengthFollowsNodeChanges) {
    SplinePath path = LongRoad();
    EXPECT_NEAR(path.Length(), 30.0f, 1e-4f);
    // Measuring first and editing afterwards is the point: a length kept from before the edit
    // would still say 30.
    path.SetNode(2, {{0, 0, 20}, {0, 0, 20 + 10.0f / 3}});
    EXPECT_NEAR(path.Length(), 20.0f, 1e-4f);
    path.RemoveNode(2);
    EXPECT_NEAR(path.Length(), 10.0f, 1e-4f);
    // The distance is held to the new end as well. A stale table of distances would aim for a node
    // that is gone.
    EXPECT_NEAR(path.GetSampleAtDistance(100.0f).location.z, 10.0f, 1e-4f);
}

TEST(SplinePath, SampleAtDistance) {
    struct Case {
        float distance;
        float z;
    };
    const SplinePath road = LongRoad();
    float previousTime = -1.0f;
    // Distances are held to [0, length], so -4 gives the start and 45 the end. They are listed in
    // rising order so that the time can be required not to fall; clamped rows may repeat a time.
    for (const Case& c : std::vector<Case>{
             {-4, 0}, {0, 0}, {2, 2}, {5, 5}, {10, 10}, {17, 17}, {20, 20}, {25, 25}, {29.5f, 29.5f}, {30, 30}, {45, 30}}) {
        const SplineSample s = road.GetSampleAtDistance(c.distance);
        EXPECT_NEAR(s.location.z, c.z, 1e-2f) << c.distance;
        EXPECT_TRUE(VecNear(s.tangent, Vec3Forward, 1e-5f)) << c.distance;
        EXPECT_GE(s.time, previousTime) << c.distance;
        previousTime = s.time;
    }
    // The nodes sit at whole curve times.
    EXPECT_NEAR(road.GetSampleAtDistance(0).time, 0.0f, 1e-4f);
    EXPECT_NEAR(road.GetSampleAtDistance(10).time, 1.0f, 1e-4f);
    EXPECT_NEAR(road.GetSampleAtDistance(30).time, 2.0f, 1e-4f);

    // On the uneven straight road the curve time is not proportional to distance: z = 4.25 at t = .5.
    const SplinePath uneven = StraightRoad();
    // At t = 0.5 the weights give 3/8·2 + 3/8·6 + 1/8·10 = 4.25. A plain share of the length would
    // give a time of 0.425 instead.
    const SplineSample mid = uneven.GetSampleAtDistance(4.25f);
    EXPECT_NEAR(mid.time, 0.5f, 1e-3f);
    EXPECT_NEAR(mid.location.z, 4.25f, 1e-3f);
    EXPECT_NEAR(uneven.GetSampleAtDistance(2.0f).location.z, 2.0f, 1e-2f);

    // NaN cannot be brought into the range by clamping, so it is refused, unlike a distance that
    // is merely too small or too large.
    EXPECT_THROW(road.GetSampleAtDistance(std::numeric_limits<float>::quiet_NaN()), ArgumentError);
}

} // namespace
} // namespace engine
