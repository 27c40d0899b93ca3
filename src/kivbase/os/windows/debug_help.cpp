#include "kivbase/os/debug_help.h"

#include <windows.h>

#include <dbghelp.h>

#include <cwchar>
#include <utility>

#include "kivbase/os/windows/loaded_library.h"

namespace kiv::os {
namespace {

constexpr DWORD kMaxSymbolLength = 1024;
constexpr DWORD kPathCapacity = 1024;
constexpr const wchar_t* kLibraryName = L"dbghelp.dll";

/// The library's read callback has no user value.
const WalkRequest* g_walk;

void CopyCut(const char* text, std::span<char> buffer) {
    lstrcpynA(buffer.data(), text, static_cast<int>(buffer.size()));
}

/// Appends `tail` to the `length` units in `path`, and answers whether there is such a file.
bool ExistsWith(wchar_t (&path)[kPathCapacity], DWORD length, const wchar_t* tail) {
    if (length == 0 || length + std::wcslen(tail) >= kPathCapacity) return false;
    std::wcscpy(path + length, tail);
    return GetFileAttributesW(path) != INVALID_FILE_ATTRIBUTES;
}

/// A ".local" file beside the executable asks for the copy that the application brings along.
bool PrefersLocalLibrary() {
    wchar_t path[kPathCapacity];
    return ExistsWith(path, GetModuleFileNameW(nullptr, path, kPathCapacity), L".local");
}

BOOL CALLBACK ReadWalkedMemory(HANDLE process, DWORD64 address, void* buffer, DWORD size, DWORD* read) {
    if (g_walk->reader) {
        uint32_t count = 0;
        const BOOL done = g_walk->reader(process, address, buffer, size, &count, g_walk->readerUser);
        if (read) *read = count;
        return done;
    }
    SIZE_T count = 0;
    const BOOL done = ReadProcessMemory(process, reinterpret_cast<void*>(address), buffer, size, &count);
    if (read) *read = static_cast<DWORD>(count);
    return done;
}

class DebugHelpLibrary final : public DebugHelp {
public:
    DebugHelpLibrary(const wchar_t* path, HANDLE process) : m_library(path), m_process(process) {}

    ~DebugHelpLibrary() override {
        ResumeWalkedThread();
        if (m_initialized) m_cleanup(m_process);
    }

    bool FindFunctions() {
        m_library.Find("SymGetLineFromAddr64", m_getLine);
        m_library.Find("SymGetSearchPath", m_getSearchPath);
        return m_library.Find("SymInitialize", m_initialize) && m_library.Find("SymCleanup", m_cleanup) &&
               m_library.Find("StackWalk64", m_step) && m_library.Find("SymGetOptions", m_getOptions) &&
               m_library.Find("SymSetOptions", m_setOptions) &&
               m_library.Find("SymFunctionTableAccess64", m_getFunctionTable) &&
               m_library.Find("SymGetModuleBase64", m_getModuleBase) &&
               m_library.Find("SymGetModuleInfo64", m_getModule) &&
               m_library.Find("SymGetSymFromAddr64", m_getSymbol) &&
               m_library.Find("UnDecorateSymbolName", m_undecorate) &&
               m_library.Find("SymLoadModule64", m_loadModule);
    }

    bool Initialize(const char* searchPath) override {
        m_initialized = m_initialize(m_process, searchPath, FALSE);
        return m_initialized;
    }

    uint32_t AddOptions(uint32_t options) override { return m_setOptions(m_getOptions() | options); }

    bool ReadSearchPath(std::span<char> path) override {
        return m_getSearchPath && m_getSearchPath(m_process, path.data(), static_cast<DWORD>(path.size()));
    }

    uint32_t LoadSymbols(const ModuleEntry& module) override {
        const bool loaded =
            m_loadModule(m_process, nullptr, module.imagePath, module.name, module.base, module.size);
        return loaded ? 0 : GetLastError();
    }

    bool FindModule(uint64_t address, ModuleDetails& details) override {
        IMAGEHLP_MODULE64 module = {};
        module.SizeOfStruct = sizeof module;
        if (!m_getModule(m_process, address, &module)) return false;
        details.symbolType = module.SymType;
        details.base = module.BaseOfImage;
        CopyCut(module.ModuleName, details.name);
        CopyCut(module.LoadedImageName, details.loadedImageName);
        return true;
    }

    bool FindSymbol(uint64_t address, std::span<char> name) override {
        alignas(IMAGEHLP_SYMBOL64) char storage[sizeof(IMAGEHLP_SYMBOL64) + kMaxSymbolLength] = {};
        auto* symbol = reinterpret_cast<IMAGEHLP_SYMBOL64*>(storage);
        symbol->SizeOfStruct = sizeof *symbol;
        symbol->MaxNameLength = kMaxSymbolLength;
        DWORD64 displacement = 0;
        if (!m_getSymbol(m_process, address, &displacement, symbol)) return false;
        CopyCut(symbol->Name, name);
        return true;
    }

    bool FindLine(uint64_t address, std::span<char> file, uint32_t& line) override {
        IMAGEHLP_LINE64 place = {};
        place.SizeOfStruct = sizeof place;
        DWORD displacement = 0;
        if (!m_getLine || !m_getLine(m_process, address, &displacement, &place)) return false;
        CopyCut(place.FileName, file);
        line = place.LineNumber;
        return true;
    }

    void Undecorate(const char* symbol, bool nameOnly, std::span<char> plain) override {
        m_undecorate(symbol, plain.data(), static_cast<DWORD>(plain.size()),
                     nameOnly ? UNDNAME_NAME_ONLY : UNDNAME_COMPLETE);
    }

    WalkEnd Walk(const WalkRequest& request) override {
        CONTEXT context = {};
        bool hasContext = true;
        if (request.context) {
            context = *static_cast<const CONTEXT*>(request.context);
        } else if (GetThreadId(request.thread) == GetCurrentThreadId()) {
            RtlCaptureContext(&context);
        } else {
            hasContext = SuspendAndCapture(request.thread, context);
        }
        const WalkEnd end = hasContext ? WalkFrom(context, request) : WalkEnd::NoContext;
        const DWORD error = GetLastError();
        ResumeWalkedThread();
        SetLastError(error);
        return end;
    }

private:
    bool SuspendAndCapture(HANDLE thread, CONTEXT& context) {
        if (SuspendThread(thread) == static_cast<DWORD>(-1)) return false;
        m_suspended = thread;
        context.ContextFlags = CONTEXT_FULL;
        return GetThreadContext(thread, &context);
    }

    void ResumeWalkedThread() {
        if (m_suspended) ResumeThread(std::exchange(m_suspended, nullptr));
    }

    WalkEnd WalkFrom(CONTEXT& context, const WalkRequest& request) {
        g_walk = &request;
        // The library cannot step out of a call through a null pointer, so start at the caller.
        if (context.Rip == 0 &&
            ReadWalkedMemory(m_process, context.Rsp, &context.Rip, sizeof context.Rip, nullptr)) {
            context.Rsp += sizeof context.Rip;
        }
        STACKFRAME64 frame = {};
        frame.AddrPC = {context.Rip, 0, AddrModeFlat};
        frame.AddrFrame = frame.AddrStack = {context.Rsp, 0, AddrModeFlat};
        while (m_step(IMAGE_FILE_MACHINE_AMD64, m_process, request.thread, &frame, &context, ReadWalkedMemory,
                      m_getFunctionTable, m_getModuleBase, nullptr)) {
            if (!request.visit(request.visitUser, frame.AddrPC.Offset, frame.AddrReturn.Offset)) {
                return WalkEnd::StoppedByVisitor;
            }
        }
        return WalkEnd::StepFailed;
    }

    LoadedLibrary m_library;
    HANDLE m_process;
    HANDLE m_suspended = nullptr;
    bool m_initialized = false;
    decltype(&SymInitialize) m_initialize = nullptr;
    decltype(&SymCleanup) m_cleanup = nullptr;
    decltype(&StackWalk64) m_step = nullptr;
    decltype(&SymGetOptions) m_getOptions = nullptr;
    decltype(&SymSetOptions) m_setOptions = nullptr;
    decltype(&SymFunctionTableAccess64) m_getFunctionTable = nullptr;
    decltype(&SymGetLineFromAddr64) m_getLine = nullptr;
    decltype(&SymGetModuleBase64) m_getModuleBase = nullptr;
    decltype(&SymGetModuleInfo64) m_getModule = nullptr;
    decltype(&SymGetSymFromAddr64) m_getSymbol = nullptr;
    decltype(&UnDecorateSymbolName) m_undecorate = nullptr;
    decltype(&SymLoadModule64) m_loadModule = nullptr;
    decltype(&SymGetSearchPath) m_getSearchPath = nullptr;
};

Owned<DebugHelp> BindAt(const wchar_t* path, HANDLE process) {
    Owned<DebugHelpLibrary> library(new DebugHelpLibrary(path, process));
    if (!library || !library->FindFunctions()) return nullptr;
    return library;
}

Owned<DebugHelp> BindFromDebuggingTools(HANDLE process) {
    wchar_t path[kPathCapacity];
    const DWORD length = GetEnvironmentVariableW(L"ProgramFiles", path, kPathCapacity);
    for (const wchar_t* tail : {L"\\Debugging Tools for Windows\\dbghelp.dll",
                                L"\\Debugging Tools for Windows 64-Bit\\dbghelp.dll"}) {
        if (!ExistsWith(path, length, tail)) continue;
        if (Owned<DebugHelp> library = BindAt(path, process)) return library;
    }
    return nullptr;
}

}  // namespace

Owned<DebugHelp> DebugHelp::Bind(void* process) {
    Owned<DebugHelp> library = PrefersLocalLibrary() ? nullptr : BindFromDebuggingTools(process);
    return library ? std::move(library) : BindAt(kLibraryName, process);
}

}  // namespace kiv::os
