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

}  // namespace

int main() {
    DependencyHolder libraries;
    libraries.AddDependency(GetCompressGlobals());
    const bool works = Report("a setting is kept", SettingIsKept()) &&
                       Report("a text survives the codec", TextSurvivesTheCodec()) &&
                       Report("renamed members link", RenamedMembersLink());
    return works ? 0 : 1;
}
