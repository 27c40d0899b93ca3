#include "compress/package/final_names.h"

#include "compress/archive/file_probe.h"
#include "compress/archive/record_archive.h"
#include "compress/archives.h"
#include "compress/package/checksum.h"
#include "compress/package/part_file.h"
#include "compress/package/unpacker_log.h"
#include "compress/pds_results.h"
#include "kivbase/core/memory_watch.h"
#include "kivbase/files/file_operations.h"

namespace kiv::xpds {
namespace {

/// For files whose old version is in use. The host moves them into place later.
constexpr char kSetAsideFolder[] = "xpds_temp";

bool IsArchive(const KivFileName& file) {
    return file.GetExtension() == kArchiveExtension;
}

/// As `Comp_UnzipFilesUseful` with erase set, and without harm to the other files of the package.
int ExpandIfArchive(const UnpackContext& context, const KIVustring& path) {
    const MemoryWatch memory;
    const KivFileName file(path);
    const KIVustring folder = file.GetFullPath(false);
    if (IsArchive(file) && !memory.RanOut() && ExpandArchive(path, folder, &context.package).complete) {
        FileErase(path);
    }
    return memory.RanOut() ? kPDSFileWriteError : kPDSDone;
}

/// An earlier run may have set the same file aside before it was stopped.
bool DropPartIfThere(const PackedFileInfo& entry, const KIVustring& part, const KIVustring& file) {
    ByteBuffer buffer;
    return Verify(entry, file, ProbeFile(file).length, buffer) == Verdict::Right && FileErase(part);
}

int SetAside(const UnpackContext& context, const PackedFileInfo& entry, const KIVustring& part) {
    const MemoryWatch memory;
    const KIVustring file = SetAsidePath(context, entry);
    const KIVustring folder = KivFileName(file).GetFullPath(false);
    if (memory.RanOut()) return kPDSFileWriteError;
    if (!FileDoesDirExist(folder) && !FileCreateDir(folder)) {
        kLogCannotCreateFolder(folder, part);
        return kPDSFileWriteError;
    }
    if (!FileMove(part, file) && !DropPartIfThere(entry, part, file)) {
        kLogCannotMove(file, part);
        return kPDSFileWriteError;
    }
    return ExpandIfArchive(context, file);
}

}  // namespace

KIVustring SetAsidePath(const UnpackContext& context, const PackedFileInfo& entry) {
    const KIVustring top = PathUnder(context.saveFolder, kSetAsideFolder);
    return PathUnder(PathUnder(top, entry.path.GetFullPath(false)), entry.path.GetFileName());
}

int RenamePartFile(const UnpackContext& context, const PackedFileInfo& entry) {
    const MemoryWatch memory;
    const KIVustring file = context.FileOf(entry);
    const KIVustring part = PartPath(file);
    const FileProbe probe = ProbeFile(part);
    if (probe.failed || memory.RanOut()) return kPDSFileWriteError;
    if (probe.exists && !FileMove(part, file)) return SetAside(context, entry, part);

    // Also without a part: an earlier run may have died between naming an archive and expanding it.
    return ExpandIfArchive(context, file);
}

void EraseUnfinishedExpansion(const UnpackContext& context, const KIVustring& path) {
    const MemoryWatch memory;
    const KivFileName file(path);
    const KIVustring folder = file.GetFullPath(false);
    if (IsArchive(file) && !memory.RanOut()) EraseUnfinishedMembers(path, folder, &context.package);
}

}  // namespace kiv::xpds
