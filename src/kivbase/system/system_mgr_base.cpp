#include "kivbase/system/system_mgr_base.h"

#include "kivbase/system/outputs.h"

using namespace kiv;

CKivSystemMgrBase::CKivSystemMgrBase() = default;

CKivSystemMgrBase::~CKivSystemMgrBase() = default;

// The caches never share a body with a caller's string, which belongs to the caller's thread.

void CKivSystemMgrBase::GetCachedBuildVersionNumber(KIVustring& out) {
    const LockGuard guard(m_cacheLock);
    if (m_buildVersion.empty()) {
        GetBuildVersionNumber(out);
        m_buildVersion = out.c_str();
    } else {
        out = m_buildVersion.c_str();
    }
}

int CKivSystemMgrBase::GetCachedUniqueSystemID(char* out, int size) {
    if (!out) return kKivSystemIDNotAsked;
    const LockGuard guard(m_cacheLock);
    if (m_systemId.empty()) {
        const int result = GetUniqueSystemID(out, size);
        if (result == 0) m_systemId = out;
        return result;
    }
    if (!FitsIn(m_systemId.view(), size)) return kKivSystemIDNoRoom;
    WritePaddedText(m_systemId.view(), out, size);
    return 0;
}

// What a platform gets where it supplies nothing.

int CKivSystemMgrBase::GetUNCPath(char*) {
    return -1;
}

bool CKivSystemMgrBase::HasPCMCIASupport() {
    return false;
}

int CKivSystemMgrBase::QueryLocaleInfo(uint32_t, uint32_t, KivWChar*, int) {
    constexpr int kWithoutLocales = 20;
    return kWithoutLocales;
}

int CKivSystemMgrBase::GetFileVersion(const KivWChar*, KivWChar*, int) {
    return 0;
}

int CKivSystemMgrBase::GetMACAddress(char*, uint32_t*, uint32_t*) {
    return 0;
}

int CKivSystemMgrBase::GetVolumeSerialNumber(const char*, uint32_t*) {
    return 0;
}

int CKivSystemMgrBase::GetHostName(char*, char*) {
    return 0;
}

void* CKivSystemMgrBase::MemoryMapFile(const char*, uint32_t, uint32_t) {
    return nullptr;
}

void CKivSystemMgrBase::MemoryUnMapFile(void*, uint32_t) {}

void* CKivSystemMgrBase::CreateSharedMemMapping(const char*, uint32_t, MemoryMap_Protection) {
    return reinterpret_cast<void*>(-1);
}

void* CKivSystemMgrBase::MapMemView(void*, uint32_t, MemoryMap_Protection) {
    return nullptr;
}

uint32_t CKivSystemMgrBase::GetProcessId() {
    return 0;
}

bool CKivSystemMgrBase::IsTouchscreen() {
    return true;
}

bool CKivSystemMgrBase::GetDisplayInfo(uint32_t*, uint32_t*, uint32_t*) {
    return false;
}

bool CKivSystemMgrBase::GetMemorySize(uint32_t* flashBytes, uint32_t*) {
    WriteIfWanted(flashBytes, 0);
    return true;
}

bool CKivSystemMgrBase::GetDeviceFlag(bool* flag) {
    WriteIfWanted(flag, false);
    return false;
}

bool CKivSystemMgrBase::GetPixelFormat(uint32_t*, uint32_t*) {
    return false;
}

bool CKivSystemMgrBase::GetIMEINumber(char*, int) {
    return false;
}

bool CKivSystemMgrBase::GetCarrier(char*, int) {
    return false;
}

void CKivSystemMgrBase::ShellOpenAndExit(const char*) {}

void CKivSystemMgrBase::ReservedHook() {}

const char* CKivSystemMgrBase::GetBundleId() {
    return KIV_BUNDLE_ID;
}
