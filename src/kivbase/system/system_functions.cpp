#include "kivbase/system/system_functions.h"

#include "kivbase/core/util_globals.h"
#include "kivbase/os/locale.h"
#include "kivbase/system/system_mgr.h"

namespace {

/// The system manager for one call; null once a teardown has begun.
auto UseSystemMgr() {
    return kiv::UseManager(&KIVUtilGlobals::GetSystemMgr);
}

}  // namespace

int System_GetOSVersion(uint32_t* versionId, char* text, uint32_t textSize) {
    const auto manager = UseSystemMgr();
    return manager ? manager->GetOSVersion(versionId, text, textSize) : -1;
}

bool System_GetDeviceName(KivWChar* out, int size) {
    const auto manager = UseSystemMgr();
    return manager && manager->GetDeviceName(out, size);
}

bool System_GetPlatformType(KivWChar* out, int size) {
    const auto manager = UseSystemMgr();
    return manager && manager->GetPlatformType(out, size);
}

int System_GetMemoryStatus(double* availPhysKB, double* availVirtKB, double* freeDiskKB,
                           const KIVustring& path) {
    const auto manager = UseSystemMgr();
    return manager ? manager->GetMemoryStatus(availPhysKB, availVirtKB, freeDiskKB, path) : 0;
}

int System_GetLocalNumberStr(const KivWChar* number, char* out, int outSize, int digits,
                             const KivWChar* decimalSep) {
    const auto manager = UseSystemMgr();
    return manager ? manager->GetLocalNumberStr(number, out, outSize, digits, decimalSep) : 0;
}

int System_GetLocalNumberStrW(const KivWChar* number, KivWChar* out, int outSize, int digits,
                              const KivWChar* decimalSep) {
    const auto manager = UseSystemMgr();
    return manager ? manager->GetLocalNumberStrW(number, out, outSize, digits, decimalSep) : 0;
}

int System_GetSystemInfo(uint32_t* processorType, uint32_t* processorRevision, uint32_t* processorCount,
                         uint32_t* oemId) {
    const auto manager = UseSystemMgr();
    return manager ? manager->GetSystemInfo(processorType, processorRevision, processorCount, oemId) : -1;
}

int System_GetUNCPath(char* out) {
    const auto manager = UseSystemMgr();
    return manager ? manager->GetUNCPath(out) : -1;
}

bool System_HasPCMCIASupport() {
    const auto manager = UseSystemMgr();
    return manager && manager->HasPCMCIASupport();
}

int System_GetLocaleInfo(uint32_t locale, uint32_t type, KivWChar* out, int size) {
    const auto manager = UseSystemMgr();
    return manager ? manager->GetLocaleInfo(locale, type, out, size) : 0;
}

int System_GetFileVersion(const KivWChar* path, KivWChar* out, int size) {
    const auto manager = UseSystemMgr();
    return manager ? manager->GetFileVersion(path, out, size) : 0;
}

int System_GetMACAddress(char* out, uint32_t* addressNumber, uint32_t* interfaceIndex) {
    const auto manager = UseSystemMgr();
    return manager ? manager->GetMACAddress(out, addressNumber, interfaceIndex) : -1;
}

int System_GetVolumeSerialNumber(const char* path, uint32_t* serial) {
    const auto manager = UseSystemMgr();
    return manager ? manager->GetVolumeSerialNumber(path, serial) : -1;
}

int System_GetHostName(char* hostName, char* fullName) {
    const auto manager = UseSystemMgr();
    return manager ? manager->GetHostName(hostName, fullName) : -1;
}

void* System_MemoryMapFile(const char* path, uint32_t modeA, uint32_t modeB) {
    const auto manager = UseSystemMgr();
    return manager ? manager->MemoryMapFile(path, modeA, modeB) : nullptr;
}

void System_MemoryUnMapFile(void* view, uint32_t size) {
    if (const auto manager = UseSystemMgr()) manager->MemoryUnMapFile(view, size);
}

void* System_CreateSharedMemMapping(const char* name, uint32_t size, MemoryMap_Protection protection) {
    const auto manager = UseSystemMgr();
    return manager ? manager->CreateSharedMemMapping(name, size, protection) : nullptr;
}

void* System_MapMemView(void* mapping, uint32_t size, MemoryMap_Protection protection) {
    const auto manager = UseSystemMgr();
    return manager ? manager->MapMemView(mapping, size, protection) : nullptr;
}

uint32_t System_GetProcessId() {
    const auto manager = UseSystemMgr();
    return manager ? manager->GetProcessId() : 0;
}

bool System_IsTouchscreen() {
    const auto manager = UseSystemMgr();
    return manager && manager->IsTouchscreen();
}

bool System_GetDisplayInfo(uint32_t* width, uint32_t* height, uint32_t* bitsPerPixel) {
    const auto manager = UseSystemMgr();
    return manager && manager->GetDisplayInfo(width, height, bitsPerPixel);
}

bool System_GetMemorySize(uint32_t* flashBytes, uint32_t* ramBytes) {
    const auto manager = UseSystemMgr();
    return manager && manager->GetMemorySize(flashBytes, ramBytes);
}

bool System_GetPixelFormat(uint32_t* format, uint32_t* bitsPerPixel) {
    const auto manager = UseSystemMgr();
    return manager && manager->GetPixelFormat(format, bitsPerPixel);
}

bool System_GetIMEINumber(char* out, int size) {
    const auto manager = UseSystemMgr();
    return manager && manager->GetIMEINumber(out, size);
}

bool System_GetCarrier(char* out, int size) {
    const auto manager = UseSystemMgr();
    return manager && manager->GetCarrier(out, size);
}

const char* System_GetBundleId() {
    const auto manager = UseSystemMgr();
    return manager ? manager->GetBundleId() : nullptr;
}

void System_GetBuildVersionNumber(KIVustring& out) {
    if (const auto manager = UseSystemMgr()) manager->GetCachedBuildVersionNumber(out);
}

int System_GetUniqueSystemID(char* out, int size) {
    const auto manager = UseSystemMgr();
    return manager ? manager->GetCachedUniqueSystemID(out, size) : kKivSystemIDNotAsked;
}

bool System_HasSufficientMemory(uint32_t requiredKB, const KIVustring& path) {
    double availPhysKB = 0;
    double availVirtKB = 0;
    double freeDiskKB = 0;
    System_GetMemoryStatus(&availPhysKB, &availVirtKB, &freeDiskKB, path);
    return requiredKB < freeDiskKB;
}

void System_SetUILocaleID(uint32_t) {
    GetKIVUtilGlobals()->Setup();
}

uint32_t System_GetUILocaleID() {
    GetKIVUtilGlobals()->Setup();
    return kiv::os::kUserDefaultLocale;
}

bool System_GetEncryptedSystemID(const char* in, KIVustring& out) {
    return in && out.assign(in);
}

bool System_GetDecryptedSystemID(const char* in, KIVustring& out) {
    return System_GetEncryptedSystemID(in, out);
}

int System_FlashStatus() {
    return 0;
}

int System_SDStatus() {
    return 0;
}

bool System_GetUniqueNonNetworkedSystemID(char*, int) {
    return false;
}

void System_LogUserEvent(const char*) {}
