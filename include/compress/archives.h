/// @file
/// Two simple archives of codec blocks. They are different formats, and neither is the ZIP format: nothing
/// here reads a block archive or writes a record archive. See docs/formats/archives.md.
///
/// Any thread may call. A null pointer for a count is ignored.
#pragma once

#include <cstdint>

#include "compress/export.h"

/// The failures of `Comp_ZipFiles` that are no single file's.
inline constexpr auto kCompZipCannotStart = static_cast<uint32_t>(-1);  ///< No archive, or a null `dir`.
inline constexpr auto kCompZipNoMemoryToRead = static_cast<uint32_t>(-2);
inline constexpr auto kCompZipNoMemoryToEncode = static_cast<uint32_t>(-3);

extern "C" {

/// Writes the named files of `dir` to the block archive `outPath`, and counts its bytes in `*bytesOut`.
/// Answers 0, one of the codes above, or the number (from 1) of the file that could not be read or stored
/// whole. What was written before a failure stays.
COMPRESS_API uint32_t Comp_ZipFiles(const char* dir, const char** names, int count, const char* outPath,
                                    uint32_t* bytesOut);

/// The same for names separated by commas. Empty names are left out.
COMPRESS_API uint32_t Comp_ZipGPSFiles(const char* dir, const char* list, const char* outPath,
                                       uint32_t* bytesOut);

/// Expands a record archive into `outDir`, and counts the files and bytes written. A record that is damaged,
/// would leave `outDir` or cannot be written is skipped. With `erase`, an archive of which nothing was
/// skipped is erased once its files are on the disk. **Always answers 0.**
COMPRESS_API uint32_t Comp_UnzipFilesUseful(const char* archive, const char* outDir, uint32_t* filesOut,
                                            uint32_t* bytesOut, bool erase);
}
