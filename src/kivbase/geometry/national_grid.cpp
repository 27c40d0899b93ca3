// The symbols are those of the Ordnance Survey's published Transverse Mercator formulae.

#include "kivbase/geometry/national_grid.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string_view>

#include "kivbase/geometry/angles.h"
#include "kivbase/geometry/rounding.h"
#include "kivbase/text/ascii.h"
#include "kivbase/text/number_parse.h"
#include "kivbase/text/text_view.h"

using namespace kiv::geometry;

namespace {

/// Letters that name squares, row by row from the south-west.
struct Lettering {
    // A letter's index divided by `columns` gives its row counted from the south, and the
    // remainder its column counted from the west.
    std::string_view letters;
    size_t columns;
    double side;
};

constexpr Lettering kFirstLetters{"STNOHJ", 2, 500'000};
constexpr Lettering kSecondLetters{"VWXYZQRSTULMNOPFGHJKABCDE", 5, 100'000};

// The Airy 1830 ellipsoid, and the grid on it.
constexpr double kSemiMajorAxis = 6377563.396;
constexpr double kSemiMinorAxis = 6356256.91;
constexpr double kCentralScale = 0.9996012717;
// 49 degrees north and 2 degrees west, in radians.
constexpr double kOriginLatitude = 0.8552113334772207;
constexpr double kOriginLongitude = -0.034906585039886556;
// The grid coordinates of that origin, in meters.
constexpr double kFalseEasting = 400000.0;
constexpr double kFalseNorthing = -100000.0;

/// A shade too large, so that the central meridian still is 2 degrees west after truncation.
constexpr double kGridDegreesPerRadian = 57.29577951308238;

constexpr double kArcTolerance = 0.00001;  // meters
constexpr int kMaxRounds = 100;            // A position on the grid takes about 3.
constexpr size_t kReferenceLength = 6;

// Adds the offset of the letter's square to the sums; an unknown letter leaves them unchanged. For
// "TQ", T has index 1 and adds 500,000 meters east, then Q has index 5, column 0 of row 1, and
// adds 100,000 north.
bool AddSquare(const Lettering& lettering, char letter, double& easting, double& northing) {
    const size_t index = lettering.letters.find(kiv::ascii::ToUpper(letter));
    if (index == std::string_view::npos) return false;
    const size_t row = index / lettering.columns;
    easting += static_cast<double>(index % lettering.columns) * lettering.side;
    northing += static_cast<double>(row) * lettering.side;
    return true;
}

/// The meters along the central meridian from the origin to the latitude `phi`.
double OSGBMeridionalArc(double bF0, double n, double phi) {
    const double n2 = n * n;
    const double n3 = n2 * n;
    const double difference = phi - kOriginLatitude;
    const double sum = phi + kOriginLatitude;
    // Every term vanishes when `phi` is the origin latitude, so the arc starts from 0 there.
    const auto harmonic = [=](int order) { return std::sin(order * difference) * std::cos(order * sum); };
    return bF0 * ((1 + n + 5.0 / 4 * n2 + 5.0 / 4 * n3) * difference -
                  (3 * n + 3 * n2 + 21.0 / 8 * n3) * harmonic(1) +
                  (15.0 / 8 * n2 + 15.0 / 8 * n3) * harmonic(2) - 35.0 / 24 * n3 * harmonic(3));
}

/// The latitude at which the meridional arc is `arc`.
double OSGBInitialLatitude(double arc, double aF0, double bF0) {
    const double n = (aF0 - bF0) / (bF0 + aF0);
    double phi = arc / aF0 + kOriginLatitude;
    double missing = arc - OSGBMeridionalArc(bF0, n, phi);
    // The arc grows by roughly `aF0` for each radian, so the meters still missing, divided by it,
    // are nearly the correction needed. The cap ends the loop even if the tolerance is not
    // reached.
    for (int round = 0; round < kMaxRounds; ++round) {
        phi += missing / aF0;
        missing = arc - OSGBMeridionalArc(bF0, n, phi);
        if (std::abs(missing) <= kArcTolerance) break;
    }
    return phi;
}

std::optional<int32_t> ReadMeters(std::string_view text) {
    // Six characters in all, with leading blanks and a sign included: " 65140" passes and "65140"
    // does not.
    if (text.size() != kReferenceLength) return std::nullopt;
    // In text of blanks alone the search finds nothing, so the start is held to the size and the
    // empty remainder is refused below.
    std::string_view digits = text.substr(std::min(text.find_first_not_of(" \t"), text.size()));
    if (digits.starts_with('-') || digits.starts_with('+')) digits.remove_prefix(1);
    if (digits.empty() || !std::ranges::all_of(digits, kiv::ascii::IsDigit)) return std::nullopt;
    return kiv::ParseInteger(text, kiv::kDecimal).ToSigned();
}

}  // namespace

int OSGBSquareToFullEN(const char* square, double* easting, double* northing) {
    if (!square || square[0] == '\0' || !easting || !northing) return 0;
    *easting = 0;
    *northing = 0;
    // Both letters are looked up before the result is decided, so after a failure the outputs may
    // hold the offset of the one that was known. For a one-letter text the second is the
    // terminator, which names no square.
    const bool firstKnown = AddSquare(kFirstLetters, square[0], *easting, *northing);
    const bool secondKnown = AddSquare(kSecondLetters, square[1], *easting, *northing);
    return firstKnown && secondKnown ? 1 : 0;
}

// Either output may be null. The ellipsoid, false origin and scale are parameters, but the true
// origin is fixed by the constants above.
void FullEN_to_LatLon(double easting, double northing, double a, double b, double falseEasting,
                      double falseNorthing, double scale, double* latitude, double* longitude) {
    const double aF0 = a * scale;
    const double bF0 = b * scale;
    const double e2 = (aF0 * aF0 - bF0 * bF0) / (aF0 * aF0);
    const double phi = OSGBInitialLatitude(northing - falseNorthing, aF0, bF0);

    // The radii of curvature across and along the meridian.
    const double flattening = 1 - e2 * std::sin(phi) * std::sin(phi);
    const double nu = aF0 / std::sqrt(flattening);
    const double rho = (1 - e2) * nu / flattening;
    const double eta2 = nu / rho - 1;

    // Both series run in powers of q, the angle from the central meridian.
    const double q = (easting - falseEasting) / nu;
    // Latitude takes even powers and longitude odd ones, so points equally far east and west of
    // the central meridian share a latitude and mirror in longitude. On the meridian q is 0 and
    // the latitude is just `phi`.
    const double q2 = q * q;
    const double t = std::tan(phi);
    const double t2 = t * t;
    const double south = t * nu / rho * q2 *
                         (1.0 / 2 - (5 + 3 * t2 + eta2 - 9 * t2 * eta2) / 24 * q2 +
                          (61 + 90 * t2 + 45 * t2 * t2) / 720 * q2 * q2);
    const double east = q / std::cos(phi) *
                        (1 - (nu / rho + 2 * t2) / 6 * q2 + (5 + 28 * t2 + 24 * t2 * t2) / 120 * q2 * q2 -
                         (61 + 662 * t2 + 1320 * t2 * t2 + 720 * t2 * t2 * t2) / 5040 * q2 * q2 * q2);
    if (latitude) *latitude = (phi - south) * kGridDegreesPerRadian;
    if (longitude) *longitude = (kOriginLongitude + east) * kGridDegreesPerRadian;
}

// Takes eastings and northings of the whole grid, without square letters. An easting of "400000"
// is on the central meridian, so `x` becomes -2000000. The outputs are left alone on failure.
bool StrEN_to_LatLon(const char* easting, const char* northing, KivLong* x, KivLong* y) {
    const std::optional<int32_t> east = ReadMeters(kiv::TextView(easting));
    const std::optional<int32_t> north = ReadMeters(kiv::TextView(northing));
    if (!east || !north || !x || !y) return false;

    double latitude = 0;
    double longitude = 0;
    FullEN_to_LatLon(*east, *north, kSemiMajorAxis, kSemiMinorAxis, kFalseEasting, kFalseNorthing,
                     kCentralScale, &latitude, &longitude);
    *x = Truncate(longitude * kCoordsPerDegree);
    *y = Truncate(latitude * kCoordsPerDegree);
    return true;
}
