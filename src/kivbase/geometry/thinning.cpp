// A pass often drops only a few vertices, so none may cost time in proportion to the whole line. The line is
// a linked list over the input, and the weights wait in a heap from which a pass takes only what it visits.

#include "kivbase/geometry/thinning.h"

#include <algorithm>
#include <numeric>

#include "kivbase/geometry/bounds.h"
#include "kivbase/geometry/shape_measures.h"
#include "kivbase/geometry/shape_steps.h"

using namespace kiv::geometry;

namespace {

template <class T>
int Order(T a, T b) {
    return (a > b) - (a < b);
}

constexpr auto kHeavier = [](const VertexWeight& a, const VertexWeight& b) {
    return a.weight != b.weight ? a.weight > b.weight : a.index > b.index;
};

bool Contains(const KivRect& rect, KivPoint p) {
    return p.x >= rect.minimum.x && p.x <= rect.maximum.x && p.y >= rect.minimum.y && p.y <= rect.maximum.y;
}

}  // namespace

/// One call of `Thin`, in its owner's storage.
class ThinPolyLine::Run {
public:
    Run(ThinPolyLine& owner, const TVector<KivPoint>& in, double areaLimit, const TVector<bool>& keep,
        double errorRatio)
        : m_owner(owner),
          m_vertices(owner.m_vertices),
          m_heap(owner.m_weights),
          m_in(in),
          m_keep(keep),
          m_areaLimit(areaLimit),
          m_errorRatio(errorRatio),
          m_remaining(in.Count()),
          m_length(CalculatePerimeter(in)) {}

    bool ThinInto(TVector<KivPoint>& out) {
        if (!Reserve()) return false;
        LinkVertices();
        if (m_owner.m_checkContainment) SortAlongAxis();
        while (ChooseVertices()) FinishPass();
        return Write(out);
    }

private:
    /// Takes all the memory that the passes need. A vertex that goes takes one record off the heap and puts
    /// at most two on it.
    bool Reserve() {
        const uint32_t count = m_in.Count();
        return m_vertices.SetCount(count) && m_heap.SetCount(0) && m_heap.Grow(2 * count) &&
               m_owner.m_visited.Grow(count) &&
               m_owner.m_alongAxis.SetCount(m_owner.m_checkContainment ? count : 0);
    }

    void LinkVertices() {
        for (uint32_t index = 0; index < m_in.Count(); ++index) {
            m_vertices[index] = {.previous = index - 1, .next = index + 1};
            Reweigh(index);
        }
    }

    /// Along the line's longer extent, a narrow strip holds few vertices.
    void SortAlongAxis() {
        KivRect bounds;
        CalculateBoundingBox(m_in, bounds);
        const Offset extent = Between(bounds.minimum, bounds.maximum);
        m_axis = extent.x >= extent.y ? &KivPoint::x : &KivPoint::y;

        TVector<uint32_t>& order = m_owner.m_alongAxis;
        std::iota(order.begin(), order.end(), 0U);
        std::sort(order.begin(), order.end(),
                  [this](uint32_t a, uint32_t b) { return OnAxis(a) < OnAxis(b); });
    }

    /// Visits the vertices by rising weight. False when it chose none, after which nothing more can go.
    bool ChooseVertices() {
        m_owner.m_visited.SetCount(0);
        bool chose = false;
        for (uint32_t index = 0; TakeLightest(index);) {
            m_owner.m_visited.Add(index);
            Vertex& vertex = m_vertices[index];
            if (IsChosen(vertex.previous) || IsChosen(vertex.next)) break;

            const double length = m_length + CornerAt(index).PerimeterDelta();
            const double error = m_error + MSEDelta(index);
            if (length * m_errorRatio < error) break;
            if (m_keep[index]) continue;

            // A vertex without weight goes unchecked and for free, unless spans matter.
            if (vertex.weight != 0 || m_owner.m_limitSpan) {
                if (!SafeToDelete(index)) continue;
                m_length = length;
                m_error = error;
            }
            vertex.fate = Fate::Chosen;
            chose = true;
        }
        return chose;
    }

    /// Drops the chosen vertices, and puts the others that were visited back on the heap.
    void FinishPass() {
        for (const uint32_t index : m_owner.m_visited) {
            if (IsChosen(index)) {
                DiscardVertex(m_vertices[index]);
            } else {
                Enqueue(index);
            }
        }
    }

    void DiscardVertex(Vertex& vertex) {
        vertex.fate = Fate::Dropped;
        --m_remaining;
        m_vertices[vertex.previous].next = vertex.next;
        m_vertices[vertex.previous].toNext = *vertex.bypass;
        m_vertices[vertex.next].previous = vertex.previous;
        Reweigh(vertex.previous);
        Reweigh(vertex.next);
    }

    void Reweigh(uint32_t index) {
        if (index == 0 || index == m_in.Count() - 1) return;
        m_vertices[index].weight = CornerAt(index).Area();
        m_vertices[index].bypass.reset();
        Enqueue(index);
    }

    /// A vertex at or above the limit would only end a pass, as an empty heap does.
    void Enqueue(uint32_t index) {
        const double weight = m_vertices[index].weight;
        if (weight < m_areaLimit) {
            m_heap.Add({weight, index, index});
            std::push_heap(m_heap.begin(), m_heap.end(), kHeavier);
        }
    }

    /// A vertex's earlier records stay on the heap, so this skips those that are out of date and those that
    /// repeat the vertex just visited.
    bool TakeLightest(uint32_t& index) {
        while (m_heap.Count() > 0) {
            std::pop_heap(m_heap.begin(), m_heap.end(), kHeavier);
            const VertexWeight record = m_heap.Last();
            m_heap.SetCount(m_heap.Count() - 1);
            const Vertex& vertex = m_vertices[record.index];
            if (vertex.fate == Fate::Present && vertex.weight == record.weight && record.index != index) {
                index = record.index;
                return true;
            }
        }
        return false;
    }

    /// How much the line's error grows without the vertex.
    double MSEDelta(uint32_t index) {
        Vertex& vertex = m_vertices[index];
        const Chord& fromPrevious = m_vertices[vertex.previous].toNext;
        if (!vertex.bypass) {
            // A straight run loses one vertex a pass, so measuring it each time would take quadratic time.
            const bool straight =
                fromPrevious.straight && vertex.toNext.straight && CornerAt(index).IsStraight();
            vertex.bypass = Chord{straight ? 0 : CalculateMSE(m_in, vertex.previous, vertex.next), straight};
        }
        return vertex.bypass->error - (vertex.toNext.error + fromPrevious.error);
    }

    bool SafeToDelete(uint32_t index) const {
        const Corner corner = CornerAt(index);
        if (m_owner.m_limitSpan && Span(Between(corner.before, corner.after)) >= kKivMaxShapeStep)
            return false;
        return !m_owner.m_checkContainment || !HoldsAnotherVertex(index, corner);
    }

    bool HoldsAnotherVertex(uint32_t index, const Corner& corner) const {
        const Vertex& vertex = m_vertices[index];
        const KivRect bounds = corner.Bounds();
        const TVector<uint32_t>& order = m_owner.m_alongAxis;
        const uint32_t* at = std::partition_point(order.begin(), order.end(), [&](uint32_t other) {
            return OnAxis(other) < bounds.minimum.*m_axis;
        });
        for (; at != order.end() && OnAxis(*at) <= bounds.maximum.*m_axis; ++at) {
            const uint32_t other = *at;
            if (!Contains(bounds, m_in[other]) || m_vertices[other].fate == Fate::Dropped) continue;
            if (other != vertex.previous && other != index && other != vertex.next &&
                corner.Holds(m_in[other]))
                return true;
        }
        return false;
    }

    bool Write(TVector<KivPoint>& out) const {
        const Points in = m_in;
        // Borrowed storage may be the input's, since copies of such a vector share it.
        if (!out.OwnsMemory()) out.Empty();
        if (!out.SetCount(m_remaining)) return false;
        uint32_t index = 0;
        for (KivPoint& point : out) {
            point = in[index];
            index = m_vertices[index].next;
        }
        return true;
    }

    Corner CornerAt(uint32_t index) const {
        return {m_in[m_vertices[index].previous], m_in[index], m_in[m_vertices[index].next]};
    }
    bool IsChosen(uint32_t index) const { return m_vertices[index].fate == Fate::Chosen; }
    int32_t OnAxis(uint32_t index) const { return m_in[index].*m_axis; }

    ThinPolyLine& m_owner;
    TVector<Vertex>& m_vertices;
    TVector<VertexWeight>& m_heap;
    const TVector<KivPoint>& m_in;
    const TVector<bool>& m_keep;
    const double m_areaLimit;
    const double m_errorRatio;
    KivLong KivPoint::*m_axis = &KivPoint::x;

    // Of the present line.
    uint32_t m_remaining;
    double m_length;
    double m_error = 0;
};

ThinPolyLine::ThinPolyLine(bool checkContainment, bool limitSpan)
    : m_checkContainment(checkContainment), m_limitSpan(limitSpan) {}

bool ThinPolyLine::Thin(const TVector<KivPoint>& in, double areaLimit, const TVector<bool>& keep,
                        double errorRatio, TVector<KivPoint>& out) {
    return Run(*this, in, areaLimit, keep, errorRatio).ThinInto(out);
}

bool ThinPolyLine::Thin(const TVector<KivPoint>& in, double areaLimit, double errorRatio,
                        TVector<KivPoint>& out) {
    return Thin(in, areaLimit, TVector<bool>(), errorRatio, out);
}

int ThinPolyLine::CompareWeights(const VertexWeight* a, const VertexWeight* b) {
    return Order(kHeavier(*a, *b), kHeavier(*b, *a));
}

int ThinPolyLine::CompareIndices(const VertexWeight* a, const VertexWeight* b) {
    return Order(a->position, b->position);
}
