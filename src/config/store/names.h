/// @file
/// The order of section and value names, and searches in the sorted chains that hold them.
#pragma once

#include <algorithm>
#include <cstring>
#include <string_view>

#include "kivbase/text/ascii.h"
#include "kivbase/text/special_char.h"

namespace kiv {

/// `SpecialChar_stricmp`, with the ASCII case inline: along a chain, most compares end at the first byte.
inline int CompareNames(const char* a, const char* b) {
    for (;; ++a, ++b) {
        if (!ascii::IsAscii(*a | *b)) return SpecialChar_stricmp(a, b);
        const int order = ascii::ToUpper(*a) - ascii::ToUpper(*b);
        if (order != 0 || *a == '\0') return order;
    }
}

/// For names that are likely to be equal, and then most likely in the same spelling.
inline bool IsSameName(const char* a, const char* b) {
    return std::strcmp(a, b) == 0 || CompareNames(a, b) == 0;
}

/// Equal for names that compare equal. It takes eight bytes at a time, with the case bit of each set. Bytes
/// beyond ASCII all count alike: a letter there has the same length in both cases, but not the same bits.
inline uint32_t HashName(std::string_view name, uint32_t seed = 0) {
    constexpr uint64_t eachByte = 0x0101010101010101;
    constexpr uint64_t multiplier = 0x9E3779B97F4A7C15;
    uint64_t hash = seed;
    const auto mix = [&hash](uint64_t word) {
        word |= eachByte * ascii::kCaseDistance | (word >> 7 & eachByte) * 0xFF;
        hash = (hash ^ hash >> 32 ^ word) * multiplier;
    };

    uint64_t word = 0;
    if (name.size() < sizeof word) {
        for (const char c : name) word = word << 8 | static_cast<uint8_t>(c);
        mix(word);
    } else {
        for (size_t at = 0; at < name.size(); at += sizeof word) {
            // The last word overlaps the one before it.
            std::memcpy(&word, name.data() + std::min(at, name.size() - sizeof word), sizeof word);
            mix(word);
        }
    }
    return static_cast<uint32_t>((hash ^ hash >> 32) * multiplier >> 32);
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

/// Walks from the head, or from `previous`, a record of the chain with a lower name.
template <class Record>
ChainPlace<Record> FindInChain(Record* head, const char* name, Record* previous = nullptr) {
    for (Record* record = previous ? previous->next : head; record;
         previous = record, record = record->next) {
        const int order = CompareNames(record->name, name);
        if (order >= 0) return {previous, order == 0 ? record : nullptr};
    }
    return {previous, nullptr};
}

}  // namespace kiv
