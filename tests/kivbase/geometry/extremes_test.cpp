// Every mix of poles, zeros and the ends of 32 bits. The sanitizers do half the checking here.

#include <gtest/gtest.h>

#include <cmath>

#include "kivbase/kivbase.h"
#include "shapes.h"
#include "support/seam.h"

namespace kiv::test {
namespace {

// Five values on each axis give 25 points, and therefore 625 pairs and 15625 triples in the test
// below.
Line ExtremePoints() {
    const int32_t values[] = {INT32_MIN, -90000000, 0, 1, INT32_MAX};
    Line points;
    for (const int32_t x : values) {
        for (const int32_t y : values) points.push_back({x, y});
    }
    return points;
}

void CheckPair(KivPoint a, KivPoint b) {
    // Nearness to the middle of a range is a check of the whole range: 90 give or take 90 accepts
    // 0 to 180. It also fails for NaN.
    for (const double degrees :
         {GC_DistNear(a.x, a.y, b.x, b.y, kDistDegrees), GC_DistFar(a.x, a.y, b.x, b.y, kDistDegrees),
          GC_DistFast(a, b, kDistDegrees)})
        EXPECT_NEAR(degrees, 90, 90);
    EXPECT_NEAR(GetMapRotateDegrees(a, b, 0), 180, 180);
    EXPECT_NEAR(FindPointDegreeFromCenterPoint(a.x, a.y, b.x, b.y), 180, 180);
    EXPECT_NEAR(CalcDirection(a, b), 2.5, 1.5);
    EXPECT_NEAR(GetAtan2(a.y, a.x, b.y).Raw(), 3217, 3217);
    // Swapping the points must exactly reverse the sign, even where their difference does not fit
    // in 32 bits.
    EXPECT_EQ(GetDeltaTime(a.x, a.y, b.x, b.y), -GetDeltaTime(b.x, b.y, a.x, a.y));
    EXPECT_TRUE(std::isfinite(PrjAlber().CorrectAlbersAngle(a)));
    // Two equal points give no direction to move in, so the offset is zero for them and for no
    // other pair.
    EXPECT_EQ(PerpendicularOffset(a, b, INT32_MIN) == KivPoint(), a == b);
}

void CheckTriple(KivPoint a, KivPoint b, KivPoint p) {
    KivPoint line[] = {a, b, p};
    KivRect bounds;
    GetBoundingRect(&bounds, line, 2);
    KivPoint feet[2];
    double fractions[2] = {};
    int beyond[2] = {};
    ProjectToPolyline2(line, 2, p, feet[0], fractions[0], beyond[0]);
    ProjectToPolylineFast(line, 2, p, feet[1], fractions[1], beyond[1]);
    for (int i = 0; i < 2; ++i) {
        // The foot must lie on the segment and so within its bounds, which means that a line from
        // p to the foot always touches the rectangle.
        EXPECT_TRUE(LineRectIntersection(p, feet[i], bounds));
        EXPECT_NEAR(fractions[i], 0.5, 0.5);
        EXPECT_GE(beyond[i], 0);
    }
    // The diagonal of the whole 32-bit plane is about 6.07e9. Any segment therefore lies inside
    // this circle, and that must count as an intersection.
    EXPECT_TRUE(LineCircleIntersect(p, 7e9, a, b));
}

TEST(Extremes, GiveAnswersInRangeWithoutAllocating) {
    // Built outside the counted lambda, because the vector itself allocates.
    const Line points = ExtremePoints();
    const auto checkAll = [&] {
        for (const KivPoint a : points) {
            for (const KivPoint b : points) {
                CheckPair(a, b);
                for (const KivPoint p : points) CheckTriple(a, b, p);
            }
        }
    };
    EXPECT_EQ(CountAllocations(checkAll), 0U);
}

TEST(Extremes, PolygonsMayFillThePlane) {
    // The ring is the half of the plane below the diagonal from corner to corner. At x = 0 a point
    // is therefore inside exactly when y is negative. The line from the upper left corner likewise
    // meets the ring just when it ends below the diagonal.
    const TVector<KivPoint> ring = ToVector(
        {{INT32_MIN, INT32_MIN}, {INT32_MAX, INT32_MAX}, {INT32_MAX, INT32_MIN}, {INT32_MIN, INT32_MIN}});
    ListMgr<KivPoint> list;
    for (const KivPoint p : ring) list.Add(p);
    const auto checkAll = [&] {
        for (const int32_t y : {-1000, 1000}) {
            EXPECT_EQ(IsPointInPoly(0, y, ring.Data(), 4), y < 0);
            EXPECT_EQ(IsPointInPolyBound(0, y, ring.Data(), 4), y < 0);
            EXPECT_EQ(IsPointInPolygonBound(0, y, &list), y < 0);
            EXPECT_EQ(IsPointInPolygon(0, y, &list), y < 0);
            EXPECT_EQ(LinePolyIntersection(INT32_MIN, INT32_MAX, 0, y, ring.Data(), 4), y < 0);
        }
    };
    EXPECT_EQ(CountAllocations(checkAll), 0U);
}

TEST(Extremes, LinesKeepTheirEnds) {
    const TVector<KivPoint> in = ToVector(ExtremePoints());
    TVector<KivPoint> out;
    // With an infinite tolerance all inner points go and the two ends remain, which are opposite
    // corners of the plane.
    ASSERT_TRUE(ThinPolyLine(false, false).Thin(in, INFINITY, 1e300, out));
    ASSERT_EQ(ToLine(out), (Line{in[0], in.Last()}));
    // The ends lie 4294967295 apart on each axis. Steps of at most 32767 make 131077 of them, with
    // 131076 points in between, which is the count expected here.
    EXPECT_EQ(InflateForMaxShapePointValue(out), UINT32_MAX / 32767);
    EXPECT_EQ(out[0], in[0]);
    EXPECT_EQ(out.Last(), in.Last());
}

}  // namespace
}  // namespace kiv::test
