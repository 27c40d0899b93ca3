#include "kivbase/system/process_control.h"

#include "kivbase/os/desktop.h"
#include "kivbase/os/file_system.h"
#include "kivbase/os/network.h"
#include "kivbase/os/processes.h"
#include "kivbase/text/wstring.h"

using namespace kiv;

namespace {

bool IsFile(const KIVustring& path) {
    os::FileFacts facts;
    return os::QueryPath(path.c_str(), facts) == os::Lookup::Found && !facts.isFolder;
}

/// Unquoted, the first word of "C:\Program Files\tool" would be tried as a program of its own.
bool NeedsQuotes(const KIVustring& program) {
    if (program.find_first_of(' ') < 0 || program.find_first_of('"') >= 0) return false;
    return IsFile(program) || IsFile(program + ".exe");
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
    const char* quote = NeedsQuotes(program) ? "\"" : "";
    KIVwstring line;
    for (const char* piece : {quote, program, quote, " ", arguments}) {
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
