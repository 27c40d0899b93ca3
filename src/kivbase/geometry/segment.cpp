/*
 * Relates a point to a segment, with exact and fast variants side by side. The projections compute
 * a ratio t and let `PointAt` turn it into a point, while the distance functions take point, ratio
 * and distance together from one `Foot`.
 */
#include "kivbase/geometry/segment.h"

#include <cmath>

#include "kivbase/geometry/angles.h"
#include "kivbase/geometry/foot.h"

using namespace kiv::geometry;

namespace {

double Report(const Foot& foot, KivPoint& out, double& t) {
    out = foot.point;
    t = foot.t;
    return foot.distance;
}

}  // namespace

double DotProduct(const KivPoint& a, const KivPoint& b) {
    return Dot(Widen(a), Widen(b));
}

int32_t DotProductFast(const KivPoint& a, const KivPoint& b) {
    // Multiplies unsigned, where overflow wraps instead of being undefined. Products beyond 32
    // bits lose their upper part: 65536 * 65536 gives 0.
    const auto product = [](uint32_t left, uint32_t right) { return left * right; };
    return static_cast<int32_t>(product(a.x, b.x) + product(a.y, b.y));
}

double GetTRatio(const KivPoint& a, const KivPoint& b, const KivPoint& p) {
    return ExactRatio(Between(a, b), Between(a, p));
}

double ProjectPt(const KivPoint& a, const KivPoint& b, const KivPoint& p, KivPoint& out) {
    const double t = GetTRatio(a, b, p);
    out = PointAt(a, b, t);
    return t;
}

double ProjectPtFast(const KivPoint& a, const KivPoint& b, const KivPoint& p, KivPoint& out) {
    const double t = FastRatio(Between(a, b), Between(a, p));
    out = PointAt(a, b, t);
    return t;
}

double GetTRatioFast(KivPoint s, KivPoint v) {
    return FastRatio(Widen(s), Widen(v));
}

double ProjectPtFast(const KivPoint& s, const KivPoint& v, KivPoint& out) {
    // With the origin as its start, the segment is given by `s` alone, and `v` counts from that
    // start.
    return ProjectPtFast({}, s, v, out);
}

double DistanceTo2(const KivPoint& a, const KivPoint& b, const KivPoint& p, KivPoint& out, double& t) {
    return Report(ExactFoot(a, b, p), out, t);
}

double DistanceTo2(const KivPoint& a, const KivPoint& b, const KivPoint& p, KivPoint& out) {
    double t = 0;
    return DistanceTo2(a, b, p, out, t);
}

double DistanceToFast(const KivPoint& a, const KivPoint& b, const KivPoint& p, KivPoint& out, double& t) {
    return Report(FastFoot(a, b, p), out, t);
}

KivPoint PerpendicularOffset(const KivPoint& a, const KivPoint& b, int32_t length) {
    // Without direction there is no perpendicular; `atan2` would return 0 and the offset would
    // point along y.
    if (a == b) return {};
    const Offset step = Between(a, b);
    const double angle = std::atan2(step.y, step.x) + kHalfPi;
    // Only the segment's direction matters, not its size. From (0, 0) to (5, 0) with length 10 the
    // angle is a quarter turn, which gives (0, 10); a negative length gives the other side.
    return {Truncate(std::cos(angle) * length), Truncate(std::sin(angle) * length)};
}
