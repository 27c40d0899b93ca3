/*
 * Checks fixed-point trigonometry against double-precision results and tables of worked values.
 * Latitudes are in millionths of a degree, cosines are scaled by 1024 and angles count 1/1024
 * radian, so a full turn is 6434. The cosine of a latitude is pinned to the exact index where a
 * bisection stops, even if its neighbour is nearer.
 */
#include "kivbase/geometry/fixed_trig.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

namespace kiv::test {
namespace {

// `latitudes` must fall from 90000000 at index 0 to 0 at index 1024, so a larger entry moves the
// search up. Without a match the last index probed is returned: 45000000 lies between entries 724
// and 725 and ends at 725.
int32_t Bisect(const std::vector<int32_t>& latitudes, int32_t target) {
    int middle = 0;
    for (int low = 0, high = 1024; low <= high;) {
        middle = (low + high) / 2;
        if (latitudes[middle] == target) break;
        if (latitudes[middle] > target) {
            low = middle + 1;
        } else {
            high = middle - 1;
        }
    }
    return middle;
}

TEST(FixedTrig, TheCosineIsWhereABisectionOfTheLatitudesEnds) {
    std::vector<int32_t> latitudes;
    for (int i = 0; i <= 1024; ++i)
        latitudes.push_back(std::lround(std::acos(i / 1024.0) * 180e6 / std::numbers::pi));

    // One unit either side of an entry is where the bisection can change its answer. The last
    // entry is 0, so this also asks for latitude -1.
    for (const int32_t entry : latitudes) {
        for (const int32_t latitude : {entry - 1, entry, entry + 1})
            ASSERT_EQ(GetCosLat(latitude), Bisect(latitudes, std::abs(latitude))) << latitude;
    }
    for (int32_t latitude = 0; latitude < 96000000; latitude += 4096)
        ASSERT_EQ(GetCosLat(-latitude), Bisect(latitudes, latitude)) << latitude;
    // INT32_MIN needs a literal answer: its magnitude does not fit the int32_t that Bisect takes.
    const std::pair<int32_t, int32_t> worked[] = {{0, 1024},       {60000000, 512}, {-60000000, 512},
                                                  {90000000, 0},   {95000000, 0},   {45000000, 725},
                                                  {30000000, 887}, {INT32_MIN, 0}};
    for (const auto& [latitude, cosine] : worked) EXPECT_EQ(GetCosLat(latitude), cosine) << latitude;
}

TEST(FixedTrig, EveryLengthAndArctangentIsTheRoundedOne) {
    for (int i = 0; i <= 1024; ++i) {
        ASSERT_EQ(FastMag({1024, i}), std::lround(std::hypot(1024, i))) << i;
        ASSERT_EQ(GetAtan2(i, 1024, 0).Raw(), std::lround(1024 * std::atan(i / 1024.0))) << i;
    }
}

TEST(FixedTrig, Lengths) {
    // The rows around 2^18 differ in precision: 262143 expects 370686 where the root is about
    // 370726, but 262144 expects the rounded 370728. The last length exceeds INT32_MAX.
    const std::pair<KivPoint, uint32_t> cases[] = {
        {{0, 0}, 0},
        {{3, 4}, 5},
        {{0, -7}, 7},
        {{1000, 1000}, 1414},
        {{100, 1}, 100},
        {{262143, -262143}, 370686},
        {{262144, -262144}, 370728},
        {{300000, 400000}, 500000},
        {{INT32_MIN, INT32_MIN}, 3037000500},
    };
    for (const auto& [v, length] : cases) EXPECT_EQ(FastMag(v), length);
}

TEST(FixedTrig, Directions) {
    // Latitude shrinks dx first: at 60 degrees (100, 100) becomes a slope of 2, hence 1133, and at
    // the pole dx vanishes, leaving 1608. An angle just below the x axis stays 6434 and does not
    // wrap to 0.
    const struct {
        int32_t dy, dx, latitude, angle;
    } cases[] = {
        {0, 1, 0, 0},           {1, 0, 0, 1608},     {0, -1, 0, 3217},
        {-1, 0, 0, 4826},       {1, 1, 0, 804},      {-1, -1, 0, 4021},
        {1, -1, 0, 2413},       {-1, 2000, 0, 6434}, {100, 100, 60000000, 1133},
        {0, 5, 90000000, 1608}, {0, 0, 45000000, 0}, {INT32_MIN, INT32_MIN, 0, 4021},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetAtan2(c.dy, c.dx, c.latitude).Raw(), c.angle) << c.dy << ' ' << c.dx;
}

TEST(FixedTrig, CosinesOfAngles) {
    const std::pair<int32_t, int32_t> cases[] = {{0, 1024},   {804, 725},   {-804, 725},
                                                 {1608, 0},   {1609, 0},    {3217, -1024},
                                                 {5630, 725}, {6434, 1024}, {10000, -965}};
    for (const auto& [angle, cosine] : cases) EXPECT_EQ(GetCos(TFlint<10>(angle)).Raw(), cosine) << angle;
    // Cosine is even, so INT32_MIN must match its magnitude 2^31 reduced by full turns, computed
    // unsigned because 2^31 overflows int32_t.
    EXPECT_EQ(GetCos(TFlint<10>(INT32_MIN)), GetCos(TFlint<10>(0x80000000U % 6434)));
}

}  // namespace
}  // namespace kiv::test
