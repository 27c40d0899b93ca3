/*
 * Checks an Albers map projection against fixed places, by round trips, and through its two angle
 * helpers. A PrjAlber object holds the plane in use; a Set call replaces it and later conversions
 * follow, so the order of those calls matters within a test.
 */
#include "kivbase/geometry/albers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "shapes.h"

namespace kiv::test {
namespace {

constexpr double kPi = std::numbers::pi;

KivPoint Project(const PrjAlber& plane, double longitude, double latitude) {
    KivPoint p;
    plane.LongLat2Albers(longitude, latitude, p.x, p.y);
    return p;
}

TEST(Albers, KnownPlaces) {
    PrjAlber plane;
    EXPECT_EQ(plane.GetMileRatio(), 2522);
    EXPECT_EQ(Project(plane, -96, 45), KivPoint(4532500, 2802000));
    EXPECT_EQ(Project(plane, -75, 40), KivPoint(7297814, 2229034));
    EXPECT_EQ(Project(plane, -122.4, 37.8), KivPoint(966034, 2032358));
    EXPECT_EQ(Project(plane, -96, 90), KivPoint(4532500, 8198693));
    // Input that is not finite gives the zero point instead of an undefined conversion to
    // integers.
    EXPECT_EQ(Project(plane, NAN, INFINITY), KivPoint());

    double longitude = 0;
    double latitude = 0;
    plane.Albers2LongLat(7297814, 2229034, longitude, latitude);
    // Plane coordinates are rounded to whole numbers, so the way back misses by a few millionths
    // of a degree.
    EXPECT_NEAR(longitude, -74.9999936, 1e-7);
    EXPECT_NEAR(latitude, 40.0000003, 1e-7);
    // The pole lies at 8198693 on this plane. A point beyond it is held at 90 degrees, and one far
    // to the south at -90.
    plane.Albers2LongLat(4532500, 9000000, longitude, latitude);
    EXPECT_DOUBLE_EQ(latitude, 90);
    plane.Albers2LongLat(4532500, -1e9, longitude, latitude);
    EXPECT_DOUBLE_EQ(latitude, -90);

    plane.SetEurope();
    EXPECT_EQ(plane.GetMileRatio(), 2100);
    EXPECT_EQ(Project(plane, 21, 48.5), KivPoint(1500000, -1300000));
    EXPECT_EQ(Project(plane, 2.35, 48.85), KivPoint(-197083, -1043570));
    plane.SetSA();
    EXPECT_EQ(Project(plane, -58.4, -34.6), KivPoint(-9643813, -11842898));
    for (const auto set : {&PrjAlber::SetAsia, &PrjAlber::SetAfrica, &PrjAlber::SetOceania}) {
        // Starting from another plane each time proves that all three calls set the shared plane
        // themselves.
        plane.SetNA();
        (plane.*set)();
        EXPECT_EQ(Project(plane, 151.2, -33.9), KivPoint(19557947, -10252705));
    }
}

TEST(Albers, EveryPlaneRoundTrips) {
    PrjAlber plane;
    for (const auto set : {&PrjAlber::SetEurope, &PrjAlber::SetSA, &PrjAlber::SetAsia, &PrjAlber::SetNA}) {
        (plane.*set)();
        for (double longitude = -175; longitude < 180; longitude += 25) {
            for (double latitude = -80; latitude <= 80; latitude += 20) {
                double x = 0;
                double y = 0;
                plane.LongLat2Albers(longitude, latitude, x, y);
                // The outputs are the inputs' own variables, so both inputs must be read before
                // either result is stored.
                plane.Albers2LongLat(x, y, x, y);
                ASSERT_NEAR(x, longitude, 1e-5);
                ASSERT_NEAR(y, latitude, 1e-5);
            }
        }
    }
    for (const double beyond : {-200.0, 190.0}) {
        double x = 0;
        double y = 0;
        plane.LongLat2Albers(beyond, 50, x, y);
        plane.Albers2LongLat(x, y, x, y);
        // Longitudes come back within half a turn: -200 returns as 160, and 190 as -170.
        EXPECT_NEAR(x, std::remainder(beyond, 360), 1e-5);
    }
}

TEST(Albers, HeadingsBecomeAngles) {
    // A heading runs clockwise from north, the angle counterclockwise from east. West gives plus
    // pi, not minus pi.
    const PrjAlber plane;
    EXPECT_EQ(plane.True2RadianAngle(0), kPi / 2);
    EXPECT_EQ(plane.True2RadianAngle(90), 0);
    EXPECT_EQ(plane.True2RadianAngle(180), -kPi / 2);
    EXPECT_EQ(plane.True2RadianAngle(270), kPi);
}

TEST(Albers, TheAngleCorrectionFollowsThePresentPlane) {
    PrjAlber plane;
    // The point lies 1000000 beside the centre line at 4532500. The correction is the difference
    // between its directions to two heights on that line, so it vanishes on the line itself, where
    // both directions agree.
    EXPECT_NEAR(plane.CorrectAlbersAngle({5532500, 0}),
                std::atan2(14540189, -1e6) - std::atan2(8198693, -1e6), 1e-14);
    EXPECT_EQ(plane.CorrectAlbersAngle({4532500, 0}), 0);
    EXPECT_EQ(plane.CorrectAlbersAngle({0, 14540189}), 0);
    EXPECT_EQ(plane.CorrectAlbersAngle({0, 8198693}), 0);

    plane.SetSA();
    EXPECT_EQ(plane.CorrectAlbersAngle({1500000, 0}), 0);
    EXPECT_EQ(plane.CorrectAlbersAngle({0, 912376238}), 0);
    // The former centre line no longer gives zero, so nothing of the earlier plane is kept.
    EXPECT_NE(plane.CorrectAlbersAngle({4532500, 0}), 0);
}

}  // namespace
}  // namespace kiv::test
