/// @file
/// The modules of this process: the executable and its shared libraries.
#pragma once

#include <cstdlib>
#include <string_view>

#include "kivbase/core/native_handles.h"
#include "kivbase/core/types.h"

namespace kiv::os {

/// The module that holds a function or a static object, or null. Takes no reference on it.
KIVBASE_API KivModuleHandle ModuleContaining(const void* address);

/// The whole path of a module's file in UTF-8, however long; empty when it cannot be read. It needs neither
/// the shared heap nor a library that is set up.
class KIVBASE_API ModulePath {
public:
    /// A null module is the executable.
    explicit ModulePath(KivModuleHandle module);
    ~ModulePath() { std::free(m_text); }
    ModulePath(const ModulePath&) = delete;
    ModulePath& operator=(const ModulePath&) = delete;

    const char* c_str() const { return m_text ? m_text : ""; }
    std::string_view View() const { return c_str(); }

    /// The folder of the file, ending in its separator; empty when the path cannot be read.
    std::string_view Folder() const {
        const std::string_view path = View();
        return path.substr(0, path.find_last_of("\\/") + 1);
    }

private:
    char* m_text = nullptr;
};

/// Loads a library by its Windows file name in UTF-8, such as "MAPS.DLL", in any case; null on failure.
/// On Linux that name stands for "libmaps.so" or "maps.so". Each success needs its `UnloadLibrary`.
KivModuleHandle LoadLibraryNamed(const char* fileName);

void UnloadLibrary(KivModuleHandle module);

/// The address of an export, or null.
void* FindExport(KivModuleHandle module, const char* name);

}  // namespace kiv::os
