#include "kivbase/os/debug_facts.h"

#include <pthread.h>
#include <pwd.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace kiv::os {
namespace {

bool CopyWhole(const char* text, std::span<char> buffer) {
    const size_t length = text ? std::strlen(text) : 0;
    if (length == 0 || length >= buffer.size()) return false;
    std::memcpy(buffer.data(), text, length + 1);
    return true;
}

}  // namespace

bool ReadEnvironment(const char* name, std::span<char> value) {
    return CopyWhole(std::getenv(name), value);
}

bool ReadCurrentFolder(std::span<char> path) {
    return getcwd(path.data(), path.size()) != nullptr;
}

bool ReadExecutablePath(std::span<char> path) {
    const ssize_t length = readlink("/proc/self/exe", path.data(), path.size());
    if (length <= 0 || static_cast<size_t>(length) == path.size()) return false;
    path[length] = '\0';
    return true;
}

bool ReadUserName(std::span<char> name) {
    passwd account;
    passwd* found = nullptr;
    char texts[1024];
    getpwuid_r(geteuid(), &account, texts, sizeof texts, &found);
    return found && CopyWhole(found->pw_name, name);
}

bool ReadSystemRelease(SystemRelease& release) {
    utsname system;
    release = {};
    return uname(&system) == 0 &&
           std::sscanf(system.release, "%d.%d.%d", &release.major, &release.minor, &release.build) > 0;
}

void* CurrentProcessHandle() {
    return reinterpret_cast<void*>(static_cast<intptr_t>(getpid()));
}

void* CurrentThreadHandle() {
    return reinterpret_cast<void*>(pthread_self());
}

uint32_t OwnProcessId() {
    return static_cast<uint32_t>(getpid());
}

uint32_t LastErrorCode() {
    return static_cast<uint32_t>(errno);
}

void SetLastErrorCode(uint32_t code) {
    errno = static_cast<int>(code);
}

void WriteDebugOutput(const char* text) {
    std::fputs(text, stderr);
}

}  // namespace kiv::os
