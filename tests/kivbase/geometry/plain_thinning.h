/// @file
/// Thinning done the slow and obvious way: everything is measured afresh, and each pass sorts the whole line.
#pragma once

#include <algorithm>
#include <cmath>
#include <numeric>
#include <utility>

#include "shapes.h"

namespace kiv::test {

// Reference for comparing thinned lines: Run repeats Pass until nothing goes, and Pass drops
// vertices by growing triangle area. Vertices are named by their index in `in` throughout, so
// deviation is measured against the original points even after neighbours have gone.
struct PlainThinning {
    Line in;
    // Marks vertices that must stay. It may be shorter than `in`; vertices past its end are free
    // to go.
    std::vector<bool> keep;
    // A vertex goes only while its triangle is strictly smaller than this.
    double areaLimit;
    // Largest accumulated error allowed per unit of remaining length; reaching it exactly is still
    // allowed.
    double errorRatio;
    bool checkContainment;
    bool limitSpan;

    // `length` and `error` carry over from pass to pass, so the error limit applies to the whole
    // run. The ends are never candidates, and lines of up to two points come back unchanged.
    Line Run() const {
        std::vector<size_t> line(in.size());
        std::iota(line.begin(), line.end(), 0);
        double length = 0;
        double error = 0;
        for (size_t i = 1; i < in.size(); ++i) length += Distance(i - 1, i);
        while (Pass(line, length, error)) continue;

        Line out;
        for (const size_t i : line) out.push_back(in[i]);
        return out;
    }

    bool Pass(std::vector<size_t>& line, double& length, double& error) const {
        std::vector<std::pair<double, size_t>> byWeight;
        for (size_t p = 1; p + 1 < line.size(); ++p)
            byWeight.emplace_back(Area(line[p - 1], line[p], line[p + 1]), p);
        // Equal areas are ordered by position in the line, which makes the order of removal
        // definite.
        std::ranges::sort(byWeight);

        std::vector<bool> goes(in.size());
        for (const auto& [weight, p] : byWeight) {
            const size_t a = line[p - 1];
            const size_t v = line[p];
            const size_t b = line[p + 1];
            const double newLength = length + (Distance(a, b) - (Distance(v, b) + Distance(a, v)));
            const double newError = error + (Error(a, b) - (Error(v, b) + Error(a, v)));
            // This ends the pass instead of skipping the vertex. Once a neighbour has gone the
            // stored area is stale, and the next pass measures it again.
            if (goes[a] || goes[b] || weight >= areaLimit || newLength * errorRatio < newError) break;
            if (v < keep.size() && keep[v]) continue;
            // A flat vertex goes without the containment test, and the running length and error
            // are left as they were.
            if (weight == 0 && !limitSpan) {
                goes[v] = true;
            } else if (IsSafe(line, a, v, b)) {
                goes[v] = true;
                length = newLength;
                error = newError;
            }
        }
        // Vertices are erased only here, so positions in `byWeight` stay valid during the loop. A
        // pass that removes nothing ends Run.
        return std::erase_if(line, [&](size_t i) { return goes[i]; }) > 0;
    }

    // Tells whether the chord from `a` to `b` may replace `v`: it must span less than 32767 on
    // each axis if limited, and no other point of `line` may lie in the triangle or on its edges.
    // Vertices marked earlier in the same pass are still in `line` and still block.
    bool IsSafe(const std::vector<size_t>& line, size_t a, size_t v, size_t b) const {
        if (limitSpan && std::max(std::abs(Dx(a, b)), std::abs(Dy(a, b))) >= 32767) return false;
        const auto dot = [&](size_t i, size_t j) { return Dx(v, i) * Dx(v, j) + Dy(v, i) * Dy(v, j); };
        // Zero means the three points are in line, so there is no triangle to test and no division
        // takes place.
        const double den = dot(a, a) * dot(b, b) - dot(a, b) * dot(a, b);
        return !checkContainment || den == 0 || std::ranges::none_of(line, [&](size_t q) {
            // `u` and `w` are the shares of `b` and `a` in `q`, seen from `v`. For a = (0, 0), v =
            // (10, 2), b = (20, 0) and q = (10, 0) both are 0.5; their sum of 1 puts `q` on the
            // edge, which blocks.
            const double u = (dot(a, a) * dot(q, b) - dot(q, a) * dot(a, b)) / den;
            const double w = (dot(q, a) * dot(b, b) - dot(q, b) * dot(a, b)) / den;
            return q != a && q != v && q != b && u >= 0 && w >= 0 && u + w <= 1;
        });
    }

    // Sums squared deviations of the original points strictly between `a` and `b`, divided by the
    // size of the whole input. Adjacent points give 0. If the chord has no length, the distance
    // from `a` is used instead.
    double Error(size_t a, size_t b) const {
        const double chord = Distance(a, b);
        double sum = 0;
        for (size_t i = a + 1; i < b; ++i) {
            sum += chord == 0 ? Dx(a, i) * Dx(a, i) + Dy(a, i) * Dy(a, i) : SquaredOffChord(a, b, chord, i);
        }
        return sum / in.size();
    }

    double SquaredOffChord(size_t a, size_t b, double chord, size_t i) const {
        // The offset is cut to whole units before squaring, so a deviation below one unit costs
        // nothing.
        const double off = std::trunc(Dy(a, i) * (Dx(a, b) / chord) - Dx(a, i) * (Dy(a, b) / chord));
        return off * off;
    }

    double Area(size_t i, size_t j, size_t k) const {
        const double a = Distance(i, j);
        const double b = Distance(j, k);
        const double c = Distance(i, k);
        const double s = (b + a + c) * 0.5;
        // Heron's formula. Rounding can push the product slightly below zero for nearly flat
        // triangles, and abs keeps the root defined.
        return std::sqrt(std::abs((s - a) * s * (s - b) * (s - c)));
    }

    double Dx(size_t i, size_t j) const { return in[j].x - in[i].x; }
    double Dy(size_t i, size_t j) const { return in[j].y - in[i].y; }
    double Distance(size_t i, size_t j) const { return std::sqrt(Dy(i, j) * Dy(i, j) + Dx(i, j) * Dx(i, j)); }
};

}  // namespace kiv::test
