// What happens when a thread of the libraries crashes. It reaches up from the core to the stack walkers.

#include "kivbase/core/thread.h"
#include "kivbase/messaging/crash_log_walker.h"
#include "kivbase/os/crash_guard.h"
#include "kivbase/os/debug_facts.h"
#include "kivbase/os/process_exit.h"
#include "kivbase/os/stream.h"

namespace os = kiv::os;

namespace {

/// The text of "./kivsymbolpath.txt", read when the library is loaded, before the host moves elsewhere.
class CrashSymbolPath {
public:
    CrashSymbolPath() {
        os::Stream* file = os::OpenStream("./kivsymbolpath.txt", os::StreamMode::Read);
        if (!file) return;
        os::ReadStream(file, m_text, sizeof m_text - 1);
        os::CloseStream(file);
    }

    const char* Text() const { return *m_text ? m_text : nullptr; }

private:
    char m_text[StackWalker::kSearchPathCapacity] = "";
};

const CrashSymbolPath g_symbolPath;

}  // namespace

int RWinThread::PlatformEntryPoint() {
    struct Call {
        RWinThread& thread;
        int result;
    } call{*this, 0};
    const auto body = [](void* user) {
        auto& [thread, result] = *static_cast<Call*>(user);
        result = thread.m_function(thread.m_argument);
    };
    const auto filter = [](void* user, uint32_t code, void* exception) {
        return static_cast<Call*>(user)->thread.ThreadExceptionFilter(code, exception);
    };
    if (!os::RunGuarded(body, filter, &call)) HandleThreadExcept();
    return call.result;
}

int32_t RWinThread::ThreadExceptionFilter(uint32_t code, void* exception) {
    if (code == os::kBreakpoint) return os::kPassCrashOn;
    m_exceptionCode = code;

    // Even opening the file can crash in a process whose heap is damaged.
    os::RunCatchingCrashes([&] {
        CKivExceptionStackWalker walker(code, StackWalker::kAllOptions, g_symbolPath.Text(),
                                        os::OwnProcessId(), os::CurrentProcessHandle());
        walker.WalkStack(os::CurrentThreadHandle(), os::ContextOf(exception));
    });
    return os::kHandleCrash;
}

void RWinThread::HandleThreadExcept() {
    os::ExitAtOnce(m_exceptionCode);
}
