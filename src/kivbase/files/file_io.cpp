#include "kivbase/files/file_io.h"

#include <utility>

#include "kivbase/files/current_manager.h"
#include "kivbase/files/memory_handle.h"
#include "kivbase/files/opening.h"

namespace {

using kiv::UseFileMgr;

/// The buffering that an access mode has no use for.
uint32_t UselessBuffering(eAccessMode access) {
    switch (access) {
        case kAccessRead: return kFileBufferWrites;
        case kAccessWrite:
        case kAccessAppend: return kFileBufferReads;
        case kAccessReadWrite: return 0;
        default: return kFileBufferReads | kFileBufferWrites;
    }
}

}  // namespace

CKivFileHandleBase* FileOpen(const KIVustring& path, eAccessMode access, eBinaryMode binary) {
    const auto manager = UseFileMgr();
    if (!manager) return nullptr;
    if (CKivFileHandleBase* handle = manager->Open(path, access, binary)) return handle;

    // The file manager has tried once more if the folder was there; here only a folder it could not make
    // earns another try.
    const std::optional<KIVustring> folder = kiv::FolderToWriteIn(path, access);
    if (!folder || kiv::IsFolder(folder->c_str())) return nullptr;
    manager->CreateDirectoryPath(*folder);
    return manager->Open(path, access, binary);
}

CKivFileHandleBase* FileOpen(const KivFileName& path, eAccessMode access, eBinaryMode binary) {
    return FileOpen(path.GetFullPath(), access, binary);
}

CKivFileHandleBase* FileOpenBuffered(const KIVustring& path, eAccessMode access, eBinaryMode binary,
                                     uint32_t flags, CKivFileOptions* options) {
    const auto manager = UseFileMgr();
    return manager ? manager->Open(path, access, binary, flags & ~UselessBuffering(access), options)
                   : nullptr;
}

CKivFileHandleBase* FileOpenMemory(TVector<char>& data, bool copy, eAccessMode access) {
    return UseFileMgr() ? kiv::OpenOrDelete(new CKivFileHandleMemory(data, copy, access)) : nullptr;
}

CKivFileHandleBase* FileOpenMemory(const char* data, uint32_t size, eAccessMode access) {
    return UseFileMgr() ? kiv::OpenOrDelete(new CKivFileHandleMemory(data, size, false, access)) : nullptr;
}

CKivFileHandleBase* FileOpenForRead(const KIVustring& folder, const KIVustring& name) {
    const auto manager = UseFileMgr();
    return manager ? manager->OpenForRead(folder, name) : nullptr;
}

bool FileClose(CKivFileHandleBase*& handle) {
    const auto files = UseFileMgr();
    if (!handle || !files) return false;
    const kiv::Owned<CKivFileHandleBase> closing(std::exchange(handle, nullptr));
    return closing->Close() == 0;
}

uint32_t FileRead(CKivFileHandleBase* handle, void* buffer, unsigned int count, int itemSize) {
    const auto files = UseFileMgr();
    return handle && files ? handle->Read(buffer, count, itemSize) : 0;
}

uint32_t FileWrite(CKivFileHandleBase* handle, const void* buffer, unsigned int bytes) {
    const auto files = UseFileMgr();
    return handle && files ? handle->Write(buffer, bytes, 1) : 0;
}

int32_t FileSeek(CKivFileHandleBase* handle, int32_t offset, eSeekMode mode) {
    const auto files = UseFileMgr();
    return handle && files ? handle->Seek(offset, mode) : -1;
}

int32_t FileTell(CKivFileHandleBase* handle) {
    const auto files = UseFileMgr();
    return handle && files ? handle->Tell() : -1;
}

int32_t FileLength(CKivFileHandleBase* handle) {
    const auto files = UseFileMgr();
    if (!files) return 0;
    return handle ? handle->Length() : -1;
}

int FileFlush(CKivFileHandleBase* handle) {
    const auto files = UseFileMgr();
    return handle && files ? handle->Flush() : -1;
}

bool FileLockBytes(CKivFileHandleBase* handle, unsigned int count, bool lock, bool wait) {
    const auto files = UseFileMgr();
    return handle && files && handle->LockBytes(count, lock, wait);
}

char* FileReadNextLine(CKivFileHandleBase* handle, char* buffer, unsigned int size) {
    const auto files = UseFileMgr();
    return handle && files ? handle->ReadLine(buffer, size) : nullptr;
}

KivWChar* FileReadNextLineW_DEPRECATED(CKivFileHandleBase* handle, KivWChar* buffer, unsigned int size) {
    const auto files = UseFileMgr();
    return handle && files ? handle->ReadLine(buffer, size) : nullptr;
}

void FileResetReadLineBuffer(CKivFileHandleBase* handle) {
    const auto files = UseFileMgr();
    if (handle && files) handle->ResetReadLineBuffer();
}
