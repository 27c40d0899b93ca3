// A host that knows only the installed package, and that lets <windows.h> define its macros first.

#if defined(_WIN32)
#undef NOMINMAX
#include <windows.h>
#endif

#include <compress/compress.h>
#include <config/config.h>
#include <kivbase/kivbase.h>

#include "report.h"

#include <cstring>

#if defined(_WIN32)
#include <cwchar>
#endif

static_assert(KIV_VERSION_MAJOR == PACKAGE_VERSION_MAJOR && KIV_VERSION_MINOR == PACKAGE_VERSION_MINOR &&
                  KIV_VERSION_PATCH == PACKAGE_VERSION_PATCH,
              "the version header and the package disagree");

namespace {

bool SettingIsKept() {
    Config_SetIntVal("Host", "Launches", 3);
    SD_Config();
    return Config_GetIntVal("Host", "Launches") == 3;
}

bool TextSurvivesTheCodec() {
    const KIVustring text = KIVustring::printf("%d km to %s", 12, "Malmö");
    unsigned char block[64];
    unsigned char decoded[64] = {};
    const uint32_t size = Comp_Compress(block, sizeof block,
                                        reinterpret_cast<const unsigned char*>(text.c_str()), text.length());
    return Comp_UnCompress(decoded, sizeof decoded, block, size, false) == 0 &&
           text == reinterpret_cast<const char*>(decoded);
}

/// Windows turns these members' names into others, and has a function of its own called `CreateThread`.
bool RenamedMembersLink() {
    ProgressMgr* progress = GetKIVUtilGlobals()->GetProgressMgr();
    ProgressInfo* record = progress->CreateEvent();
    const bool created = record != nullptr;
    progress->ReleaseEvent(record);

    constexpr uint32_t kUserLocale = 0x400;
    constexpr uint32_t kDecimalSeparator = 0xE;
    KivWChar separator[8];
    const bool described = GetSystemMgr()->GetLocaleInfo(kUserLocale, kDecimalSeparator, separator, 8) > 0;

    const int& stackSize = CWorkerThread::kLibraryStackSize;  // a constant that needs an address
    MThread* thread = CreateThread(
        "host", [](void*) { return 0; }, nullptr, kThreadPriorityNormal, stackSize, false);
    const bool ran = thread->WaitForCompletion(-1) == 1;
    thread->ReleaseRef();
    return created && described && ran;
}

/// The host's calls reach kivbase's SHA-1, also when another library that defines these names is loaded
/// first.
bool HashesAreKivbases() {
    constexpr unsigned char kDigestOfAbc[kSHA1DigestSize] = {0xa9, 0x99, 0x3e, 0x36, 0x47, 0x06, 0x81,
                                                             0x6a, 0xba, 0x3e, 0x25, 0x71, 0x78, 0x50,
                                                             0xc2, 0x6c, 0x9c, 0xd0, 0xd8, 0x9d};
    SHA1Context context;
    SHA1Init(&context);
    SHA1Update(&context, reinterpret_cast<const unsigned char*>("abc"), 3);
    unsigned char digest[sizeof(SHA1Context)] = {};  // room for what another library's function might write
    SHA1Final(&context, digest);
    return std::memcmp(digest, kDigestOfAbc, sizeof kDigestOfAbc) == 0;
}

#if defined(_WIN32)
/// Each DLL's version resource holds the version of the headers.
bool DllsCarryTheVersion() {
    wchar_t expected[32];
    std::swprintf(expected, std::size(expected), L"%d.%d.%d.0", KIV_VERSION_MAJOR, KIV_VERSION_MINOR,
                  KIV_VERSION_PATCH);
    for (const wchar_t* name : {L"kivbase.dll", L"config.dll", L"compress.dll"}) {
        wchar_t path[MAX_PATH];
        wchar_t version[32] = {};
        const DWORD length = GetModuleFileNameW(GetModuleHandleW(name), path, MAX_PATH);
        if (length == 0 || length == MAX_PATH || System_GetFileVersion(path, version, 32) != 1 ||
            std::wcscmp(version, expected) != 0)
            return false;
    }
    return true;
}
#endif

}  // namespace

int main() {
    DependencyHolder libraries;
    libraries.AddDependency(GetCompressGlobals());
    bool works = Report("a setting is kept", SettingIsKept()) &&
                 Report("a text survives the codec", TextSurvivesTheCodec()) &&
                 Report("renamed members link", RenamedMembersLink()) &&
                 Report("hashes are kivbase's", HashesAreKivbases());
#if defined(_WIN32)
    works = works && Report("the DLLs carry the version", DllsCarryTheVersion());
#endif
    return works ? 0 : 1;
}
