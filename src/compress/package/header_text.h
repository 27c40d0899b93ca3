/// @file
/// The XML header of a package: from a list of entries to its text, and back.
#pragma once

#include "compress/package/xpds_format.h"

namespace kiv::xpds {

/// The terminated text for source files, whose paths are stored as `GetFileInfoPath` says. Null without
/// memory.
HeapArray<char> CreateXMLHeader(const EntryList& entries, const KIVustring& prefix, const KIVustring& region,
                                uint32_t dataSetSize);

/// Fills an empty list from a terminated text. False, leaving it empty, when the text does not parse, lists
/// no file, or has a path that is refused.
[[nodiscard]] bool LoadPDSList(const char* text, int32_t revision, EntryList& entries);

}  // namespace kiv::xpds
