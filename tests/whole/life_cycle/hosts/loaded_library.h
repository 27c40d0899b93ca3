/// @file
/// One of the libraries, loaded at run time by the system's own means.
#pragma once

#if defined(_WIN32)
#include <windows.h>
#else
#include <dlfcn.h>
#endif

#include "host.h"

namespace kiv::test {

// Holds one reference on the module from construction to destruction, so pointers from `Find` are
// valid only while the object lives.
class LoadedLibrary {
public:
#if defined(_WIN32)
    explicit LoadedLibrary(const std::string& name) : m_module(LoadLibraryA(name.c_str())) {}
    ~LoadedLibrary() {
        FreeLibrary(m_module);
    }

    static bool IsLoaded(const std::string& name) {
        return GetModuleHandleA(name.c_str()) != nullptr;
    }
#else
    // `RTLD_NOW` resolves the library's undefined functions at once, so a missing one fails here
    // and not in the middle of a later call.
    explicit LoadedLibrary(const std::string& name) : m_module(dlopen(PathOf(name).c_str(), RTLD_NOW)) {}
    ~LoadedLibrary() {
        dlclose(m_module);
    }

    static bool IsLoaded(const std::string& name) {
        return dlopen(PathOf(name).c_str(), RTLD_NOW | RTLD_NOLOAD);
    }
#endif

    template <class Function>
    Function* Find(const char* name) const {
        // A failed load is noticed only here, and ends the host just as a missing export does.
        void* address = m_module ? AddressOf(name) : nullptr;
        Require(address != nullptr, "find an export");
        return reinterpret_cast<Function*>(address);
    }

private:
#if defined(_WIN32)
    void* AddressOf(const char* name) const {
        return reinterpret_cast<void*>(GetProcAddress(m_module, name));
    }

    HMODULE m_module;
#else
    static std::string PathOf(const std::string& name) {
        return "./lib" + name + ".so";
    }
    void* AddressOf(const char* name) const {
        return dlsym(m_module, name);
    }

    void* m_module;
#endif
};

}  // namespace kiv::test

// Takes type and export name from one declaration. `decltype` does not evaluate its operand, so
// the host needs the header but no link to the library.
#define KIV_FIND(library, function) (library).Find<decltype(function)>(#function)
