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

void DirectoryMgr_Win32::InitConfigDir() {
    SetConfigPath(KIVustring(m_runtimeDir).c_str());
}

void DirectoryMgr_Win32::InitDefaultRootDir() {}
