/// @file
/// The queue of a type-ahead thread.
#pragma once

#include "kivbase/core/locked_list.h"

/// First in, first out, with at most one unit for each `Unit::m_source`: however fast the user types, work
/// never piles up. It owns its units, and its semaphore holds at least one count for each.
template <class Unit>
class PriorityQueue_TS : public ListMgr_TS<Unit, critSec, 1> {
public:
    /// Takes the place of the pending unit of the same source, or else goes to the end. Answers the unit's
    /// index, or -1 when there is no memory.
    int32_t Insert(kiv::Owned<Unit> unit) {
        if (!unit) return -1;
        const kiv::LockGuard guard(*this);
        for (Unit*& pending : *this) {
            if (pending->m_source != unit->m_source) continue;
            this->DeleteItem(std::exchange(pending, unit.release()));
            return static_cast<int32_t>(&pending - this->begin());
        }
        Unit* const added = unit.release();
        const int32_t count = this->Adopt(added);
        if (count < 0) {
            this->DeleteItem(added);
            return -1;
        }
        this->Semaphore().Post(1);
        return count - 1;
    }

    /// The first unit; null when there is none.
    kiv::Owned<Unit> Pop() {
        return Take([](const Unit&) { return true; });
    }

    /// The first unit that `matches`; null when there is none.
    template <class Predicate>
    kiv::Owned<Unit> Take(Predicate matches) {
        const kiv::LockGuard guard(*this);
        for (uint32_t index = 0; index < this->Count(); ++index) {
            Unit* unit = (*this)[index];
            if (!matches(*unit)) continue;
            this->DeleteAt(index);
            return kiv::Owned<Unit>(unit);
        }
        return nullptr;
    }
};
