// Each test casts a ray from the point and counts the edges that it meets. An edge owns only one of its ends,
// so a vertex on the ray counts once where the boundary crosses the ray, and not at all or twice where it
// only touches it.

#include "kivbase/geometry/polygon.h"

#include <algorithm>

#include "kivbase/geometry/intersection.h"
#include "kivbase/geometry/plane.h"
#include "kivbase/geometry/rounding.h"

using namespace kiv::geometry;

namespace {

constexpr int32_t kFewestPoints = 3;

KivPoint PointOf(KivPoint element) {
    return element;
}

KivPoint PointOf(const KivPoint* element) {
    return *element;
}

/// Whether an odd number of the edges between consecutive elements meet the ray.
template <bool MeetsRay(KivPoint from, KivPoint to, KivPoint p), class Element>
bool HasOddCount(std::span<Element> elements, KivPoint p) {
    bool odd = false;
    for (size_t i = 1; i < elements.size(); ++i)
        odd ^= MeetsRay(PointOf(elements[i - 1]), PointOf(elements[i]), p);
    return odd;
}

bool PassesStrictlyAbove(KivPoint from, KivPoint to, KivPoint p) {
    if ((from.x < p.x) == (to.x < p.x)) return false;
    if (to.x < from.x) std::swap(from, to);
    return Cross(Between(from, p), Between(from, to)) > 0;
}

/// Whether the edge, without its right end, spans the point's x and is not wholly below the point.
bool MayPassAbove(KivPoint from, KivPoint to, KivPoint p) {
    return (from.x <= p.x) != (to.x <= p.x) && p.y <= std::max(from.y, to.y);
}

/// Of an edge that is not vertical. The rounding depends on which end comes first.
int32_t HeightAt(KivPoint from, KivPoint to, int32_t x) {
    const Offset edge = Between(from, to);
    const double slope = static_cast<double>(edge.y) / edge.x;
    return Truncate(from.y - from.x * slope + x * slope);
}

bool PassesAboveFromStart(KivPoint from, KivPoint to, KivPoint p) {
    return MayPassAbove(from, to, p) && (p.y <= std::min(from.y, to.y) || p.y <= HeightAt(from, to, p.x));
}

bool PassesAboveFromLeft(KivPoint from, KivPoint to, KivPoint p) {
    if (!MayPassAbove(from, to, p)) return false;
    if (to.x < from.x) std::swap(from, to);
    return p.y < std::min(from.y, to.y) || p.y <= HeightAt(from, to, p.x);
}

bool IsOnHorizontalEdge(KivPoint from, KivPoint to, KivPoint p) {
    return from.y == p.y && to.y == p.y && (from.x < p.x) != (to.x < p.x);
}

bool PassesLeft(KivPoint from, KivPoint to, KivPoint p) {
    if ((from.y > p.y) == (to.y > p.y)) return false;
    if ((from.x < p.x) == (to.x < p.x)) return from.x < p.x;

    const Offset edge = Between(from, to);
    const float slope = static_cast<float>(edge.y) / static_cast<float>(edge.x);
    const float crossing = static_cast<float>(Between(from, p).y) / slope + static_cast<float>(from.x);
    return double{crossing} < p.x;
}

template <class Element>
bool IsInsideByLeftwardRay(const TVector<Element>* polygon, KivPoint p) {
    if (!polygon || polygon->Count() == 0) return false;
    bool inside = false;
    KivPoint from = PointOf(polygon->Last());
    for (const Element& element : *polygon) {
        const KivPoint to = PointOf(element);
        if (IsOnHorizontalEdge(from, to, p)) return true;
        inside ^= PassesLeft(from, to, p);
        from = to;
    }
    return inside;
}

}  // namespace

bool IsPointInPoly(int32_t x, int32_t y, const KivPoint* pts, int32_t n) {
    if (!pts || n < kFewestPoints) return false;
    const bool closingEdge = PassesStrictlyAbove(pts[n - 1], pts[0], {x, y});
    return HasOddCount<PassesStrictlyAbove>(PointsOf(pts, n), {x, y}) != closingEdge;
}

bool IsPointInPolyBound(int32_t x, int32_t y, const KivPoint* pts, int32_t n) {
    return n >= kFewestPoints && HasOddCount<PassesAboveFromLeft>(PointsOf(pts, n), {x, y});
}

bool IsPointInPolyBoundTG(int32_t x, int32_t y, const KivPoint* pts, int32_t n) {
    return IsPointInPolyBound(x, y, pts, n);
}

bool IsPointInPolygonBound(int32_t x, int32_t y, const ListMgr<KivPoint>* poly) {
    return poly && poly->Count() >= kFewestPoints &&
           HasOddCount<PassesAboveFromStart>(std::span(poly->Data(), poly->Count()), {x, y});
}

bool IsPointInPolygon(int32_t x, int32_t y, const ListMgr<KivPoint>* poly) {
    return IsInsideByLeftwardRay<KivPoint*>(poly, {x, y});
}

bool IsPointInPolygonVec(int32_t x, int32_t y, const TVector<KivPoint>* poly) {
    return IsInsideByLeftwardRay(poly, {x, y});
}

bool LinePolyIntersection(int32_t x1, int32_t y1, int32_t x2, int32_t y2, const KivPoint* pts, int32_t n) {
    if (!pts || n < kFewestPoints) return false;
    if (IsPointInPoly(x1, y1, pts, n) || IsPointInPoly(x2, y2, pts, n)) return true;
    KivPoint crossing;
    for (int32_t i = 1; i < n; ++i) {
        if (LineLineIntersection({x1, y1}, {x2, y2}, pts[i - 1], pts[i], crossing)) return true;
    }
    return false;
}
