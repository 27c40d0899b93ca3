/// @file
/// `TVector`, the growable array of all three libraries.
///
/// Elements are plain data, moved as bytes. An operation that cannot get memory, that would have to grow a
/// caller's buffer, or whose size would pass 32 bits fails and changes nothing. A bad index never fails: it
/// reads the default element, and what is written through it is lost. A vector takes no lock.
#pragma once

#include <algorithm>
#include <concepts>
#include <cstring>

#include "kivbase/core/vector_storage.h"

/// The visitor of `TVector::Iterate`.
template <class T>
class TIterator {
public:
    virtual ~TIterator() = default;

    virtual void Apply(T* element) {
        if (element) Visit(element);
    }
    virtual void Visit(T* element) = 0;
};

/// See `kiv::VectorStorage` for the sizes, the flags, `Grow`, `SetSize`, `DeleteAt`, `Empty`, `WriteToFile`.
template <class T>
class TVector : public kiv::VectorStorage {
    static_assert(std::is_trivially_copyable_v<T>, "elements are moved as bytes");

public:
    /// Answers below, at or above zero.
    using Compare = int (*)(const T*, const T*);

    TVector() : VectorStorage(sizeof(T)) {}

    /// Wraps `count` elements of a caller's buffer, which is then full. With `owns`, the buffer must be from
    /// the shared heap. `flag` is only kept.
    TVector(T* buffer, uint32_t count, bool owns = false, bool flag = false)
        : VectorStorage(sizeof(T), buffer, count, owns, flag) {}

    /// Reads a file as `ReadFromFile` does.
    explicit TVector(const KIVustring& path) : TVector() { ReadFromFile(path, false); }

    /// A copy of a vector that does not own its storage shares it. Without memory the copy is empty.
    TVector(const TVector& other) : VectorStorage(sizeof(T)), m_default(other.m_default) {
        CopySettings(other);
        CopyElements(other);
    }

    /// As a copy, but the chunk size, the name and `Private` stay.
    TVector& operator=(const TVector& other) {
        if (this != &other) {
            m_default = other.m_default;
            CopyElements(other);
        }
        return *this;
    }

    /// Takes the other's storage and leaves it empty.
    void Transfer(TVector& other) { TakeStorage(other); }

    /// The value of new slots and of bad indexes; all zero at first.
    const T& Default() const { return m_default.value; }
    void SetDefault(const T& value) {
        std::memmove(&m_default.value, &value, sizeof(T));
        NoteDefault(&m_default);
    }

    // Access

    T* Data() { return static_cast<T*>(m_data); }
    const T* Data() const { return static_cast<const T*>(m_data); }
    T* begin() { return Data(); }
    T* end() { return Data() + m_count; }
    const T* begin() const { return Data(); }
    const T* end() const { return Data() + m_count; }

    const T& operator[](uint32_t index) const { return index < m_count ? Data()[index] : Default(); }
    T& operator[](uint32_t index) { return index < m_count ? Data()[index] : (m_scratch = m_default).value; }
    const T& Last() const { return (*this)[m_count - 1]; }
    T& Last() { return (*this)[m_count - 1]; }

    /// Compares the elements' bytes.
    bool operator==(const TVector& other) const { return HasSameBytes(other); }

    void Iterate(TIterator<T>& iterator) {
        for (uint32_t index = 0; index < m_count; ++index) iterator.Visit(Data() + index);
    }

    // Changes. The items may lie in this vector.

    /// New slots get the default; a lower count keeps the capacity.
    bool SetCount(uint32_t count) { return Resize(count, &m_default); }

    /// Appends, and answers the new count (not an index), or -1.
    int32_t Add(const T* items, uint32_t count) {
        return InsertRun(items, m_count, count, &m_default) ? static_cast<int32_t>(m_count) : -1;
    }
    int32_t Add(const TVector& other) { return Add(other.Data(), other.m_count); }
    int32_t Add(const T& item) {
        const uint32_t count = m_count;
        if (count == m_capacity) [[unlikely]] {
            const T copy = item;
            return Add(&copy, 1);
        }
        Data()[count] = item;
        return static_cast<int32_t>(m_count = count + 1);
    }

    /// Inserts, filling any gap before `index` with the default. Answers `index`, or -1.
    int32_t Insert(const T* items, uint32_t index, uint32_t count) {
        return InsertRun(items, index, count, &m_default) ? static_cast<int32_t>(index) : -1;
    }
    int32_t Insert(const TVector& other, uint32_t index) {
        return Insert(other.Data(), index, other.m_count);
    }
    int32_t Insert(T item, uint32_t index) { return Insert(&item, index, 1); }
    int32_t InsertAt(uint32_t index, T item) { return Insert(&item, index, 1); }

    /// Overwrites from `index`, raising the count if need be.
    void Replace(const T* items, uint32_t index, uint32_t count) {
        ReplaceRun(items, index, count, &m_default);
    }
    void Replace(T item, uint32_t index) { Replace(&item, index, 1); }

    /// Puts `distance` defaults in front, or drops that many elements there (false when there are none).
    bool Shift(int32_t distance) { return ShiftBy(distance, &m_default); }

    void Fill(T value) { std::fill(begin(), end(), value); }
    void Reverse() { std::reverse(begin(), end()); }

    // Sorting and searching. A miss is `kKivNotFound`.

    /// The last element equal to `value`.
    uint32_t FindR(const T& value) const;

    /// Not stable. A heap sort, which stays within the array even if `compare` contradicts itself.
    void QSort(Compare compare);

    /// In a sorted vector: an element equal to `key`; with `first`, the first of them.
    uint32_t BinSearch(const T& key, bool first, Compare compare) const {
        const Place place = Search(key, first, compare);
        return place.found ? place.index : kKivNotFound;
    }

    /// As `BinSearch`, but a miss answers where `key` belongs.
    uint32_t FindInsertionIndex(const T& key, bool first, Compare compare) const {
        return Search(key, first, compare).index;
    }

    /// In a sorted vector: points `found` at the first element equal to `key`, or at nothing.
    bool FindFirst(const T& key, Compare compare, T*& found) {
        const Place place = Search(key, true, compare);
        found = place.found ? Data() + place.index : nullptr;
        return place.found;
    }

    /// Sorts, keeps one element of each run that `equalCompare` (null: `sortCompare`) finds equal, and trims.
    void RemoveDuplicates(Compare sortCompare, Compare equalCompare = nullptr);

    /// Sorts both vectors and removes every element that is also in `other`.
    void RemoveOverlap(Compare compare, TVector& other);

    /// Sorts and removes all copies of every value that occurs more than once.
    void RemoveOverlap(Compare compare);

    // Files

    /// Reads `count` bare elements (0: the rest of the file), after the present ones or in their place.
    /// After a short read the result is false, and the elements not read hold the default.
    bool ReadFromFile(CKivFileHandleBase* file, uint32_t count, bool append) {
        return Read(file, count, append, &m_default);
    }
    bool ReadFromFile(const KIVustring& path, bool append) { return Read(path, append, &m_default); }

    /// Writes the record of docs/formats/vector.md: its header alone, or with the elements.
    void FlattenMeAdmin(CKivFileHandleBase* file) const { FlattenHeader(file, &m_default); }
    void FlattenMe(CKivFileHandleBase* file) const { Flatten(file, &m_default); }
    void FlattenMeByItem(CKivFileHandleBase* file) const { FlattenMe(file); }

    /// Reads that record. A damaged one, or too little memory, leaves the vector empty; an empty file
    /// changes nothing. After the header alone, new elements hold the default. The capacity becomes the
    /// count, whatever capacity was stored.
    void UnflattenMeAdmin(CKivFileHandleBase* file, bool keepDefault) {
        UnflattenHeader(file, &m_default, keepDefault, false);
    }
    void UnflattenMe(CKivFileHandleBase* file) { Unflatten(file, &m_default); }
    void UnflattenMeByItem(CKivFileHandleBase* file) { UnflattenMe(file); }

private:
    /// A zeroed element whose constructor has not run.
    union Slot {
        Slot() : bytes{} {}
        T value;
        unsigned char bytes[sizeof(T)];
    };

    struct Place {
        uint32_t index;
        bool found;
    };

    Place Search(const T& key, bool first, Compare compare) const;

    Slot m_default;
    Slot m_scratch;
};

/// Orders 32-bit numbers: their difference, held to the range of `int`.
KIVBASE_API int CompareByLong(const KivLong* a, const KivLong* b);

template <class T>
uint32_t TVector<T>::FindR(const T& value) const {
    for (uint32_t index = m_count; index-- > 0;) {
        if constexpr (std::equality_comparable<T>) {
            if (Data()[index] == value) return index;
        } else {
            if (std::memcmp(Data() + index, &value, sizeof(T)) == 0) return index;
        }
    }
    return kKivNotFound;
}

template <class T>
void TVector<T>::QSort(Compare compare) {
    const auto before = [compare](const T& a, const T& b) { return compare(&a, &b) < 0; };
    if (std::is_sorted(begin(), end(), before)) return;
    std::make_heap(begin(), end(), before);
    std::sort_heap(begin(), end(), before);
}

template <class T>
auto TVector<T>::Search(const T& key, bool first, Compare compare) const -> Place {
    uint32_t low = 0;
    for (uint32_t high = m_count; low < high;) {
        uint32_t middle = low + (high - 1 - low) / 2;
        const int order = compare(&key, Data() + middle);
        if (order == 0) {
            while (first && middle > 0 && compare(&key, Data() + middle - 1) == 0) --middle;
            return {middle, true};
        }
        if (order < 0) {
            high = middle;
        } else {
            low = middle + 1;
        }
    }
    return {low, false};
}

template <class T>
void TVector<T>::RemoveDuplicates(Compare sortCompare, Compare equalCompare) {
    if (m_count < 2) return;
    QSort(sortCompare);
    const Compare compare = equalCompare ? equalCompare : sortCompare;
    const T* kept =
        std::unique(begin(), end(), [compare](const T& a, const T& b) { return compare(&a, &b) == 0; });
    m_count = static_cast<uint32_t>(kept - begin());
    SetSize();
}

template <class T>
void TVector<T>::RemoveOverlap(Compare compare, TVector& other) {
    if (m_count == 0) return;
    QSort(compare);
    other.QSort(compare);
    const T* theirs = other.begin();
    uint32_t kept = 0;
    for (const T& mine : *this) {
        while (theirs != other.end() && compare(&mine, theirs) > 0) ++theirs;
        if (theirs == other.end() || compare(&mine, theirs) != 0) Data()[kept++] = mine;
    }
    m_count = kept;
}

template <class T>
void TVector<T>::RemoveOverlap(Compare compare) {
    QSort(compare);
    uint32_t kept = 0;
    for (const T* run = begin(); run != end();) {
        const T* next = run + 1;
        while (next != end() && compare(run, next) == 0) ++next;
        if (next == run + 1) Data()[kept++] = *run;
        run = next;
    }
    m_count = kept;
}
