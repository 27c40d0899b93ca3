// Copying folder trees.
#include "kivbase/files/file_copy.h"
#include "kivbase/files/file_operations.h"
#include "kivbase/files/listing.h"
#include "kivbase/files/paths.h"

namespace {

// Copies one tree, parents before children. A failed step is noted in m_allCopied and the rest is
// still copied, so a false result can go with a partly filled destination.
class TreeCopier {
public:
    TreeCopier(const KIVustring& top, bool force, bool createFolders)
        : m_top(top.empty() ? "." : top.c_str()), m_force(force), m_createFolders(createFolders) {}

    bool Run(const KIVustring& from, const KIVustring& to) {
        CopyFolder(from, to);
        return m_allCopied;
    }

private:
    void CopyFolder(const KIVustring& from, const KIVustring& to) {
        if (m_createFolders) Expect(FileCreateDir(to));

        ListMgr<KIVustring> names;
        Expect(kiv::ListFolder(names, from, {.flags = kListFolders, .withoutFolderLinks = true}));
        names.Reverse();
        for (const KIVustring* name : names) {
            CopySubFolder(kiv::JoinPath(from, name->view()), kiv::JoinPath(to, name->view()));
        }

        // The list is used again for the files, so the folder names have to go first.
        names.SetCount(0);
        Expect(kiv::ListFolder(names, from, {.flags = kListNonEmptyFiles}));
        names.Reverse();
        // Only kFileCopyFailed spoils the result; any other answer from FileCopy is accepted.
        for (const KIVustring* name : names) Expect(FileCopy(*name, from, to, m_force) != kFileCopyFailed);
    }

    /// The top destination may lie inside the source, even come into being there midway, and is left out.
    void CopySubFolder(const KIVustring& from, const KIVustring& to) {
        if (!Expect(!from.empty() && !to.empty())) return;
        // Copying "a" to "a/b" meets "a/b" while listing "a". Without this test it would be copied
        // into "a/b/b", and so on ever deeper. A failed lookup also skips the folder, and counts
        // as an error.
        const kiv::os::Lookup isTop = kiv::FindSameEntry(from.c_str(), m_top);
        Expect(isTop != kiv::os::Lookup::Failed);
        if (isTop == kiv::os::Lookup::Missing) CopyFolder(from, to);
    }

    bool Expect(bool succeeded) {
        if (!succeeded) m_allCopied = false;
        return succeeded;
    }

    const char* m_top;
    bool m_force;
    bool m_createFolders;
    bool m_allCopied = true;
};

}  // namespace

bool FileCopyDir(const KIVustring& from, const KIVustring& to, bool force, bool createTo) {
    if (!from.empty() && !kiv::IsFolder(from.c_str())) return false;
    return TreeCopier(to, force, createTo).Run(from, to);
}

int32_t FileCopyRecursive(const KIVustring& from, const KIVustring& to) {
    ListMgr<KIVustring> files;
    // The listing is complete before the first copy, so files that land inside the source are not
    // picked up again.
    bool allCopied = kiv::ListTree(files, from, kListNonEmptyFiles | kListFullPaths);
    for (const KIVustring* file : files) {
        // Each path loses the source's prefix: with `from` as "a/b", the file "a/b/c/d.txt"
        // becomes "/c/d.txt" and then "c/d.txt".
        std::string_view relative = file->view().substr(from.length());
        if (kiv::IsSeparator(relative.front())) relative.remove_prefix(1);
        if (FileCopy(*file, kiv::JoinPath(to, relative), true) != kFileCopyDone) allCopied = false;
    }
    // A source without any listed file counts as a failure.
    return allCopied && files.Count() > 0 ? kFileCopyDone : kFileCopyFailed;
}
