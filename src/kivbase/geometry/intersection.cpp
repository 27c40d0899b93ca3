#include "kivbase/geometry/intersection.h"

#include "kivbase/geometry/foot.h"

using namespace kiv::geometry;

namespace {

constexpr unsigned kLeft = 1;
constexpr unsigned kRight = 2;
constexpr unsigned kBelow = 4;
constexpr unsigned kAbove = 8;

/// The sides of the rectangle beyond which a point lies.
unsigned Outcode(KivPoint p, const KivRect& rect) {
    return (p.x < rect.minimum.x ? kLeft : 0) | (p.x > rect.maximum.x ? kRight : 0) |
           (p.y < rect.minimum.y ? kBelow : 0) | (p.y > rect.maximum.y ? kAbove : 0);
}

}  // namespace

bool PointInCircle(const KivPoint& centre, double radius, const KivPoint& p) {
    return SquaredDistance(centre, p) <= radius * radius;
}

bool LineCircleIntersect(const KivPoint& centre, double radius, const KivPoint& a, const KivPoint& b) {
    // The foot is rounded, so an end may be nearer than it.
    return PointInCircle(centre, radius, a) || PointInCircle(centre, radius, b) ||
           PointInCircle(centre, radius, ExactFoot(a, b, centre).point);
}

bool LineLineIntersection(const KivPoint& a1, const KivPoint& a2, const KivPoint& b1, const KivPoint& b2,
                          KivPoint& out) {
    const Offset a = Between(a1, a2);
    const Offset b = Between(b1, b2);
    const double determinant = Cross(a, b);
    if (determinant == 0) return false;

    const Offset apart = Between(b1, a1);
    const double alongA = Cross(b, apart) / determinant;
    const double alongB = Cross(a, apart) / determinant;
    if (!IsOnSegment(alongA) || !IsOnSegment(alongB)) return false;
    out = {Truncate(a1.x + a.x * alongA), Truncate(a1.y + a.y * alongA)};
    return true;
}

bool LineRectIntersection(const KivPoint& a, const KivPoint& b, const KivRect& rect) {
    const unsigned start = Outcode(a, rect);
    const unsigned end = Outcode(b, rect);
    if ((start & end) != 0) return false;
    if (start == 0 || end == 0) return true;

    // Without width or height the rectangle is a point or a segment along an axis, whose sides have no
    // length or run along it, so no side would be crossed. Both axes have been tried: the segment meets it
    // unless the segment's own line passes it by.
    if (rect.minimum.x == rect.maximum.x || rect.minimum.y == rect.maximum.y) {
        const Offset segment = Between(a, b);
        const double low = Cross(segment, Between(a, rect.minimum));
        const double high = Cross(segment, Between(a, rect.maximum));
        return (low <= 0 && high >= 0) || (low >= 0 && high <= 0);
    }

    // The segment can only enter through a side that faces its start.
    const auto enters = [&](unsigned side, KivPoint from, KivPoint to) {
        KivPoint crossing;
        return (start & side) != 0 && LineLineIntersection(a, b, from, to, crossing);
    };
    const KivPoint lowerRight(rect.maximum.x, rect.minimum.y);
    const KivPoint upperLeft(rect.minimum.x, rect.maximum.y);
    return enters(kBelow, rect.minimum, lowerRight) || enters(kAbove, upperLeft, rect.maximum) ||
           enters(kLeft, rect.minimum, upperLeft) || enters(kRight, lowerRight, rect.maximum);
}
