#include "kivbase/messaging/crash_log_walker.h"

#include <cstdio>
#include <string_view>

#include "kivbase/core/immortal.h"
#include "kivbase/core/locks.h"
#include "kivbase/os/crash_guard.h"
#include "kivbase/os/stream.h"

namespace os = kiv::os;

namespace {

const critSec& CrashLogLock() {
    static kiv::Immortal<critSec> lock;
    return *lock;
}

/// Goes straight to the stream: a crash may have left the managers and their locks in any state.
void WriteAsText(os::Stream* file, std::string_view text) {
    for (const char unit : text) {
        if (unit == '\n') os::WriteStream(file, "\r", 1);
        os::WriteStream(file, &unit, 1);
    }
}

}  // namespace

CKivStackWalker::CKivStackWalker(int options, const char* symbolPath, uint32_t processId, void* process)
    : StackWalker(options, symbolPath, processId, process) {
    CrashLogLock().Enter();
    m_file = os::OpenStream("./kiv.exceptions.log", os::StreamMode::Append);
}

CKivStackWalker::~CKivStackWalker() {
    if (m_file) os::CloseStream(m_file);
    Unbind();  // before the next walker binds
    CrashLogLock().Exit();
}

int CKivStackWalker::WalkStack(void* thread, const void* context, MemoryReader reader, void* userData) {
    int result = 0;
    os::RunCatchingCrashes([&] { result = StackWalker::WalkStack(thread, context, reader, userData); });
    m_inFrame = m_writingHeader = false;
    return result;
}

void CKivStackWalker::ReportFrame(int frameKind, const StackFrameEntry& entry) {
    m_inFrame = true;
    StackWalker::ReportFrame(frameKind, entry);
    ++m_framesReported;
    m_inFrame = false;
    if (m_file && !m_headerPending) os::FlushStream(m_file);  // the process may not live to close it
}

void CKivStackWalker::WriteText(const char* text) {
    if (!m_inFrame) return;
    if (std::exchange(m_headerPending, false)) {
        m_writingHeader = true;
        WriteHeader();
        m_writingHeader = false;
    }
    if (!m_writingHeader && m_framesReported < m_framesToSkip) return;
    if (m_file) {
        WriteAsText(m_file, text);
    } else {
        StackWalker::WriteText(text);
    }
}

void CKivStackWalker::WriteHeader() {
    WriteText("++++++++++++++++++++++++++++++\n");
}

CKivExceptionStackWalker::CKivExceptionStackWalker(uint32_t exceptionCode, int options,
                                                   const char* symbolPath, uint32_t processId, void* process)
    : CKivStackWalker(options, symbolPath, processId, process), m_exceptionCode(exceptionCode) {}

void CKivExceptionStackWalker::WriteHeader() {
    CKivStackWalker::WriteHeader();
    char line[sizeof "EXCEPTION: 00000000\n"];
    std::snprintf(line, sizeof line, "EXCEPTION: %08X\n", m_exceptionCode);
    WriteText(line);
}
