#include "kivbase/messaging/stack_walker.h"

#include <cinttypes>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "kivbase/messaging/dbghelp_binding.h"
#include "kivbase/messaging/log_line.h"
#include "kivbase/messaging/symbol_search_path.h"
#include "kivbase/os/debug_facts.h"

// An address, as the Windows runtime prints a pointer.
#define KIV_ADDRESS "%016" PRIX64

namespace {

constexpr uint32_t kLibraryInitFailed = 1114;

/// A report's text, cut at 1023 characters.
struct Report {
    KIV_PRINTF_LIKE(2, 3) explicit Report(const char* format, ...) {
        va_list values;
        va_start(values, format);
        std::vsnprintf(text, sizeof text, format, values);
        va_end(values);
    }

    char text[1024];
};

const char* Either(const char* text, const char* fallback) {
    return *text ? text : fallback;
}

Report VersionText(uint64_t version) {
    const auto part = [version](int index) { return static_cast<uint16_t>(version >> (16 * index)); };
    return Report(", fileVersion: %d.%d.%d.%d", part(3), part(2), part(1), part(0));
}

}  // namespace

StackWalker::StackWalker(int options, const char* symbolPath, KivULong processId, void* process)
    : m_options(symbolPath ? options | kBuildSearchPath : options),
      m_process(process),
      m_processId(processId) {
    // One that is cut here is too long for the search path, and is left out of it.
    if (symbolPath) std::memcpy(m_symbolPath, symbolPath, strnlen(symbolPath, sizeof m_symbolPath - 1));
}

StackWalker::~StackWalker() = default;

int StackWalker::WalkStack(void* thread, const void* context, MemoryReader reader, void* userData) {
    LoadModules();
    return m_binding && m_binding->Walk(thread, context, reader, userData);
}

int StackWalker::LoadModules() {
    if (m_modulesLoaded) return true;
    if (!m_binding && !Bind()) {
        ReportError("Error while initializing dbghelp.dll", 0, 0);
        kiv::os::SetLastErrorCode(kLibraryInitFailed);
        return false;
    }
    m_modulesLoaded = m_binding->LoadModules();
    return m_modulesLoaded;
}

bool StackWalker::Bind() {
    kiv::Owned<kiv::os::DebugHelp> library = kiv::os::DebugHelp::Bind(m_process);
    if (library) m_binding.reset(new kiv::DbgHelpBinding(*this, std::move(library)));
    if (!m_binding) return false;

    char searchPath[kSearchPathCapacity];
    const bool build = m_options & kBuildSearchPath;
    if (build) kiv::BuildSymbolSearchPath(m_symbolPath, searchPath);
    m_binding->Initialize(build ? searchPath : nullptr);
    return true;
}

void StackWalker::Unbind() {
    m_binding.reset();
    m_modulesLoaded = false;
}

void StackWalker::ReportSymbolInit(const char* searchPath, KivULong symbolOptions, const char* userName) {
    WriteText(Report("SymInit: Symbol-SearchPath: '%s', symOptions: %d, UserName: '%s'\n", searchPath,
                     static_cast<uint32_t>(symbolOptions), userName)
                  .text);
    kiv::os::SystemRelease system;
    if (!kiv::os::ReadSystemRelease(system)) return;
    WriteText(Report("OS-Version: %d.%d.%d (%s) 0x%x-0x%x\n", system.major, system.minor, system.build,
                     system.servicePack, system.servicePackMajor, system.servicePackMinor)
                  .text);
}

void StackWalker::ReportModule(const char* imagePath, const char* moduleName, uint64_t base, KivULong size,
                               KivULong result, const char* symbolType, const char* imageName,
                               uint64_t fileVersion) {
    const Report report("%s:%s (" KIV_ADDRESS "), size: %d (result: %d), SymType: '%s', PDB: '%s'%s\n",
                        imagePath, moduleName, base, static_cast<uint32_t>(size),
                        static_cast<uint32_t>(result), symbolType, imageName,
                        fileVersion ? VersionText(fileVersion).text : "");
    WriteText(report.text);
}

void StackWalker::ReportFrame(int frameKind, const StackFrameEntry& entry) {
    if (frameKind == kEndOfWalk || entry.m_address == 0) return;
    const char* name = Either(entry.m_symbolName, "(function-name not available)");
    name = Either(entry.m_undecoratedFullName, Either(entry.m_undecoratedName, name));

    const Report report = *entry.m_lineFileName
                              ? Report("%s (%d): %s\n", entry.m_lineFileName, entry.m_lineNumber, name)
                              : Report(KIV_ADDRESS " (%s): (filename not available): %s\n", entry.m_address,
                                       Either(entry.m_moduleName, "(module-name not available)"), name);
    WriteText(report.text);
}

void StackWalker::ReportError(const char* what, KivULong lastError, uint64_t address) {
    const Report report("ERROR: %s, GetLastError: %d (Address: " KIV_ADDRESS ")\n", what,
                        static_cast<uint32_t>(lastError), address);
    WriteText(report.text);
}

void StackWalker::WriteText(const char* text) {
    kiv::os::WriteDebugOutput(text);
}
