#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <sstream>
#include <thread>

#include "kivbase/core/util_globals.h"
#include "kivbase/messaging/callbacks.h"
#include "kivbase/os/process_exit.h"
#include "kivbase/system/outputs.h"
#include "kivbase/system/sys_attr.h"
#include "kivbase/system/system_functions.h"
#include "kivbase/system/system_mgr.h"
#include "kivbase/system/text_messages.h"
#include "machine_hive.h"
#include "support/files.h"
#include "support/text.h"
#include "support/threads.h"

namespace kiv::test {
namespace {

#if defined(_WIN32)
constexpr bool kOnWindows = true;
#else
constexpr bool kOnWindows = false;
#endif

/// Answers what the test tells it to, and counts how often it was asked.
struct ScriptedManager : CKivSystemMgrPc {
    int GetUniqueSystemID(char* out, int size) override {
        ++queries;
        WriteText(answer, out, size);
        return answer.empty() ? kKivSystemIDNotFound : 0;
    }
    void GetBuildVersionNumber(KIVustring& out) override {
        ++queries;
        out = answer.c_str();
    }
    int GetOSVersion(uint32_t* versionId, char*, uint32_t) override {
        *versionId = osVersion;
        return 0;
    }
    bool ShellOpen(const KIVustring& target) override {
        answer = Std(target);
        return true;
    }

    std::string answer;
    int queries = 0;
    uint32_t osVersion = 0;
};

TEST(SystemManager, IdentifierIsAskedForUntilItIsFound) {
    ScriptedManager manager;
    std::string out(8, '#');
    EXPECT_EQ(manager.GetCachedUniqueSystemID(nullptr, 8), -100);
    EXPECT_EQ(manager.GetCachedUniqueSystemID(out.data(), 8), -104);
    manager.answer = "ABCD";
    EXPECT_EQ(manager.GetCachedUniqueSystemID(out.data(), 8), 0);

    out.assign(8, '#');
    EXPECT_EQ(manager.GetCachedUniqueSystemID(out.data(), 4), -101);
    EXPECT_EQ(out, "########");
    EXPECT_EQ(manager.GetCachedUniqueSystemID(out.data(), 7), 0);
    EXPECT_EQ(out, std::string("ABCD\0\0\0#", 8));
    EXPECT_EQ(manager.queries, 2);
}

TEST(SystemManager, BuildVersionIsAskedForOnceAmongThreads) {
    ScriptedManager manager;
    KIVustring version = "stale";
    manager.GetCachedBuildVersionNumber(version);
    EXPECT_EQ(version, "");

    manager.answer = "1.2.3.4";
    RunOnThreads(4, [&](int) {
        for (int i = 0; i < 200; ++i) {
            KIVustring own;
            manager.GetCachedBuildVersionNumber(own);
            EXPECT_EQ(KIVustring(own), "1.2.3.4");
        }
    });
    EXPECT_EQ(manager.queries, 2);
}

TEST(SystemManager, CardSlotKeyDependsOnTheSystem) {
    const PrivateMachineHive hive(KIV_W("Enum\\PCMCIA"));
    ScriptedManager manager;
    manager.osVersion = eKivOSWindows98;
    EXPECT_FALSE(manager.HasPCMCIASupport());
    hive.Create();
    EXPECT_TRUE(manager.HasPCMCIASupport());
    manager.osVersion = eKivOSWindowsNT;
    EXPECT_FALSE(manager.HasPCMCIASupport());
}

TEST(SystemManager, OpenAndExitTellsTheListeners) {
    static int exits;
    exits = 0;
    const KivMessageFunction count = [](auto...) { ++exits; };
    DKIV_RegisterCallbackListener(count, EMsgAppExit);
    ScriptedManager manager;
    manager.ShellOpenAndExit("update.exe");
    DKIV_UnRegisterCallbackListener(count);

    int code = 0;
    EXPECT_EQ(manager.answer, "update.exe");
    EXPECT_EQ(exits, 1);
    EXPECT_FALSE(os::TakePostedQuit(code));
}

TEST(SystemFunctions, TextsAreTerminatedAtAWholeCharacter) {
    KivWChar wide[8] = KIV_W("#######");
    EXPECT_TRUE(System_GetDeviceName(wide, 0));
    EXPECT_EQ(wide[0], '#');
    EXPECT_TRUE(System_GetPlatformType(wide, 6));
    EXPECT_EQ(WideString(wide, 7), WideString(KIV_W("Win32\0#"), 7));

    EXPECT_GT(System_GetLocalNumberStrW(KIV_W("1.5"), wide, 3, 1, KIV_W("\U0001F600")), 0);
    EXPECT_EQ(WideString(wide), KIV_W("1"));

    char text[8];
    EXPECT_EQ(System_GetLocalNumberStr(KIV_W("1.5"), text, 4, 1, KIV_W("\u20AC")), 1);
    EXPECT_STREQ(text, "1");
    EXPECT_EQ(System_GetLocalNumberStr(KIV_W("1.5"), text, 5, 1, KIV_W("\u20AC")), 4);
    EXPECT_STREQ(text, "1\xE2\x82\xAC");
}

TEST(SystemFunctions, NumbersAreRoundedAndGrouped) {
    KivWChar point[8] = {};
    ASSERT_GT(System_GetLocaleInfo(System_GetUILocaleID(), 0x0E, point, 8), 0);
    if (WideString(point) != KIV_W(".")) GTEST_SKIP() << "the expected texts are those of English";

    const std::tuple<const KivWChar*, int, const KivWChar*, const char*> cases[] = {
        {KIV_W("12"), -1, nullptr, "12"},
        {KIV_W("12.0"), -1, nullptr, "12"},
        {KIV_W("12.5"), -1, nullptr, "12.50"},
        {KIV_W("3000000000"), -1, nullptr, "3,000,000,000.00"},
        {KIV_W("-1234567.891"), 2, KIV_W("<>"), "-1,234,567<>89"},
        {KIV_W("99.96"), 1, nullptr, "100.0"},
        {KIV_W(".25"), 3, nullptr, "0.250"},
        {KIV_W("12x"), 0, nullptr, ""},
    };
    for (const auto& [number, digits, separator, expected] : cases) {
        char text[32] = "stale";
        EXPECT_EQ(System_GetLocalNumberStr(number, text, sizeof text, digits, separator),
                  std::strlen(expected));
        EXPECT_STREQ(text, expected);
    }
}

TEST(SystemFunctions, DiskFigureNeedsAnExistingFolder) {
    const ScratchFolder folder;
    const KIVustring path = Kiv(folder.Path());
    double physical = 0;
    double virtualKB = 0;
    double disk = 0;
    EXPECT_NE(System_GetMemoryStatus(&physical, &virtualKB, &disk, path), 0);
    EXPECT_GT(physical, 1024);
    EXPECT_GT(virtualKB, 1024);
    EXPECT_NEAR(disk, std::filesystem::space(".").available / 1024.0, disk / 2);
    EXPECT_TRUE(System_HasSufficientMemory(1, path));
    EXPECT_EQ(System_HasSufficientMemory(UINT32_MAX, path), disk > UINT32_MAX);
    EXPECT_TRUE(System_HasSufficientMemory(0, ""));

    const KIVustring missing = Kiv(folder.Path("not yet made"));
    EXPECT_EQ(System_GetMemoryStatus(&physical, &virtualKB, &disk, missing), 0);
    EXPECT_EQ(disk, 0);
    EXPECT_FALSE(System_HasSufficientMemory(0, missing));
}

TEST(SystemFunctions, ReportThisMachine) {
    uint32_t processors = 0;
    EXPECT_EQ(System_GetSystemInfo(nullptr, nullptr, &processors, nullptr), 0);
    EXPECT_GE(processors, std::thread::hardware_concurrency());
    EXPECT_EQ(System_GetProcessId(), static_cast<uint32_t>(getpid()));

    char text[kKivUNCPathSize] = "stale";
    uint32_t number = 1;
    EXPECT_EQ(System_GetOSVersion(&number, text, sizeof text), kOnWindows ? 0 : -1);
    EXPECT_EQ(number >= eKivOSOtherWindows, kOnWindows);
    EXPECT_EQ(std::string(text).substr(0, 8), kOnWindows ? "Windows " : "");
    char cut[8] = "#######";
    System_GetOSVersion(&number, cut, 5);
    EXPECT_EQ(std::string(cut, 7), std::string(kOnWindows ? "Wind\0##" : "\0######", 7));

    EXPECT_EQ(System_GetUNCPath(text), kOnWindows ? 0 : -1);
    EXPECT_EQ(std::string_view(text).ends_with('\\'), kOnWindows) << text;

    uint32_t again = 0;
    EXPECT_EQ(System_GetVolumeSerialNumber(nullptr, &number), System_GetVolumeSerialNumber("Q:\\", &again));
    EXPECT_EQ(number, again);

    // A machine need not have an adapter.
    const bool hasAdapter = System_GetMACAddress(text, &number, &again) == 0;
    EXPECT_EQ(std::strspn(text, "0123456789abcdef") == 12, hasAdapter) << text;

    char hostName[kKivHostNameSize] = {};
    EXPECT_EQ(System_GetHostName(hostName, text), 0);
    EXPECT_STRNE(hostName, "");
}

#if defined(_WIN32)
// A library beside the executable is found before the system's own.
TEST(SystemFunctions, AdapterAddressComesFromTheAgentsTable) {
    const auto askAgent = [](const char* library) {
        std::filesystem::copy_file(library, "inetmib1.dll");
        char text[kKivMACAddressSize] = "untouched";
        uint32_t number = 0;
        uint32_t row = 0;
        const int result = System_GetMACAddress(text, &number, &row);
        std::filesystem::remove("inetmib1.dll");
        return std::tuple(result, std::string(text), number, row);
    };
    EXPECT_EQ(askAgent("sample_agent.dll"), std::tuple(0, "a0b100000102", 0x102u, 2u));
    EXPECT_EQ(askAgent("sample_plugin.dll"), std::tuple(-1, "untouched", 0u, 0u)) << "it has no entry points";
}
#endif

TEST(SystemFunctions, IdentifierIsStableAndNeedsItsRoom) {
    char direct[kKivSystemIDSize] = "untouched";
    EXPECT_EQ(GetSystemMgr()->GetUniqueSystemID(direct, kKivSystemIDSize - 1), -101);
    EXPECT_STREQ(direct, "untouched");
    ASSERT_EQ(GetSystemMgr()->GetUniqueSystemID(direct, kKivSystemIDSize), 0);
    EXPECT_GE(std::strspn(direct, "0123456789ABCDEF"), 16u) << "the processor's id comes first";

    char cached[kKivSystemIDSize];
    ASSERT_EQ(System_GetUniqueSystemID(cached, sizeof cached), 0);
    EXPECT_STREQ(cached, direct);
}

TEST(SystemFunctions, FileVersionComesFromTheResource) {
    KivWChar version[32] = KIV_W("stale");
    EXPECT_EQ(System_GetFileVersion(KIV_W("no such file.dll"), version, 32), 0);
    EXPECT_EQ(version[0], 0);
    if (!kOnWindows) return;
    EXPECT_EQ(System_GetFileVersion(KIV_W("sample_plugin.dll"), version, 32), 1);
    EXPECT_EQ(WideString(version), KIV_W("3.14.159.65535"));
    EXPECT_EQ(System_GetFileVersion(KIV_W("sample_plugin.dll"), version, 5), 1);
    EXPECT_EQ(WideString(version), KIV_W("3.14"));
}

TEST(SysAttr, FramesSevenLines) {
    char identifier[kKivSystemIDSize] = {};
    char system[256] = {};
    uint32_t version = 0, revision = 0, processors = 0, disk = 0, memory = 0, width = 0, height = 0,
             depth = 0;
    System_GetUniqueSystemID(identifier, sizeof identifier);
    System_GetOSVersion(&version, system, sizeof system);
    System_GetSystemInfo(nullptr, &revision, &processors, nullptr);
    EXPECT_TRUE(System_GetMemorySize(&disk, &memory));
    EXPECT_FALSE(System_GetDisplayInfo(&width, &height, &depth));

    const std::string rule(79, '-');
    std::ostringstream expected;
    expected << "," << rule << "\r\n"
             << "| AppVersion = \r\n"
             << "| Platform = Win32 Desktop, DeviceName = Win32 Desktop\r\n"
             << "| DeviceID = " << identifier << "\r\n"
             << "| CPUType = 8664, CPURevision = " << revision << ", NumberOfCPUs = " << processors
             << ", CPU_OEM_ID = 9\r\n"
             << "| OSName = " << system << ", OSVersionID = " << version << "\r\n"
             << "| RAMSize = " << int32_t(memory) << ", FlashStorageSize = " << int32_t(disk) << "\r\n"
             << "| Display = " << width << " x " << height << " x " << depth << " bpp\r\n"
             << "`" << rule << "\r\n";

    KIVustring block = "stale";
    EXPECT_EQ(GetSysAttr()->DumpAllSysAttrStrings(block), 0);
    EXPECT_EQ(Std(block), expected.str());
}

bool AllFailAfterTeardown() {
    GetKIVUtilGlobals()->Setup();
    GetKIVUtilGlobals()->TryTeardown();
    char text[kKivUNCPathSize];
    uint32_t number = 0;
    return System_GetOSVersion(&number, text, sizeof text) == -1 && System_GetUNCPath(text) == -1 &&
           System_GetSystemInfo(&number, &number, &number, &number) == -1 &&
           System_GetMACAddress(text, &number, &number) == -1 && System_GetHostName(text, text) == -1 &&
           System_GetVolumeSerialNumber("", &number) == -1 &&
           System_GetUniqueSystemID(text, sizeof text) == -100 && !System_HasSufficientMemory(0, "") &&
           !System_IsTouchscreen() && System_GetProcessId() == 0 && !System_GetBundleId() && !SMS_CanSMS();
}

TEST(SystemFunctionsDeathTest, NeverClaimSuccessAfterTeardown) {
    EXPECT_EXIT(std::exit(AllFailAfterTeardown() ? 0 : 1), testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace kiv::test
