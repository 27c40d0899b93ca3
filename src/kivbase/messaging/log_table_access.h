/// @file
/// How the log manager's members hold its tables.
#pragma once

#include <optional>

#include "kivbase/core/reader_writer_lock.h"
#include "kivbase/os/process_exit.h"

namespace kiv {

/// Takes no lock once this thread is the process's last, since the worker may have been killed while it held
/// it, nor where this thread holds it already.
template <class Guard>
class [[nodiscard]] TableAccess {
public:
    explicit TableAccess(const SingleWriterMultiReader& lock, bool heldHere = false) {
        if (!heldHere && !os::OtherThreadsAreGone()) m_guard.emplace(lock);
    }

private:
    std::optional<Guard> m_guard;
};

using ReadTables = TableAccess<ReadGuard>;
using ChangeTables = TableAccess<WriteGuard>;

}  // namespace kiv
