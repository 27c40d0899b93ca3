/*
 * Checks line thinning and the splitting of long segments. Worked shapes pin each limit of
 * ThinPolyLine, then random lines go through both it and PlainThinning, which must leave exactly
 * the same points. Further cases cover input whose array belongs to someone else, failing
 * allocation and the order of the sorting callbacks. ThinPolyLine takes two flags: the first turns
 * on the containment test, the second the span limit.
 */
#include "kivbase/geometry/thinning.h"

#include <gtest/gtest.h>

#include "kivbase/geometry/shape_steps.h"
#include "plain_thinning.h"
#include "support/seam.h"

namespace kiv::test {
namespace {

Line Thinned(ThinPolyLine thinner, const Line& line, double areaLimit, double errorRatio) {
    // The output starts with a stray point, so a result that is appended instead of replaced shows
    // up. `thinner` is a copy, which lets callers pass a const one.
    TVector<KivPoint> out = ToVector({{9, 9}});
    EXPECT_TRUE(thinner.Thin(ToVector(line), areaLimit, errorRatio, out));
    return ToLine(out);
}

TEST(Thinning, StaysWithinEachLimit) {
    const ThinPolyLine plain(false, false);
    // The bump's triangle has area 10, between the limits 11 and 9.9. Dropping it costs an error
    // of 1 / 3 against a remaining length of 20, so a ratio of 0.01 allows only 0.2 and keeps it.
    const Line bump{{0, 0}, {10, 1}, {20, 0}};
    EXPECT_EQ(Thinned(plain, bump, 11, 1), (Line{{0, 0}, {20, 0}}));
    EXPECT_EQ(Thinned(plain, bump, 9.9, 1), bump);
    EXPECT_EQ(Thinned(plain, bump, 11, 0.01), bump);
    for (const Line& tooShort : {Line{}, Line{{1, 2}}, Line{{1, 2}, {3, 4}}})
        EXPECT_EQ(Thinned({true, true}, tooShort, 1e9, 1e9), tooShort);

    // The middle point is flat and would go at no cost, but the chord replacing it would span
    // 32767, the first width the span limit refuses.
    const Line wide{{0, 0}, {100, 0}, {32767, 0}};
    EXPECT_EQ(Thinned(plain, wide, 1, 0).size(), 2U);
    EXPECT_EQ(Thinned({false, true}, wide, 1, 0), wide);

    // The last point lies on an edge of the first triangle.
    const Line hook{{0, 0}, {10, 2}, {20, 0}, {10, -50}, {10, 0}};
    EXPECT_EQ(Thinned(plain, hook, 21, 1).size(), 4U);
    EXPECT_EQ(Thinned({true, false}, hook, 21, 1), hook);

    // A spike that returns to its start deviates by its length: 100 / 4, against a remaining length of 10.
    const Line spike{{0, 0}, {10, 0}, {0, 0}, {0, 10}};
    EXPECT_EQ(Thinned(plain, spike, 1, 2.4), spike);
    EXPECT_EQ(Thinned(plain, spike, 1, 2.5), (Line{{0, 0}, {0, 10}}));
}

// Coarse steps make for equal weights, repeated points and rings.
TEST(Thinning, AgreesWithThePlainMethod) {
    Dice dice;
    // The order has to match the flags set from `round` below: containment for odd rounds, the
    // span limit for the last two of each four. The objects are reused, so nothing left from an
    // earlier line may affect the next.
    ThinPolyLine thinners[] = {{false, false}, {true, false}, {false, true}, {true, true}};
    size_t dropped = 0;
    for (int round = 0; round < 1200; ++round) {
        const int32_t reach = dice.OneIn(2) ? 2 : 40;
        // The large stride makes a full step 8000 for either reach, so a few steps bring chords up
        // to the span limit.
        const int32_t stride = dice.OneIn(3) ? 8000 / reach : 1;
        const double step = reach * stride;
        PlainThinning plain{.in = {{0, 0}},
                            .keep = {},
                            .areaLimit = step * step * std::pow(3, dice.Within(2) + 1),
                            .errorRatio = step * std::pow(10, dice.Within(2) - 2),
                            .checkContainment = round % 2 == 1,
                            .limitSpan = round % 4 >= 2};
        TVector<bool> keep;
        for (int i = 0; i < round % 97; ++i) {
            const KivPoint last = plain.in.back();
            plain.in.push_back({last.x + dice.Within(reach) * stride, last.y + dice.Within(reach) * stride});
            // Each new point adds one entry while the starting point has none, so both keep lists
            // end one short of the line, and the last point has no entry.
            plain.keep.push_back(dice.OneIn(12));
            keep.Add(plain.keep.back());
        }

        TVector<KivPoint> out;
        ASSERT_TRUE(
            thinners[round % 4].Thin(ToVector(plain.in), plain.areaLimit, keep, plain.errorRatio, out));
        ASSERT_EQ(ToLine(out), plain.Run()) << round;
        dropped += plain.in.size() - out.Count();
    }
    // Guards against limits so tight that both methods agree merely by dropping nothing.
    EXPECT_GT(dropped, 10000U);
}

TEST(Thinning, LeavesABorrowedInputAlone) {
    Line line{{0, 0}, {10, 0}, {20, 0}};
    const TVector<KivPoint> in(line.data(), 3);
    // `out` begins as a copy of `in`, which was built on the array of `line`. Thinning into it
    // must not write through to that array.
    TVector<KivPoint> out = in;
    EXPECT_TRUE(ThinPolyLine(false, false).Thin(in, 1, 1, out));
    EXPECT_EQ(ToLine(out), (Line{{0, 0}, {20, 0}}));
    EXPECT_EQ(line[1], KivPoint(10, 0));
}

TEST(Thinning, ReportsAnOutputThatCannotGrow) {
    const TVector<KivPoint> in = ToVector({{0, 0}, {10, 1}, {20, 0}});
    ThinPolyLine thinner(true, true);
    TVector<KivPoint> first;
    // This run comes before the fault, so `first` already has a result of the right size.
    // Repeating it must succeed while allocation fails, whereas the empty `second` has to grow and
    // makes Thin return false.
    ASSERT_TRUE(thinner.Thin(in, 11, 1, first));

    TVector<KivPoint> second;
    second.SetPrivate(true);
    const Fault noMemory(Resource::Allocation, 1);
    EXPECT_TRUE(thinner.Thin(in, 11, 1, first));
    EXPECT_FALSE(thinner.Thin(in, 11, 1, second));
}

// Equal weights fall back on the index, so vertices of equal area have one definite order, as the
// pairs sorted in PlainThinning do.
TEST(Thinning, ComparatorsOrderRecords) {
    const VertexWeight light{1, 7, 5};
    const VertexWeight heavy{1.5, 2, 1};
    const VertexWeight laterLight{1, 8, 6};
    EXPECT_LT(ThinPolyLine::CompareWeights(&light, &heavy), 0);
    EXPECT_GT(ThinPolyLine::CompareWeights(&laterLight, &light), 0);
    EXPECT_EQ(ThinPolyLine::CompareWeights(&light, &light), 0);
    EXPECT_GT(ThinPolyLine::CompareIndices(&light, &heavy), 0);
}

// A step of 32766 on an axis stays whole and 32767 is split. 70000 needs three parts, with a step
// rounded up to 23334, and the original end is kept exactly. The return value counts the added
// points.
TEST(ShapeSteps, LongSegmentsAreSplit) {
    const std::pair<Line, Line> cases[] = {
        {{}, {}},
        {{{0, 0}, {32766, 0}}, {{0, 0}, {32766, 0}}},
        {{{0, 0}, {70000, 0}}, {{0, 0}, {23334, 0}, {46668, 0}, {70000, 0}}},
        {{{0, 0}, {65533, 1}, {65534, 1}, {65524, -32766}},
         {{0, 0}, {32767, 0}, {65533, 1}, {65534, 1}, {65528, -16383}, {65524, -32766}}},
    };
    for (const auto& [given, inflated] : cases) {
        TVector<KivPoint> points = ToVector(given);
        EXPECT_EQ(InflateForMaxShapePointValue(points), inflated.size() - given.size());
        EXPECT_EQ(ToLine(points), inflated);
    }

    // A vector built on a fixed array has no room for more points, so nothing is added and the
    // long segment stays.
    KivPoint full[] = {{0, 0}, {70000, 0}};
    TVector<KivPoint> borrowed(full, 2);
    EXPECT_EQ(InflateForMaxShapePointValue(borrowed), 0U);
    EXPECT_EQ(ToLine(borrowed), (Line{{0, 0}, {70000, 0}}));
}

}  // namespace
}  // namespace kiv::test
