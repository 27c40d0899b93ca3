#include "kivbase/os/file_system.h"

#include <fcntl.h>
#include <sys/sendfile.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>

#include "kivbase/os/posix/file_facts.h"
#include "kivbase/os/posix/native_path.h"
#include "kivbase/os/seam.h"

namespace kiv::os {
namespace {

class Descriptor {
public:
    explicit Descriptor(int number) : m_number(number) {}
    ~Descriptor() {
        if (IsOpen()) close(m_number);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    bool IsOpen() const { return m_number >= 0; }
    int Number() const { return m_number; }

private:
    int m_number;
};

Lookup Status(const char* path, struct stat& status) {
    if (SeamFails(FileOperation::Query)) return Lookup::Failed;
    if (stat(NativePath(path).c_str(), &status) == 0) return Lookup::Found;
    return errno == ENOENT || errno == ENOTDIR ? Lookup::Missing : Lookup::Failed;
}

bool IsProtected(const char* native) {
    struct stat status;
    return lstat(native, &status) == 0 && IsReadOnly(status);
}

bool LeadsToFolder(const char* native) {
    struct stat status;
    return stat(native, &status) == 0 && S_ISDIR(status.st_mode);
}

/// A file, but not a folder, moves to another volume as a copy.
bool MoveAcrossVolumes(const char* from, const char* to) {
    const Descriptor source(open(from, O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK));
    struct stat status;
    if (!source.IsOpen() || fstat(source.Number(), &status) != 0 || !S_ISREG(status.st_mode)) return false;
    const Descriptor target(open(to, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, status.st_mode & ACCESSPERMS));
    if (!target.IsOpen()) return false;
    off_t done = 0;
    while (done < status.st_size &&
           sendfile(target.Number(), source.Number(), &done, status.st_size - done) > 0) {
    }
    if (done == status.st_size && fsync(target.Number()) == 0 && unlink(from) == 0) return true;
    unlink(to);
    return false;
}

bool RenameToFreeName(const char* from, const char* to) {
    if (renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE) == 0) return true;
    if (errno == EXDEV) return MoveAcrossVolumes(from, to);
    // Some file systems do not know the flag.
    struct stat status;
    return errno == EINVAL && lstat(to, &status) != 0 && rename(from, to) == 0;
}

/// A new name is safe from a power cut only once its folder is on the disk.
void CommitFolderOf(const char* native) {
    char folder[PATH_MAX] = ".";
    if (const char* slash = std::strrchr(native, '/')) {
        const size_t length = slash + 1 - native;
        std::memcpy(folder, native, length);
        folder[length] = '\0';
    }
    const Descriptor descriptor(open(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (descriptor.IsOpen()) fsync(descriptor.Number());
}

}  // namespace

Lookup QueryPath(const char* path, FileFacts& facts) {
    struct stat status;
    const Lookup lookup = Status(path, status);
    if (lookup == Lookup::Found) facts = FactsOf(status);
    return lookup;
}

Lookup IdentifyPath(const char* path, FileIdentity& identity) {
    struct stat status;
    const Lookup lookup = Status(path, status);
    if (lookup == Lookup::Found) identity = {status.st_dev, status.st_ino};
    return lookup;
}

bool NameFits(const char*, size_t length) {
    return length <= NAME_MAX;
}

bool CreateFolder(const char* path) {
    return !SeamFails(FileOperation::Create) && mkdir(NativePath(path).c_str(), ACCESSPERMS) == 0;
}

bool RemoveFolder(const char* path) {
    if (SeamFails(FileOperation::Erase)) return false;
    const NativePath native(path);
    if (rmdir(native.c_str()) == 0) return true;
    return errno == ENOTDIR && LeadsToFolder(native.c_str()) && unlink(native.c_str()) == 0;
}

bool EraseFile(const char* path) {
    if (SeamFails(FileOperation::Erase)) return false;
    const NativePath native(path);
    return !IsProtected(native.c_str()) && !LeadsToFolder(native.c_str()) && unlink(native.c_str()) == 0;
}

bool MakeWritable(const char* path) {
    if (SeamFails(FileOperation::Write)) return false;
    const NativePath native(path);
    struct stat status;
    if (lstat(native.c_str(), &status) != 0) return false;
    return !IsReadOnly(status) || chmod(native.c_str(), status.st_mode | S_IWUSR) == 0;
}

bool MovePath(const char* from, const char* to) {
    if (SeamFails(FileOperation::Move)) return false;
    const NativePath source(from);
    const NativePath target(to);
    if (std::strcmp(source.c_str(), target.c_str()) != 0)
        return RenameToFreeName(source.c_str(), target.c_str());
    // Both are one entry, so this changes at most the letter case of its name.
    return rename(source.c_str(), NativePath(to, NativePath::LastName::AsWritten).c_str()) == 0;
}

bool MoveOver(const char* from, const char* to) {
    if (SeamFails(FileOperation::Move)) return false;
    const NativePath target(to);
    if (IsProtected(target.c_str())) {
        errno = EACCES;  // the reason that Windows gives for a read-only file
        return false;
    }
    if (rename(NativePath(from).c_str(), target.c_str()) != 0) return false;
    if (!SeamSkipsCommit()) CommitFolderOf(target.c_str());
    return true;
}

}  // namespace kiv::os
