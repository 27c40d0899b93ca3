/// @file
/// An ordered index over the chains of a tree while a file is read into it.
#pragma once

#include <algorithm>
#include <functional>

#include "config/store/names.h"
#include "kivbase/core/heap.h"

namespace kiv {

/// Finds the place of a name among the records of one kind (sections or values) that an owner node holds, in
/// time that grows with the logarithm of their number. A walk along the chain would take time in proportion
/// to it, and a file of n lines in any order would take n squared. The records of all owners share one treap,
/// ordered by owner and then by name; the records stay in their chains, and the index only points at them.
template <class Record>
class ChainIndex {
public:
    /// Room for `capacity` records. False without memory.
    bool Reserve(size_t capacity) {
        m_entries = AllocateArray<Entry>(std::max<size_t>(capacity, 1));
        return m_entries != nullptr;
    }

    /// Where `name` is, or belongs, in the chain of `owner`, as `FindInChain` would answer.
    ChainPlace<Record> Find(const KeyRoot* owner, const char* name) const {
        const Key key(owner, name);
        const Entry* lower = nullptr;  // the greatest entry below the name that the descent has met
        Record* match = nullptr;
        for (uint32_t at = m_top; at != kNone;) {
            const Entry& entry = m_entries[at];
            // Below a match, every entry is lower.
            const int order = match ? 1 : key.Compare(entry);
            if (order == 0) match = entry.record;
            if (order > 0) lower = &entry;
            at = order > 0 ? entry.right : entry.left;
        }
        return {lower && lower->owner == owner ? lower->record : nullptr, match};
    }

    /// Adds a record that `Find` did not match, within the room reserved.
    void Add(const KeyRoot* owner, Record* record) {
        const uint32_t added = m_count++;
        const Key key(owner, record->name);
        const uint32_t priority = PriorityOf(added);
        Entry& entry = m_entries[added];
        entry = {key.prefix, owner, record, kNone, kNone};

        // The entry goes below every entry of a higher priority, and splits the subtree that it takes over.
        uint32_t* link = &m_top;
        while (*link != kNone && PriorityOf(*link) >= priority) {
            Entry& above = m_entries[*link];
            link = key.Compare(above) < 0 ? &above.left : &above.right;
        }
        uint32_t* lowerLink = &entry.left;
        uint32_t* higherLink = &entry.right;
        for (uint32_t at = *link; at != kNone;) {
            Entry& below = m_entries[at];
            if (key.Compare(below) > 0) {
                *lowerLink = at;
                lowerLink = &below.right;
                at = below.right;
            } else {
                *higherLink = at;
                higherLink = &below.left;
                at = below.left;
            }
        }
        *lowerLink = *higherLink = kNone;
        *link = added;
    }

private:
    static constexpr uint32_t kNone = UINT32_MAX;

    /// The first bytes of a name in capitals, the first in the highest place, and zeros after its end. Such
    /// prefixes order as their names do, so most compares end with them, before a visit to the record.
    static uint64_t PrefixOf(const char* name) {
        uint64_t prefix = 0;
        for (size_t at = 0; at < sizeof prefix; ++at) {
            const auto byte = static_cast<uint8_t>(name[at]);
            if (!ascii::IsAscii(byte)) return kNoPrefix;  // beyond ASCII, names do not order by their bytes
            prefix = prefix << 8 | ascii::ToUpper(byte);
            if (byte == '\0') return prefix << 8 * (sizeof prefix - 1 - at);
        }
        return prefix;
    }

    /// No prefix has it, since the first byte of one is ASCII.
    static constexpr uint64_t kNoPrefix = UINT64_MAX;

    /// Two to a cache line.
    struct Entry {
        uint64_t prefix;
        const KeyRoot* owner;
        Record* record;
        uint32_t left;
        uint32_t right;
    };

    /// An owner and a name to compare with entries, in the order of owners and then of `CompareNames`.
    struct Key {
        Key(const KeyRoot* keyOwner, const char* keyName)
            : owner(keyOwner), name(keyName), prefix(PrefixOf(keyName)) {}

        int Compare(const Entry& entry) const {
            if (owner != entry.owner) return std::less<const KeyRoot*>()(owner, entry.owner) ? -1 : 1;
            if (prefix == kNoPrefix || entry.prefix == kNoPrefix)
                return CompareNames(name, entry.record->name);
            if (prefix != entry.prefix) return prefix < entry.prefix ? -1 : 1;

            // The same ASCII bytes but for case. When one name ends within them, so does the other.
            const bool goesOn = (prefix & UINT8_MAX) != 0;
            return goesOn ? CompareNames(name + sizeof prefix, entry.record->name + sizeof prefix) : 0;
        }

        const KeyRoot* owner;
        const char* name;
        uint64_t prefix;
    };

    /// Priorities that look random beside any order of names, so that the treap's depth stays logarithmic.
    static uint32_t PriorityOf(uint32_t entry) {
        uint64_t mixed = (entry + uint64_t{1}) * 0x9E3779B97F4A7C15;
        mixed = (mixed ^ mixed >> 31) * 0xBF58476D1CE4E5B9;
        return static_cast<uint32_t>(mixed ^ mixed >> 32);
    }

    HeapArray<Entry> m_entries;
    uint32_t m_count = 0;
    uint32_t m_top = kNone;
};

}  // namespace kiv
