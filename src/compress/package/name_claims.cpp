#include "compress/package/name_claims.h"

#include <algorithm>

#include "compress/package/final_names.h"
#include "compress/package/part_file.h"
#include "kivbase/core/memory_watch.h"
#include "kivbase/files/file_operations.h"

namespace kiv::xpds {
namespace {

/// Claims the path of each file of an archive, in the folder that the archive expands into. A name that no
/// folder can hold is passed over, as the expansion passes its file over: then the archive stays as it is.
/// So does any file that is not an archive of records at all, whose bytes may look like anything.
class MemberClaims : public MemberNameVisitor {
public:
    MemberClaims(const KIVustring& folder, TakenNames& names) : m_folder(folder), m_names(names) {}

    bool Visit(const KIVustring& name) override {
        if (!IsMemberNameUsable(name.view())) return true;
        const MemoryWatch memory;
        const KIVustring path = PathUnder(m_folder, name);
        if (!memory.RanOut() && !path.empty() && !m_names.Holds(path)) return m_names.Add(path);
        m_cause = KIVustring("it holds a file that would land on another file of the unpack: ") + path;
        return false;
    }

    /// Empty without memory.
    const KIVustring& Cause() const { return m_cause; }

private:
    const KIVustring& m_folder;
    TakenNames& m_names;
    KIVustring m_cause;
};

}  // namespace

NameClaims::NameClaims(const UnpackContext& context, const KIVustring& headerFile, const TakenNames* also)
    : m_context(context), m_names(also) {
    const MemoryWatch memory;
    const KIVustring& package = context.source.Handle()->Path();
    m_names.AddSource(package);
    m_held = m_names.Add(package) && m_names.Add(headerFile) && m_names.Add(PartPath(headerFile)) &&
             !memory.RanOut();
}

bool NameClaims::ClaimEntries(const EntryList& entries) {
    if (!m_held) return false;
    for (const PackedFileInfo* entry : entries) {
        const MemoryWatch memory;
        const KIVustring path = entry->path.GetFullPath();
        const KIVustring file = m_context.FileOf(*entry);
        if (memory.RanOut() || !Claim(path, file) || !Claim(path, PartPath(file)) ||
            !Claim(path, SetAsidePath(m_context, *entry))) {
            return false;
        }
    }
    return true;
}

bool NameClaims::ClaimMembers(const EntryList& entries) {
    if (!m_held) return false;
    for (const PackedFileInfo* entry : entries) {
        if (!Claim(entry->path.GetFullPath(), SetAsidePath(m_context, *entry))) return false;
    }
    return std::ranges::all_of(entries,
                               [this](const PackedFileInfo* entry) { return ClaimMembersOf(*entry); });
}

bool NameClaims::Claim(const KIVustring& entry, const KIVustring& name) {
    const bool taken = !name.empty() && m_names.Holds(name);
    if (!name.empty() && !taken && m_names.Add(name)) return true;
    if (taken) {
        m_entry = entry;
        m_cause = KIVustring("its files would land on another file of the unpack: ") + name;
    }
    return false;
}

/// An archive that has its name already, its part gone, is expanded all the same.
bool NameClaims::ClaimMembersOf(const PackedFileInfo& entry) {
    if (entry.path.GetExtension() != kArchiveExtension) return true;
    const MemoryWatch memory;
    const KIVustring file = m_context.FileOf(entry);
    const KIVustring part = PartPath(file);
    const KIVustring folder = KivFileName(file).GetFullPath(false);
    if (memory.RanOut()) return false;
    MemberClaims members(folder, m_names);
    if (VisitMemberNames(FileExists(part) ? part : file, members)) return true;
    m_entry = entry.path.GetFullPath();
    m_cause = members.Cause();
    return false;
}

}  // namespace kiv::xpds
