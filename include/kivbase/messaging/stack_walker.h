/// @file
/// Walking a thread's stack and describing each frame as text.
#pragma once

#include "kivbase/core/heap.h"

namespace kiv {
class DbgHelpBinding;
}

/// What is known of one frame. A text that could not be had is empty.
struct StackFrameEntry {
    static constexpr size_t kTextCapacity = 1025;

    uint64_t m_address = 0;
    char m_symbolName[kTextCapacity] = "";
    char m_undecoratedName[kTextCapacity] = "";
    char m_undecoratedFullName[kTextCapacity] = "";
    uint32_t m_lineNumber = 0;
    char m_lineFileName[kTextCapacity] = "";
    const char* m_symbolType = "";
    char m_moduleName[kTextCapacity] = "";
    uint64_t m_moduleBase = 0;
    char m_loadedImageName[kTextCapacity] = "";
};

/// Loads the symbols of a process and walks its stacks, reporting as it goes through the virtual operations,
/// which end in `WriteText`. Handles and contexts are the system's `HANDLE` and `CONTEXT`.
///
/// The debug-help library serves one walker at a time in a process.
class KIVBASE_API StackWalker : public KivHeapObject {
public:
    /// Symbols, lines and module data are always read; only these two bits matter.
    enum Options : int { kReadFileVersions = 8, kBuildSearchPath = 16, kAllOptions = 63 };

    /// The last frame is reported twice, the second time as `kEndOfWalk`.
    enum FrameKind : int { kFirstFrame, kFurtherFrame, kEndOfWalk };

    /// The most bytes of a symbol search path, with its terminator.
    static constexpr size_t kSearchPathCapacity = 4096;

    /// Reads the walked process's memory; non-zero for success.
    using MemoryReader = int (*)(void* process, uint64_t address, void* buffer, uint32_t size,
                                 uint32_t* bytesRead, void* userData);

    /// A `symbolPath` is copied, implies `kBuildSearchPath`, and is searched first.
    StackWalker(int options, const char* symbolPath, KivULong processId, void* process);
    StackWalker(const StackWalker&) = delete;
    StackWalker& operator=(const StackWalker&) = delete;
    virtual ~StackWalker();

    /// Walks from `context`, or when that is null from where `thread` is; another thread is suspended
    /// meanwhile. A frame that returns to its own address ends the walk, which cuts direct recursion short.
    /// Answers 0 when the walk could not begin, and otherwise 1, however far it got.
    virtual int WalkStack(void* thread, const void* context = nullptr, MemoryReader reader = nullptr,
                          void* userData = nullptr);

    /// Binds the debug-help library and loads every module's symbols, once. Non-zero when that is done.
    int LoadModules();

protected:
    virtual void ReportSymbolInit(const char* searchPath, KivULong symbolOptions, const char* userName);
    virtual void ReportModule(const char* imagePath, const char* moduleName, uint64_t base, KivULong size,
                              KivULong result, const char* symbolType, const char* imageName,
                              uint64_t fileVersion);
    virtual void ReportFrame(int frameKind, const StackFrameEntry& entry);
    virtual void ReportError(const char* what, KivULong lastError, uint64_t address);

    /// Sends the text to the debugger.
    virtual void WriteText(const char* text);

    /// Ends the session with the debug-help library. The next walk begins a new one.
    void Unbind();

private:
    friend class kiv::DbgHelpBinding;

    bool Bind();

    kiv::Owned<kiv::DbgHelpBinding> m_binding;
    int m_options;
    bool m_modulesLoaded = false;
    void* m_process;
    KivULong m_processId;
    char m_symbolPath[kSearchPathCapacity] = "";
};
