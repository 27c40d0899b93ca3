/// @file
/// A vector and a pointer list that keep their elements in order. They take no lock.
///
/// Only `Add` keeps the order; `Insert`, `Replace` and writes to elements are the caller's affair.
#pragma once

#include "kivbase/core/list.h"

namespace kiv {

/// The order of a sorted `Container` whose slots hold `Slot`.
template <class Slot, class Container>
class Sorted : public Container {
public:
    using Compare = typename TVector<Slot>::Compare;

    /// While one lives, `Add` appends. The outermost one sorts once as it ends, and so does any search.
    class [[nodiscard]] SortDeferral {
    public:
        explicit SortDeferral(Sorted& container)
            : m_container(container), m_wasDeferred(std::exchange(container.m_deferred, true)) {}
        ~SortDeferral() {
            m_container.m_deferred = m_wasDeferred;
            if (!m_wasDeferred) m_container.QSort(m_container.m_compare);
        }
        SortDeferral(const SortDeferral&) = delete;
        SortDeferral& operator=(const SortDeferral&) = delete;

    private:
        Sorted& m_container;
        bool m_wasDeferred;
    };

protected:
    template <class... Args>
    explicit Sorted(Compare compare, Args... args) : Container(args...), m_compare(compare) {}

    template <class Element>
    int32_t AddInOrder(const Element& element, const Slot& key) {
        if (m_deferred) return Container::Add(element);
        return this->InsertAt(this->FindInsertionIndex(key, false, m_compare), element);
    }

    uint32_t Locate(Slot key, bool first) {
        if (m_deferred) this->QSort(m_compare);
        return this->BinSearch(key, first, m_compare);
    }

private:
    Compare m_compare;
    bool m_deferred = false;
};

}  // namespace kiv

template <class T>
class TSortedVector : public kiv::Sorted<T, TVector<T>> {
public:
    explicit TSortedVector(typename TVector<T>::Compare compare) : kiv::Sorted<T, TVector<T>>(compare) {}

    /// Answers the element's index, or the new count while sorting is deferred; -1 on failure.
    int32_t Add(const T& element) { return this->AddInOrder(element, element); }

    /// The index of an equal element, or of the first of them; `kKivNotFound` when there is none.
    uint32_t Find(const T& key) { return this->Locate(key, false); }
    uint32_t FindFirst(const T& key) { return this->Locate(key, true); }
    using TVector<T>::FindFirst;
};

/// As `TSortedVector`, ordered by the objects pointed to: `compare` gets the addresses of two pointers.
template <class T>
class TSortedListMgr : public kiv::Sorted<T*, ListMgr<T>> {
public:
    explicit TSortedListMgr(typename TVector<T*>::Compare compare, bool ownsElements = true)
        : kiv::Sorted<T*, ListMgr<T>>(compare, ListMgr<T>::kDefaultChunkSize, ownsElements) {}

    int32_t Add(const T& element) { return this->AddInOrder(element, const_cast<T*>(&element)); }

    uint32_t Find(const T& key) { return this->Locate(const_cast<T*>(&key), false); }
    uint32_t FindFirst(const T& key) { return this->Locate(const_cast<T*>(&key), true); }
    using ListMgr<T>::FindFirst;
};
