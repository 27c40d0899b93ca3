#include "kivbase/system/dyna_load.h"

#include "kivbase/core/util_globals.h"
#include "kivbase/os/modules.h"
#include "kivbase/os/process_exit.h"
#include "kivbase/system/loaded_libraries.h"
#include "kivbase/system/outputs.h"

using namespace kiv;

namespace {

constexpr uint32_t kErrorIcon = 16;
constexpr int kFatalExitCode = -1;

KIVustring FailureText(const char* library, const char* function) {
    if (function) return "Missing entry point \"" + KIVustring(function) + "\" in library " + library;
    return library ? "Could not locate " + KIVustring(library) : "Internal Error";
}

void ReportFailure(const char* library, const char* function, uint32_t flags) {
    if (flags & kDynaShowFailure) {
        GetKIVUtilGlobals()->MessageScreen(FailureText(library, function), false, "Fatal Error", kErrorIcon,
                                           true);
    }
    if (flags & kDynaExitOnFailure) os::ExitOrderly(kFatalExitCode);
}

}  // namespace

KivModuleHandle DynaLoad(const char* name, uint32_t flags) {
    CLoadedLibraryHash::Outcome outcome;
    if (const auto table = kiv::UseManager(&KIVUtilGlobals::GetLoadedLibraryHash)) {
        outcome = table->Load(name, (flags & kDynaRememberFailure) != 0);
    }
    if (!outcome.module && !outcome.failedBefore) ReportFailure(name, nullptr, flags);
    return outcome.module;
}

void* DynaLink(const char* libraryName, const char* functionName, uint32_t flags, const void*,
               KivModuleHandle* moduleOut) {
    KivModuleHandle module = DynaLoad(libraryName, flags);
    WriteIfWanted(moduleOut, module);
    void* address = GetDllFunctionAddress(module, KIVwstring(functionName));
    if (!address) ReportFailure(libraryName, functionName, flags);
    return address;
}

void* GetDllFunctionAddress(KivModuleHandle module, const KIVwstring& functionName) {
    return module ? os::FindExport(module, functionName.c_str()) : nullptr;
}

void DynaUnload(KivModuleHandle) {}
