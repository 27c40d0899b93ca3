/// @file
/// The system manager of the desktop build. `CKivSystemMgrBase` says what each operation promises.
#pragma once

#include "kivbase/system/system_mgr_base.h"

/// What every Windows build shares.
class KIVBASE_API CKivSystemMgrWin : public CKivSystemMgrBase {
public:
    int GetOSVersion(uint32_t* versionId, char* text, uint32_t textSize) override;
    int GetMemoryStatus(double* availPhysKB, double* availVirtKB, double* freeDiskKB,
                        const KIVustring& path) override;
    int GetLocalNumberStr(const KivWChar* number, char* out, int outSize, int digits,
                          const KivWChar* decimalSep) override;
    int GetLocalNumberStrW(const KivWChar* number, KivWChar* out, int outSize, int digits,
                           const KivWChar* decimalSep) override;
    int GetSystemInfo(uint32_t* processorType, uint32_t* processorRevision, uint32_t* processorCount,
                      uint32_t* oemId) override;
    bool ShellOpen(const KIVustring& target) override;
    int QueryLocaleInfo(uint32_t locale, uint32_t type, KivWChar* out, int size) override;
    int GetFileVersion(const KivWChar* path, KivWChar* out, int size) override;
    void* MemoryMapFile(const char* path, uint32_t modeA, uint32_t modeB) override;
    void MemoryUnMapFile(void* view, uint32_t size) override;
    void* CreateSharedMemMapping(const char* name, uint32_t size, MemoryMap_Protection protection) override;
    void* MapMemView(void* mapping, uint32_t size, MemoryMap_Protection protection) override;
    uint32_t GetProcessId() override;
    bool GetDisplayInfo(uint32_t* width, uint32_t* height, uint32_t* bitsPerPixel) override;
    bool GetMemorySize(uint32_t* flashBytes, uint32_t* ramBytes) override;
    void ShellOpenAndExit(const char* target) override;
    void GetBuildVersionNumber(KIVustring& out) override;
};

/// The class of the instance that `KIVUtilGlobals` owns.
class KIVBASE_API CKivSystemMgrPc : public CKivSystemMgrWin {
public:
    bool GetDeviceName(KivWChar* out, int size) override;
    bool GetPlatformType(KivWChar* out, int size) override;
    int GetUNCPath(char* out) override;
    bool HasPCMCIASupport() override;
    int GetMACAddress(char* out, uint32_t* addressNumber, uint32_t* interfaceIndex) override;
    int GetVolumeSerialNumber(const char* path, uint32_t* serial) override;
    int GetHostName(char* hostName, char* fullName) override;
    int GetUniqueSystemID(char* out, int size) override;
};
