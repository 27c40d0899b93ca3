#include "kivbase/os/file_system.h"

#include <windows.h>

#include "kivbase/os/seam.h"
#include "kivbase/os/windows/file_facts.h"
#include "kivbase/os/windows/native_path.h"

namespace kiv::os {
namespace {

constexpr size_t kLongestName = 255;

Lookup LastLookupError() {
    switch (GetLastError()) {
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND:
        case ERROR_INVALID_NAME:
        case ERROR_INVALID_DRIVE:
        case ERROR_DIRECTORY: return Lookup::Missing;
        default: return Lookup::Failed;
    }
}

}  // namespace

Lookup QueryPath(const char* path, FileFacts& facts) {
    if (SeamFails(FileOperation::Query)) return Lookup::Failed;
    WIN32_FILE_ATTRIBUTE_DATA record;
    if (!GetFileAttributesExW(NativePath(path).c_str(), GetFileExInfoStandard, &record))
        return LastLookupError();
    facts = FactsOf(record);
    return Lookup::Found;
}

Lookup IdentifyPath(const char* path, FileIdentity& identity) {
    if (SeamFails(FileOperation::Query)) return Lookup::Failed;
    // Asking for no access disturbs no other opener, and the backup flag admits folders.
    const HANDLE file =
        CreateFileW(NativePath(path).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE) return LastLookupError();
    BY_HANDLE_FILE_INFORMATION record;
    const bool known = GetFileInformationByHandle(file, &record);
    CloseHandle(file);
    if (!known) return Lookup::Failed;
    identity = {record.dwVolumeSerialNumber, JoinHalves(record.nFileIndexHigh, record.nFileIndexLow)};
    return Lookup::Found;
}

bool NameFits(const char* name, size_t length) {
    wchar_t wide[kLongestName + 1];
    return length == 0 || WidenPath({name, length}, {wide, kLongestName}) > 0;
}

bool CreateFolder(const char* path) {
    return !SeamFails(FileOperation::Create) && CreateDirectoryW(NativePath(path).c_str(), nullptr);
}

bool RemoveFolder(const char* path) {
    return !SeamFails(FileOperation::Erase) && RemoveDirectoryW(NativePath(path).c_str());
}

bool EraseFile(const char* path) {
    return !SeamFails(FileOperation::Erase) && DeleteFileW(NativePath(path).c_str());
}

bool MakeWritable(const char* path) {
    return !SeamFails(FileOperation::Write) &&
           SetFileAttributesW(NativePath(path).c_str(), FILE_ATTRIBUTE_NORMAL);
}

bool MovePath(const char* from, const char* to) {
    return !SeamFails(FileOperation::Move) && MoveFileW(NativePath(from).c_str(), NativePath(to).c_str());
}

bool MoveOver(const char* from, const char* to) {
    const NativePath target(to);
    if (SeamFails(FileOperation::Move) || IsReadOnly(target.c_str())) return false;
    return MoveFileExW(NativePath(from).c_str(), target.c_str(),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
}

}  // namespace kiv::os
