/// @file
/// `CFileMgr`, the one place where handles on files are made.
#pragma once

#include "kivbase/files/file_handle.h"

class CB_Dialog;

/// Owned by the library's globals. It has no state, so any thread may use it at any time.
class KIVBASE_API CFileMgr : public KivHeapObject {
public:
    virtual ~CFileMgr();

    /// A closed standard-stream handle; null when there is no memory.
    virtual CKivFileHandleBase* CreateStdioHandle(const KIVustring& path, eAccessMode access,
                                                  eBinaryMode binary, uint32_t flags,
                                                  CKivFileOptions* options);

    /// An open handle, which the caller releases with `FileClose`, or null. Either buffering flag gives the
    /// buffered handle that suits the access mode. For writing and appending, missing folders are created,
    /// and a failed open is tried once more when the folder is there afterwards, so that threads which open
    /// files in one new folder at once all get theirs.
    virtual CKivFileHandleBase* Open(const KIVustring& path, eAccessMode access, eBinaryMode binary,
                                     uint32_t flags = 0, CKivFileOptions* options = nullptr);

    /// Creates every missing folder of a path, ignoring white space at its ends. True when all of them exist
    /// afterwards. Creates nothing for a path of over 260 bytes, or of 259 or more without a final separator.
    bool CreateDirectoryPath(const KIVustring& path);

    /// The workers of the `File*` functions of like names, which describe them.
    bool CopyPreCheck(const KIVustring& from, const KIVustring& to, KivULong* fromSize, bool force);
    int32_t Copy(const KIVustring& from, const KIVustring& to, bool force, CB_Dialog* progress);
    int32_t CopySetBufSize(const KIVustring& from, const KIVustring& to, bool force, uint32_t blockSize,
                           CB_Dialog* progress);
    bool ANSI2UniCode(const char* from, const char* to);
    bool DeleteMultipleFiles(const KIVustring& folder, const KIVustring& pattern, bool recursive);
    CKivFileHandleBase* OpenForRead(const KIVustring& folder, const KIVustring& name);
    uint32_t Checksum(const KIVustring& path);
    uint32_t LoadFile(const KIVustring& path, void** out);
};
