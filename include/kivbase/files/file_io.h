/// @file
/// Opening, reading, writing and closing files.
///
/// Each function sets the library up if need be. After teardown, and for a null handle, it does nothing and
/// answers its failure value: null, false, 0 for a count of bytes, -1 for a position or a status.
#pragma once

#include <memory>

#include "kivbase/files/file_handle.h"
#include "kivbase/files/file_name.h"

/// An open handle, which the caller releases with `FileClose`, or null. For writing and appending, missing
/// folders are created.
KIVBASE_API CKivFileHandleBase* FileOpen(const KIVustring& path, eAccessMode access,
                                         eBinaryMode binary = kBinaryRaw);
KIVBASE_API CKivFileHandleBase* FileOpen(const KivFileName& path, eAccessMode access,
                                         eBinaryMode binary = kBinaryRaw);

/// The same, with a buffer if `flags` asks for one in a direction that the access mode has.
KIVBASE_API CKivFileHandleBase* FileOpenBuffered(const KIVustring& path, eAccessMode access,
                                                 eBinaryMode binary, uint32_t flags,
                                                 CKivFileOptions* options = nullptr);

/// A memory handle on a copy of the vector's bytes, or on its storage, which must then outlive the handle.
KIVBASE_API CKivFileHandleBase* FileOpenMemory(TVector<char>& data, bool copy, eAccessMode access);

/// A memory handle on the caller's bytes, which a writing mode changes. Null gives an empty, growing file.
KIVBASE_API CKivFileHandleBase* FileOpenMemory(const char* data, uint32_t size, eAccessMode access);

/// Opens a file of a folder for reading raw bytes.
KIVBASE_API CKivFileHandleBase* FileOpenForRead(const KIVustring& folder, const KIVustring& name);

/// Creates or empties a file, with a write buffer, and writes the UTF-8 byte-order mark.
KIVBASE_API CKivFileHandleBase* FileOpenUTF8(const KIVustring& path);

/// Closes and deletes the handle and nulls the pointer, even when closing fails. True when all went well.
/// After teardown the handle stays the caller's, to delete or to use again after a new set-up.
KIVBASE_API bool FileClose(CKivFileHandleBase*& handle);

/// The handle's operations of like names.
KIVBASE_API uint32_t FileRead(CKivFileHandleBase* handle, void* buffer, unsigned int count, int itemSize = 1);
KIVBASE_API uint32_t FileWrite(CKivFileHandleBase* handle, const void* buffer, unsigned int bytes);
KIVBASE_API int32_t FileSeek(CKivFileHandleBase* handle, int32_t offset, eSeekMode mode);
KIVBASE_API int32_t FileTell(CKivFileHandleBase* handle);
KIVBASE_API int FileFlush(CKivFileHandleBase* handle);
KIVBASE_API bool FileLockBytes(CKivFileHandleBase* handle, unsigned int count, bool lock, bool wait);
KIVBASE_API char* FileReadNextLine(CKivFileHandleBase* handle, char* buffer, unsigned int size);
KIVBASE_API KivWChar* FileReadNextLineW_DEPRECATED(CKivFileHandleBase* handle, KivWChar* buffer,
                                                   unsigned int size);
KIVBASE_API void FileResetReadLineBuffer(CKivFileHandleBase* handle);

/// -1 on failure, but 0 after teardown.
KIVBASE_API int32_t FileLength(CKivFileHandleBase* handle);

/// Reads a whole file and answers its length. `*out` receives its bytes and a zero byte, in a block that the
/// caller frees with `Mem_Free`. An empty file, and any failure, gives 0 and null. A null `out` only
/// measures.
KIVBASE_API uint32_t LoadFile(const KIVustring& path, void** out);

/// The wrapping sum of the first (length mod 4) bytes and of the little-endian 32-bit words after them.
/// 0 when the file cannot be read whole.
KIVBASE_API uint32_t FileChecksum(const KIVustring& path);

namespace kiv {

struct FileCloser {
    bool operator()(CKivFileHandleBase* handle) const {
        const bool closed = FileClose(handle);
        delete handle;  // still set only after teardown
        return closed;
    }
};

/// Sole owner of an open handle, as in `const kiv::OpenFile file(FileOpen(path, kAccessRead));`.
using OpenFile = std::unique_ptr<CKivFileHandleBase, FileCloser>;

/// Closes now and answers as `FileClose` does, which whoever wrote to the file needs to know.
[[nodiscard]] inline bool Close(OpenFile& file) {
    return FileCloser()(file.release());
}

}  // namespace kiv
