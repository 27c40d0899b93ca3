/// @file
/// What the reader and the writer of record files share, for either width of table.
#pragma once

#include <algorithm>
#include <span>
#include <string_view>
#include <type_traits>

#include "kivbase/files/record_file.h"

namespace kiv::record {

/// The unit of an entry's key, and so of its file.
template <class Entry>
using UnitOf = std::remove_cvref_t<decltype(*Entry::m_name)>;

template <class Entry>
using TextOf = std::basic_string_view<UnitOf<Entry>>;

template <class Entry>
inline constexpr bool kIsWide = std::is_same_v<Entry, FileParseCodeW>;

/// Two of these stand for CR LF in a text value.
inline constexpr char kBar = '|';

/// All entries through the end entry; none for a null table.
template <class Entry>
std::span<const Entry> Entries(const Entry* table) {
    if (!table) return {};
    const Entry* last = table;
    while (last->m_type != kParseEnd) ++last;
    return {table, last + 1};
}

template <class Entry>
bool IsTextField(const Entry& entry) {
    return entry.m_type == kParseText || (kIsWide<Entry> && entry.m_type == kParseWideText);
}

/// The entry's bytes in a record. They need not be aligned.
template <class Byte, class Entry>
std::span<Byte> FieldOf(Byte* record, const Entry& entry) {
    return {record + entry.m_offset, static_cast<size_t>(std::max(entry.m_size, 0))};
}

/// Turns each `first` that `second` follows, from the left, into `newFirst` and `newSecond`.
template <class Unit>
void ReplacePairs(std::span<Unit> text, Unit first, Unit second, Unit newFirst, Unit newSecond) {
    for (size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != first || text[i + 1] != second) continue;
        text[i] = newFirst;
        text[++i] = newSecond;
    }
}

}  // namespace kiv::record
