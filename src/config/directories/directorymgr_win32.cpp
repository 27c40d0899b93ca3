#include "config/directories/named_config_folder.h"
#include "config/directory_mgr.h"
#include "kivbase/os/modules.h"

void DirectoryMgr_Win32::InitRuntimeDir() {
    static const char insideThisLibrary = 0;
    const kiv::os::ModulePath module(kiv::os::ModuleContaining(&insideThisLibrary));
    m_runtimeDir = KivFileName(module.c_str()).GetFullPath(false);
}

void DirectoryMgr_Win32::InitRegistryDir() {
    m_registryDir = KIV_W("\\windows");
}

/// The folder that the host named, in any set-up after the one where it named it; else the library's own.
void DirectoryMgr_Win32::InitConfigDir() {
    KIVustring folder;
    if (!kiv::NamedConfigFolder(folder)) folder = m_runtimeDir;
    SetConfigPath(folder.c_str());
}

void DirectoryMgr_Win32::InitDefaultRootDir() {}
