/// @file
/// The system manager as plain functions; see `CKivSystemMgrBase` for each operation. Any thread may call.
///
/// Each sets the library up. After teardown it answers -1 where 0 means success, `kKivSystemIDNotAsked` for
/// the identifier, and otherwise false, 0 or null.
#pragma once

#include "kivbase/system/system_types.h"

class KIVustring;

extern "C" {

KIVBASE_API int System_GetOSVersion(uint32_t* versionId, char* text, uint32_t textSize);
KIVBASE_API bool System_GetDeviceName(KivWChar* out, int size);
KIVBASE_API bool System_GetPlatformType(KivWChar* out, int size);
KIVBASE_API int System_GetMemoryStatus(double* availPhysKB, double* availVirtKB, double* freeDiskKB,
                                       const KIVustring& path);
KIVBASE_API int System_GetLocalNumberStr(const KivWChar* number, char* out, int outSize, int digits,
                                         const KivWChar* decimalSep);
KIVBASE_API int System_GetLocalNumberStrW(const KivWChar* number, KivWChar* out, int outSize, int digits,
                                          const KivWChar* decimalSep);
KIVBASE_API int System_GetSystemInfo(uint32_t* processorType, uint32_t* processorRevision,
                                     uint32_t* processorCount, uint32_t* oemId);
KIVBASE_API int System_GetUNCPath(char* out);
KIVBASE_API bool System_HasPCMCIASupport();
KIVBASE_API int System_GetLocaleInfo(uint32_t locale, uint32_t type, KivWChar* out, int size);
KIVBASE_API int System_GetFileVersion(const KivWChar* path, KivWChar* out, int size);
KIVBASE_API int System_GetMACAddress(char* out, uint32_t* addressNumber, uint32_t* interfaceIndex);
KIVBASE_API int System_GetVolumeSerialNumber(const char* path, uint32_t* serial);
KIVBASE_API int System_GetHostName(char* hostName, char* fullName);
KIVBASE_API void* System_MemoryMapFile(const char* path, uint32_t modeA, uint32_t modeB);
KIVBASE_API void System_MemoryUnMapFile(void* view, uint32_t size);
KIVBASE_API void* System_CreateSharedMemMapping(const char* name, uint32_t size,
                                                MemoryMap_Protection protection);
KIVBASE_API void* System_MapMemView(void* mapping, uint32_t size, MemoryMap_Protection protection);
KIVBASE_API uint32_t System_GetProcessId();
KIVBASE_API bool System_IsTouchscreen();
KIVBASE_API bool System_GetDisplayInfo(uint32_t* width, uint32_t* height, uint32_t* bitsPerPixel);
KIVBASE_API bool System_GetMemorySize(uint32_t* flashBytes, uint32_t* ramBytes);
KIVBASE_API bool System_GetPixelFormat(uint32_t* format, uint32_t* bitsPerPixel);
KIVBASE_API bool System_GetIMEINumber(char* out, int size);
KIVBASE_API bool System_GetCarrier(char* out, int size);
KIVBASE_API const char* System_GetBundleId();

/// Both ask the system only until they first succeed. A remembered identifier needs only as much room as it
/// takes with its terminator, and is padded with zeros.
KIVBASE_API void System_GetBuildVersionNumber(KIVustring& out);
KIVBASE_API int System_GetUniqueSystemID(char* out, int size);

/// Despite its name this tests the disk: whether the volume of the existing folder `path` has more than
/// `requiredKB` free. The empty path is the root of the current drive.
KIVBASE_API bool System_HasSufficientMemory(uint32_t requiredKB, const KIVustring& path);

/// The interface always follows the user's default locale, 1024; the setter is ignored.
KIVBASE_API void System_SetUILocaleID(uint32_t id);
KIVBASE_API uint32_t System_GetUILocaleID();

/// Both only copy the text: nothing is encrypted. False for null, or without memory.
KIVBASE_API bool System_GetEncryptedSystemID(const char* in, KIVustring& out);
KIVBASE_API bool System_GetDecryptedSystemID(const char* in, KIVustring& out);

/// Services of handheld devices: 0, false and nothing on the desktop.
KIVBASE_API int System_FlashStatus();
KIVBASE_API int System_SDStatus();
KIVBASE_API bool System_GetUniqueNonNetworkedSystemID(char* out, int size);
KIVBASE_API void System_LogUserEvent(const char* text);
}
