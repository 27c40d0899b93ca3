#include "kivbase/system/folders.h"

#include "kivbase/files/file_operations.h"
#include "kivbase/files/paths.h"
#include "kivbase/os/folder_search.h"
#include "kivbase/os/modules.h"
#include "kivbase/system/outputs.h"
#include "kivbase/text/ustring.h"

using namespace kiv;

namespace {

constexpr char kDataFolder[] = "navaro";

}  // namespace

void GetRuntimeDirectory(KivModuleHandle module, char* out, int32_t size) {
    const os::ModulePath path(module);
    const std::string_view folder = path.Folder();
    WriteText(FitsIn(folder, size) ? folder : "", out, size);
}

void GetThisDirectory(char* out, int32_t size) {
    GetRuntimeDirectory(nullptr, out, size);
}

void GetLoggingDirectory(char* out, int32_t size) {
    GetThisDirectory(out, size);
    if (out && size > 0 && *out == '\0') WriteText("\\", out, size);
}

void GetDataRootDirectory(char* out, int32_t size) {
    WritePaddedText(kDataFolder, out, size);
}

bool GetStoragePath(char* out, int32_t size) {
    os::FolderSearch root("\\");
    while (const os::FolderEntry* entry = root.Next()) {
        if (!entry->facts.isFolder) continue;
        const KIVustring card = JoinPath("\\", entry->name);
        if (card.empty()) return false;  // no memory
        if (!FileDoesDirExist(JoinPath(card, kDataFolder))) continue;
        return WriteText(card.view(), out, size) == card.length();
    }
    return false;
}

void TruncatePathToLastSlash(KivWChar* path, int length) {
    if (!path || length < 0) return;
    int at = length;
    while (at >= 0 && path[at] != '\\' && path[at] != '/') --at;
    if (at < length) path[at + 1] = 0;
    if (length == 0) path[0] = 0;
}
