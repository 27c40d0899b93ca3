// The rules above the operating-system layer, on raw values of machines other than this one.

#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "kivbase/system/adapter_choice.h"
#include "kivbase/system/device_identifier.h"
#include "kivbase/system/network_folder.h"
#include "kivbase/system/os_name.h"
#include "kivbase/system/outputs.h"
#include "support/text.h"

namespace kiv::test {
namespace {

TEST(OsName, FollowsTheVersionRecord) {
    using enum os::Platform;
    const auto version = [](os::Platform platform, uint32_t major, uint32_t minor, bool isTablet = false) {
        return os::SystemVersion{platform, major, minor, KIV_W("SP2"), isTablet};
    };
    const std::tuple<os::SystemVersion, uint32_t, const char*> cases[] = {
        {version(Win32s, 3, 1), 0, "Windows 3.1"},
        {version(Windows9x, 4, 0), 11, "Windows 95"},
        {version(Windows9x, 4, 10), 12, "Windows 98"},
        {version(Windows9x, 4, 90), 13, "Windows Me"},
        {version(Windows9x, 4, 3), 0, ""},
        {version(WindowsNT, 3, 51), 14, "Windows NT 3.51 with SP2"},
        {version(WindowsNT, 5, 0), 15, "Windows 2000 With SP2"},
        {version(WindowsNT, 5, 1), 16, "Windows XP SP2"},
        {version(WindowsNT, 5, 1, true), 20, "Windows XP TabletPC SP2"},
        {version(WindowsNT, 5, 2), 10, "Windows 5.2"},
        {version(WindowsNT, 6, 0), 17, "Windows Vista 6.0 with SP2"},
        {version(WindowsNT, 6, 1, true), 18, "Windows 7 6.1 with SP2"},
        {version(WindowsNT, 10, 0), 10, "Windows 10.0"},
    };
    for (const auto& [record, id, text] : cases) {
        const OsName name = NameOfSystem(record).value();
        EXPECT_EQ(name.text, text);
        EXPECT_EQ(name.id, id) << text;
    }
    EXPECT_FALSE(NameOfSystem(version(os::Platform{3}, 5, 0)));
}

/// Properties by names such as "BIOS.SerialNumber".
using Properties = std::map<std::string, std::string>;

struct FakeHardware : os::PropertySource {
    bool Read(const char* className, const char* property, std::span<char> out) override {
        const auto found =
            properties.find(std::string(className).substr(sizeof "Win32_" - 1) + "." + property);
        if (found != properties.end()) WriteText(found->second, out.data(), out.size());
        return found != properties.end();
    }

    Properties properties;
};

TEST(DeviceIdentifier, KeepsItsExactRules) {
    const auto run = [](size_t count, char letter) { return std::string(count, letter); };
    const std::pair<Properties, std::string> cases[] = {
        {{{"Processor.ProcessorId", "cpu,"},
          {"BIOS.SerialNumber", "serial,"},
          {"BIOS.ReleaseDate", "date,"},
          {"BIOS.SMBIOSBIOSVersion", "version,"},
          {"BaseBoard.SerialNumber", "board,"},
          {"BaseBoard.Model", "model,"},
          {"BaseBoard.Manufacturer", "maker"}},
         "cpu,serial,date,version,board,model,maker"},
        // Each part has 49 bytes, and a full one asks for nothing more.
        {{{"Processor.ProcessorId", run(60, 'p')},
          {"BIOS.SerialNumber", run(300, 's')},
          {"BaseBoard.SerialNumber", run(40, 'b')},
          {"BaseBoard.Model", run(40, 'm')}},
         run(49, 'p') + run(49, 's') + run(40, 'b') + run(9, 'm')},
        // The room for the third property counts the serial twice: 49 - 20 - 25, and 49 - 22 - 27.
        {{{"BIOS.SerialNumber", run(20, 's')},
          {"BIOS.ReleaseDate", "ddddd"},
          {"BIOS.SMBIOSBIOSVersion", "123456"}},
         run(20, 's') + "ddddd1234"},
        {{{"BIOS.SerialNumber", run(22, 's')}, {"BIOS.ReleaseDate", "ddddd"}}, run(22, 's') + "ddddd"},
        // The BIOS stands or falls with its last read, the board with its first.
        {{{"BIOS.SMBIOSBIOSVersion", "version,"}, {"BaseBoard.SerialNumber", "board"}}, "version,board"},
        {{{"BIOS.SerialNumber", "serial"}, {"BIOS.ReleaseDate", "date"}, {"BaseBoard.Model", "model"}}, ""},
        // Without an id the processor counts only if its speed is a text, which it never is in practice.
        {{{"Processor.ProcessorId", ""}, {"Processor.Name", "name"}}, ""},
        {{{"Processor.Manufacturer", "maker"}, {"Processor.MaxClockSpeed", "900"}}, "maker900"},
    };
    for (const auto& [properties, expected] : cases) {
        FakeHardware hardware;
        hardware.properties = properties;
        char identifier[kKivSystemIDSize] = "stale";
        EXPECT_EQ(BuildDeviceIdentifier(hardware, identifier), expected.empty() ? -104 : 0) << expected;
        EXPECT_EQ(identifier, expected);
    }
}

TEST(AdapterChoice, TakesTheLastRealEthernetRow) {
    using Address = std::vector<uint8_t>;
    AdapterChoice choice;
    const auto addRowsThatDoNotCount = [&] {
        choice.Visit(24, Address{1, 2, 3, 4, 5, 6});
        choice.Visit(6, Address{'D', 'E', 'S', 'T', 0, 9});
        choice.Visit(6, Address(6));
        choice.Visit(6, Address{1, 2, 3, 4, 5});
    };
    char text[kKivMACAddressSize] = "untouched";
    uint32_t number = 0;
    uint32_t row = 0;
    const auto report = [&] {
        const int result = choice.Report(text, &number, &row);
        return std::tuple(result, std::string(text), number, row);
    };

    addRowsThatDoNotCount();
    EXPECT_EQ(report(), std::tuple(-1, "untouched", 0u, 0u));
    choice.Visit(6, Address{'D', 'E', 'S', 'T', 1, 0x0A, 0xFF});
    EXPECT_EQ(report(), std::tuple(0, "44455354010a", 0x5354010Au, 5u));
    choice.Visit(6, Address{0, 0x1B, 0xFF, 0xFF, 0xFF, 0xFE});
    addRowsThatDoNotCount();
    EXPECT_EQ(report(), std::tuple(0, "001bfffffffe", 2u, 6u));
}

TEST(NetworkFolder, ReplacesAMappedDriveByItsShare) {
    static const KivWChar* displayName;
    static WideString askedRoot;
    const DisplayNameQuery shell = [](const KivWChar* root, std::span<KivWChar> name) {
        askedRoot = root;
        if (displayName) WriteText(displayName, name.data(), name.size());
        return displayName != nullptr;
    };
    const std::tuple<const char*, const KivWChar*, const char*> cases[] = {
        {R"(\\Depot\Maps\run.exe)", nullptr, R"(\\depot\maps\)"},
        {R"(C:\App\run.exe)", nullptr, "none"},
        {R"(C:\App\run.exe)", KIV_W("Local Disk (C:)"), R"(c:\app\)"},
        {R"(C:\run.exe)", KIV_W("Data on Bob's disk (C:)"), R"(c:\)"},
        {R"(M:\App\Bin\run.exe)", KIV_W("Maps on 'Depot' (M:)"), R"(\\Depot\Maps\app\bin\)"},
    };
    for (const auto& [file, name, expected] : cases) {
        displayName = name;
        EXPECT_EQ(NetworkFolderOf(file, shell).value_or("none"), expected);
    }
    EXPECT_EQ(askedRoot, KIV_W("m:\\"));
}

}  // namespace
}  // namespace kiv::test
