#include "kivbase/os/modules.h"

#include <windows.h>

#include "kivbase/os/windows/native_path.h"

namespace kiv::os {
namespace {

constexpr DWORD kLongestPath = 32768;

/// A copy in the runtime's heap, or null.
char* NewUtf8(const wchar_t* text) {
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    char* utf8 = size > 0 ? static_cast<char*>(std::malloc(size)) : nullptr;
    if (utf8) WideCharToMultiByte(CP_UTF8, 0, text, -1, utf8, size, nullptr, nullptr);
    return utf8;
}

}  // namespace

KivModuleHandle ModuleContaining(const void* address) {
    constexpr DWORD kFlags =
        GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT;
    HMODULE module = nullptr;
    return GetModuleHandleExW(kFlags, static_cast<LPCWSTR>(address), &module) ? module : nullptr;
}

ModulePath::ModulePath(KivModuleHandle module) {
    auto* wide = static_cast<wchar_t*>(std::malloc(kLongestPath * sizeof(wchar_t)));
    const DWORD length = wide ? GetModuleFileNameW(module, wide, kLongestPath) : 0;
    if (length > 0 && length < kLongestPath) m_text = NewUtf8(wide);
    std::free(wide);
}

KivModuleHandle LoadLibraryNamed(const char* fileName) {
    return LoadLibraryW(NativePath(fileName).c_str());
}

void UnloadLibrary(KivModuleHandle module) {
    FreeLibrary(module);
}

void* FindExport(KivModuleHandle module, const char* name) {
    return reinterpret_cast<void*>(GetProcAddress(module, name));
}

}  // namespace kiv::os
