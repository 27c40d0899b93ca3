/*
 * Both entry points grow a rectangle from the first point, so at least one is needed: the pointer
 * version returns false and leaves the rectangle alone without one, while the vector version has
 * it as a precondition.
 */
#include "kivbase/geometry/bounds.h"

#include <algorithm>

#include "kivbase/geometry/plane.h"

using namespace kiv::geometry;

namespace {

KivRect BoundsOf(KivPoint first, Points points) {
    KivRect rect(first, first);
    for (const KivPoint p : points) {
        rect.minimum = {std::min(rect.minimum.x, p.x), std::min(rect.minimum.y, p.y)};
        rect.maximum = {std::max(rect.maximum.x, p.x), std::max(rect.maximum.y, p.y)};
    }
    return rect;
}

}  // namespace

bool GetBoundingRect(KivRect* rect, const KivPoint* pts, int32_t n) {
    const Points points = PointsOf(pts, n);
    if (!rect || points.empty()) return false;
    *rect = BoundsOf(points.front(), points);
    return true;
}

void CalculateBoundingBox(const TVector<KivPoint>& pts, KivRect& rect) {
    rect = BoundsOf(pts[0], pts);
}
