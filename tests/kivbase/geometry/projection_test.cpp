/*
 * Checks projection onto single segments and then onto whole polylines, with the exact and the
 * fast functions side by side. Both flavours give the same foot on small segments, but the exact
 * ones return a squared distance and the fast ones a whole, plain one. Separate cases show where
 * the fast arithmetic loses low bits, how ties are settled, and what too short a line returns.
 */
#include <gtest/gtest.h>

#include "kivbase/geometry/polyline.h"
#include "kivbase/geometry/segment.h"
#include "shapes.h"

namespace kiv::test {
namespace {

TEST(Segment, BothFlavoursFindTheFootOnSmallSegments) {
    // Relative to the segment's start.
    const struct {
        KivPoint end, p, foot;
        double t, squared, fastDistance;
    } cases[] = {
        {{10, 0}, {5, 5}, {5, 0}, 0.5, 25, 5},     {{10, 0}, {-5, 3}, {0, 0}, -0.5, 34, 5},
        {{10, 0}, {15, 0}, {10, 0}, 1.5, 25, 5},   {{2, 2}, {3, 0}, {2, 2}, 0.75, 5, 2},
        {{-2, -2}, {-3, 0}, {-2, -2}, 0.75, 5, 2}, {{0, 0}, {3, 4}, {0, 0}, 0, 25, 5},
    };
    const KivPoint a(100, -200);
    const auto placed = [a](KivPoint v) { return KivPoint(a.x + v.x, a.y + v.y); };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.p));
        const KivPoint b = placed(c.end);
        const KivPoint p = placed(c.p);
        KivPoint feet[5];
        double t[2] = {};
        EXPECT_EQ(GetTRatio(a, b, p), c.t);
        EXPECT_EQ(ProjectPt(a, b, p, feet[0]), c.t);
        EXPECT_EQ(ProjectPtFast(a, b, p, feet[1]), c.t);
        EXPECT_EQ(DistanceTo2(a, b, p, feet[2]), c.squared);
        EXPECT_EQ(DistanceTo2(a, b, p, feet[3], t[0]), c.squared);
        EXPECT_EQ(DistanceToFast(a, b, p, feet[4], t[1]), c.fastDistance);
        for (const KivPoint foot : feet) EXPECT_EQ(foot, placed(c.foot));
        for (const double ratio : t) EXPECT_EQ(ratio, c.t);

        // This overload takes the end and the point relative to the start, so the foot is relative
        // too.
        EXPECT_EQ(ProjectPtFast(c.end, c.p, feet[0]), c.t);
        EXPECT_EQ(feet[0], c.foot);
    }
}

// Above 32767 both vectors are halved until they fit, and the lost bits show. With 32768 the 3
// becomes 1 and -3 becomes -2. With a point at 40000 the segment of length 1 halves to nothing and
// the ratio is 0.
TEST(Segment, TheFastRatioComesFromSixteenBits) {
    EXPECT_EQ(GetTRatioFast({32767, 0}, {3, 0}), 3.0 / 32767);
    EXPECT_EQ(GetTRatioFast({32768, 0}, {3, 0}), 1.0 / 16384);
    EXPECT_EQ(GetTRatioFast({32768, 0}, {-3, 0}), -2.0 / 16384);
    EXPECT_EQ(GetTRatioFast({1, 0}, {40000, 0}), 0);

    KivPoint foot;
    // 131072 needs three halvings to 16384, which turn 807 into 100, and 100 / 16384 of the
    // segment is 800.
    ProjectPtFast({131072, 0}, {807, 9}, foot);
    EXPECT_EQ(foot, KivPoint(800, 0));
}

// The span of 2^32 - 1 does not fit a signed 32-bit difference, yet foot and distance must be
// exact.
TEST(Segment, ASegmentMaySpanAllThirtyTwoBits) {
    KivPoint foot;
    EXPECT_EQ(DistanceTo2({INT32_MIN, 0}, {INT32_MAX, 0}, {2000000000, 3}, foot), 9);
    EXPECT_EQ(foot, KivPoint(2000000000, 0));
}

TEST(Segment, DotProductsAndOffsets) {
    // The exact product is 2^32 - 12; the fast one wraps at 32 bits and keeps only -12.
    EXPECT_EQ(DotProduct({65536, 3}, {65536, -4}), 4294967284.0);
    EXPECT_EQ(DotProductFast({65536, 3}, {65536, -4}), -12);
    // The result is an offset to the left of the direction of travel, not a position. Its parts
    // are cut toward zero, 70.7 to 70, and coinciding points give a zero offset.
    EXPECT_EQ(PerpendicularOffset({0, 0}, {10, 0}, 100), KivPoint(0, 100));
    EXPECT_EQ(PerpendicularOffset({0, 0}, {0, 10}, 100), KivPoint(-100, 0));
    EXPECT_EQ(PerpendicularOffset({5, 5}, {0, 0}, 100), KivPoint(70, -70));
    EXPECT_EQ(PerpendicularOffset({5, 5}, {5, 5}, 100), KivPoint());
}

// (7, 3) is 3 away from both the second and the third segment, and the earlier one has to win.
// With a single point there is no segment, so the index is -1 and both outputs are cleared.
TEST(Polyline, TheFirstOfEquallyNearSegmentsWins) {
    const KivPoint line[] = {{-50, 0}, {0, 0}, {10, 0}, {10, 10}};
    KivPoint first;
    KivPoint second;
    EXPECT_EQ(FindBracketPoints(line, 4, {7, 3}, first, second), 1);
    EXPECT_EQ(first, line[1]);
    EXPECT_EQ(second, line[2]);
    EXPECT_EQ(ProjectToPolyline2(line, 4, {7, 3}, first), 9);
    EXPECT_EQ(first, KivPoint(7, 0));

    EXPECT_EQ(FindBracketPoints(line, 1, {7, 3}, first, second), -1);
    EXPECT_EQ(first, KivPoint());
    EXPECT_EQ(second, KivPoint());
    EXPECT_EQ(ProjectToPolyline2(line, 1, {7, 3}, first), kKivNoDistance);
}

TEST(Polyline, TellsHowFarAlongAndHowFarBeyond) {
    const Line bend{{0, 0}, {100000, 0}, {100000, 100000}};
    // The fraction covers the whole line: 150000 of 200000 is 0.75. The overshoot comes back as a
    // ninth, rounded up: 9000 gives 1000 and 100000 gives 11112. A line whose points all coincide
    // has fraction 0.
    const struct {
        Line line;
        KivPoint p, foot;
        double distance, fraction;
        int beyond;
    } cases[] = {
        {bend, {100040, 50000}, {100000, 50000}, 40, 0.75, 0},
        {bend, {-9000, 0}, {0, 0}, 9000, 0, 1000},
        {{{0, 0}, {100000, 0}}, {200000, 0}, {100000, 0}, 100000, 1, 11112},
        // The first segment was the nearest for a moment, with no overshoot.
        {bend, {100000, 200000}, {100000, 100000}, 100000, 1, 0},
        {{{5, 5}, {5, 5}, {5, 5}}, {8, 9}, {5, 5}, 5, 0, 0},
        {{{5, 5}}, {8, 9}, {0, 0}, kKivNoDistance, 0, 0},
        {{}, {8, 9}, {0, 0}, kKivNoDistance, 0, 0},
    };
    for (const auto& c : cases) {
        for (const bool fast : {false, true}) {
            SCOPED_TRACE(testing::PrintToString(c.p) + (fast ? " fast" : " exact"));
            const auto n = static_cast<int32_t>(c.line.size());
            // These starting values differ from every expected result, so an output that is not
            // written fails the test, even for lines too short to project on.
            KivPoint foot(1, 1);
            double fraction = -1;
            int beyond = -1;
            const double distance = fast
                                        ? ProjectToPolylineFast(c.line.data(), n, c.p, foot, fraction, beyond)
                                        : ProjectToPolyline2(c.line.data(), n, c.p, foot, fraction, beyond);
            // The exact flavour returns the square, except for the kKivNoDistance of a line with
            // fewer than two points, which both return as it is.
            EXPECT_EQ(distance, fast || n < 2 ? c.distance : c.distance * c.distance);
            EXPECT_EQ(foot, c.foot);
            EXPECT_DOUBLE_EQ(fraction, c.fraction);
            EXPECT_EQ(beyond, c.beyond);
        }
    }
}

}  // namespace
}  // namespace kiv::test
