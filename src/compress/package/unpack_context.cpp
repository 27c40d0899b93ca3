#include "compress/package/unpack_context.h"

#include "compress/package/part_file.h"
#include "kivbase/core/memory_watch.h"
#include "kivbase/files/file_operations.h"

namespace kiv::xpds {

bool UnpackContext::HoldNamesOf(const EntryList& entries) {
    package.parts.Clear();
    package.files.Clear();
    for (const PackedFileInfo* entry : entries) {
        const MemoryWatch memory;
        const KIVustring file = FileOf(*entry);
        const KIVustring part = PartPath(file);
        if (memory.RanOut() || !package.files.Add(file) || !package.parts.Add(part)) {
            package.parts.Clear();
            package.files.Clear();
            return false;
        }
    }
    return true;
}

bool UnpackContext::IsPackage(const KIVustring& path) const {
    TakenNames found;
    found.AddSource(source.Handle()->Path());
    return SameFile(path, source.Handle()->Path()) || found.IsSource(path);
}

bool HasRoomAt(uint64_t bytes, const KIVustring& path) {
    KIVustring folder = KivFileName(path).GetFullPath(false);
    while (!folder.empty() && !FileDoesDirExist(folder)) {
        const std::string_view text = folder.view().substr(0, folder.length() - 1);
        folder = KIVustring(text.substr(0, text.find_last_of("\\/") + 1));
    }
    // A relative path that has no folder yet goes to the current one.
    return HasRoomFor(bytes, folder.empty() ? KIVustring(".") : folder);
}

}  // namespace kiv::xpds
