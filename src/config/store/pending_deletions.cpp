#include "config/store/pending_deletions.h"

#include "config/store/tree_records.h"
#include "kivbase/core/heap.h"

namespace kiv {
namespace {

/// The components of a path after its root, with backslashes between them.
void CopySection(const SectionPath& path, char (&section)[SectionPath::kBufferSize]) {
    size_t length = 0;
    for (const char* name = path.After(path.Root()); name; name = path.After(name)) {
        if (length > 0) section[length++] = SectionPath::kSeparator;
        // They fit: in the path's buffer of the same size the root came first, and a byte between each two.
        length += std::string_view(name).copy(section + length, sizeof section - 1 - length);
    }
    section[length] = '\0';
}

}  // namespace

PendingDeletions::~PendingDeletions() {
    for (const Deletion& deletion : m_deletions) Free(deletion);
}

bool PendingDeletions::Add(const KeyRoot* root, const SectionPath& path, const char* key) {
    char section[SectionPath::kBufferSize];
    CopySection(path, section);
    const Deletion deletion{root, Mem_StrDup(section), key ? Mem_StrDup(key) : nullptr};
    if (deletion.section && (deletion.key || !key) && m_deletions.Add(deletion) >= 0) return true;
    Free(deletion);
    return false;
}

void PendingDeletions::MakeIn(const KeyRoot* root, KeyRoot& file) const {
    for (const Deletion& deletion : m_deletions) {
        if (deletion.root != root) continue;
        const SectionPath path(file.name, deletion.section);
        if (!deletion.key) {
            FreeConfigBranch(UnlinkSection(file, path));
        } else if (KeyRoot* section = FindBelowRoot(&file, path)) {
            RemoveValue(*section, deletion.key);
        }
    }
}

void PendingDeletions::Forget(const KeyRoot* root) {
    for (uint32_t index = m_deletions.Count(); index-- > 0;) {
        if (m_deletions[index].root != root) continue;
        Free(m_deletions[index]);
        m_deletions.DeleteAt(index);
    }
}

void PendingDeletions::Free(const Deletion& deletion) {
    Mem_Free(deletion.section);
    Mem_Free(deletion.key);
}

}  // namespace kiv
