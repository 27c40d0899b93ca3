/// @file
/// What an expansion of a record archive leaves on the disk while it is under way.
#pragma once

#include "kivbase/text/ustring.h"

namespace kiv {

/// A file of the archive is written beside its final name, under that name followed by this, and moved over
/// the old version only once it is whole and on the disk.
inline constexpr char kUnfinishedMemberSuffix[] = ".unzip";

/// Erases the files that an expansion of `archive` into `folder` left under their temporary names when it was
/// stopped, by a power cut say. Old versions and finished files stay as they are.
void EraseUnfinishedMembers(const KIVustring& archive, const KIVustring& folder);

}  // namespace kiv
