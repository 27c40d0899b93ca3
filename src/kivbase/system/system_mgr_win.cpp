#include "kivbase/messaging/callbacks.h"
#include "kivbase/os/debug_facts.h"
#include "kivbase/os/desktop.h"
#include "kivbase/os/locale.h"
#include "kivbase/os/machine.h"
#include "kivbase/os/mapping.h"
#include "kivbase/os/modules.h"
#include "kivbase/system/local_number.h"
#include "kivbase/system/os_name.h"
#include "kivbase/system/outputs.h"
#include "kivbase/system/system_mgr.h"
#include "kivbase/text/wstring.h"

using namespace kiv;

namespace {

double InKilobytes(uint64_t bytes) {
    constexpr double kKilobyte = 1024;
    return static_cast<double>(bytes) / kKilobyte;
}

}  // namespace

int CKivSystemMgrWin::GetOSVersion(uint32_t* versionId, char* text, uint32_t textSize) {
    const auto known = NameOfSystem(os::ReadSystemVersion());
    const OsName name = known.value_or(OsName{});
    WriteIfWanted(versionId, name.id);
    WriteText(name.text.view(), text, textSize);
    return known ? 0 : -1;
}

int CKivSystemMgrWin::GetMemoryStatus(double* availPhysKB, double* availVirtKB, double* freeDiskKB,
                                      const KIVustring& path) {
    const os::MemoryFigures memory = os::ReadMemoryFigures();
    WriteIfWanted(availPhysKB, InKilobytes(memory.availablePhysical));
    WriteIfWanted(availVirtKB, InKilobytes(memory.availableVirtual));

    const auto volume = os::ReadVolumeSpace(path.empty() ? "\\" : path.c_str());
    WriteIfWanted(freeDiskKB, InKilobytes(volume ? volume->freeBytes : 0));
    return volume.has_value();
}

int CKivSystemMgrWin::GetLocalNumberStr(const KivWChar* number, char* out, int outSize, int digits,
                                        const KivWChar* decimalSep) {
    LocalNumber wide{};
    const int result = GetLocalNumberStrW(number, wide.data(), kLocalNumberUnits, digits, decimalSep);
    if (!out || outSize < 1) return result;
    return static_cast<int>(WriteAsUtf8(wide.data(), out, outSize));
}

int CKivSystemMgrWin::GetLocalNumberStrW(const KivWChar* number, KivWChar* out, int outSize, int digits,
                                         const KivWChar* decimalSep) {
    LocalNumber text;
    const int result = FormatLocalNumber(number, digits, decimalSep, text);
    WriteText(text.data(), out, outSize);
    return result;
}

int CKivSystemMgrWin::GetSystemInfo(uint32_t* processorType, uint32_t* processorRevision,
                                    uint32_t* processorCount, uint32_t* oemId) {
    const os::Processors processors = os::ReadProcessors();
    WriteIfWanted(processorType, processors.type);
    WriteIfWanted(processorRevision, processors.revision);
    WriteIfWanted(processorCount, processors.count);
    WriteIfWanted(oemId, processors.oemId);
    return 0;
}

bool CKivSystemMgrWin::ShellOpen(const KIVustring& target) {
    return os::OpenWithShell(target.wc_str());
}

int CKivSystemMgrWin::QueryLocaleInfo(uint32_t locale, uint32_t type, KivWChar* out, int size) {
    return os::ReadLocaleItem(locale, type, out, size);
}

int CKivSystemMgrWin::GetFileVersion(const KivWChar* path, KivWChar* out, int size) {
    WriteText(KIV_W(""), out, size);
    const auto version = path ? os::ReadFileVersion(path) : std::nullopt;
    if (!version) return 0;
    const auto [major, minor, build, revision] = *version;
    const KIVwstring text = KIVwstring::printf(KIV_W("%d.%d.%d.%d"), major, minor, build, revision);
    WriteText(text.view(), out, size);
    return !text.empty();
}

void* CKivSystemMgrWin::MemoryMapFile(const char* path, uint32_t modeA, uint32_t modeB) {
    return !path || (modeA == 1 && modeB == 1) ? nullptr : os::MapFile(path);
}

void CKivSystemMgrWin::MemoryUnMapFile(void* view, uint32_t) {
    if (view) os::ReleaseView(view);
}

void* CKivSystemMgrWin::CreateSharedMemMapping(const char* name, uint32_t size, MemoryMap_Protection) {
    const KIVwstring wide(name);
    // A name that could not be held must not turn into a private mapping.
    if (wide.empty() && name && *name) return nullptr;
    return os::CreateMapping(wide.wc_str(true), size);
}

void* CKivSystemMgrWin::MapMemView(void* mapping, uint32_t size, MemoryMap_Protection) {
    return os::MapView(mapping, size);
}

uint32_t CKivSystemMgrWin::GetProcessId() {
    return os::OwnProcessId();
}

bool CKivSystemMgrWin::GetDisplayInfo(uint32_t* width, uint32_t* height, uint32_t* bitsPerPixel) {
    const os::Screen screen = os::ReadScreen();
    WriteIfWanted(width, screen.width);
    WriteIfWanted(height, screen.height);
    if (screen.bitsPerPixel) WriteIfWanted(bitsPerPixel, *screen.bitsPerPixel);
    return false;
}

bool CKivSystemMgrWin::GetMemorySize(uint32_t* flashBytes, uint32_t* ramBytes) {
    const auto volume = os::ReadVolumeSpace(".");
    WriteIfWanted(flashBytes, static_cast<uint32_t>(volume ? volume->totalBytes : 0));
    WriteIfWanted(ramBytes, static_cast<uint32_t>(os::ReadMemoryFigures().totalPhysical));
    return volume.has_value();
}

void CKivSystemMgrWin::ShellOpenAndExit(const char* target) {
    ShellOpen(target);
    DKIV_InvokeCallback(EMsgAppExit);
}

void CKivSystemMgrWin::GetBuildVersionNumber(KIVustring& out) {
    constexpr int kVersionUnits = 100;
    KivWChar version[kVersionUnits];
    const KIVwstring executable(os::ModulePath(nullptr).c_str());
    out =
        GetFileVersion(executable.wc_str(), version, kVersionUnits) == 1 ? KIVustring(version) : KIVustring();
}
