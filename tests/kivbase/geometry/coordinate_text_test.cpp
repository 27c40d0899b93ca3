/*
 * Reads pairs of latitude and longitude from text, writes them back, and converts British national
 * grid positions. Points hold millionths of a degree, with longitude in x and latitude in y, while
 * the texts put latitude first unless their letters say otherwise. Outputs are preset before
 * refused input, so the tests can tell whether a failed call has written to them.
 */
#include "kivbase/geometry/coordinate_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "kivbase/geometry/national_grid.h"
#include "shapes.h"
#include "support/text.h"

namespace kiv::test {
namespace {

constexpr KivPoint kUntouched(-1, -2);
// 74.25 degrees west and 40.5 degrees north; west and south are negative.
constexpr KivPoint kJersey(-74250000, 40500000);

TEST(CoordinateText, ReadsEveryForm) {
    // Digits without a point are degrees, minutes and seconds: 403000N is 40.5, and 0000036S is 36
    // seconds or 10000 millionths. Beside a decimal longitude, 000040N means forty degrees
    // instead. Fractions are cut, so 1.001 gives 1000999. The part before the comma ends after 127
    // characters, which turns 1.25 behind 124 blanks into 1.2.
    const std::pair<std::string, KivPoint> cases[] = {
        {"40.5,-74.25", kJersey},
        {"40.5N,74.25W", kJersey},
        {"74.25w;40.5n", kJersey},
        {"40.5 N & 74.25 W, exit 9", kJersey},
        {"40.5\xC2\xB0N,74.25\xC2\xB0W", kJersey},
        {"403000N,0741500W", kJersey},
        {"40\xB0 30'00\"N, 074\xB0 15'00\"W", kJersey},
        {"0000036S,01000000E", {100000000, -10000}},
        {"40S,74E5", {74000000, -40000000}},
        {"000040N,74.25W", {-74250000, 40000000}},
        {"1.001,+2.5", {2500000, 1000999}},
        {"2147.4836475,-2147.4836485", {INT32_MIN, INT32_MAX}},
        {std::string(124, ' ') + "1.25,2.5", {2500000, 1200000}},
    };
    for (const auto& [text, position] : cases) {
        KivPoint p;
        EXPECT_TRUE(IsStrLatLong(text.c_str(), &p.x, &p.y)) << text;
        EXPECT_EQ(p, position) << text;
    }
}

TEST(CoordinateText, RefusesTheRestAndLeavesTheOutputs) {
    // Letters must stand on both numbers or on neither, follow them, and name different axes.
    // Without letters both numbers need a decimal point. Values outside 32 bits are refused, not
    // clamped.
    for (const char* text : {"", "40.5 74.25", "40,-74", "40.5,74", "40.5N,74.25N", "40.5N,74.25",
                             "40.5,74.25W", "N40.5,W74.25", "1.5e1,2.5", ".,.", "-N,1E", "1.0,", "5000.0,1.0",
                             "1.0,2147.483649", "53000N,0741500W", static_cast<const char*>(nullptr)}) {
        KivPoint p = kUntouched;
        EXPECT_FALSE(IsStrLatLong(text, &p.x, &p.y)) << text;
        EXPECT_EQ(p, kUntouched) << text;
    }
}

TEST(CoordinateText, ReadsWideTextUpToItsLimit) {
    KivPoint p;
    EXPECT_TRUE(IsStrLatLongW(KIV_W("40\u00B030'00\"N,074\u00B015'00\"W"), &p.x, &p.y));
    EXPECT_EQ(p, kJersey);

    // Wide text is cut as a whole after 255 characters. The comma is number 252, so 2.25 loses its
    // last digit.
    const WideString cut = KIV_W("1.5") + WideString(248, 'x') + KIV_W(",2.25");
    EXPECT_TRUE(IsStrLatLongW(cut.c_str(), &p.x, &p.y));
    EXPECT_EQ(p, KivPoint(2200000, 1500000));
    EXPECT_FALSE(IsStrLatLongW(nullptr, &p.x, &p.y));
}

TEST(CoordinateText, WritesSixDecimalsAndAHemisphere) {
    EXPECT_EQ(Std(ConvertLatLon({151209000, -33865000}, ", ")), "33.865000S, 151.209000E");
    // Zero counts as north, and a null separator joins the two parts directly.
    EXPECT_EQ(Std(ConvertLatLon({-1, 0}, nullptr)), "0.000000N0.000001W");
    // The positive counterpart of INT32_MIN does not fit in 32 bits, yet the value is written in
    // full.
    EXPECT_EQ(Std(ConvertLat(INT32_MIN)), "2147.483648S");
}

// The second letter adds to the first: T gives 500000, 0 and Q adds 0, 100000. A failed call still
// stores what its valid letter gives, and the empty text leaves both outputs alone.
TEST(NationalGrid, LettersNameSquares) {
    const struct {
        const char* square;
        int result;
        double easting, northing;
    } cases[] = {
        {"TQ", 1, 500000, 100000}, {"SV", 1, 0, 0},           {"hp1234", 1, 400000, 1200000},
        {"OV", 1, 500000, 500000}, {"NE", 1, 400000, 900000}, {"JA", 1, 500000, 1400000},
        {"XQ", 0, 0, 100000},      {"TI", 0, 500000, 0},      {"T", 0, 500000, 0},
        {"", 0, -1, -1},
    };
    for (const auto& c : cases) {
        double easting = -1;
        double northing = -1;
        EXPECT_EQ(OSGBSquareToFullEN(c.square, &easting, &northing), c.result) << c.square;
        EXPECT_EQ(std::pair(easting, northing), std::pair(c.easting, c.northing)) << c.square;
    }
}

TEST(NationalGrid, ThePublishedExampleHoldsAndNonsenseEnds) {
    double latitude = 0;
    double longitude = 0;
    const auto convert = [&](double northing, double scale) {
        FullEN_to_LatLon(651409.903, northing, 6377563.396, 6356256.91, 400000, -100000, scale, &latitude,
                         &longitude);
    };
    convert(313177.270, 0.9996012717);
    EXPECT_NEAR(latitude, 52.6575703, 5e-8);
    EXPECT_NEAR(longitude, 1.7179216, 5e-8);

    // An infinite northing or a zero scale must not keep the calculation running; it has to
    // return, with NaN as the result.
    convert(INFINITY, 0.9996012717);
    EXPECT_TRUE(std::isnan(latitude));
    convert(313177.270, 0);
    EXPECT_TRUE(std::isnan(latitude));
}

TEST(NationalGrid, TextsAreSixCharacterIntegers) {
    KivPoint p;
    EXPECT_TRUE(StrEN_to_LatLon("400000", "100000", &p.x, &p.y));
    // An easting of 400000 lies on the grid's central meridian, two degrees west.
    EXPECT_EQ(p.x, -2000000);
    EXPECT_TRUE(StrEN_to_LatLon("651410", "313177", &p.x, &p.y));
    EXPECT_EQ(p, KivPoint(1717922, 52657567));
    // Leading blanks and a sign count among the six characters, so this is a plain 123.
    EXPECT_TRUE(StrEN_to_LatLon("  +123", "-00001", &p.x, &p.y));

    for (const char* text :
         {"40000", "1000000", "TQ3080", "1234.5", "12345 ", "      ", "     -", "+-1234"}) {
        p = kUntouched;
        EXPECT_FALSE(StrEN_to_LatLon(text, "100000", &p.x, &p.y)) << text;
        EXPECT_FALSE(StrEN_to_LatLon("100000", text, &p.x, &p.y)) << text;
        EXPECT_EQ(p, kUntouched);
    }
    EXPECT_FALSE(StrEN_to_LatLon("400000", "100000", nullptr, &p.y));
}

}  // namespace
}  // namespace kiv::test
