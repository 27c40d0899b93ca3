/*
 * Hands sources to a handle, if there is one, and starts their preload on destruction.
 */
#include "kivbase/typeahead/source_adder.h"

#include "kivbase/typeahead/search_handle.h"

TypeAheadSourceAdderGuts::~TypeAheadSourceAdderGuts() {
    if (m_handle) m_handle->StartPreload();
}

void TypeAheadSourceAdderGuts::AddSource(TypeAheadSource* source) {
    if (m_handle) m_handle->AddSource(source);
}
