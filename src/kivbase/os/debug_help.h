/// @file
/// Symbols and stack frames of a process: "dbghelp.dll" on Windows, the unwinder and the dynamic linker's
/// tables (so exported names only, and no lines) on Linux, where the process must be this one.
///
/// Texts are in the system's narrow encoding, and are cut to the buffer they are written to. A call that
/// fails leaves its reason in `LastErrorCode`. One thread at a time may use these in a process.
#pragma once

#include <span>

#include "kivbase/core/heap.h"

namespace kiv::os {

struct ModuleEntry {
    const char* imagePath;
    const char* name;
    uint64_t base;
    uint32_t size;
};

struct ModuleDetails {
    uint32_t symbolType;  ///< As the debug-help library numbers them.
    uint64_t base;
    char name[256];
    char loadedImageName[256];
};

using ModuleVisitor = void (*)(void* user, const ModuleEntry& module);

/// Two independent ways to visit the modules of a process. Each answers whether it found any.
bool ListModulesBySnapshot(uint32_t processId, ModuleVisitor visit, void* user);
bool ListModulesByStatus(void* process, ModuleVisitor visit, void* user);

/// The four 16-bit parts of an image's file version, most significant first; 0 when it has none.
uint64_t ImageFileVersion(const char* imagePath);

struct WalkRequest {
    void* thread;
    const void* context;  ///< Null starts from where the thread is now.

    /// Reads the walked memory in place of the system. May be null; the Linux unwinder never asks it.
    int (*reader)(void* process, uint64_t address, void* buffer, uint32_t size, uint32_t* read, void* user);
    void* readerUser;

    /// Gets each frame, innermost first, and answers whether to go on. The last return address is 0.
    bool (*visit)(void* user, uint64_t programCounter, uint64_t returnAddress);
    void* visitUser;
};

enum class WalkEnd { NoContext, StepFailed, StoppedByVisitor };

class DebugHelp : public KivHeapObject {
public:
    /// Null when there is no usable library.
    static Owned<DebugHelp> Bind(void* process);

    /// Also resumes a thread that a walk which crashed left suspended.
    virtual ~DebugHelp() = default;

    /// A null `searchPath` leaves the library's default.
    virtual bool Initialize(const char* searchPath) = 0;

    /// Answers all the options that are then set.
    virtual uint32_t AddOptions(uint32_t options) = 0;
    virtual bool ReadSearchPath(std::span<char> path) = 0;

    /// Answers 0 or an error code.
    virtual uint32_t LoadSymbols(const ModuleEntry& module) = 0;

    virtual bool FindModule(uint64_t address, ModuleDetails& details) = 0;
    virtual bool FindSymbol(uint64_t address, std::span<char> name) = 0;
    virtual bool FindLine(uint64_t address, std::span<char> file, uint32_t& line) = 0;

    /// With `nameOnly`, without the parameters. Leaves `plain` alone when it cannot.
    virtual void Undecorate(const char* symbol, bool nameOnly, std::span<char> plain) = 0;

    virtual WalkEnd Walk(const WalkRequest& request) = 0;
};

}  // namespace kiv::os
