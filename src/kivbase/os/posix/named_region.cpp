// Everybody who has a region open holds a shared lock on its file, which the kernel drops at a crash.
// Whoever can get the exclusive lock is therefore alone: it may set the region up, or remove it.

#include "kivbase/os/posix/named_region.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cinttypes>
#include <cstdio>

namespace kiv::os {
namespace {

/// FNV-1a. A name may be longer than a file name, and hold any character.
uint64_t HashName(const KivWChar* name) {
    constexpr uint64_t kOffsetBasis = 0xCBF29CE484222325;
    constexpr uint64_t kPrime = 0x100000001B3;
    uint64_t hash = kOffsetBasis;
    for (; *name; ++name) hash = (hash ^ *name) * kPrime;
    return hash;
}

}  // namespace

NamedRegion::~NamedRegion() {
    if (m_data) munmap(m_data, m_size);
    if (m_descriptor < 0) return;
    if (Lock(F_WRLCK, false)) shm_unlink(m_path);
    close(m_descriptor);
}

bool NamedRegion::Open(const char* kind, const KivWChar* name, size_t size, Initialiser initialise,
                       const void* context) {
    std::snprintf(m_path, sizeof m_path, "/kiv-%u-%s-%016" PRIx64, getuid(), kind, HashName(name));
    const Role role = Claim();
    if (role != Role::Maker) return role == Role::Joiner && Map();

    m_size = size;
    const bool zeroed =
        ftruncate(m_descriptor, 0) == 0 && ftruncate(m_descriptor, static_cast<off_t>(size)) == 0;
    if (!zeroed || !Map()) return false;
    if (initialise) initialise(m_data, context);
    return Lock(F_RDLCK, true);
}

NamedRegion::Role NamedRegion::Claim() {
    for (;;) {
        m_descriptor = shm_open(m_path, O_RDWR | O_CREAT | O_CLOEXEC, S_IRUSR | S_IWUSR);
        if (m_descriptor < 0) return Role::Failed;

        const bool alone = Lock(F_WRLCK, false);
        struct stat status {};
        if ((!alone && !Lock(F_RDLCK, true)) || fstat(m_descriptor, &status) != 0) return Role::Failed;
        m_size = static_cast<size_t>(status.st_size);

        // Otherwise its last user removed it, or its maker died, while we waited.
        if (status.st_nlink > 0 && (alone || m_size > 0)) return alone ? Role::Maker : Role::Joiner;
        close(m_descriptor);
    }
}

bool NamedRegion::Lock(short type, bool wait) const {
    struct flock whole {};
    whole.l_type = type;
    while (fcntl(m_descriptor, wait ? F_OFD_SETLKW : F_OFD_SETLK, &whole) != 0) {
        if (errno != EINTR) return false;
    }
    return true;
}

bool NamedRegion::Map() {
    void* data = mmap(nullptr, m_size, PROT_READ | PROT_WRITE, MAP_SHARED, m_descriptor, 0);
    if (data != MAP_FAILED) m_data = data;
    return m_data != nullptr;
}

}  // namespace kiv::os
