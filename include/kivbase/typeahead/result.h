/// @file
/// One match of a type-ahead search.
#pragma once

#include "kivbase/core/lockable.h"
#include "kivbase/text/ustring.h"
#include "kivbase/typeahead/match_quality.h"
#include "kivbase/typeahead/observers.h"

/// Names the payload of a result. Other numbers are the host's.
enum TypeAheadResultType : int32_t {
    kTypeAheadTextResult = 0,
    kTypeAheadSettingResult = 7,
};

/// A result starts with no references and may outlive its source. It passes between threads and may die on
/// any of them, so its texts share nothing with its maker's, and a reader calls `ThreadReadyMe` on a copy
/// that is to outlive the reader's reference.
class KIVBASE_API TypeAheadResult : public TLockable<critSec> {
public:
    /// These copy the values, and not the references.
    TypeAheadResult(const TypeAheadResult& other);
    TypeAheadResult& operator=(const TypeAheadResult& other);

    virtual TypeAheadResultType GetType() const = 0;

    /// Orders two results of the same display text by their payloads; 0 makes them duplicates.
    virtual int CompareData(const TypeAheadResult& other) const = 0;

    /// By the bytes of the display text, then by `CompareData`.
    int Compare(const TypeAheadResult& other) const;

    const KIVustring& GetDisplayString() const { return m_display; }
    const KIVustring& GetImageString() const { return m_image; }

    /// Larger is better.
    int32_t GetRelevance() const { return m_relevance; }

    /// A permanent result is listed first, and does not count as having found something.
    bool IsPermanent() const { return m_permanent; }

    TypeAheadSourceID GetSourceID() const { return m_sourceId; }

    /// `kMatchNone` until it has been calculated.
    MatchQuality GetMatchQuality() const { return m_matchQuality; }
    void CalculateMatchQuality(const KIVustring& input);

    void ObtainRef() const { Ref(); }
    void ReleaseRef() const { const_cast<TypeAheadResult*>(this)->Unref(); }

protected:
    /// Of `source`, which may be null, only the id is kept.
    TypeAheadResult(const KIVustring& display, const KIVustring& image, int32_t relevance, bool permanent,
                    const TypeAheadSource* source);

private:
    KIVustring m_display;
    KIVustring m_image;
    int32_t m_relevance = 0;
    MatchQuality m_matchQuality = kMatchNone;
    TypeAheadSourceID m_sourceId = kTypeAheadNoSource;
    bool m_permanent = false;
};
