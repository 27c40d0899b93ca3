#include "kivbase/os/modules.h"

#include <dlfcn.h>
#include <link.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>

#include "kivbase/os/posix/native_path.h"

namespace kiv::os {
namespace {

constexpr int kLoadFlags = RTLD_NOW | RTLD_LOCAL;

/// Loads "<folder><prefix><stem>.so" if that file is there, in any case. `folder` is never empty.
void* LoadFrom(std::string_view folder, const char* prefix, std::string_view stem) {
    char path[PATH_MAX];
    const int length = std::snprintf(path, sizeof path, "%.*s%s%.*s.so", static_cast<int>(folder.size()),
                                     folder.data(), prefix, static_cast<int>(stem.size()), stem.data());
    if (length >= PATH_MAX) return nullptr;
    const NativePath native(path);
    return access(native.c_str(), F_OK) == 0 ? dlopen(native.c_str(), kLoadFlags) : nullptr;
}

void* LoadFrom(std::string_view folder, std::string_view stem) {
    void* module = LoadFrom(folder, "lib", stem);
    return module ? module : LoadFrom(folder, "", stem);
}

/// The loader's own search knows case, and the system's libraries are named in lower case.
void* LoadFromSystem(std::string_view stem) {
    char name[NAME_MAX + 1];
    const int length =
        std::snprintf(name, sizeof name, "lib%.*s.so", static_cast<int>(stem.size()), stem.data());
    if (length > NAME_MAX) return nullptr;
    std::transform(name, name + length, name,
                   [](char c) { return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c; });
    return dlopen(name, kLoadFlags);
}

std::string_view FolderOf(std::string_view path) {
    return path.substr(0, path.find_last_of("\\/") + 1);
}

/// As on Windows, a name without a folder is sought beside the executable first.
void* Load(std::string_view fileName) {
    const std::string_view folder = FolderOf(fileName);
    const std::string_view name = fileName.substr(folder.size());
    const std::string_view stem = name.substr(0, name.rfind('.'));
    if (!folder.empty()) return LoadFrom(folder, stem);

    const ModulePath executable(nullptr);
    void* module = executable.View().empty() ? nullptr : LoadFrom(FolderOf(executable.View()), stem);
    return module ? module : LoadFromSystem(stem);
}

}  // namespace

// The loader's handle of a module is the address of its link map.

KivModuleHandle ModuleContaining(const void* address) {
    Dl_info symbol;
    void* map = nullptr;
    return dladdr1(address, &symbol, &map, RTLD_DL_LINKMAP) ? static_cast<KivModuleHandle>(map) : nullptr;
}

ModulePath::ModulePath(KivModuleHandle module) {
    const char* name = module ? reinterpret_cast<const link_map*>(module)->l_name : "";
    m_text = realpath(*name ? name : "/proc/self/exe", nullptr);
}

KivModuleHandle LoadLibraryNamed(const char* fileName) {
    return static_cast<KivModuleHandle>(Load(fileName));
}

void UnloadLibrary(KivModuleHandle module) {
    dlclose(module);
}

void* FindExport(KivModuleHandle module, const char* name) {
    return dlsym(module, name);
}

}  // namespace kiv::os
