#include "kivbase/os/posix/folder_index.h"

#include <dirent.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <memory>
#include <mutex>
#include <utility>

#include "kivbase/os/file_system.h"
#include "kivbase/os/posix/name_set.h"

namespace kiv::os {
namespace {

/// Below this many entries, reading a folder costs less than watching it.
constexpr size_t kLargeFolder = 128;
/// Enough for the folders of a map region, which a package fills in turn.
constexpr size_t kRememberedFolders = 256;
constexpr size_t kNoticeBufferSize = 4096;
constexpr int kNone = -1;

constexpr uint32_t kNameCame = IN_CREATE | IN_MOVED_TO;
constexpr uint32_t kNameWent = IN_DELETE | IN_MOVED_FROM;

struct WatchedFolder {
    int watch = kNone;
    FileIdentity identity;
    NameSet names;
};

class FolderIndex {
public:
    bool IsCertainlyAbsent(const char* path, std::string_view name) {
        if (m_notices == kNone) return false;
        CatchUp();
        FileIdentity identity;
        WatchedFolder* folder = Identify(path, identity) ? Find(identity) : nullptr;
        return folder && !folder->names.MayHoldInAnyCase(name);
    }

    void Remember(const char* path, size_t entries) {
        FileIdentity identity;
        if (!OpenNotices() || !Identify(path, identity) || Find(identity)) return;
        WatchedFolder& folder = m_folders[m_turn++ % m_folders.size()];
        Forget(folder);
        // Watched first and read afterwards, so that no change falls between the two.
        folder.identity = identity;
        folder.watch = inotify_add_watch(m_notices, path, kNameCame | kNameWent | IN_ONLYDIR);
        if (folder.watch == kNone || !folder.names.Start(entries) || !ReadNames(path, folder.names))
            Forget(folder);
    }

private:
    static bool Identify(const char* path, FileIdentity& identity) {
        struct stat status;
        if (stat(path, &status) != 0) return false;
        identity = {status.st_dev, status.st_ino};
        return true;
    }

    static bool ReadNames(const char* path, NameSet& names) {
        const std::unique_ptr<DIR, int (*)(DIR*)> folder(opendir(path), closedir);
        if (!folder) return false;
        for (;;) {
            errno = 0;
            const dirent* entry = readdir(folder.get());
            if (!entry) return errno == 0;
            if (!names.Add(entry->d_name)) return false;
        }
    }

    bool OpenNotices() {
        if (m_notices == kNone) {
            m_notices = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
            m_process = getpid();
        }
        return m_notices != kNone && m_process == getpid();
    }

    WatchedFolder* Find(const FileIdentity& identity) {
        for (WatchedFolder& folder : m_folders) {
            if (folder.watch != kNone && folder.identity == identity) return &folder;
        }
        return nullptr;
    }

    void Forget(WatchedFolder& folder) const {
        if (folder.watch != kNone && m_notices != kNone) inotify_rm_watch(m_notices, folder.watch);
        folder.watch = kNone;
        folder.names.Release();
    }

    void CatchUp() {
        if (m_process != getpid()) {
            // A forked child shares the queue, whose notices and watches are its parent's.
            close(std::exchange(m_notices, kNone));
            for (WatchedFolder& folder : m_folders) Forget(folder);
            return;
        }
        alignas(inotify_event) char buffer[kNoticeBufferSize];
        for (ssize_t size; (size = read(m_notices, buffer, sizeof buffer)) > 0;) {
            for (const char* next = buffer; next < buffer + size;) {
                const auto& notice = *reinterpret_cast<const inotify_event*>(next);
                for (WatchedFolder& folder : m_folders) Apply(notice, folder);
                next += sizeof notice + notice.len;
            }
        }
    }

    void Apply(const inotify_event& notice, WatchedFolder& folder) const {
        if (notice.mask & IN_Q_OVERFLOW) return Forget(folder);
        if (notice.wd != folder.watch) return;
        if (notice.mask & kNameWent) return folder.names.Remove(notice.name);
        // Any other notice says that the folder itself has gone.
        if (!(notice.mask & kNameCame) || !folder.names.Add(notice.name)) Forget(folder);
    }

    int m_notices = kNone;
    pid_t m_process = 0;
    size_t m_turn = 0;
    std::array<WatchedFolder, kRememberedFolders> m_folders;
};

constinit std::mutex g_lock;
constinit FolderIndex g_index;

}  // namespace

bool IsCertainlyAbsent(const char* folder, std::string_view name) {
    const std::lock_guard guard(g_lock);
    return g_index.IsCertainlyAbsent(folder, name);
}

void NoteFruitlessScan(const char* folder, size_t entries) {
    if (entries < kLargeFolder) return;
    const std::lock_guard guard(g_lock);
    g_index.Remember(folder, entries);
}

}  // namespace kiv::os
