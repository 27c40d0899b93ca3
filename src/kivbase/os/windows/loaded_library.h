/// @file
/// A system library that is bound at run time, because it may be missing.
#pragma once

#include <windows.h>

namespace kiv::os {

class LoadedLibrary {
public:
    explicit LoadedLibrary(const wchar_t* name) : m_module(LoadLibraryW(name)) {}
    ~LoadedLibrary() {
        if (m_module) FreeLibrary(m_module);
    }
    LoadedLibrary(const LoadedLibrary&) = delete;
    LoadedLibrary& operator=(const LoadedLibrary&) = delete;

    /// False, with `function` null, when the library or the name is missing.
    template <class Function>
    bool Find(const char* name, Function*& function) const {
        const FARPROC address = m_module ? GetProcAddress(m_module, name) : nullptr;
        function = reinterpret_cast<Function*>(reinterpret_cast<void (*)()>(address));
        return function != nullptr;
    }

private:
    HMODULE m_module;
};

}  // namespace kiv::os
