/// @file
/// A stack walker's session with the debug-help library.
#pragma once

#include "kivbase/messaging/stack_walker.h"
#include "kivbase/os/debug_help.h"

namespace kiv {

/// Asks the library, and tells the walker each answer and each failure.
class DbgHelpBinding : public KivHeapObject {
public:
    DbgHelpBinding(StackWalker& walker, Owned<os::DebugHelp> library);

    /// A null `searchPath` leaves the library's default. A failure is reported, and the session goes on.
    void Initialize(const char* searchPath);

    /// Answers whether any module was found.
    bool LoadModules();

    /// False when the thread's context could not be had.
    bool Walk(void* thread, const void* context, StackWalker::MemoryReader reader, void* userData);

private:
    /// Answers 0 or an error code.
    uint32_t LoadModule(const os::ModuleEntry& module);

    /// Answers whether the walk goes on.
    bool VisitFrame(uint64_t address, uint64_t returnAddress);

    void Describe(StackFrameEntry& entry);

    /// Reports the last error under the name `function` unless `succeeded`, which it answers.
    bool Check(bool succeeded, const char* function, uint64_t address);

    StackWalker& m_walker;
    Owned<os::DebugHelp> m_library;
    bool m_atFirstFrame = true;
    uint64_t m_address = 0;  ///< Of the frame visited last.
};

}  // namespace kiv
