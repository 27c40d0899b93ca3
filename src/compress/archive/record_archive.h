/// @file
/// Expanding a record archive, and what an expansion leaves on the disk while it is under way.
#pragma once

#include "compress/archive/temporary_name.h"

namespace kiv {

/// A file of the archive is written beside its final name, under that name followed by this, and moved over
/// the old version only once it is whole and on the disk. When the archive, or the package that brought it,
/// holds that name already, a marked one serves instead (`TemporaryName`).
inline constexpr char kUnfinishedMemberSuffix[] = ".unzip";

/// What the package that brought an archive holds besides it. No temporary file takes the name of one of its
/// files or of their parts, and no file of the archive takes the name of a part.
struct PackageNames {
    TakenNames parts;
    TakenNames files{&parts};
};

struct Expansion {
    uint32_t files = 0;
    uint32_t bytes = 0;
    bool complete = false;  ///< No record was skipped.
};

/// Whether a file of an archive may be written under this name, relative to the folder it goes to.
bool IsMemberNameUsable(std::string_view name);

/// What `VisitMemberNames` hands each name to: the unpacker uses one to claim the names of the files that an
/// archive will bring before it expands the archive.
class MemberNameVisitor {
public:
    /// False ends the walk.
    virtual bool Visit(const KIVustring& name) = 0;

protected:
    ~MemberNameVisitor() = default;
};

/// Hands `visitor` the name of each file of `archive`, as it is stored, until a visit answers false, and then
/// answers false. The walk ends quietly at a record that does not fit in the archive, which an expansion
/// skips.
bool VisitMemberNames(const KIVustring& archive, MemberNameVisitor& visitor);

/// Writes the files of `archive` into `folder`. A file named like the archive itself, or like a part of the
/// package, is skipped: it would take the place of a file that is still needed.
Expansion ExpandArchive(const KIVustring& archive, const KIVustring& folder, const PackageNames* package);

/// Erases the files that an expansion of `archive` into `folder` left under their temporary names when it was
/// stopped, by a power cut say. Old versions and finished files stay as they are.
void EraseUnfinishedMembers(const KIVustring& archive, const KIVustring& folder, const PackageNames* package);

}  // namespace kiv
