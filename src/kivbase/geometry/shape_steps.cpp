#include "kivbase/geometry/shape_steps.h"

#include "kivbase/geometry/plane.h"
#include "kivbase/geometry/rounding.h"

using namespace kiv::geometry;

namespace {

int64_t PointsNeeded(Offset segment) {
    return Span(segment) / kKivMaxShapeStep;
}

/// One unit more than an even share, so that what the division leaves over does not lengthen the last step.
int64_t StepOf(int64_t extent, int64_t inserted) {
    const int64_t share = extent / (inserted + 1);
    return share + (share > 0) - (share < 0);
}

}  // namespace

uint32_t InflateForMaxShapePointValue(TVector<KivPoint>& pts) {
    const uint32_t given = pts.Count();
    int64_t total = given;
    for (uint32_t i = 1; i < given; ++i) total += PointsNeeded(Between(pts[i - 1], pts[i]));
    if (total == given || total > UINT32_MAX || !pts.SetCount(static_cast<uint32_t>(total))) return 0;

    // From the back, so that each point moves once and none is overwritten before it is read.
    KivPoint* filled = pts.end();
    for (uint32_t i = given - 1; i > 0; --i) {
        const KivPoint start = pts[i - 1];
        const Offset segment = Between(start, pts[i]);
        const int64_t inserted = PointsNeeded(segment);
        const Offset step(StepOf(segment.x, inserted), StepOf(segment.y, inserted));
        *--filled = pts[i];
        for (int64_t k = inserted; k > 0; --k)
            *--filled = {Saturate(start.x + k * step.x), Saturate(start.y + k * step.y)};
    }
    return pts.Count() - given;
}
