// How the file manager makes handles and folders. Its other workers stand beside the functions they serve.
#include "kivbase/files/file_manager.h"

#include <array>

#include "kivbase/files/buffered_handles.h"
#include "kivbase/files/opening.h"
#include "kivbase/files/paths.h"
#include "kivbase/files/stdio_handle.h"

namespace {

/// The platform's classic limit, which counts a terminator.
constexpr size_t kMaxPath = 260;

CKivFileHandleBase* MakeHandle(CFileMgr& manager, const KIVustring& path, eAccessMode access,
                               eBinaryMode binary, uint32_t flags, CKivFileOptions* options) {
    if (flags & (kFileBufferReads | kFileBufferWrites)) {
        switch (access) {
            case kAccessRead: return new CKivReadBuffer(path, access, binary, flags, options);
            case kAccessWrite: return new CKivWriteBuffer(path, access, binary, flags, options);
            case kAccessAppend: return new CKivAppendBuffer(path, access, binary, flags, options);
            case kAccessReadWrite: return new CKivReadWriteBuffer(path, access, binary, flags, options);
            default: break;
        }
    }
    return manager.CreateStdioHandle(path, access, binary, flags, options);
}

/// The folders that lead to the end of a path, each named by the length of its own path.
class FolderChain {
public:
    /// The path has at most `kMaxPath` bytes. A leading separator and that of a drive's root end no folder.
    explicit FolderChain(std::string_view path) : m_path(path) {
        for (size_t end = 1; end <= path.size(); ++end) {
            const bool endsName =
                end < path.size() ? kiv::IsSeparator(path[end]) : !kiv::EndsInSeparator(path);
            if (endsName && path[end - 1] != ':') m_ends[m_count++] = static_cast<uint16_t>(end);
        }
    }

    bool CreateMissing() {
        size_t level = m_count;
        while (level > 0 && !kiv::IsFolder(Folder(level - 1))) --level;
        for (; level < m_count; ++level) {
            // It may exist by now: another thread made it, or it is the last one again, as in "a\\b".
            if (!kiv::os::CreateFolder(Folder(level)) && !kiv::IsFolder(Folder(level))) return false;
        }
        return true;
    }

private:
    const char* Folder(size_t level) {
        m_folder[m_path.copy(m_folder, m_ends[level])] = '\0';
        return m_folder;
    }

    std::string_view m_path;
    std::array<uint16_t, kMaxPath> m_ends{};
    size_t m_count = 0;
    char m_folder[kMaxPath + 1] = "";
};

}  // namespace

CFileMgr::~CFileMgr() = default;

CKivFileHandleBase* CFileMgr::CreateStdioHandle(const KIVustring& path, eAccessMode access,
                                                eBinaryMode binary, uint32_t flags,
                                                CKivFileOptions* options) {
    return new CKivFileHandleStdio(path, access, binary, flags, options);
}

CKivFileHandleBase* CFileMgr::Open(const KIVustring& path, eAccessMode access, eBinaryMode binary,
                                   uint32_t flags, CKivFileOptions* options) {
    CKivFileHandleBase* handle = MakeHandle(*this, path, access, binary, flags, options);
    if (!handle) return nullptr;
    if (kiv::OpenOrDelete(handle)) return handle;

    // A folder that is there by now may have been made by another thread since the open failed, so it is
    // worth the one more try too.
    const std::optional<KIVustring> folder = kiv::FolderToWriteIn(path, access);
    if (!folder || (!kiv::IsFolder(folder->c_str()) && !CreateDirectoryPath(*folder))) return nullptr;
    return kiv::OpenOrDelete(MakeHandle(*this, path, access, binary, flags, options));
}

CKivFileHandleBase* CFileMgr::OpenForRead(const KIVustring& folder, const KIVustring& name) {
    return Open(kiv::JoinPath(folder, name.view()), kAccessRead, kBinaryRaw);
}

bool CFileMgr::CreateDirectoryPath(const KIVustring& path) {
    const std::string_view trimmed = kiv::TrimWhiteSpace(path.c_str());
    const bool lacksRoomForSeparator = !kiv::EndsInSeparator(trimmed) && trimmed.size() + 1 >= kMaxPath;
    if (path.length() > kMaxPath || lacksRoomForSeparator) return kiv::IsFolder(KIVustring(trimmed).c_str());
    return FolderChain(trimmed).CreateMissing();
}
