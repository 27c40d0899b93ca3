/*
 * Scans a polyline segment by segment for the foot nearest to a point. One scan remembers only the
 * segment and its foot, while the other also measures the line in meters, to tell how far along it
 * the foot lies. Both keep the first of equally near segments, and both report kKivNoDistance when
 * no segment comes nearer than that.
 */
#include "kivbase/geometry/polyline.h"

#include <algorithm>

#include "kivbase/geometry/distance.h"
#include "kivbase/geometry/foot.h"

using namespace kiv::geometry;

namespace {

struct Nearest {
    int32_t segment = -1;
    Foot foot{{}, 0, kKivNoDistance};
};

Nearest FindNearest(Points line, KivPoint p) {
    Nearest nearest;
    // Written as a sum because the size is unsigned: for an empty line, size minus 1 would wrap to
    // a huge bound.
    for (size_t i = 0; i + 1 < line.size(); ++i) {
        const Foot foot = ExactFoot(line[i], line[i + 1], p);
        if (foot.distance < nearest.foot.distance) nearest = {static_cast<int32_t>(i), foot};
    }
    return nearest;
}

/// Finds the nearest foot while it measures the line in meters.
template <Foot FindFoot(KivPoint, KivPoint, KivPoint)>
double Locate(Points line, KivPoint p, KivPoint& out, double& fraction, int& beyond) {
    Foot nearest{{}, 0, kKivNoDistance};
    double total = 0;
    double along = 0;
    int32_t leastOvershoot = INT32_MAX;
    for (size_t i = 0; i + 1 < line.size(); ++i) {
        const Foot foot = FindFoot(line[i], line[i + 1], p);
        const double length = GC_DistFast(line[i], line[i + 1], kDistMeters);
        if (foot.distance < nearest.distance) {
            nearest = foot;
            // A foot with t = 1.25 on a segment of 100 m counts as the segment's end: `along`
            // becomes total + 100, and the overshoot is 25.
            const double within = std::clamp(foot.t, 0.0, 1.0);
            along = total + within * length;
            leastOvershoot = std::min(leastOvershoot, RoundHalfAway(length * std::abs(foot.t - within)));
        }
        total += length;
    }
    out = nearest.point;
    // A line without length has nothing to divide by. The same test below keeps the INT32_MAX that
    // `leastOvershoot` starts with from getting out when there is no segment.
    fraction = total == 0 ? 0 : along / total;
    beyond = total == 0 ? 0 : leastOvershoot;
    return nearest.distance;
}

}  // namespace

int32_t FindBracketPoints(const KivPoint* pts, int32_t n, const KivPoint& p, KivPoint& first,
                          KivPoint& second) {
    const int32_t segment = FindNearest(PointsOf(pts, n), p).segment;
    // The index is negative when no segment was found, so it must be tested before it is used.
    // Otherwise segment + 1 is a valid index too, since the scan ends at the last pair.
    first = segment < 0 ? KivPoint() : pts[segment];
    second = segment < 0 ? KivPoint() : pts[segment + 1];
    return segment;
}

double ProjectToPolyline2(const KivPoint* pts, int32_t n, const KivPoint& p, KivPoint& out) {
    const Foot foot = FindNearest(PointsOf(pts, n), p).foot;
    out = foot.point;
    return foot.distance;
}

double ProjectToPolyline2(const KivPoint* pts, int32_t n, const KivPoint& p, KivPoint& out, double& fraction,
                          int& beyond) {
    return Locate<ExactFoot>(PointsOf(pts, n), p, out, fraction, beyond);
}

double ProjectToPolylineFast(const KivPoint* pts, int32_t n, const KivPoint& p, KivPoint& out,
                             double& fraction, int& beyond) {
    return Locate<FastFoot>(PointsOf(pts, n), p, out, fraction, beyond);
}
