/// @file
/// Lists of object pointers that may own, or count references on, their elements. They take no lock.
#pragma once

#include "kivbase/core/vector.h"

/// A list that owns its elements stores a copy of what is added, and disposes of an element when the list is
/// shortened, cleared or destroyed. One that does not own them only holds the addresses it is given.
///
/// The inherited operations see only the pointers: `DeleteAt` disposes of nothing, and hands the element to
/// the caller. A class that overrides `DeleteItem` must call `Empty` in its own destructor.
template <class T>
class ListMgr : public TVector<T*> {
    using Pointers = TVector<T*>;

public:
    explicit ListMgr(uint32_t chunkSize = Pointers::kDefaultChunkSize, bool ownsElements = true)
        : m_ownsElements(ownsElements) {
        this->SetChunkSize(chunkSize);
    }
    virtual ~ListMgr() { Empty(); }
    ListMgr(const ListMgr&) = delete;
    ListMgr& operator=(const ListMgr&) = delete;

    /// Disposes of one element.
    virtual void DeleteItem(T* element) { kiv::Delete(element); }

    bool OwnsElements() const { return m_ownsElements; }
    void SetOwnsElements(bool owns) { m_ownsElements = owns; }

    /// Appends, and answers the new count, or -1.
    int32_t Add(const T& element) {
        return InsertAt(this->Count(), element) < 0 ? -1 : static_cast<int32_t>(this->Count());
    }

    /// Appends each of the other's elements, null ones too. Answers the new count, or -1 at a failure.
    int32_t Add(const ListMgr& other) {
        for (uint32_t index = 0, count = other.Count(); index < count; ++index) {
            if ((other[index] ? Add(*other[index]) : Adopt(nullptr)) < 0) return -1;
        }
        return static_cast<int32_t>(this->Count());
    }

    /// Appends the pointer itself; an owning list will dispose of it. After -1 it is still the caller's.
    int32_t Adopt(T* element) { return Pointers::Add(element); }

    /// Inserts, filling any gap with null pointers. Answers `index`, or -1.
    int32_t InsertAt(uint32_t index, const T& element) {
        T* stored = m_ownsElements ? AcquireItem(element) : const_cast<T*>(&element);
        if (!stored) return -1;
        const int32_t result = Pointers::InsertAt(index, stored);
        if (result < 0 && m_ownsElements) DeleteItem(stored);
        return result;
    }

    /// Moves all of the other's elements here; when that fails, both lists stay as they are. An empty list
    /// also takes over whether the elements are owned, and the other list then owns its next ones.
    void StealList(ListMgr& other) {
        if (&other == this) return;
        if (this->Count() == 0 && other.Count() > 0) {
            this->Transfer(other);
            m_ownsElements = std::exchange(other.m_ownsElements, true);
        } else if (Pointers::Add(other) >= 0) {
            other.Pointers::Empty();
        }
    }

    /// In a list ordered by `compare`: points `slot` at the first pointer that matches, or at nothing.
    using Pointers::FindFirst;
    bool FindFirst(const T& key, typename Pointers::Compare compare, T**& slot) {
        return Pointers::FindFirst(const_cast<T*>(&key), compare, slot);
    }

    /// New slots are null. A count of 0 also lets go of the pointer array.
    bool SetCount(uint32_t count) {
        if (count > 0) {
            DisposeFrom(count);
            return Pointers::SetCount(count);
        }
        Empty();
        return true;
    }

    using Pointers::SetSize;
    bool SetSize(uint32_t capacity) {
        if (this->OwnsMemory() && capacity < this->Count()) SetCount(capacity);
        return Pointers::SetSize(capacity);
    }

    void Empty() {
        DisposeFrom(0);
        Pointers::Empty();
    }
    void Flush() { Empty(); }

protected:
    /// What an owning list stores for an added element; null on failure, or when `T` cannot be copied.
    virtual T* AcquireItem([[maybe_unused]] const T& element) {
        if constexpr (std::is_copy_constructible_v<T>) {
            return kiv::New<T>(element);
        } else {
            return nullptr;
        }
    }

private:
    void DisposeFrom(uint32_t first) {
        for (uint32_t index = first; m_ownsElements && index < this->Count(); ++index) {
            if (T* element = std::exchange((*this)[index], nullptr)) DeleteItem(element);
        }
    }

    bool m_ownsElements;
};

namespace kiv {

/// Turns a list into one that owns by reference: adding takes one, and disposing releases it.
template <class T, class List>
class ReferencingList : public List {
public:
    using List::List;
    ~ReferencingList() override { this->Empty(); }

    void DeleteItem(T* element) override {
        if (element) element->Unref();
    }

protected:
    T* AcquireItem(const T& element) override {
        element.Ref();
        return const_cast<T*>(&element);
    }
};

}  // namespace kiv

/// A list of reference-counted objects.
template <class T>
class ListMgr_RC : public kiv::ReferencingList<T, ListMgr<T>> {
public:
    using kiv::ReferencingList<T, ListMgr<T>>::ReferencingList;
};
