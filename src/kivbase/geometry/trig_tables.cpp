// The compiler fills the tables. No exact value is within 0.0001 of a rounding tie, so doubles are enough.

#include "kivbase/geometry/trig_tables.h"

namespace kiv::geometry {
namespace {

/// Newton's method, which falls steadily from any start above the root until it can do no better.
constexpr double SquareRoot(double value) {
    if (value == 0) return 0;
    for (double root = (value + 1) / 2;;) {
        const double better = (root + value / root) / 2;
        if (better >= root) return root;
        root = better;
    }
}

/// For 0 to 1, by Euler's series, each term of which is less than half the one before.
constexpr double Arctangent(double x) {
    const double shrink = x * x / (1 + x * x);
    double sum = 0;
    double term = x / (1 + x * x);
    for (int n = 2; sum + term != sum; n += 2) {
        sum += term;
        term *= shrink * n / (n + 1);
    }
    return sum;
}

constexpr double Arccosine(double x) {
    return 2 * Arctangent(SquareRoot((1 - x) / (1 + x)));
}

/// The rounded values of a formula that is never negative.
template <class T>
constexpr RatioTable<T> Tabulate(double (*formula)(double ratio)) {
    RatioTable<T> table{};
    for (uint32_t i = 0; i <= kFixedOne; ++i) {
        const double value = formula(static_cast<double>(i) / kFixedOne);
        const auto whole = static_cast<T>(value);
        table[i] = value - whole < 0.5 ? whole : whole + 1;
    }
    return table;
}

/// The last index that a bisection tries, for a latitude that is no entry.
constexpr uint16_t LastProbe(const RatioTable<uint32_t>& latitudes, uint32_t latitude) {
    int middle = 0;
    for (int low = 0, high = kFixedOne; low <= high;) {
        middle = (low + high) / 2;
        if (latitudes[middle] > latitude) {
            low = middle + 1;
        } else {
            high = middle - 1;
        }
    }
    return static_cast<uint16_t>(middle);
}

}  // namespace

constexpr RatioTable<uint16_t> kMagnitudes =
    Tabulate<uint16_t>([](double ratio) { return kFixedOne * SquareRoot(1 + ratio * ratio); });

constexpr RatioTable<uint16_t> kArctangents =
    Tabulate<uint16_t>([](double ratio) { return kFixedOne * Arctangent(ratio); });

constexpr RatioTable<uint32_t> kCosineLatitudes =
    Tabulate<uint32_t>([](double ratio) { return ToDegrees(Arccosine(ratio)) * kCoordsPerDegree; });

constexpr RatioTable<uint16_t> kCosinesAbove = [] {
    RatioTable<uint16_t> cosines{};
    for (uint32_t i = 0; i <= kFixedOne; ++i)
        cosines[i] = LastProbe(kCosineLatitudes, kCosineLatitudes[i] + 1);
    return cosines;
}();

static_assert(kCosineLatitudes[0] - kCosineLatitudes[1] >= 1 << kBandBits,
              "even at the pole, where the entries lie closest, no band holds two");

constexpr BandTable kBandEntries = [] {
    BandTable entries{};
    uint16_t index = 0;
    for (size_t band = entries.size(); band-- > 0;) {
        while (kCosineLatitudes[index] >> kBandBits > band) ++index;
        entries[band] = index;
    }
    return entries;
}();

}  // namespace kiv::geometry
