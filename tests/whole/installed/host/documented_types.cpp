// A Windows host written in the types that the interfaces document, `long` and `unsigned long`, without a
// cast. Each of them must be the very type of a declaration: a function type, an override or an
// out-parameter.

#undef NOMINMAX
#include <windows.h>

#include <compress/compress.h>
#include <config/config.h>
#include <kivbase/kivbase.h>

#include "report.h"

#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

/// The host's own zone record; the libraries know only its name.
struct DstData {
    unsigned char bytes[96];
};

namespace {

// Running total that CountSteps feeds. A check sets it to 0 just before the call it measures,
// because the callback has no other place to keep its sum.
long g_steps = 0;

// Passed to the libraries without a cast, so its type must match the callback type exactly,
// including the `long` result. Messages other than PBMsgStep leave the total alone.
long CountSteps(int code, int value, const char* /*text*/) {
    if (code == PBMsgStep) g_steps += value;
    return 0;  // not cancelled
}

bool ProgressFunctionIsTaken() {
    g_steps = 0;
    CB_Dialog dialog(CountSteps, -1);
    dialog.Step(2);
    return g_steps == 2;
}

// GetCurrentDirectoryA answers 0 on failure and the size it needs when the buffer is too small.
// Both give an empty string here, which leaves the caller with a relative path. Otherwise the
// result ends in a backslash, ready for a name.
std::string WorkingFolder() {
    char folder[MAX_PATH];
    const DWORD length = GetCurrentDirectoryA(MAX_PATH, folder);
    return length > 0 && length < MAX_PATH ? std::string(folder, length) + "\\" : std::string();
}

bool PackageUnpacksWithProgress() {
    const std::string in = WorkingFolder() + "zones_in\\";
    CreateDirectoryA(in.c_str(), nullptr);
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // pack call reads it.
    std::ofstream(in + "zones.txt", std::ios::binary) << "Pacific -480";

    const char* names[] = {"zones.txt"};
    if (!PDSHandler_Pack(in.c_str(), names, 1, "zones.xpds", in.c_str(), CountSteps)) return false;
    // Packing reports to the same callback, so the total starts again here and the final check
    // counts only the steps of unpacking.
    g_steps = 0;
    if (PDSHandler_Unpack("zones.xpds", "zones_out\\", false, CountSteps) != kPDSDone) return false;

    std::ostringstream unpacked;
    unpacked << std::ifstream("zones_out\\zones.txt", std::ios::binary).rdbuf();
    return g_steps > 0 && unpacked.str() == "Pacific -480";
}

/// Counts its references itself, and is never deleted by them.
class HostCounted : public CBaseLockable {
public:
    // Ref is const in the interface, which is why the count has to be mutable.
    long Ref() const override { return ++m_references; }
    long Unref() override { return --m_references; }

    mutable long m_references = 0;
};

bool HostCountIsUsed() {
    HostCounted counted;
    long held = 0;
    {
        // The inner block ends the locker before the last check. The count is copied while the
        // locker lives, so it must read 1 there and 0 afterwards.
        TLocker<CBaseLockable> locker(&counted);
        held = counted.m_references;
    }
    return held == 1 && counted.m_references == 0;
}

/// The real time-zone service, which the libraries leave to the host.
class HostZones : public CTimeZoneUtil {
public:
    bool IsImplemented() override { return true; }
    long GetCurrentTimeZoneUIIndex() const override { return 7; }
    unsigned long GetTimeZoneCount() override { return kCount; }
    unsigned long GetTimeZoneDataCount() override { return kCount; }
    const DstData* GetTimeZoneData(long index, KIVustring&, KIVustring&) const override {
        // The cast keeps the comparison signed. With three zones, index 2 gives the last record
        // and 3 gives null; the pointer is good for as long as this object lives.
        return index >= 0 && index < static_cast<long>(kCount) ? &m_zones[index] : nullptr;
    }

    static constexpr unsigned long kCount = 3;
    DstData m_zones[kCount] = {};
};

bool ZoneOverridesAreCalled() {
    HostZones zones;
    // Calling through the base class shows that the methods truly override.
    CTimeZoneUtil& service = zones;
    KIVustring first;
    KIVustring second;
    return service.IsImplemented() && service.GetCurrentTimeZoneUIIndex() == 7 &&
           service.GetTimeZoneCount() == 3 && service.GetTimeZoneDataCount() == 3 &&
           service.GetTimeZoneData(2, first, second) == &zones.m_zones[2] &&
           service.GetTimeZoneData(3, first, second) == nullptr;
}

/// The host's own file handle, as one over a download might be. It counts what it is asked to do.
class HostFile : public CKivFileHandleMemory {
public:
    HostFile() : CKivFileHandleMemory("Pacific -480", 12, false, kAccessRead) {}

    unsigned long Read(void* buffer, unsigned long count, long itemSize) override {
        ++m_reads;
        return CKivFileHandleMemory::Read(buffer, count, itemSize);
    }
    long Seek(long offset, eSeekMode mode) override {
        ++m_seeks;
        return CKivFileHandleMemory::Seek(offset, mode);
    }

    long m_reads = 0;
    long m_seeks = 0;
};

bool FileOverridesAreCalled() {
    HostFile file;
    char text[8] = {};
    // Offset 8 skips "Pacific " and the four bytes read are "-480". The zeroed buffer supplies the
    // terminator that strcmp needs.
    return file.Open() == 0 && FileSeek(&file, 8, kSeekStart) == 0 && FileRead(&file, text, 4) == 4 &&
           std::strcmp(text, "-480") == 0 && file.m_reads == 1 && file.m_seeks == 1;
}

bool OutParametersAreLong() {
    Config_SetIntVal("user\\Host Zones\\Pacific", "Offset", -480);
    Config_SetIntVal("user\\Host Zones\\East", "Offset", -300);
    // Starts at -1 so that an unwritten result shows. The two subkeys are "Pacific" and "East", so
    // the longest name has 7 characters.
    long longest = -1;
    const bool counted = Config_GetSubKeyCount("user\\Host Zones", &longest) == 2 && longest == 7;

    long x = 0;
    long y = 0;
    const bool london =
        StrEN_to_LatLon("530000", "180000", &x, &y) && x > -200000 && x < 0 && y > 51000000 && y < 52000000;
    return counted && london;
}

}  // namespace

int main() {
    DependencyHolder libraries;
    libraries.AddDependency(GetCompressGlobals());
    // The && chain stops at the first check that fails, so later ones are neither run nor printed.
    const bool works = Report("a progress function returns long", ProgressFunctionIsTaken()) &&
                       Report("a package unpacks with it", PackageUnpacksWithProgress()) &&
                       Report("a host's reference count is used", HostCountIsUsed()) &&
                       Report("a host's time zones override", ZoneOverridesAreCalled()) &&
                       Report("a host's file handle overrides", FileOverridesAreCalled()) &&
                       Report("out-parameters are long", OutParametersAreLong());
    return works ? 0 : 1;
}
