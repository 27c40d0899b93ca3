/*
 * Compares three ways to measure the distance between points in millionths of a degree, and checks
 * the conversions between lengths and such units. GC_DistNear and GC_DistFar are held to known
 * geometry, and the table-based GC_DistFast is then measured against GC_DistNear.
 */
#include "kivbase/geometry/distance.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "kivbase/geometry/units.h"
#include "shapes.h"

namespace kiv::test {
namespace {

constexpr double kPi = std::numbers::pi;

TEST(Distance, AllThreeKnowEveryUnit) {
    // One degree in each unit, indexed by the value of TDistType, so the order must follow that
    // type.
    const double degree[] = {69.046767, 111.12, 364566.93, 111120, 121522.31, 60, kPi / 180, 1, 1e6};
    for (int i = 0; i <= kDistCoords; ++i) {
        SCOPED_TRACE(i);
        const auto unit = static_cast<TDistType>(i);
        EXPECT_NEAR(GC_DistNear(0, 0, 1000000, 0, unit) / degree[i], 1, 1e-8);
        EXPECT_NEAR(GC_DistFar(0, 0, 1000000, 0, unit) / degree[i], 1, 1e-8);
        // Measured over a tenth of a degree and scaled up, because a whole degree lies beyond the
        // reach of the tables.
        EXPECT_NEAR(GC_DistFast({0, 0}, {0, 100000}, unit) * 10 / degree[i], 1, 1e-8);
        EXPECT_EQ(GC_DistNear(5, 7, 5, 7, unit), 0);
        EXPECT_EQ(GC_DistFar(5, 7, 5, 7, unit), 0);
        EXPECT_EQ(GC_DistFast({5, 7}, {5, 7}, unit), 0);
    }
    EXPECT_NEAR(GetLineDistance(0, 0, 1000000, 0), 69046.77, 0.01);
    EXPECT_NEAR(GC_DistNearWrapper(0, 45000000, 90000000, 45000000, kDistDegrees), 60, 1e-9);
    EXPECT_NEAR(GC_DistFar(0, 45000000, 90000000, 45000000, kDistDegrees), 60, 1e-9);
}

TEST(Distance, AnUnknownUnitIsMilesExceptInTheTables) {
    for (const auto unit : {static_cast<TDistType>(9), static_cast<TDistType>(-1)}) {
        EXPECT_EQ(GC_DistFar(0, 0, 1000, 0, unit), GC_DistFar(0, 0, 1000, 0, kDistMiles));
        // The tables reach 262143 units. From 262144 on the call falls back to GC_DistNear, which
        // takes an unknown unit for miles, while within the tables such a unit gives 0.
        EXPECT_EQ(GC_DistFast({0, 0}, {262144, 0}, unit), GC_DistNear(0, 0, 262144, 0, kDistMiles));
        EXPECT_EQ(GC_DistFast({0, 0}, {262143, 0}, unit), 0);
    }
}

TEST(Distance, OppositePointsAreHalfTheGlobeApart) {
    // Near opposite or equal points, rounding can push a sine or cosine just past 1, where its
    // inverse is NaN. A NaN would fail these comparisons too.
    for (int32_t y = 0; y <= 90000000; y += 250000) {
        ASSERT_NEAR(GC_DistNear(0, y, 180000000, -y, kDistRadians), kPi, 1e-7) << y;
        ASSERT_NEAR(GC_DistFar(0, y, 180000000, -y, kDistRadians), kPi, 1e-7) << y;
        ASSERT_NEAR(GC_DistFar(0, y, 1, y, kDistRadians), 0, 1e-7) << y;
        // The same place, reached over the pole.
        ASSERT_NEAR(GC_DistNear(0, y, 180000000, 180000000 - y, kDistRadians), 0, 1e-7) << y;
    }
}

TEST(Distance, TheTablesFollowTheHaversine) {
    // Half a unit of longitude is rounded down, whichever way it points.
    EXPECT_EQ(GC_DistFast({101, 60000000}, {0, 60000000}, kDistCoords), 50);
    // The cosine at 60 degrees is one half, so 101 units become 50.5. Taken from the other end the
    // difference is -50.5, which rounds down to -51.
    EXPECT_EQ(GC_DistFast({0, 60000000}, {101, 60000000}, kDistCoords), 51);

    Dice dice;
    for (int i = 0; i < 2000; ++i) {
        const KivPoint a = dice.Point(70000000);
        // The offsets stay within the reach of the tables, so the fallback cannot hide an error in
        // them.
        const KivPoint b(a.x + dice.Within(262143), a.y + dice.Within(262143));
        const double exact = GC_DistNear(a.x, a.y, b.x, b.y, kDistCoords);
        ASSERT_NEAR(GC_DistFast(a, b, kDistCoords), exact, exact * 0.004 + 2);
    }
}

TEST(Units, RoundAlongMeridiansAndTruncateAlongParallels) {
    EXPECT_EQ(MilesToCoords(1.0), 14483);
    // One half is added and the fraction then cut, whatever the sign: 14482.94 becomes 14483, but
    // -14482.94 becomes -14482.
    EXPECT_EQ(MilesToCoords(-1.0), -14482);
    EXPECT_EQ(MilesToCoords(-0.00001), 0);
    EXPECT_EQ(MetersToCoords(1000), 8999);
    EXPECT_EQ(CoordsToMiles(14482.937354437941), 1.0);

    // Along a parallel the length is divided by the cosine of the latitude in whole degrees,
    // without its sign. Both 60 and -60.999999 double 14482.94 to 28965.87, which is cut to 28965.
    EXPECT_EQ(MilesToCoords(1.0, 60000000), 28965);
    EXPECT_EQ(MilesToCoords(1.0, -60999999), 28965);
    EXPECT_EQ(MetersToCoords(1000, 45999999), 12726);
    EXPECT_DOUBLE_EQ(CoordsToMiles(14482.937354437941, 60500000), 0.5);

    EXPECT_EQ(DegreesToRadians(180), kPi);
    EXPECT_EQ(Util_MetersToFeet(2), 6.5616);
}

TEST(Units, PolesDoNotScaleAndResultsSaturate) {
    // The cosine is zero at a pole, so the division is left out and the result equals the one
    // along a meridian.
    EXPECT_EQ(MilesToCoords(1.0, 90000000), 14483);
    EXPECT_EQ(MetersToCoords(1000, -90000000), 8999);
    EXPECT_EQ(MilesToCoords(1e300), INT32_MAX);
    EXPECT_EQ(MetersToCoords(INT32_MIN), INT32_MIN);
    // Near the pole the small cosine lifts the result to about 8.3 billion, so the limit must be
    // applied after the scaling.
    EXPECT_EQ(MilesToCoords(10000, 89000000), INT32_MAX);
    EXPECT_EQ(MilesToCoords(NAN), 0);
}

}  // namespace
}  // namespace kiv::test
