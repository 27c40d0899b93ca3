/*
 * Converts between longitude and latitude and flat map coordinates with the Albers equal-area
 * conic projection on a sphere. Each plane is a set of parameters in m_plane, from which GetCone
 * derives the cone on every call. Points are first placed relative to the cone's apex, then
 * shifted by the plane's origin, scaled and given the false offsets; Albers2LongLat undoes these
 * steps in reverse. The angle methods turn headings into map angles and find how far the meridians
 * lean.
 */
#include "kivbase/geometry/albers.h"

#include <algorithm>
#include <cmath>

#include "kivbase/geometry/angles.h"
#include "kivbase/geometry/plane.h"
#include "kivbase/geometry/rounding.h"

using namespace kiv::geometry;

namespace {

/// Map data is projected with this short value. The exact value would move every point.
constexpr double kRadiansPerDegree = 0.017453292;
// The radius formula works with half angles, which brings in a factor of 2, so the diameter is
// kept and not the radius.
constexpr double kSphereDiameter = 50165.23038;

/// How many degrees east lies the meridian that is followed to find where they all meet.
constexpr double kSightingMeridian = 26.0;

/// The sine of half the angle from the pole.
double HalfPolarSine(double latitude) {
    // Gives 0 at the north pole, about 0.707 at the equator and 1 at the south pole.
    return std::sin(kPi / 4 - latitude / 2 * kRadiansPerDegree);
}

double WrapLongitude(double degrees) {
    // Turns -190 into 170, and the next line turns 190 into -170. Just one full turn is corrected.
    if (degrees < -kHalfTurn) degrees = kHalfTurn - (-kHalfTurn - degrees);
    return degrees > kHalfTurn ? degrees - kHalfTurn - kHalfTurn : degrees;
}

}  // namespace

PrjAlber::PrjAlber() : m_diameter(kSphereDiameter) {
    SetNA();
}

void PrjAlber::SetNA() {
    m_plane = {.mileRatio = 2522.0,
               .firstParallel = 29.5,
               .secondParallel = 45.5,
               .originLatitude = 45.0,
               .centralLongitude = -96.0,
               .scale = 399.5,
               .falseEasting = 4532500.0,
               .falseNorthing = 2802000.0};
}

void PrjAlber::SetEurope() {
    m_plane = {.mileRatio = 2100.0,
               .firstParallel = 44.0,
               .secondParallel = 53.0,
               .originLatitude = 48.5,
               .centralLongitude = 21.0,
               .scale = 320.0,
               .falseEasting = 1500000.0,
               .falseNorthing = -1300000.0};
}

// The other planes have Europe's origin and scale.

void PrjAlber::SetSA() {
    // Has to come first, since it replaces the whole plane. The parallels set afterwards must not
    // be exact opposites, as their sines would cancel and GetCone would divide by zero.
    SetEurope();
    m_plane.firstParallel = 5.0;
    m_plane.secondParallel = -4.0;
}

void PrjAlber::SetAsia() {
    SetEurope();
    m_plane.firstParallel = 30.0;
    m_plane.secondParallel = -15.0;
}

void PrjAlber::SetAfrica() {
    SetAsia();
}

void PrjAlber::SetOceania() {
    SetAsia();
}

double PrjAlber::GetMileRatio() const {
    return m_plane.mileRatio;
}

void PrjAlber::LongLat2Albers(double longitude, double latitude, KivLong& x, KivLong& y) const {
    const KivPoint point = MapPoint(longitude, latitude);
    x = point.x;
    y = point.y;
}

void PrjAlber::LongLat2Albers(double longitude, double latitude, double& x, double& y) const {
    const Cone cone = GetCone();
    const TKivPoint<double> origin = Origin(cone);
    const TKivPoint<double> point = L2APoly(cone, longitude, latitude);
    // The plane's origin itself lands exactly on the false easting and northing. x grows to the
    // east and y to the north.
    x = m_plane.scale * (point.x - origin.x) + m_plane.falseEasting;
    y = m_plane.scale * (point.y - origin.y) + m_plane.falseNorthing;
}

void PrjAlber::Albers2LongLat(double x, double y, double& longitude, double& latitude) const {
    const Cone cone = GetCone();
    const TKivPoint<double> origin = Origin(cone);
    // Undoes the offsets and the scale, which gives the place relative to the cone's apex.
    const double east = (x - m_plane.falseEasting) / m_plane.scale + origin.x;
    const double north = (y - m_plane.falseNorthing) / m_plane.scale + origin.y;

    // `north` is negative below the apex, so both signs are flipped to measure the angle from
    // straight down. It comes out positive to the west, which is why the next step negates it.
    const double westward = std::atan2(-east, -north);
    const double lambda = -(westward / cone.n - m_plane.centralLongitude * kRadiansPerDegree);
    longitude = WrapLongitude(lambda * kDegreesPerRadian);

    // The radius comes out negative here, which does no harm because only its square is used.
    const double radius = north / std::cos(westward);
    const double sineSquared = (radius * radius / (m_diameter * m_diameter) - cone.k * cone.k) * cone.n;
    // Rounding, or a point outside the projected area, can push the value beyond 0 to 1, where the
    // root or the arcsine would give NaN.
    latitude = (kHalfPi - std::asin(std::sqrt(std::clamp(sineSquared, 0.0, 1.0))) * 2) * kDegreesPerRadian;
}

double PrjAlber::True2RadianAngle(double heading) const {
    // Headings run clockwise from north in degrees, the result counterclockwise from east in
    // radians. Heading 0 gives pi/2, 90 gives 0, 180 gives -pi/2 and 270 gives pi. Headings from 0
    // to below 360 stay within one turn.
    double fromEast = heading - kQuarterTurn;
    if (fromEast >= kHalfTurn) fromEast -= kFullTurn;
    return -fromEast / kFullTurn * kPi * 2;
}

double PrjAlber::CorrectAlbersAngle(const KivPoint& point) const {
    // The pole is not the apex: its radius is k times the diameter, so it is drawn as an arc. The
    // correction is the angle between the directions to the central meridian's pole and to the
    // point where the meridians meet.
    const Offset toPole = Between(point, MapPoint(m_plane.centralLongitude, kQuarterTurn));
    const Offset toMeeting = Between(point, MeridiansMeet());
    // On the central meridian both directions agree and no correction is needed. A point level
    // with either target also gets 0.
    if (toPole.x == 0 || toPole.y == 0 || toMeeting.x == 0 || toMeeting.y == 0) return 0;
    return std::atan2(toMeeting.y, toMeeting.x) - std::atan2(toPole.y, toPole.x);
}

PrjAlber::Cone PrjAlber::GetCone() const {
    const double first = m_plane.firstParallel;
    const double second = m_plane.secondParallel;
    // The mean of the two sines tells how far the cone is opened out. It must be positive, because
    // L2APoly divides by it under a root and takes the apex to be in the north.
    const double n = (std::sin(first * kRadiansPerDegree) + std::sin(second * kRadiansPerDegree)) / 2;
    return {n, HalfPolarSine(first) * HalfPolarSine(second) / n};
}

TKivPoint<double> PrjAlber::L2APoly(const Cone& cone, double longitude, double latitude) const {
    const double sine = HalfPolarSine(latitude);
    const double radius = std::sqrt(sine * sine / cone.n + cone.k * cone.k) * m_diameter;
    // Longitudes are squeezed by n. For North America n is about 0.603, so a point 10 degrees east
    // of the central meridian is turned by about 6 degrees.
    const double angle = (longitude - m_plane.centralLongitude) * (cone.n * kRadiansPerDegree);

    // In every plane the apex lies to the north.
    return {std::sin(angle) * radius, -(std::cos(angle) * radius)};
}

TKivPoint<double> PrjAlber::Origin(const Cone& cone) const {
    return L2APoly(cone, m_plane.centralLongitude, m_plane.originLatitude);
}

KivPoint PrjAlber::MapPoint(double longitude, double latitude) const {
    double x = 0;
    double y = 0;
    LongLat2Albers(longitude, latitude, x, y);
    return {RoundHalfAway(x), RoundHalfAway(y)};
}

/// Meridians are straight, so two points of one lead to where it crosses the central one.
KivPoint PrjAlber::MeridiansMeet() const {
    // The central meridian runs straight up the map, so any of its points gives the x of the
    // crossing.
    const int32_t x = MapPoint(m_plane.centralLongitude, m_plane.firstParallel).x;
    const double longitude = m_plane.centralLongitude + kSightingMeridian;
    const KivPoint first = MapPoint(longitude, m_plane.firstParallel);
    const Offset meridian = Between(first, MapPoint(longitude, m_plane.secondParallel));
    // Follows the sighted meridian's slope from `first` to that x. The division needs its two
    // points to differ in x, which the sighting distance and the two different parallels provide.
    return {x, RoundHalfAway(first.y + (static_cast<double>(x) - first.x) * meridian.y / meridian.x)};
}
