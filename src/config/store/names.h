/// @file
/// The order of section and value names, and searches in the sorted chains that hold them.
#pragma once

#include "kivbase/text/ascii.h"
#include "kivbase/text/special_char.h"

namespace kiv {

/// `SpecialChar_stricmp`, with the ASCII case inline: a lookup makes dozens of these compares, and most end
/// at the first byte.
inline int CompareNames(const char* a, const char* b) {
    for (;; ++a, ++b) {
        if (!ascii::IsAscii(*a | *b)) return SpecialChar_stricmp(a, b);
        const int order = ascii::ToUpper(*a) - ascii::ToUpper(*b);
        if (order != 0 || *a == '\0') return order;
    }
}

/// Where a name is, or belongs, in a chain of `KeyRoot` or `KeyValue` records.
template <class Record>
struct ChainPlace {
    Record* previous;  ///< The last record with a lower name; null at the head.
    Record* match;     ///< The record of that name, or null.

    /// Links in a new record and answers the head of the chain. (The records are packed, so a link cannot be
    /// changed through a pointer to it.)
    [[nodiscard]] Record* Insert(Record* head, Record* record) const {
        record->next = previous ? previous->next : head;
        if (!previous) return record;
        previous->next = record;
        return head;
    }

    /// Unlinks the match and answers the head of the chain.
    [[nodiscard]] Record* Remove(Record* head) const {
        Record* following = match->next;
        match->next = nullptr;
        if (!previous) return following;
        previous->next = following;
        return head;
    }
};

template <class Record>
ChainPlace<Record> FindInChain(Record* head, const char* name) {
    Record* previous = nullptr;
    for (Record* record = head; record; previous = record, record = record->next) {
        const int order = CompareNames(record->name, name);
        if (order >= 0) return {previous, order == 0 ? record : nullptr};
    }
    return {previous, nullptr};
}

}  // namespace kiv
