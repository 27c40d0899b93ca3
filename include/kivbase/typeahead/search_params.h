/// @file
/// What one type-ahead search looks for, and for whom.
#pragma once

#include "kivbase/text/ustring.h"
#include "kivbase/typeahead/observers.h"

/// Its texts never share a body with other strings, so a copy may go to another thread as it is.
class KIVBASE_API TypeAheadSearchParams {
public:
    TypeAheadSearchParams() = default;
    TypeAheadSearchParams(const TypeAheadSearchParams& other) { *this = other; }
    TypeAheadSearchParams& operator=(const TypeAheadSearchParams& other);

    /// The text that is searched for now.
    const KIVustring& GetInput() const { return m_input; }
    void SetInput(const KIVustring& input);

    /// The text that the user typed.
    const KIVustring& GetOriginalInput() const { return m_originalInput; }
    void SetOriginalInput(const KIVustring& input);

    bool HasPeeledLetters() const { return m_input != m_originalInput; }

    /// The sources are only to get ready for the input.
    bool IsPrepareSearch() const { return m_prepare; }
    void SetPrepareSearch(bool prepare) { m_prepare = prepare; }

    /// Tells one search of the owner's from the others, also from an earlier one of the same input.
    uint32_t GetSerial() const { return m_serial; }
    void SetSerial(uint32_t serial) { m_serial = serial; }

    /// Told whenever a source has finished. Without one, nothing is searched.
    TypeAheadSearchObserver* GetSearchOwner() const { return m_owner; }
    void SetSearchOwner(TypeAheadSearchObserver* owner) { m_owner = owner; }

private:
    KIVustring m_input;
    bool m_prepare = false;
    KIVustring m_originalInput;
    TypeAheadSearchObserver* m_owner = nullptr;
    uint32_t m_serial = 0;
};
