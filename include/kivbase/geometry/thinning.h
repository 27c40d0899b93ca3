/// @file
/// Simplifying a polyline by dropping the vertices that carry the least shape.
#pragma once

#include <optional>

#include "kivbase/core/vector.h"
#include "kivbase/geometry/point.h"

/// How much shape a vertex carries.
struct VertexWeight {
    double weight;      ///< The area of the triangle that it forms with its two neighbours.
    uint32_t index;     ///< Its place in the input.
    uint32_t position;  ///< Orders the vertices along the line.
};

/// Works in passes. Each takes vertices by rising weight until it meets a neighbour of one it has taken, or
/// one that would break a limit, and then drops them together.
///
/// An object keeps its working storage from call to call, and so serves one thread at a time.
class KIVBASE_API ThinPolyLine : public KivHeapObject {
public:
    /// With `checkContainment`, a vertex stays while another lies in or on its triangle. With `limitSpan`, it
    /// stays while its neighbours are `kKivMaxShapeStep` or more apart on an axis.
    ThinPolyLine(bool checkContainment, bool limitSpan);

    /// Writes the thinned line to `out`. Both ends stay, as does each vertex whose `keep` entry is true.
    /// Only vertices that weigh less than `areaLimit` go, and only while the mean squared deviation of the
    /// input stays within `errorRatio` times the line's length. As in an assignment, `out` lets go of
    /// storage that it does not own. False only when there is no memory.
    bool Thin(const TVector<KivPoint>& in, double areaLimit, const TVector<bool>& keep, double errorRatio,
              TVector<KivPoint>& out);
    bool Thin(const TVector<KivPoint>& in, double areaLimit, double errorRatio, TVector<KivPoint>& out);

    /// By weight, then by index. Answers below, at or above zero.
    static int CompareWeights(const VertexWeight* a, const VertexWeight* b);

    /// By position.
    static int CompareIndices(const VertexWeight* a, const VertexWeight* b);

private:
    class Run;

    enum class Fate : uint8_t { Present, Chosen, Dropped };

    /// A segment that stands for the input points between its ends.
    struct Chord {
        double error = 0;
        bool straight = true;  ///< Those points are known to lie exactly on its line.
    };

    /// An input point as a link of the present line.
    struct Vertex {
        uint32_t previous = 0;
        uint32_t next = 0;
        double weight = 0;
        Chord toNext{};
        std::optional<Chord> bypass{};  ///< From `previous` to `next`; measured when it is first needed.
        Fate fate = Fate::Present;
    };

    bool m_checkContainment;
    bool m_limitSpan;
    TVector<Vertex> m_vertices;
    TVector<VertexWeight> m_weights;  ///< A heap with the lightest on top.
    TVector<uint32_t> m_visited;      ///< The vertices that this pass has taken off the heap.
    TVector<uint32_t> m_alongAxis;    ///< All vertices, sorted by one coordinate.
};
