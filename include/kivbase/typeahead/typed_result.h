/// @file
/// Results that carry a payload, and the base of the sources that make them.
#pragma once

#include "kivbase/typeahead/result.h"
#include "kivbase/typeahead/source.h"

/// Specialise it for each payload type, with a `kType` that no other has and a `Compare` like the one below.
template <class T>
struct TypeAheadPayloadTraits;

template <>
struct TypeAheadPayloadTraits<KIVustring> {
    static constexpr TypeAheadResultType kType = kTypeAheadTextResult;

    /// -1, 0 or 1.
    static int Compare(const KIVustring& a, const KIVustring& b) { return a == b ? 0 : a < b ? -1 : 1; }
};

/// A payload that holds strings must offer `ThreadReadyMe`, which the result calls on its copy.
template <class T>
class TTypeAheadResult : public TypeAheadResult {
public:
    TTypeAheadResult(const KIVustring& display, const KIVustring& image, int32_t relevance, bool permanent,
                     const TypeAheadSource* source, const T& data)
        : TypeAheadResult(display, image, relevance, permanent, source), m_data(data) {
        UnshareData();
    }

    TTypeAheadResult(const TTypeAheadResult& other) : TypeAheadResult(other), m_data(other.m_data) {
        UnshareData();
    }

    TTypeAheadResult& operator=(const TTypeAheadResult& other) {
        if (this == &other) return *this;
        TypeAheadResult::operator=(other);
        m_data = other.m_data;
        UnshareData();
        return *this;
    }

    static constexpr TypeAheadResultType GetStaticType() { return TypeAheadPayloadTraits<T>::kType; }
    TypeAheadResultType GetType() const override { return GetStaticType(); }

    /// The difference of the two types, or else the order of the payloads.
    int CompareData(const TypeAheadResult& other) const override {
        if (GetType() != other.GetType()) return GetType() - other.GetType();
        return TypeAheadPayloadTraits<T>::Compare(m_data, static_cast<const TTypeAheadResult&>(other).m_data);
    }

    const T& GetData() const { return m_data; }

private:
    void UnshareData() {
        if constexpr (requires { m_data.ThreadReadyMe(); }) m_data.ThreadReadyMe();
    }

    T m_data;
};

/// A derived class implements `Search`, and calls `AddResult` for each match.
template <class T>
class TTypeAheadSource : public TypeAheadSource {
protected:
    explicit TTypeAheadSource(TypeAheadSourceID id) : TypeAheadSource(id) {}

    /// Does nothing without an observer or without memory.
    void AddResult(const KIVustring& display, const KIVustring& image, uint32_t relevance, const T& data,
                   bool permanent) {
        TypeAheadSourceObserver* observer = GetObserver();
        if (!observer) return;
        auto* result =
            new TTypeAheadResult<T>(display, image, static_cast<int32_t>(relevance), permanent, this, data);
        if (!result) return;
        const TLocker<TTypeAheadResult<T>> reference(result);
        observer->OnNewResult(result);
    }
};
