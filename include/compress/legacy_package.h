/// @file
/// The older package format: named files between two signatures, without checksums, written and read in one
/// call on the caller's thread. See docs/formats/legacy_package.md. Every `progress` may be null.
#pragma once

#include "compress/export.h"
#include "kivbase/core/list.h"
#include "kivbase/messaging/progress_observer.h"
#include "kivbase/text/ustring.h"

class CB_Dialog;

/// Packs `files`, which are named relative to `baseDir`, with one step of progress for each. Stops at the
/// first one that cannot be read or stored whole, and answers false.
COMPRESS_API bool Comp_PackFiles(const KIVustring& baseDir, const ListMgr<KIVustring>& files,
                                 const KIVustring& destPath, bool compress, CB_Dialog* progress);

/// Writes the package's files under `destDir`, after waiting for the end of a pause. False at the first
/// damage, name that would leave `destDir`, failed write or cancel; what was written until then stays. A
/// failed write also sends the host `eKivEventUnpackWriteFailed`. With `erase`, the package is erased once
/// all of its files are on the disk.
COMPRESS_API bool Comp_UnpackFiles(const KIVustring& package, const KIVustring& destDir, bool erase,
                                   CB_Dialog* progress);

/// Whether a legacy package of `fileLength` bytes opens and closes with the 11 bytes of `signature`, whatever
/// `size` says. `path` names it in the log. Moves the file's position.
COMPRESS_API bool CheckPackageSignature(CKivFileHandleBase* file, const KIVustring& path, uint32_t fileLength,
                                        const unsigned char* signature, uint32_t size, bool log);

extern "C" {

/// `Comp_PackFiles` without compression. False for a null path or list, or a count below 1.
COMPRESS_API bool Comp_PackFiles_Legacy(const char* baseDir, const char** names, int count,
                                        const char* destPath, KivProgressFunction progress);

/// `Comp_UnpackFiles`. False for a null path.
COMPRESS_API bool Comp_UnpackFiles_Legacy(const char* package, const char* destDir, bool erase,
                                          KivProgressFunction progress);
}
