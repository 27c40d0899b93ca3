#include <filesystem>

#include "settings_fixture.h"
#include "support/seam.h"

namespace kiv::test {
namespace {

class Layers : public SettingsTest {
protected:
    ~Layers() override { std::filesystem::remove_all(NativePath(RuntimePath("maps"))); }

    /// Gives "DayNightMode", whose default is 2, a value in a layer's file.
    void Give(const std::string& layer, const std::string& value) {
        m_folder.Write(layer + ".cfg", "[User Settings]\n\"DayNightMode\"=" + value + "\n");
    }

    static int32_t Mode() { return Config_GetIntVal("User Settings", "DayNightMode"); }
    static void SetMode(int32_t mode) { Config_SetIntVal("User Settings", "DayNightMode", mode); }
};

TEST_F(Layers, TheFirstValueOfTheRightTypeWins) {
    constexpr const char* absent = "?";  // The file is there, without the key.
    const struct {
        const char *user, *userRo, *product;  // Null: no file.
        int32_t integer;
        const char* text;
    } cases[] = {
        {"5", "6", "7", 5, ""},
        {absent, "6", "7", 6, ""},
        {nullptr, nullptr, "7", 7, ""},
        {absent, absent, absent, 2, ""},
        {"\"t\"", nullptr, "7", 7, "t"},
        {"5", "\"t\"", "\"u\"", 5, "t"},
        {"\"\"", nullptr, "\"u\"", 0, ""},
        {"\"t\"", nullptr, nullptr, 0, "t"},  // The wrong type in the last layer read hides the default,
        {"\"t\"", nullptr, absent, 2, "t"},   // but not in an earlier one.
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(&c - cases);
        m_folder.Clear();
        if (c.user) Give("user", c.user);
        if (c.userRo) Give("user_ro", c.userRo);
        if (c.product) Give("product", c.product);
        Restart();
        EXPECT_EQ(Mode(), c.integer);
        EXPECT_EQ(Config_GetBoolVal("user settings", "daynightmode"), c.integer != 0);
        EXPECT_EQ(Text("User Settings", "DayNightMode"), c.text);
    }
}

TEST_F(Layers, NamesMatchInAnyCaseAndAtAnyLength) {
    const std::pair<std::string, std::string> spellings[] = {
        {"a", "A"},
        {"R\xC3\xA9gion \xD0\xB6 long name", "R\xC3\x89GION \xD0\x96 LONG NAME"},
        {"\xC3\xBF", "\xC5\xB8"},
        {std::string(300, 'n'), std::string(300, 'N')},
        {"", ""},
    };
    for (const auto& [stored, asked] : spellings) {
        Config_SetStrVal(stored.c_str(), stored.c_str(), "found");
        EXPECT_EQ(Text(asked, asked), "found") << asked;
    }
    Config_SetStrVal("a", "[", "hashes like a brace");
    EXPECT_EQ(Text("a", "{"), "");
}

TEST_F(Layers, ARootedSectionAsksOneFileAndNoDefault) {
    m_folder.Write("product.cfg", "[S]\n\"n\"=0\n\"t\"=\"text\"\n");
    EXPECT_EQ(Config_GetIntValDefault("product\\S", "n", 7), 0);
    EXPECT_EQ(Config_GetIntValDefault("product\\S", "t", 7), 7);
    EXPECT_EQ(Config_GetIntValDefault("user\\User Settings", "ShowSplash", 7), 7);
    EXPECT_EQ(Config_GetIntValDefault("S", "missing", 7), 0);

    const std::tuple<const char*, const char*, int32_t, bool> cases[] = {
        {"product\\S", "t", 1, true}, {"product\\S", "n", 0, true}, {"user\\S", "t", 0, false},
        {"S", "t", -1, true},         {"S", "missing", -1, false},  {"user\\TCP", "Ports", 0, false},
        {"TCP", "Ports", -1, true},
    };
    for (const auto& [section, key, expectedFound, exists] : cases) {
        char buffer[8];
        KivLong found = -1;
        Config_GetStrVal(section, key, buffer, sizeof buffer, &found);
        EXPECT_EQ(found, expectedFound) << section << " " << key;
        EXPECT_EQ(Config_DoesKeyExist(section, key), exists) << section << " " << key;
    }
}

TEST_F(Layers, ADefaultValueIsNotAddedButDoesReplace) {
    SetMode(2);
    Config_SetIntVal("user\\User Settings", "DayNightMode", 2);
    Config_SetStrVal("Styles", "NightStyle", "AUTUMN");
    EXPECT_FALSE(m_folder.Has("user.cfg"));
    EXPECT_EQ(Text("Styles", "NightStyle"), "autumn");

    SetMode(1);
    SetMode(2);
    Config_SetStrVal("Styles", "NightStyle", "dark");
    Config_SetStrVal("Styles", "NightStyle", "Dark");
    EXPECT_EQ(m_folder.Read("user.cfg"),
              "[Styles]\r\n\"NightStyle\"=\"Dark\"\r\n\r\n[User Settings]\r\n\"DayNightMode\"=2\r\n\r\n");
}

TEST_F(Layers, ADefaultValueIsAddedWhereItMakesADifference) {
    for (const char* layer : {"user_ro", "product"}) {
        m_folder.Clear();
        Give(layer, "7");
        Restart();
        SetMode(2);
        Restart();
        EXPECT_EQ(Mode(), 2) << layer;
    }
    Config_SetIntVal("user_ro\\User Settings", "ShowSplash", 1);
    EXPECT_EQ(Config_GetIntVal("user_ro\\User Settings", "ShowSplash"), 1);
}

TEST_F(Layers, AMissingLayerIsOffUntilThePathIsSetOrItIsChanged) {
    EXPECT_EQ(Mode(), 2);
    Give("product", "7");
    SD_Config();
    EXPECT_EQ(Mode(), 2);
    SU_Config(m_folder.Path("").c_str());
    EXPECT_EQ(Mode(), 7);

    Config_SetIntVal("user_ro\\User Settings", "DayNightMode", 6);
    EXPECT_EQ(Mode(), 6);
}

TEST_F(Layers, FilesBelowMapsAreTheFallback) {
    WriteWholeFile(RuntimePath("maps\\user.cfg"), "[S]\n\"u\"=1\n");
    WriteWholeFile(RuntimePath("maps\\product.cfg"), "[S]\n\"p\"=2\n");
    EXPECT_EQ(Config_GetIntVal("S", "p"), 2);
    EXPECT_EQ(Config_GetIntVal("S", "u"), 0) << "the first lookup makes an empty user.cfg, which hides it";
    EXPECT_EQ(m_folder.Read("user.cfg"), "");

    m_folder.Clear();
    Restart();
    Config_SetIntVal("S", "v", 3);
    EXPECT_EQ(m_folder.Read("user.cfg"), "[S]\r\n\"u\"=1\r\n\"v\"=3\r\n\r\n");
    EXPECT_EQ(ReadWholeFile(RuntimePath("maps\\user.cfg")), "[S]\n\"u\"=1\n");
}

TEST_F(Layers, LookupsTouchNoFileAndAllocateNothing) {
    for (const char* layer : {"user", "product"}) Give(layer, "5");
    const auto lookUp = [] {
        char buffer[32];
        Mode();
        Config_GetStrVal("TCP", "Ports", buffer, sizeof buffer);
        Config_DoesKeyExist("product\\No", "Such");
    };
    lookUp();

    const Fault files(Resource::File, Fault::kNever);
    EXPECT_EQ(CountAllocations(lookUp), 0u);
    EXPECT_EQ(files.Calls(), 0u);
}

}  // namespace
}  // namespace kiv::test
