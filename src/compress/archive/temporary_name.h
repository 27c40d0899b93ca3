/// @file
/// Names for new versions of files while they are on their way to the disk, beside their final names.
#pragma once

#include <optional>
#include <string_view>

#include "kivbase/core/list.h"
#include "kivbase/os/file_system.h"
#include "kivbase/text/ustring.h"

namespace kiv {

/// Whether two paths name one file, as the file systems find names: without regard to case or to what
/// Windows drops from the names (the dots and blanks at the end of the last one, a single dot at the end of a
/// folder's), and through whatever spelling of an existing folder each path takes.
bool SameFile(const KIVustring& a, const KIVustring& b);

/// The files of one job that a temporary file must leave alone: those it reads, and those it writes under
/// their final names. Names are compared as `SameFile` compares them; a folder that is created only after
/// a name was added is known by that name's spelling alone.
class TakenNames {
public:
    TakenNames() = default;

    /// Also holds whatever `also` holds, which must outlive this.
    explicit TakenNames(const TakenNames* also) : m_also(also) {}

    /// False without memory.
    [[nodiscard]] bool Add(const KIVustring& path);

    /// The file that the job reads, however a path to it is spelt. Nothing when it cannot be found.
    void AddSource(const KIVustring& path);

    bool Holds(const KIVustring& path) const;
    bool Empty() const { return m_folded.Count() == 0 && m_placed.Count() == 0; }
    void Clear();

    /// Whether `path` leads to the source.
    bool IsSource(const KIVustring& path) const;

private:
    const TakenNames* m_also = nullptr;
    ListMgr<KIVustring> m_folded;  ///< Sorted.
    ListMgr<KIVustring> m_placed;  ///< Sorted: for each name whose folder exists, that folder and the name.
    std::optional<os::FileIdentity> m_source;
};

/// `file` followed by `suffix`, unless that name is too long for its folder or `taken` holds it. Then the
/// name is cut short as need be and marked with its checksum, and with a count when that too is taken.
/// The same arguments give the same name, so a later call finds what an earlier one left.
/// Empty without memory.
KIVustring TemporaryName(const KIVustring& file, std::string_view suffix, const TakenNames* taken = nullptr);

/// Whether the last name of `path` fits in a folder.
bool LastNameFits(std::string_view path);

}  // namespace kiv
