/*
 * Measures the triangle at a vertex and the error of replacing a run of points by a chord.
 * Thinning orders vertices by `Area`, keeps its running length and error with `PerimeterDelta` and
 * `CalculateMSE`, and uses `Bounds` to narrow down the points it passes to `Holds`. Nothing is
 * stored between calls.
 */
#include "kivbase/geometry/shape_measures.h"

#include <array>

#include "kivbase/geometry/bounds.h"
#include "kivbase/geometry/rounding.h"

namespace kiv::geometry {
namespace {

double SquaredDistancesFromPoint(Points points, KivPoint centre) {
    double sum = 0;
    for (const KivPoint p : points) sum += SquaredDistance(centre, p);
    return sum;
}

/// Each distance is truncated to whole units.
double SquaredDistancesFromLine(Points points, KivPoint start, Offset direction) {
    // The direction must not be zero, or the divisions below fail; `CalculateMSE` sends such
    // chords to the other function.
    const double length = Length(direction);
    const double cosine = direction.x / length;
    const double sine = direction.y / length;
    double sum = 0;
    for (const KivPoint p : points) {
        const Offset v = Between(start, p);
        // The cross product with the unit direction is the signed distance. For direction (3, 4)
        // and v = (0, 12) it is 12 * 0.6 = 7.2, which truncates to 7 and adds 49.
        const double distance = Truncate(v.y * cosine - v.x * sine);
        sum += distance * distance;
    }
    return sum;
}

}  // namespace

double Corner::Area() const {
    const double a = Distance(before, vertex);
    const double b = Distance(vertex, after);
    const double c = Distance(before, after);
    const double s = (b + a + c) / 2;
    // For a flat triangle, rounding can push the product just below 0, where the root would be
    // not-a-number. Sides 3, 4 and 5 give s = 6 and the root of 36, so 6.
    return std::sqrt(std::abs((s - a) * s * (s - b) * (s - c)));
}

double Corner::PerimeterDelta() const {
    return Distance(before, after) - (Distance(vertex, after) + Distance(before, vertex));
}

bool Corner::IsStraight() const {
    const Offset chord = Between(before, after);
    const Offset v = Between(before, vertex);
    // The span limit comes before the products, so that these stay within 64 bits and the
    // comparison is exact.
    return before != after && std::max(Span(chord), Span(v)) <= INT32_MAX && chord.x * v.y == chord.y * v.x;
}

KivRect Corner::Bounds() const {
    const std::array points{before, vertex, after};
    KivRect bounds;
    GetBoundingRect(&bounds, points.data(), points.size());
    return bounds;
}

bool Corner::Holds(KivPoint p) const {
    // Writes p as vertex + u x ahead + w x back.
    const Offset ahead = Between(vertex, after);
    const Offset back = Between(vertex, before);
    const Offset v = Between(vertex, p);
    const double determinant = Dot(back, back) * Dot(ahead, ahead) - Dot(back, ahead) * Dot(back, ahead);
    if (determinant == 0) return false;
    // With vertex (0, 0), after (4, 0), before (0, 4) and p (1, 1), the determinant is 256 and u =
    // w = 64 / 256 = 0.25, so p is inside.
    const double u = (Dot(back, back) * Dot(v, ahead) - Dot(v, back) * Dot(back, ahead)) / determinant;
    const double w = (Dot(v, back) * Dot(ahead, ahead) - Dot(v, ahead) * Dot(back, ahead)) / determinant;
    return u >= 0 && w >= 0 && u + w <= 1;
}

double CalculatePerimeter(Points line) {
    double length = 0;
    for (size_t i = 1; i < line.size(); ++i) length += Distance(line[i - 1], line[i]);
    return length;
}

double CalculateMSE(Points line, uint32_t first, uint32_t last) {
    // Needs first < last, since the unsigned count would wrap otherwise. Adjacent points have
    // nothing between them and give 0.
    const Points between = line.subspan(first + 1, last - first - 1);
    const Offset chord = Between(line[first], line[last]);
    const double sum = chord == Offset() ? SquaredDistancesFromPoint(between, line[first])
                                         : SquaredDistancesFromLine(between, line[first], chord);
    return sum / static_cast<double>(line.size());
}

}  // namespace kiv::geometry
