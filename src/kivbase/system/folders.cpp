#include "kivbase/system/folders.h"

#include "kivbase/os/modules.h"
#include "kivbase/system/text_output.h"

using namespace kiv;

namespace {

constexpr char kDataFolder[] = "navaro";

}  // namespace

void GetRuntimeDirectory(KivModuleHandle module, char* out, int32_t size) {
    const os::ModulePath path(module);
    const std::string_view folder = path.View().substr(0, path.View().find_last_of("\\/") + 1);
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

void TruncatePathToLastSlash(KivWChar* path, int length) {
    if (!path || length < 0) return;
    int at = length;
    while (at >= 0 && path[at] != '\\' && path[at] != '/') --at;
    if (at < length) path[at + 1] = 0;
    if (length == 0) path[0] = 0;
}
