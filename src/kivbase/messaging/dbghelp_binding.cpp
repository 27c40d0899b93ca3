#include "kivbase/messaging/dbghelp_binding.h"

#include <array>
#include <cstring>

#include "kivbase/os/debug_facts.h"

namespace kiv {
namespace {

constexpr uint32_t kLoadLineNumbers = 0x10;
constexpr uint32_t kNoCriticalErrorBoxes = 0x200;
constexpr size_t kReportedTextCapacity = 1024;

const char* SymbolTypeText(uint32_t type, const char* unknown) {
    constexpr std::array kTexts{"-nosymbols-", "COFF", "CV",  "PDB",    "-exported-",
                                "-deferred-",  "SYM",  "DIA", "Virtual"};
    return type < kTexts.size() ? kTexts[type] : unknown;
}

DbgHelpBinding& AsBinding(void* user) {
    return *static_cast<DbgHelpBinding*>(user);
}

}  // namespace

DbgHelpBinding::DbgHelpBinding(StackWalker& walker, Owned<os::DebugHelp> library)
    : m_walker(walker), m_library(std::move(library)) {}

void DbgHelpBinding::Initialize(const char* searchPath) {
    Check(m_library->Initialize(searchPath), "SymInitialize", 0);
    const uint32_t options = m_library->AddOptions(kLoadLineNumbers | kNoCriticalErrorBoxes);

    char pathInUse[kReportedTextCapacity] = "";
    char userName[kReportedTextCapacity] = "";
    Check(m_library->ReadSearchPath(pathInUse), "SymGetSearchPath", 0);
    os::ReadUserName(userName);
    m_walker.ReportSymbolInit(pathInUse, options, userName);
}

bool DbgHelpBinding::LoadModules() {
    const auto load = [](void* user, const os::ModuleEntry& module) { AsBinding(user).LoadModule(module); };
    const auto loadAndCheck = [](void* user, const os::ModuleEntry& module) {
        DbgHelpBinding& self = AsBinding(user);
        if (const uint32_t error = self.LoadModule(module)) self.m_walker.ReportError("LoadModule", error, 0);
    };
    return os::ListModulesBySnapshot(m_walker.m_processId, load, this) ||
           os::ListModulesByStatus(m_walker.m_process, loadAndCheck, this);
}

uint32_t DbgHelpBinding::LoadModule(const os::ModuleEntry& module) {
    const uint32_t result = m_library->LoadSymbols(module);
    const bool withVersion = m_walker.m_options & StackWalker::kReadFileVersions;
    const uint64_t version = withVersion ? os::ImageFileVersion(module.imagePath) : 0;

    os::ModuleDetails details{};
    if (!m_library->FindModule(module.base, details)) details.symbolType = UINT32_MAX;
    m_walker.ReportModule(module.imagePath, module.name, module.base, module.size, result,
                          SymbolTypeText(details.symbolType, "-unknown-"), details.loadedImageName, version);
    return result;
}

bool DbgHelpBinding::Walk(void* thread, const void* context, StackWalker::MemoryReader reader,
                          void* userData) {
    const auto visit = [](void* user, uint64_t address, uint64_t returnAddress) {
        return AsBinding(user).VisitFrame(address, returnAddress);
    };
    m_atFirstFrame = true;
    m_address = 0;
    const os::WalkEnd end = m_library->Walk({thread, context, reader, userData, visit, this});
    Check(end != os::WalkEnd::StepFailed, "StackWalk64", m_address);
    return end != os::WalkEnd::NoContext;
}

bool DbgHelpBinding::VisitFrame(uint64_t address, uint64_t returnAddress) {
    m_address = address;
    if (address == returnAddress) {
        m_walker.ReportError("StackWalk64-Endless-Callstack!", 0, address);
        return false;
    }
    StackFrameEntry entry;
    entry.m_address = address;
    if (address != 0) Describe(entry);
    const bool first = std::exchange(m_atFirstFrame, false);
    m_walker.ReportFrame(first ? StackWalker::kFirstFrame : StackWalker::kFurtherFrame, entry);
    if (returnAddress != 0) return true;

    m_walker.ReportFrame(StackWalker::kEndOfWalk, entry);
    os::SetLastErrorCode(0);
    return false;
}

void DbgHelpBinding::Describe(StackFrameEntry& entry) {
    const uint64_t address = entry.m_address;
    if (Check(m_library->FindSymbol(address, entry.m_symbolName), "SymGetSymFromAddr64", address)) {
        m_library->Undecorate(entry.m_symbolName, true, entry.m_undecoratedName);
        m_library->Undecorate(entry.m_symbolName, false, entry.m_undecoratedFullName);
    }
    Check(m_library->FindLine(address, entry.m_lineFileName, entry.m_lineNumber), "SymGetLineFromAddr64",
          address);

    os::ModuleDetails module{};
    if (!Check(m_library->FindModule(address, module), "SymGetModuleInfo64", address)) return;
    entry.m_symbolType = SymbolTypeText(module.symbolType, "");
    entry.m_moduleBase = module.base;
    std::memcpy(entry.m_moduleName, module.name, sizeof module.name);
    std::memcpy(entry.m_loadedImageName, module.loadedImageName, sizeof module.loadedImageName);
}

bool DbgHelpBinding::Check(bool succeeded, const char* function, uint64_t address) {
    if (!succeeded) m_walker.ReportError(function, os::LastErrorCode(), address);
    return succeeded;
}

}  // namespace kiv
