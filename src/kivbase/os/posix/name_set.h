/// @file
/// The names of one folder as fingerprints, which can be searched without regard to case.
#pragma once

#include <bit>
#include <cstdlib>
#include <functional>
#include <string_view>

#include "kivbase/os/folder_search.h"

namespace kiv::os {

/// An open-addressed table that never grows: its owner starts a larger one when `Add` fails. Has no
/// destructor, so that it can outlast the exit handlers; `Release` frees it.
class NameSet {
public:
    /// Empty, with room for at least twice as many names. False without memory.
    bool Start(size_t names) {
        Release();
        m_capacity = std::bit_ceil(4 * names);
        m_slots = static_cast<Slot*>(std::calloc(m_capacity, sizeof(Slot)));
        return m_slots != nullptr;
    }

    void Release() {
        std::free(m_slots);
        *this = {};
    }

    /// False when the table is full.
    bool Add(std::string_view name) {
        const Slot wanted = SlotFor(name);
        Slot& slot = Find(wanted.folded, [&](const Slot& held) { return held.exact == wanted.exact; });
        if (slot.state == State::Unused && ++m_used > m_capacity / 2) return false;
        slot = wanted;
        return true;
    }

    void Remove(std::string_view name) {
        const Slot wanted = SlotFor(name);
        Slot& slot = Find(wanted.folded, [&](const Slot& held) { return held.exact == wanted.exact; });
        if (slot.state == State::Present) slot.state = State::Removed;
    }

    /// True also, though hardly ever, for another name with the same fingerprint.
    bool MayHoldInAnyCase(std::string_view name) {
        const auto isPresent = [](const Slot& held) { return held.state == State::Present; };
        return isPresent(Find(SlotFor(name).folded, isPresent));
    }

private:
    enum class State : uint8_t { Unused, Present, Removed };

    /// Names that differ only in case have a slot each, so that removing one leaves the other.
    struct Slot {
        size_t folded;
        size_t exact;
        State state;
    };

    static Slot SlotFor(std::string_view name) {
        return {std::hash<std::u16string_view>{}(FoldedName(name).Units()),
                std::hash<std::string_view>{}(name), State::Present};
    }

    /// The first slot of that folded name that `accept` takes, or else the unused one that ends the search.
    template <class Accept>
    Slot& Find(size_t folded, Accept accept) {
        for (size_t index = folded;; ++index) {
            Slot& slot = m_slots[index & (m_capacity - 1)];
            if (slot.state == State::Unused || (slot.folded == folded && accept(slot))) return slot;
        }
    }

    Slot* m_slots = nullptr;
    size_t m_capacity = 0;  ///< A power of two.
    size_t m_used = 0;
};

}  // namespace kiv::os
