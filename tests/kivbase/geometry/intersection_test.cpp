/*
 * Compares intersection, bounding box and point-in-polygon functions with slow integer arithmetic
 * on small shapes. Side gives the orientation on which MeetsExactly and IsInsideExactly rest, and
 * AskAll puts one point to the whole polygon family and returns the answers in a fixed order.
 * Random shapes are judged only away from edges, because the functions disagree on the boundary; a
 * separate table pins what each answers there.
 */
#include "kivbase/geometry/intersection.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <optional>

#include "kivbase/geometry/bounds.h"
#include "kivbase/geometry/polygon.h"
#include "shapes.h"

namespace kiv::test {
namespace {

/// Positive when `p` is left of the line from `a` to `b`.
int64_t Side(KivPoint a, KivPoint b, KivPoint p) {
    // The differences are formed before widening, so they must fit the coordinate type; only the
    // product gains 64 bits.
    return int64_t{b.x - a.x} * (p.y - a.y) - int64_t{b.y - a.y} * (p.x - a.x);
}

/// They meet unless an axis or the segment's own line separates them.
bool MeetsExactly(KivPoint a, KivPoint b, const KivRect& rect) {
    const auto [low, high] = rect;
    // Strict comparisons make touching count as meeting. For a segment that is a single point,
    // Side is 0 at every corner, so these two tests alone decide.
    if (std::max(a.x, b.x) < low.x || std::min(a.x, b.x) > high.x) return false;
    if (std::max(a.y, b.y) < low.y || std::min(a.y, b.y) > high.y) return false;
    // If all four corners lie strictly on one side, the line misses the rectangle. For (-2, 9) to
    // (1, 12) against (0, 0, 10, 10) both axes overlap, yet the corners give -33, -33, -3 and -63,
    // so there is no meeting.
    const auto [least, most] = std::minmax(
        {Side(a, b, low), Side(a, b, high), Side(a, b, {low.x, high.y}), Side(a, b, {high.x, low.y})});
    return least <= 0 && most >= 0;
}

/// By a ray so slanted that it meets no vertex of a small shape. No answer within a unit of an edge.
std::optional<bool> IsInsideExactly(const Line& ring, KivPoint p) {
    // 1009 and 1013 have no common factor, so no point with whole coordinates lies strictly
    // between `p` and `outside`, and a vertex can never sit on the ray. The offset must also be
    // larger than the shape, so that the far end is outside.
    const KivPoint outside(p.x + 1009, p.y + 1013);
    bool inside = false;
    // Edges join consecutive points only, so the ring has to repeat its first point at the end.
    for (size_t i = 1; i < ring.size(); ++i) {
        const KivPoint a = ring[i - 1];
        const KivPoint b = ring[i];
        if (MeetsExactly(a, b, {p.x - 1, p.y - 1, p.x + 1, p.y + 1})) return std::nullopt;
        // An edge is crossed when its ends lie on opposite sides of the ray and the ray's ends on
        // opposite sides of the edge. Each crossing flips the result, which is the even-odd rule
        // and also settles rings that cross themselves.
        inside ^= Side(p, outside, a) * Side(p, outside, b) < 0 && Side(a, b, p) * Side(a, b, outside) < 0;
    }
    return inside;
}

/// In the order Poly, PolyBound, PolygonBound, Polygon.
using Answers = std::array<bool, 4>;

// The two variants without a slot of their own, IsPointInPolyBoundTG and IsPointInPolygonVec, are
// expected to equal answers 1 and 3, on the boundary too.
Answers AskAll(const Line& ring, KivPoint p) {
    const TVector<KivPoint> vector = ToVector(ring);
    ListMgr<KivPoint> list(8, false);
    for (const KivPoint& point : ring) list.Add(point);
    const auto n = static_cast<int32_t>(ring.size());

    const Answers answers{IsPointInPoly(p.x, p.y, ring.data(), n),
                          IsPointInPolyBound(p.x, p.y, ring.data(), n),
                          IsPointInPolygonBound(p.x, p.y, &list), IsPointInPolygon(p.x, p.y, &list)};
    EXPECT_EQ(IsPointInPolyBoundTG(p.x, p.y, ring.data(), n), answers[1]);
    EXPECT_EQ(IsPointInPolygonVec(p.x, p.y, &vector), answers[3]);
    return answers;
}

// Distance 5 from a 3-4-5 triangle and a tangent at y = 5 both count as hits. In the last case the
// endless line would cross the circle, but the segment starts at x = 6.
TEST(Intersection, Circles) {
    EXPECT_TRUE(PointInCircle({1, 1}, 5, {4, 5}));
    EXPECT_FALSE(PointInCircle({1, 1}, 4.99, {4, 5}));
    EXPECT_TRUE(LineCircleIntersect({0, 0}, 5, {-10, 5}, {10, 5}));
    EXPECT_TRUE(LineCircleIntersect({0, 0}, 5, {20, 0}, {4, 0}));
    EXPECT_FALSE(LineCircleIntersect({0, 0}, 5, {-10, 6}, {10, 6}));
    EXPECT_FALSE(LineCircleIntersect({0, 0}, 5, {6, 0}, {20, 0}));
}

// The second crossing lies at (-4.5, -4.5) and is cut toward zero. A shared end counts as a
// crossing, while an overlap on one line does not. `at` still holds (7, 3) at the end because the
// three failing calls must leave it alone.
TEST(Intersection, SegmentsCrossAtATruncatedPoint) {
    KivPoint at;
    EXPECT_TRUE(LineLineIntersection({0, 0}, {10, 10}, {0, 10}, {10, 0}, at));
    EXPECT_EQ(at, KivPoint(5, 5));
    EXPECT_TRUE(LineLineIntersection({-9, -9}, {0, 0}, {-9, 0}, {0, -9}, at));
    EXPECT_EQ(at, KivPoint(-4, -4));
    EXPECT_TRUE(LineLineIntersection({0, 0}, {7, 3}, {7, 3}, {9, 0}, at));
    EXPECT_FALSE(LineLineIntersection({0, 0}, {10, 0}, {5, 0}, {15, 0}, at));
    EXPECT_FALSE(LineLineIntersection({0, 0}, {10, 0}, {5, 1}, {5, 9}, at));
    EXPECT_FALSE(LineLineIntersection({0, 0}, {10, 0}, {11, -1}, {11, 9}, at));
    EXPECT_EQ(at, KivPoint(7, 3));
}

TEST(Intersection, RectanglesAgreeWithExactArithmetic) {
    // A rectangle without width or height is the bounding box of a point or of a straight road.
    const struct {
        KivRect rect;
        Line through;  ///< Ends outside the rectangle.
    } cases[] = {
        {{0, 0, 10, 10}, {{-10, -1}, {20, 9}}}, {{5, 5, 5, 5}, {{4, 4}, {16, 16}}},
        {{5, 0, 5, 10}, {{5, -3}, {5, 14}}},    {{5, 0, 5, 10}, {{0, 15}, {10, 5}}},
        {{0, 5, 10, 5}, {{-3, 5}, {14, 5}}},    {{0, 5, 10, 5}, {{2, 9}, {8, 1}}},
        {{0, 0, 1, 10}, {{-5, 5}, {5, 5}}},
    };
    // The fixed segment is tried in both directions, then random ones from a 41 by 41 grid, where
    // touching corners and zero-length segments turn up. Dice is rebuilt for each rectangle, so
    // all of them face the same segments.
    for (const auto& [rect, through] : cases) {
        SCOPED_TRACE(testing::PrintToString(Line{rect.minimum, rect.maximum}));
        EXPECT_TRUE(LineRectIntersection(through[0], through[1], rect));
        EXPECT_TRUE(LineRectIntersection(through[1], through[0], rect));
        Dice dice;
        for (int i = 0; i < 20000; ++i) {
            const KivPoint a = dice.Point(20);
            const KivPoint b = dice.Point(20);
            ASSERT_EQ(LineRectIntersection(a, b, rect), MeetsExactly(a, b, rect))
                << testing::PrintToString(Line{a, b});
        }
    }
}

TEST(Bounds, EncloseAllPointsOrSayThereAreNone) {
    const Line line{{0, 0}, {7, -2}, {3, 9}, {0, 0}};
    KivRect rect(1, 2, 3, 4);
    // With no points or a null array the rectangle must keep its old value, unlike
    // CalculateBoundingBox below, which resets it for an empty vector.
    EXPECT_FALSE(GetBoundingRect(&rect, line.data(), 0));
    EXPECT_FALSE(GetBoundingRect(&rect, nullptr, 4));
    EXPECT_EQ(rect, KivRect(1, 2, 3, 4));
    EXPECT_TRUE(GetBoundingRect(&rect, &line[1], 2));
    EXPECT_EQ(rect, KivRect(3, -2, 7, 9));

    CalculateBoundingBox(ToVector(line), rect);
    EXPECT_EQ(rect, KivRect(0, -2, 7, 9));
    CalculateBoundingBox({}, rect);
    EXPECT_EQ(rect, KivRect());
}

// The grid is so small that rays often run through vertices and along edges.
TEST(Polygon, AllTestsAgreeWithExactArithmeticAwayFromTheEdges) {
    Dice dice;
    int insideCount = 0;
    for (int shape = 0; shape < 400; ++shape) {
        // Rings have 3 to 10 corners on multiples of 5 from -20 to 20. Corners may repeat and
        // edges may cross. The points asked about are not tied to that grid and may fall outside
        // it.
        Line ring(3 + shape % 8);
        for (KivPoint& p : ring) p = {dice.Within(4) * 5, dice.Within(4) * 5};
        ring.push_back(ring.front());
        for (int i = 0; i < 60; ++i) {
            const KivPoint p = dice.Point(22);
            const std::optional<bool> inside = IsInsideExactly(ring, p);
            if (!inside) continue;
            insideCount += *inside;
            ASSERT_EQ(AskAll(ring, p), (Answers{*inside, *inside, *inside, *inside}))
                << testing::PrintToString(p) << " in " << testing::PrintToString(ring);
        }
    }
    // Points near an edge are skipped, so this makes sure that enough inside answers were really
    // compared.
    EXPECT_GT(insideCount, 1000);
}

// On the square, IsPointInPoly accepts the bottom and right edges, the Bound pair the top and
// left, and IsPointInPolygon all but the left. The comb puts six tooth tips level with the point
// at y = 5. The open ring lacks its bottom edge, and there only the Bound pair reports a point
// below it as inside.
TEST(Polygon, EachTestHasItsOwnBoundary) {
    const Line square{{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}};
    const Line diamond{{0, 10}, {10, 0}, {20, 10}, {10, 20}, {0, 10}};
    const Line open{{10, 0}, {10, 10}, {0, 10}, {0, 0}};
    const Line comb{{0, 0}, {1, 5},  {2, 0},  {3, 5},  {4, 0},  {5, 5},   {6, 0},  {7, 5}, {8, 0},
                    {9, 5}, {10, 0}, {11, 5}, {12, 0}, {30, 0}, {30, 20}, {0, 20}, {0, 0}};
    const struct {
        Line ring;
        KivPoint p;
        Answers answers;
    } cases[] = {
        {square, {5, 0}, {true, false, false, true}},
        {square, {5, 10}, {false, true, true, true}},
        {square, {0, 5}, {false, true, true, false}},
        {square, {10, 5}, {true, false, false, true}},
        {square, {0, -5}, {false, false, false, false}},
        {square, {15, 10}, {false, false, false, false}},
        {diamond, {10, 5}, {true, true, true, true}},
        {comb, {20, 5}, {true, true, true, true}},
        {open, {5, -5}, {false, true, true, false}},
        {{{0, 10}, {10, 10}}, {5, 5}, {false, false, false, false}},
        {{}, {0, 0}, {false, false, false, false}},
    };
    for (const auto& c : cases) EXPECT_EQ(AskAll(c.ring, c.p), c.answers) << testing::PrintToString(c.p);
}

// The points are not repeated at the end, so the edge from (0, 10) back to (0, 0) is not tested. A
// segment ending inside counts, as does one crossing with both ends outside. With only two points
// the answer is false although the segment crosses the edge between them.
TEST(Polygon, ASegmentMeetsItByAnEndOrAnEdge) {
    const KivPoint square[] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    EXPECT_TRUE(LinePolyIntersection(-5, 5, 5, 5, square, 4));
    EXPECT_TRUE(LinePolyIntersection(5, 5, -5, 5, square, 4));
    EXPECT_TRUE(LinePolyIntersection(5, -5, 5, 15, square, 4));
    EXPECT_FALSE(LinePolyIntersection(-5, -5, 15, -1, square, 4));
    EXPECT_FALSE(LinePolyIntersection(5, -5, 5, 15, square, 2));
    // It touches only the closing edge.
    EXPECT_FALSE(LinePolyIntersection(-5, 5, 0, 5, square, 4));
}

}  // namespace
}  // namespace kiv::test
