/// @file
/// Adding a batch of sources to a search handle.
#pragma once

#include "kivbase/typeahead/shared_guts.h"

class TypeAheadSearchHandle;
class TypeAheadSource;

class KIVBASE_API TypeAheadSourceAdderGuts : public SharedGuts {
public:
    explicit TypeAheadSourceAdderGuts(TypeAheadSearchHandle* handle = nullptr) : m_handle(handle) {}
    TypeAheadSourceAdderGuts(const TypeAheadSourceAdderGuts&) = default;

    /// Starts the handle's preload.
    ~TypeAheadSourceAdderGuts() override;

    void AddSource(TypeAheadSource* source);

private:
    TypeAheadSearchHandle* m_handle;
};

/// The added sources start to preload, in the order of their ranks, when the last copy of the adder goes.
/// That must be before the handle does. The preload queue is shared: while the library's preload thread is
/// at work for an asynchronous handle, it may take some of a synchronous handle's preloads too.
class TypeAheadSourceAdder : public SharedGutsHolder<TypeAheadSourceAdderGuts> {
public:
    explicit TypeAheadSourceAdder(TypeAheadSearchHandle* handle)
        : SharedGutsHolder(new TypeAheadSourceAdderGuts(handle)) {}

    /// Null is ignored. The handle's `FlushSources` deletes the source; its destructor does not.
    void AddSource(TypeAheadSource* source) {
        if (TypeAheadSourceAdderGuts* guts = GetGuts()) guts->AddSource(source);
    }
};
