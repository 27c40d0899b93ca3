/// @file
/// The interface through which the libraries ask about the device, with its neutral defaults.
#pragma once

#include "kivbase/core/heap.h"
#include "kivbase/core/locks.h"
#include "kivbase/system/system_types.h"
#include "kivbase/text/ustring.h"

/// The one instance is reached through `GetSystemMgr`; any thread may call it. The order of the virtual
/// operations is part of the binary interface.
///
/// Texts in `char` buffers are UTF-8. An output text is always terminated and is cut between whole
/// characters; a size below 1 writes nothing. Null outputs are skipped. Failures are never logged or shown.
class KIVBASE_API CKivSystemMgrBase : public KivHeapObject {
public:
    CKivSystemMgrBase();
    virtual ~CKivSystemMgrBase();

    /// An `eKivOSVersion` and the system's name. 0, or -1 on an unknown platform.
    virtual int GetOSVersion(uint32_t* versionId, char* text, uint32_t textSize) = 0;
    virtual bool GetDeviceName(KivWChar* out, int size) = 0;
    virtual bool GetPlatformType(KivWChar* out, int size) = 0;

    /// The disk is the volume of the existing folder `path`, or of "\" when that is empty. Answers 0, with a
    /// disk figure of 0, when it cannot be asked.
    virtual int GetMemoryStatus(double* availPhysKB, double* availVirtKB, double* freeDiskKB,
                                const KIVustring& path) = 0;

    /// A number such as "-1234.5" in the user's format. Negative `digits` give a whole number no decimals and
    /// any other the locale's; a null `decimalSep` is the locale's. Positive on success: the bytes written
    /// before the terminator, or for the wide form the units of the whole text with its terminator.
    virtual int GetLocalNumberStr(const KivWChar* number, char* out, int outSize, int digits,
                                  const KivWChar* decimalSep) = 0;
    virtual int GetLocalNumberStrW(const KivWChar* number, KivWChar* out, int outSize, int digits,
                                   const KivWChar* decimalSep) = 0;

    /// Answers 0.
    virtual int GetSystemInfo(uint32_t* processorType, uint32_t* processorRevision, uint32_t* processorCount,
                              uint32_t* oemId) = 0;

    /// Has the shell open a document, an address or a program.
    virtual bool ShellOpen(const KIVustring& target) = 0;

    /// The executable's folder in lower case, as "\\server\share\..." on a mapped drive, into
    /// `kKivUNCPathSize` bytes. 0 or -1.
    virtual int GetUNCPath(char* out);
    virtual bool HasPCMCIASupport();

    /// One item of a locale: the units written, or 0. `GetLocaleInfo` is a macro in <windows.h>, so the
    /// virtual operation has another name.
    virtual int QueryLocaleInfo(uint32_t locale, uint32_t type, KivWChar* out, int size);
    int GetLocaleInfo(uint32_t locale, uint32_t type, KivWChar* out, int size) {
        return QueryLocaleInfo(locale, type, out, size);
    }

    /// "major.minor.build.revision" of a file's version resource and 1, or the empty text and 0.
    virtual int GetFileVersion(const KivWChar* path, KivWChar* out, int size);

    /// The last Ethernet adapter's address as twelve hexadecimal digits, the magnitude of its last four bytes
    /// as a signed number, and its row from 1. 0, or -1 with nothing written.
    virtual int GetMACAddress(char* out, uint32_t* addressNumber, uint32_t* interfaceIndex);

    /// The serial number of the system's volume, whatever the path. 0, or -1 with a serial of 0.
    virtual int GetVolumeSerialNumber(const char* path, uint32_t* serial);

    /// Each into `kKivHostNameSize` bytes; `fullName` only when the name can be looked up. 0 or -1.
    virtual int GetHostName(char* hostName, char* fullName);

    /// A read-only view of a whole file, or null. Modes that are both 1 are refused; no other is looked at.
    virtual void* MemoryMapFile(const char* path, uint32_t modeA, uint32_t modeB);

    /// Releases a view of either kind. Null is ignored, and so is the size.
    virtual void MemoryUnMapFile(void* view, uint32_t size);

    /// Creates or opens a named block of shared memory. The caller owns the handle. Failure is null, or -1
    /// from a manager that has no mappings.
    virtual void* CreateSharedMemMapping(const char* name, uint32_t size, MemoryMap_Protection protection);

    /// A writable view of the first `size` bytes of a mapping, or null.
    virtual void* MapMemView(void* mapping, uint32_t size, MemoryMap_Protection protection);

    virtual uint32_t GetProcessId();
    virtual bool IsTouchscreen();

    /// The primary screen. Answers false even when it has filled the outputs.
    virtual bool GetDisplayInfo(uint32_t* width, uint32_t* height, uint32_t* bitsPerPixel);

    /// The low 32 bits of the sizes of the current folder's volume and of the physical memory.
    virtual bool GetMemorySize(uint32_t* flashBytes, uint32_t* ramBytes);

    /// Facts of handheld devices: false on the desktop.
    virtual bool GetDeviceFlag(bool* flag);
    virtual bool GetPixelFormat(uint32_t* format, uint32_t* bitsPerPixel);
    virtual bool GetIMEINumber(char* out, int size);
    virtual bool GetCarrier(char* out, int size);

    /// `ShellOpen`, then tells the listeners that the application quits.
    virtual void ShellOpenAndExit(const char* target);
    virtual void ReservedHook();

    /// The application's reverse-domain name: the build setting KIV_BUNDLE_ID.
    virtual const char* GetBundleId();

    /// The file version of the running executable; empty when it has none.
    virtual void GetBuildVersionNumber(KIVustring& out) = 0;

    /// The device identifier, at most 147 characters. 0 or a `kKivSystemID...` code.
    virtual int GetUniqueSystemID(char* out, int size) = 0;

    /// The two operations above, asked only until they first succeed.
    void GetCachedBuildVersionNumber(KIVustring& out);
    int GetCachedUniqueSystemID(char* out, int size);

private:
    KIVustring m_buildVersion;
    KIVustring m_systemId;
    critSec m_cacheLock;
};
