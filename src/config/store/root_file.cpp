#include "config/store/root_file.h"

#include <initializer_list>

#include "config/config_globals.h"
#include "config/directory_mgr.h"
#include "config/store/cfg_reader.h"
#include "config/store/cfg_writer.h"
#include "kivbase/files/file_io.h"
#include "kivbase/files/file_operations.h"
#include "kivbase/os/debug_facts.h"
#include "kivbase/os/file_system.h"

namespace kiv {
namespace {

constexpr std::string_view kExtension = ".cfg";
constexpr std::string_view kDraftExtension = ".cfg.tmp";

// A path that cannot be built whole is empty, so that it never names some other file.

KIVustring Compose(const KIVwstring& folder, std::initializer_list<std::string_view> pieces) {
    KIVustring path(folder);
    bool whole = path.empty() == folder.empty();
    for (const std::string_view piece : pieces) whole = whole && path.concat(piece);
    return whole ? path : KIVustring();
}

KIVustring ConfigFilePath(const char* rootName, std::string_view extension = kExtension) {
    const DirectoryMgr* folders = GetDirectoryMgr();
    KIVustring name(rootName);
    if (!folders || name.empty()) return {};
    return Compose(folders->GetConfigDir(), {name.to_lower().view(), extension});
}

KIVustring MapsFilePath(const char* rootName) {
    const DirectoryMgr* folders = GetDirectoryMgr();
    return folders ? Compose(folders->GetRuntimeDir(), {"maps\\", rootName, kExtension}) : KIVustring();
}

/// Tells a missing file from one that gave no answer, which `FileExists` does not.
os::Lookup QueryFile(const KIVustring& path, os::FileFacts& facts) {
    if (path.empty()) return os::Lookup::Failed;
    const os::Lookup lookup = os::QueryPath(path.c_str(), facts);
    return lookup == os::Lookup::Found && facts.isFolder ? os::Lookup::Missing : lookup;
}

RootFile ReadFrom(const KIVustring& path, const char* rootName) {
    os::FileFacts facts;
    const os::Lookup lookup = QueryFile(path, facts);
    if (lookup == os::Lookup::Missing) return {FileState::Missing};
    if (lookup == os::Lookup::Failed) return {FileState::Unreadable};
    if (facts.size == 0) return {FileState::Read};

    void* block = nullptr;
    const uint32_t length = LoadFile(path, &block);
    const HeapArray<char> text(static_cast<char*>(block));
    const std::optional<KeyRoot*> root =
        text ? ParseConfigBuffer(text.get(), length, rootName) : std::nullopt;
    return root ? RootFile{FileState::Read, *root} : RootFile{FileState::Unreadable};
}

/// Null when the whole text is on the disk, else what failed.
const char* WriteToDisk(const KIVustring& path, const TVector<char>& text) {
    OpenFile file(FileOpen(path, kAccessWrite));
    if (!file) return "its draft cannot be created";
    const bool whole = FileWrite(file.get(), text.Data(), text.Count()) == text.Count() &&
                       FileFlush(file.get()) == 0 && Close(file);
    return whole ? nullptr : "its draft cannot be written whole";
}

}  // namespace

RootFile ReadRootFile(const char* rootName) {
    const RootFile file = ReadFrom(ConfigFilePath(rootName), rootName);
    // A draft that is still there was left by a rewrite that never ended, and would stay until the next one.
    const KIVustring draft = ConfigFilePath(rootName, kDraftExtension);
    if (file.state != FileState::Unreadable && !draft.empty()) FileErase(draft);
    return file.state == FileState::Missing ? ReadFrom(MapsFilePath(rootName), rootName) : file;
}

bool WriteRootFile(const KeyRoot& root, RewriteWarning& warning) {
    const KIVustring path = ConfigFilePath(root.name);
    const KIVustring draft = ConfigFilePath(root.name, kDraftExtension);
    TVector<char> text;
    if (path.empty() || draft.empty() || !FormatConfigRoot(root, text)) return false;

    const char* failure = WriteToDisk(draft, text);
    if (!failure && !os::MoveOver(draft.c_str(), path.c_str())) failure = "it cannot be replaced";
    if (!failure) {
        warning.Succeeded();
        return true;
    }
    const uint32_t systemError = os::LastErrorCode();
    FileErase(draft);
    warning.Failed(path, failure, systemError);
    return false;
}

void EnsureRootFile(const char* rootName) {
    const KIVustring path = ConfigFilePath(rootName);
    os::FileFacts facts;
    if (QueryFile(path, facts) != os::Lookup::Missing) return;

    // Appending cannot empty a file that another process has just made.
    const OpenFile file(FileOpen(path, kAccessAppend));
}

bool IsRootFileFilled(const char* rootName) {
    os::FileFacts facts;
    const os::Lookup lookup = QueryFile(ConfigFilePath(rootName), facts);
    return lookup == os::Lookup::Failed || (lookup == os::Lookup::Found && facts.size > 0);
}

bool EraseRootFile(const char* rootName) {
    return FileErase(ConfigFilePath(rootName));
}

}  // namespace kiv
