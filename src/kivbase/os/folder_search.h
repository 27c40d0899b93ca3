/// @file
/// Reading the entries of a folder, and the file system's way of comparing their names.
#pragma once

#include <array>
#include <string_view>

#include "kivbase/os/file_system.h"

namespace kiv::os {

/// The most UTF-16 units in one name.
inline constexpr size_t kMaxNameUnits = 260;

/// A name in capitals: two names mean the same entry when these are equal.
class FoldedName {
public:
    /// A text too long to be a name folds to the empty one.
    explicit FoldedName(std::string_view name);

    std::basic_string_view<KivWChar> Units() const { return {m_units.data(), m_length}; }

private:
    std::array<KivWChar, kMaxNameUnits> m_units;
    size_t m_length = 0;
};

struct FolderEntry {
    static constexpr size_t kMaxBytesPerUnit = 3;

    char name[kMaxNameUnits * kMaxBytesPerUnit + 1];  ///< Terminated UTF-8.
    FileFacts facts;
    bool isLink;  ///< A junction or a symbolic link. `facts` tells whether it leads to a folder.
};

/// One pass over a folder, without "." and "..". The order is the file system's, which is usually that of the
/// folded names, and always is on Linux. Entries may be removed during the pass.
class FolderSearch {
public:
    /// The empty path is the current folder.
    explicit FolderSearch(const char* folder);
    ~FolderSearch();
    FolderSearch(const FolderSearch&) = delete;
    FolderSearch& operator=(const FolderSearch&) = delete;

    /// The next entry, valid until the next call; null at the end or on failure.
    const FolderEntry* Next();

    /// The folder is missing or unreadable, the pass broke off, or it left out a name that no path can
    /// express.
    bool Failed() const { return m_failed; }

private:
    struct State;

    State* m_state = nullptr;
    FolderEntry m_entry;
    bool m_failed = true;
};

}  // namespace kiv::os
