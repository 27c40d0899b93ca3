#include "kivbase/files/file_list.h"

#include <algorithm>

#include "kivbase/files/listing.h"
#include "kivbase/files/paths.h"
#include "kivbase/files/wildcard.h"
#include "kivbase/os/clock.h"

namespace kiv {
namespace {

bool IsWanted(const os::FileFacts& facts, uint32_t flags) {
    if (facts.isFolder) return flags & kListFolders;
    if (flags & kListNonEmptyFiles) return static_cast<uint32_t>(facts.size) != 0;
    return flags & kListAllFiles;
}

KIVustring DateText(int64_t secondsSince1970, bool withTime) {
    const KIV_SYSTEMTIME at = os::CalendarOfEpochSeconds(secondsSince1970).value_or(KIV_SYSTEMTIME{});
    if (!withTime) return KIVustring::printf("%d/%d/%d", at.wMonth, at.wDay, at.wYear);
    return KIVustring::printf("%d/%d/%d-%d:%d:%d", at.wYear, at.wMonth, at.wDay, at.wHour, at.wMinute,
                              at.wSecond);
}

/// Adds to both lists or to neither, so that they stay parallel.
bool AddEntry(ListMgr<KIVustring>& list, const KIVustring& folder, const os::FolderEntry& entry,
              const ListingRequest& request) {
    const KIVustring text =
        request.flags & kListFullPaths ? JoinPath(folder, entry.name) : KIVustring(entry.name);
    if (text.empty() || list.Add(text) < 0) return false;
    if (!request.dates || request.dates->Add(DateText(entry.facts.writeTime, request.withTimes)) >= 0)
        return true;
    list.SetCount(list.Count() - 1);
    return false;
}

}  // namespace

bool ListFolder(ListMgr<KIVustring>& list, const KIVustring& folder, const ListingRequest& request) {
    const Wildcard pattern(request.pattern);
    os::FolderSearch search(folder.c_str());
    while (const os::FolderEntry* entry = search.Next()) {
        if (!IsWanted(entry->facts, request.flags) || entry->name == request.exclude) continue;
        if (request.withoutFolderLinks && entry->isLink && entry->facts.isFolder) continue;
        if (pattern.Matches(entry->name) && !AddEntry(list, folder, *entry, request)) return false;
    }
    return !search.Failed();
}

bool ListTree(ListMgr<KIVustring>& list, const KIVustring& folder, uint32_t flags) {
    ListMgr<KIVustring> subFolders;
    bool complete =
        ListFolder(subFolders, folder, {.flags = kListFolders | kListFullPaths, .withoutFolderLinks = true});
    for (const KIVustring* subFolder : subFolders) {
        if (!ListTree(list, *subFolder, kListNonEmptyFiles | kListFullPaths)) complete = false;
    }
    return ListFolder(list, folder, {.flags = flags}) && complete;
}

}  // namespace kiv

bool FileList(ListMgr<KIVustring>& list, const KIVustring& folder, const KIVustring& pattern,
              const KIVustring& exclude, ListMgr<KIVustring>* dates, uint32_t flags, bool* withTimes) {
    const KIVustring wildcard = "*" + pattern;
    if (wildcard.length() > pattern.length()) {
        kiv::ListFolder(list, folder,
                        {flags, wildcard.c_str(), exclude.c_str(), dates, withTimes && *withTimes});
    }
    return list.Count() > 0;
}

bool FileList(ListMgr<KIVustring>& list, const KIVustring& folder) {
    return FileList(list, folder, KIVustring());
}

bool FileList(ListMgr<KIVustring>& list, const KIVustring& folder, const KIVustring& pattern) {
    return FileList(list, folder, pattern, KIVustring(), nullptr, kListNonEmptyFiles);
}

bool FileListRecursive(ListMgr<KIVustring>& list, const KIVustring& folder, uint32_t flags) {
    kiv::ListTree(list, folder, flags);
    return list.Count() > 0;
}

bool AreFilesInDir(const KIVustring& folder, ListMgr<KIVustring>& names) {
    return std::all_of(names.begin(), names.end(), [&folder](const KIVustring* name) {
        return name && kiv::IsFile(kiv::JoinPath(folder, name->view()).c_str());
    });
}
