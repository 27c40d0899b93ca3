/*
 * Assigns search parameters so that the target gets its own PrivateCopy of both texts, while the
 * owner, the prepare mark and the serial are taken over as they are.
 */
#include "kivbase/typeahead/search_params.h"

#include "kivbase/text/private_copy.h"

TypeAheadSearchParams& TypeAheadSearchParams::operator=(const TypeAheadSearchParams& other) {
    if (this == &other) return *this;
    SetInput(other.m_input);
    SetOriginalInput(other.m_originalInput);
    m_prepare = other.m_prepare;
    m_owner = other.m_owner;
    m_serial = other.m_serial;
    return *this;
}

void TypeAheadSearchParams::SetInput(const KIVustring& input) {
    m_input = kiv::PrivateCopy(input);
}

void TypeAheadSearchParams::SetOriginalInput(const KIVustring& input) {
    m_originalInput = kiv::PrivateCopy(input);
}
