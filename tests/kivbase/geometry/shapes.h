/// @file
/// Points and lines for the geometry tests.
#pragma once

#include <ostream>
#include <random>
#include <vector>

#include "kivbase/core/vector.h"
#include "kivbase/geometry/point.h"

inline void PrintTo(const KivPoint& p, std::ostream* out) {
    *out << '(' << p.x << ", " << p.y << ')';
}

namespace kiv::test {

using Line = std::vector<KivPoint>;

inline TVector<KivPoint> ToVector(const Line& line) {
    TVector<KivPoint> vector;
    for (const KivPoint p : line) vector.Add(p);
    return vector;
}

inline Line ToLine(const TVector<KivPoint>& vector) {
    return {vector.begin(), vector.end()};
}

/// The same numbers in every run, on both targets.
class Dice {
public:
    /// From `-reach` to `reach`.
    int32_t Within(int32_t reach) { return static_cast<int32_t>(m_engine() % (2U * reach + 1)) - reach; }
    KivPoint Point(int32_t reach) { return {Within(reach), Within(reach)}; }
    bool OneIn(uint32_t n) { return m_engine() % n == 0; }

private:
    std::mt19937 m_engine;
};

}  // namespace kiv::test
