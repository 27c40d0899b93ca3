#include "kivbase/files/file_operations.h"

#include "kivbase/files/current_manager.h"
#include "kivbase/files/file_io.h"
#include "kivbase/files/paths.h"
#include "kivbase/files/wildcard.h"

namespace {

namespace os = kiv::os;
using kiv::UseFileMgr;

bool DeleteMatches(const KIVustring& folder, const kiv::Wildcard& pattern, bool recursive) {
    // Joined with a name, the empty text would mean some other folder.
    if (folder.empty()) return false;
    bool anyMatched = false;
    bool allDeleted = true;
    os::FolderSearch search(folder.c_str());
    while (const os::FolderEntry* entry = search.Next()) {
        if (!pattern.Matches(entry->name)) continue;
        const KIVustring path = kiv::JoinPath(folder, entry->name);
        if (!entry->facts.isFolder) {
            anyMatched = true;
            os::MakeWritable(path.c_str());
            if (!os::EraseFile(path.c_str())) allDeleted = false;
        } else if (recursive) {
            if (!entry->isLink) DeleteMatches(path, pattern, recursive);
            os::RemoveFolder(path.c_str());
        }
    }
    return anyMatched && allDeleted && !search.Failed();
}

}  // namespace

bool FileExists(const KIVustring& path) {
    return UseFileMgr() && kiv::IsFile(path.c_str());
}

bool FileExists(const KivFileName& path) {
    return FileExists(path.GetFullPath());
}

bool FileDoesDirExist(const KIVustring& path) {
    return UseFileMgr() && kiv::IsFolder(path.c_str());
}

uint32_t FileLength(const KIVustring& path) {
    os::FileFacts facts;
    const bool found = UseFileMgr() && os::QueryPath(path.c_str(), facts) == os::Lookup::Found;
    return found ? static_cast<uint32_t>(facts.size) : 0;
}

bool FileEnsureExistence(const KIVustring& path) {
    if (FileExists(path)) return true;
    // Appending creates the file too, and spares one that the test missed or that has appeared since.
    const auto manager = UseFileMgr();
    return manager && kiv::OpenFile(manager->Open(path, kAccessAppend, kBinaryRaw));
}

bool FileEnsureExistence(const KivFileName& path) {
    return FileEnsureExistence(path.GetFullPath());
}

bool FileErase(const KIVustring& path) {
    return UseFileMgr() && os::EraseFile(path.c_str());
}

bool FileErase(const KivFileName& path) {
    return FileErase(path.GetFullPath());
}

int32_t FileMove(const KIVustring& from, const KIVustring& to) {
    return UseFileMgr() && os::MovePath(from.c_str(), to.c_str()) ? 1 : 0;
}

bool FileCreateDir(const KIVustring& path) {
    const auto manager = UseFileMgr();
    return manager && manager->CreateDirectoryPath(path);
}

bool FileRemoveDir(const KIVustring& path, bool deleteContents, bool recursive) {
    const auto manager = UseFileMgr();
    if (!manager) return false;
    if (deleteContents) manager->DeleteMultipleFiles(path, "*", recursive);
    return os::RemoveFolder(path.c_str());
}

bool CFileMgr::DeleteMultipleFiles(const KIVustring& folder, const KIVustring& pattern, bool recursive) {
    return DeleteMatches(folder, kiv::Wildcard(pattern.c_str()), recursive);
}

bool FileDeleteMultipleFiles(const KIVustring& folder, const KIVustring& pattern, bool recursive) {
    const auto manager = UseFileMgr();
    return manager && manager->DeleteMultipleFiles(folder, pattern, recursive);
}
