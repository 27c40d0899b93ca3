/// @file
/// The stack walkers that append to the crash log, "./kiv.exceptions.log".
#pragma once

#include "kivbase/messaging/stack_walker.h"

namespace kiv::os {
struct Stream;
}

/// Writes a header and the frame lines, and drops every other report; a walk without frames writes nothing.
/// When the file cannot be opened the lines go to the debugger.
///
/// It holds the crash-log lock for as long as it lives, so that walks on several threads follow one another.
/// Make and destroy it on one thread.
class KIVBASE_API CKivStackWalker : public StackWalker {
public:
    CKivStackWalker(int options, const char* symbolPath, uint32_t processId, void* process);
    ~CKivStackWalker() override;

    /// A crash during the walk ends it with the answer 0. The lines written until then stay.
    int WalkStack(void* thread, const void* context = nullptr, MemoryReader reader = nullptr,
                  void* userData = nullptr) override;

protected:
    void ReportFrame(int frameKind, const StackFrameEntry& entry) override;
    void WriteText(const char* text) override;

    /// A line of plus signs.
    virtual void WriteHeader();

    /// How many of the innermost frames are left out.
    int m_framesToSkip = 0;

private:
    kiv::os::Stream* m_file = nullptr;
    bool m_inFrame = false;
    bool m_headerPending = true;
    bool m_writingHeader = false;
    int m_framesReported = 0;
};

/// Its header also names the exception.
class KIVBASE_API CKivExceptionStackWalker : public CKivStackWalker {
public:
    CKivExceptionStackWalker(uint32_t exceptionCode, int options, const char* symbolPath, uint32_t processId,
                             void* process);

protected:
    void WriteHeader() override;

private:
    uint32_t m_exceptionCode;
};
