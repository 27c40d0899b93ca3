#include "kivbase/os/folder_search.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <new>

#include "kivbase/os/posix/file_facts.h"
#include "kivbase/os/posix/native_path.h"
#include "kivbase/os/seam.h"

namespace kiv::os {
namespace {

int IsNamedEntry(const dirent* entry) {
    const std::string_view name = entry->d_name;
    return name != "." && name != "..";
}

int CompareFolded(const dirent** a, const dirent** b) {
    return FoldedName((*a)->d_name).Units().compare(FoldedName((*b)->d_name).Units());
}

}  // namespace

struct FolderSearch::State {
    int folder = -1;
    dirent** entries = nullptr;
    int count = 0;
    int next = 0;
    bool leftOneOut = false;
};

FolderSearch::FolderSearch(const char* folder) {
    if (SeamFails(FileOperation::List)) return;
    m_state = new (std::nothrow) State;
    if (!m_state) return;
    m_state->folder = open(NativePath(*folder ? folder : ".").c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (m_state->folder < 0) return;
    m_state->count = scandirat(m_state->folder, ".", &m_state->entries, IsNamedEntry, CompareFolded);
    m_failed = m_state->count < 0;
}

FolderSearch::~FolderSearch() {
    if (!m_state) return;
    for (int i = 0; i < m_state->count; ++i) std::free(m_state->entries[i]);
    std::free(m_state->entries);
    if (m_state->folder >= 0) close(m_state->folder);
    delete m_state;
}

const FolderEntry* FolderSearch::Next() {
    m_failed = m_failed || SeamFails(FileOperation::List);
    while (!m_failed && m_state->next < m_state->count) {
        const char* name = m_state->entries[m_state->next++]->d_name;
        // Joined to its folder, such a name would be a path to somewhere else.
        if (std::strchr(name, '\\')) {
            m_state->leftOneOut = true;
            continue;
        }
        struct stat status;
        if (fstatat(m_state->folder, name, &status, AT_SYMLINK_NOFOLLOW) != 0) {
            m_failed = errno != ENOENT;
            continue;
        }
        m_entry.isLink = S_ISLNK(status.st_mode);
        // A link that leads nowhere is an empty file.
        const bool known = !m_entry.isLink || fstatat(m_state->folder, name, &status, 0) == 0;
        m_entry.facts = known ? FactsOf(status) : FileFacts{};
        static_assert(sizeof m_entry.name > NAME_MAX);
        std::memcpy(m_entry.name, name, std::strlen(name) + 1);
        return &m_entry;
    }
    m_failed = m_failed || m_state->leftOneOut;
    return nullptr;
}

}  // namespace kiv::os
