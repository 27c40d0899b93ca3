/// @file
/// The names that one unpack writes, reads or keeps for itself, none of which may meet another.
#pragma once

#include "compress/package/unpack_context.h"

namespace kiv::xpds {

/// Claims names one after another, and stops at the first that is claimed already or can never be
/// installed: two files of one unpack that land on one file would lose one of them.
class NameClaims {
public:
    /// Claims the package and the header file with its part, besides what `also` holds, which must outlive
    /// this.
    NameClaims(const UnpackContext& context, const KIVustring& headerFile, const TakenNames* also);

    /// Claims each entry's file, part and set-aside name. False at a clash, and without memory.
    [[nodiscard]] bool ClaimEntries(const EntryList& entries);

    /// For every archive among the entries, claims the names of the files that it brings, which must not
    /// meet each other, the archive, or any name above. Claims each entry's set-aside name first. False at a
    /// clash, and without memory.
    [[nodiscard]] bool ClaimMembers(const EntryList& entries);

    /// The entry, and what is wrong with its names, after a clash. Empty without memory.
    const KIVustring& Entry() const { return m_entry; }
    const KIVustring& Cause() const { return m_cause; }

private:
    bool Claim(const KIVustring& entry, const KIVustring& name);
    bool ClaimMembersOf(const PackedFileInfo& entry);

    const UnpackContext& m_context;
    TakenNames m_names;
    bool m_held = false;  ///< The names that the constructor claims.
    KIVustring m_entry;
    KIVustring m_cause;
};

}  // namespace kiv::xpds
