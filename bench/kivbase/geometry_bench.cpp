/*
 * Times two distance functions over neighboring points of a made-up road, and line thinning on
 * that road and on a straight line. The points are made before the timing starts; MeasureRoad then
 * walks them pair by pair, while ThinLine thins the whole line in each pass. The SpeedTarget
 * objects pair the benchmarks by name, to compare the two functions or the growth from 1,000 to
 * 10,000 points.
 */
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>

#include "kivbase/geometry/distance.h"
#include "kivbase/geometry/thinning.h"
#include "support/speed_target.h"

namespace kiv::bench {
namespace {

/// A winding road with a shape point every 10 to 100 meters.
TVector<KivPoint> Road(int64_t count) {
    // The engine keeps its default seed, so each call draws the same road, and the road of 1,000
    // points is the start of the one of 10,000.
    std::mt19937 engine;
    std::uniform_real_distribution<double> turn(-0.4, 0.4);
    std::uniform_real_distribution<double> stride(100, 1000);
    TVector<KivPoint> road;
    KivPoint at(-74'250'000, 40'500'000);
    for (double angle = 0; road.Count() < count; angle += turn(engine)) {
        const double length = stride(engine);
        at.x += static_cast<int32_t>(length * std::cos(angle));
        at.y += static_cast<int32_t>(length * std::sin(angle));
        road.Add(at);
    }
    return road;
}

template <class Measure>
void MeasureRoad(benchmark::State& state, Measure measure) {
    constexpr uint32_t kSegments = 4096;
    const TVector<KivPoint> road = Road(kSegments + 1);
    // Each batch counts as 4096 iterations, so the time reported is that of one distance. The loop
    // inside must make exactly that many calls, which is why the road has 4097 points.
    while (state.KeepRunningBatch(kSegments)) {
        for (const KivPoint* p = road.begin(); p + 1 != road.end(); ++p)
            benchmark::DoNotOptimize(measure(p[0], p[1]));
    }
}

void DistFast(benchmark::State& state) {
    MeasureRoad(state, [](const KivPoint& a, const KivPoint& b) { return GC_DistFast(a, b, kDistMeters); });
}

void DistNear(benchmark::State& state) {
    MeasureRoad(state, [](KivPoint a, KivPoint b) { return GC_DistNear(a.x, a.y, b.x, b.y, kDistMeters); });
}

BENCHMARK(DistFast);
BENCHMARK(DistNear);
const SpeedTarget kFastDistance("GC_DistFast / GC_DistNear", "DistFast", "DistNear", 1 / 3.0);

void ThinLine(benchmark::State& state, const TVector<KivPoint>& line, bool checks) {
    ThinPolyLine thinner(checks, checks);
    TVector<KivPoint> out;
    for (auto _ : state) {
        if (!thinner.Thin(line, 1e6, 10, out)) state.SkipWithError("no memory");
    }
    state.counters["kept"] = out.Count();
}

void ThinRoad(benchmark::State& state) {
    ThinLine(state, Road(state.range()), false);
}

void ThinRoadChecked(benchmark::State& state) {
    ThinLine(state, Road(state.range()), true);
}

/// Only one vertex goes in each pass.
void ThinStraight(benchmark::State& state) {
    TVector<KivPoint> line;
    // The points lie 100 apart on y = 0, so each inner vertex is exactly on the line between the
    // ends.
    for (int32_t i = 0; i < state.range(); ++i) line.Add({i * 100, 0});
    ThinLine(state, line, false);
}

BENCHMARK(ThinRoad)->Arg(1000)->Arg(10000);
BENCHMARK(ThinRoadChecked)->Arg(1000)->Arg(10000);
BENCHMARK(ThinStraight)->Arg(1000)->Arg(10000);
// With ten times the points, a ratio near 10 means linear growth and one near 100 quadratic. With
// kNoLimit the row is printed without a verdict.
const SpeedTarget kRoad("Thin a road, 10,000 / 1,000 points", "ThinRoad/10000", "ThinRoad/1000",
                        SpeedTarget::kNoLimit);
const SpeedTarget kChecked("Thin a road with both checks, 10,000 / 1,000 points", "ThinRoadChecked/10000",
                           "ThinRoadChecked/1000", SpeedTarget::kNoLimit);
const SpeedTarget kStraight("Thin a straight line, 10,000 / 1,000 points", "ThinStraight/10000",
                            "ThinStraight/1000", SpeedTarget::kNoLimit);

}  // namespace
}  // namespace kiv::bench
