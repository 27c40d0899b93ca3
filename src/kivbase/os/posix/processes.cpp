#include "kivbase/os/processes.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <mutex>

#include "kivbase/core/heap.h"
#include "kivbase/os/posix/native_path.h"

namespace kiv::os {
namespace {

constexpr char kBlanks[] = " \t";

/// Unquotes the word at `read` in place, terminates it, and answers where the next one may begin.
/// Backslashes are plain unless a quote follows: then each pair is one, and an odd one makes the quote plain.
char* TakeWord(char* read) {
    char* write = read;
    for (bool quoted = false; *read && (quoted || !std::strchr(kBlanks, *read));) {
        const size_t backslashes = std::strspn(read, "\\");
        if (read[backslashes] != '"') {
            for (size_t left = std::max<size_t>(backslashes, 1); left > 0; --left) *write++ = *read++;
            continue;
        }
        read += backslashes + 1;
        write = std::fill_n(write, backslashes / 2, '\\');
        if (backslashes % 2 == 1) {
            *write++ = '"';
        } else {
            quoted = !quoted;
        }
    }
    if (*read) ++read;
    *write = '\0';
    return read;
}

/// Ends `words` with a null. As on Windows, a line that begins with a blank names no program.
void SplitWords(char* line, char** words) {
    do {
        *words++ = line;
        line = TakeWord(line);
        line += std::strspn(line, kBlanks);
    } while (*line);
    *words = nullptr;
}

/// Nobody waits for these children, so each start clears away those that have ended.
void Remember(pid_t child) {
    constexpr size_t kMostChildren = 64;
    static constinit std::mutex lock;
    static constinit std::array<pid_t, kMostChildren> children{};
    const std::lock_guard guard(lock);
    for (pid_t& slot : children) {
        if (slot == 0 || waitpid(slot, nullptr, WNOHANG) != 0) slot = std::exchange(child, 0);
    }
}

bool Spawn(char** words) {
    posix_spawn_file_actions_t actions;
    if (posix_spawn_file_actions_init(&actions) != 0) return false;
    posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);

    const NativePath program(words[0]);
    const auto spawn = access(program.c_str(), F_OK) == 0 ? posix_spawn : posix_spawnp;
    pid_t child = 0;
    const bool started = spawn(&child, program.c_str(), &actions, nullptr, words, environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    if (started) Remember(child);
    return started;
}

}  // namespace

bool StartProcess(const char* commandLine) {
    const size_t size = std::strlen(commandLine) + 1;
    const auto line = AllocateArray<char>(size);
    const auto words = AllocateArray<char*>(size + 1);
    if (!line || !words) return false;
    std::memcpy(line.get(), commandLine, size);
    SplitWords(line.get(), words.get());
    return *words[0] != '\0' && Spawn(words.get());
}

}  // namespace kiv::os
