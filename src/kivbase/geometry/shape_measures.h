/// @file
/// What thinning measures to decide whether a vertex may go.
#pragma once

#include "kivbase/geometry/plane.h"

namespace kiv::geometry {

/// A vertex between its two neighbours.
struct Corner {
    KivPoint before;
    KivPoint vertex;
    KivPoint after;

    /// Of the triangle, by Heron's formula. Slanted points in a line may come out slightly above 0.
    double Area() const;

    /// How much longer the line gets without the vertex; so not positive.
    double PerimeterDelta() const;

    /// Whether the neighbours differ and the vertex lies exactly on the line through them. May be false for
    /// points farther apart than any on the globe.
    bool IsStraight() const;

    KivRect Bounds() const;

    /// Whether `p` lies in or on the triangle. A triangle without area holds nothing.
    bool Holds(KivPoint p) const;
};

double CalculatePerimeter(Points line);

/// The squared deviations from the chord of the points between `first` and `last`, divided by the number of
/// points in the whole line, so that the errors of all chords add up to a mean.
double CalculateMSE(Points line, uint32_t first, uint32_t last);

}  // namespace kiv::geometry
