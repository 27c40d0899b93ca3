#include "kivbase/system/process_control.h"

#include <optional>
#include <string_view>

#include "kivbase/files/paths.h"
#include "kivbase/os/desktop.h"
#include "kivbase/os/network.h"
#include "kivbase/os/processes.h"
#include "kivbase/text/wstring.h"

using namespace kiv;

namespace {

/// What to put around the program; nothing when there is no memory to find out. Unquoted, the first word of
/// "C:\Program Files\tool" would be tried as a program of its own.
std::optional<const char*> QuoteFor(const char* program) {
    const std::string_view text = program ? program : "";
    if (text.find(' ') == text.npos || text.find('"') != text.npos) return "";
    KIVustring executable;
    if (!executable.assign(text) || !executable.concat(".exe")) return std::nullopt;
    return IsFile(program) || IsFile(executable.c_str()) ? "\"" : "";
}

/// False when the text could not be held: a command must never run with a piece missing.
bool AppendWhole(KIVwstring& line, const char* text) {
    if (!text || !*text) return true;
    const KIVwstring wide(text);
    return !wide.empty() && line.concat(wide.view());
}

}  // namespace

int32_t PM_CreateProcess(const char* arguments, const void*, const char* program) {
    if (!arguments) return kKivProcessNoArguments;
    const auto quote = QuoteFor(program);
    if (!quote) return kKivProcessNotStarted;
    KIVwstring line;
    for (const char* piece : {*quote, program, *quote, " ", arguments}) {
        if (!AppendWhole(line, piece)) return kKivProcessNotStarted;
    }
    return os::StartProcess(line.c_str()) ? 0 : kKivProcessNotStarted;
}

KivWindowHandle PM_GetNavaroWindow() {
    return os::FindTopWindow(KIV_W("Navaro WndCls"));
}

int32_t PM_TerminateProcess() {
    KivWindowHandle window = PM_GetNavaroWindow();
    return window && os::PostClose(window) ? 0 : -1;
}

uint32_t CheckIntConn() {
    constexpr uint32_t kReached = 1;
    const uint32_t error = os::ProbeInternet(KIV_INTERNET_PROBE_URL);
    return error == 0 ? kReached : error;
}
