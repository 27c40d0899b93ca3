/// @file
/// The last stage of an unpack: giving the checked parts their names.
#pragma once

#include "compress/package/unpack_context.h"

namespace kiv::xpds {

/// Where the entry's file goes when its final name cannot be taken.
KIVustring SetAsidePath(const UnpackContext& context, const PackedFileInfo& entry);

/// Names the entry's part, or sets it aside under the save folder when the name cannot be taken. A "zip" file
/// is then expanded where it lies; if that fails it stays as it is. `kPDSDone` or `kPDSFileWriteError`.
int RenamePartFile(const UnpackContext& context, const PackedFileInfo& entry);

/// For a "zip" file that has its name, erases what an expansion stopped halfway has left beside its files.
void EraseUnfinishedExpansion(const UnpackContext& context, const KIVustring& path);

}  // namespace kiv::xpds
