#include <cstring>
#include <vector>

#include "settings_fixture.h"

namespace kiv::test {
namespace {

using Names = std::vector<std::string>;

class Functions : public SettingsTest {
protected:
    Functions() {
        m_folder.Write("user.cfg",
                       "[S]\n\"b\"=2\n\"A\"=\"text\"\n[S\\Zoo]\n\"z\"=1\n[S\\alpha]\n[T]\n\"t\"=3\n");
    }

    template <class Step>
    static Names Walk(Step step) {
        Names names;
        char name[8];
        while (step(name, int32_t{sizeof name})) names.emplace_back(name);
        EXPECT_EQ(std::string(name, sizeof name), std::string(sizeof name, '\0'));
        return names;
    }
};

TEST_F(Functions, BuffersAreNeverOverrun) {
    Config_SetSingleSignon("name", "password", false);
    TRegUtil util("user", false, false);
    const std::function<void(char*, int32_t)> readers[] = {
        [](char* b, int32_t n) { EXPECT_EQ(Config_GetStrVal("S", "a", b, n), b && n > 1); },
        [](char* b, int32_t n) { Config_GetStrVal("user\\S", "a", b, n); },
        [](char* b, int32_t n) { Config_GetStrVal("TCP", "Ports", b, n); },
        [](char* b, int32_t n) { Config_GetSubKey("user\\S", 0, b, n); },
        [](char* b, int32_t n) { Config_GetSingleSignon(b, n, nullptr, 0); },
        [](char* b, int32_t n) { EXPECT_FALSE(Config_GetSingleSignon(nullptr, 0, b, n)); },
        [](char* b, int32_t n) { Config_GetDirPath("RuntimeDir", b, n, true); },
        [&](char* b, int32_t n) { util.GetStrValue("S", "a", b, n); },
        [&](char* b, int32_t n) {
            for (util.EnumStart("S"); util.EnumNext(b, n);) continue;
        },
        [](char* b, int32_t n) {
            for (KeyValue* at = Config_SetBeginEnumKeyValue("user\\S"); Config_GetNextKeyValue(&at, b, n);)
                continue;
        },
    };
    for (const auto& read : readers) {
        read(nullptr, 8);
        for (const int32_t size : {-1, 0, 1, 3}) {
            std::string buffer(8, '#');
            read(buffer.data(), size);
            const size_t offered = std::max(size, 0);
            EXPECT_EQ(buffer.substr(offered), std::string(8 - offered, '#')) << &read - readers;
            EXPECT_TRUE(size < 1 || buffer.find('\0') < offered) << &read - readers;
        }
    }
}

TEST_F(Functions, AStringAnswerHoldsAtMost510Bytes) {
    Config_SetKivUStrVal("S", "long", Kiv(std::string(600, 'x')));
    Restart();
    EXPECT_EQ(Text("S", "long").size(), 600u);
    EXPECT_EQ(Config_GetKivUStrVal("S", "long").length(), 510u);
    EXPECT_EQ(Config_GetKivUStrVal("user\\S", "long").length(), 510u);
}

TEST_F(Functions, DeletingNeedsTheRootAndReachesTheFile) {
    EXPECT_FALSE(Config_DeleteKeyVal("S", "b"));
    EXPECT_FALSE(Config_DeleteKey("user\\None"));
    EXPECT_TRUE(Config_DeleteKey("user")) << "only unloads it";
    EXPECT_TRUE(Config_DeleteKey("user\\S"));
    EXPECT_EQ(m_folder.Read("user.cfg"), "[T]\r\n\"t\"=3\r\n\r\n");

    EXPECT_TRUE(Config_DeleteKeyVal("user\\T", "T"));
    EXPECT_EQ(ReadTree(m_folder.Path()), (FileTree{{"user.cfg", ""}}));
}

TEST_F(Functions, AFlushedBranchComesBackUnlessTheFileIsRewritten) {
    Config_FlushBranch("user\\S");
    EXPECT_EQ(Config_GetIntVal("S", "b"), 0);
    Config_FlushBranch("user");
    EXPECT_EQ(Config_GetIntVal("S", "b"), 2);

    Config_FlushBranch("user\\S");
    Config_SetBoolVal("T", "t", true);
    EXPECT_EQ(m_folder.Read("user.cfg"), "[T]\r\n\"t\"=1\r\n\r\n");
}

TEST_F(Functions, WalksGoInNameOrder) {
    KeyRoot* section = Config_SetBranch("user\\S");
    EXPECT_EQ(Walk([&](char* b, int32_t n) { return Config_GetLeaf(&section, b, n); }),
              (Names{"alpha", "Zoo"}));
    KeyValue* value = Config_SetBeginEnumKeyValue("user\\S");
    EXPECT_EQ(Walk([&](char* b, int32_t n) { return Config_GetNextKeyValue(&value, b, n); }),
              (Names{"A", "b"}));

    KivLong longest = -1;
    EXPECT_EQ(Config_GetSubKeyCount("user\\S", &longest), 2);
    EXPECT_EQ(longest, 5);
    EXPECT_EQ(Config_GetSubKeyCount("S", &longest), 0);
    EXPECT_EQ(longest, 0);

    const std::tuple<int32_t, int32_t, const char*> cases[] = {
        {0, 5, "alp"}, {1, 3, "Zoo"}, {2, 0, "old"}, {-1, 0, ""}};
    for (const auto& [index, length, expected] : cases) {
        char name[4] = "old";
        EXPECT_EQ(Config_GetSubKey("user\\S", index, name, sizeof name), length);
        EXPECT_STREQ(name, expected);
    }
}

TEST_F(Functions, RegUtilWorksBelowItsBase) {
    TRegUtil util("user\\S", false, false);
    char buffer[8] = "old";
    EXPECT_EQ(util.GetIntValue("Zoo", "z"), 1);
    EXPECT_EQ(util.GetStrValue("Zoo", "z", buffer, sizeof buffer), nullptr);
    EXPECT_STREQ(buffer, "");
    EXPECT_TRUE(util.SetStrValue("New", "t", "v"));
    EXPECT_TRUE(util.SetIntValue("", "b", 9));

    util = TRegUtil("user\\S", false, true);
    EXPECT_FALSE(util.SetIntValue("", "b", 1));
    EXPECT_FALSE(util.SetStrValue("New", "t", "w"));
    EXPECT_STREQ(util.GetStrValue("New", "t", buffer, sizeof buffer), "v");
    EXPECT_EQ(Config_GetIntVal("S", "b"), 9);

    EXPECT_FALSE(util.EnumStart("Zoo"));
    EXPECT_TRUE(util.EnumStart(""));
    EXPECT_EQ(Walk([&](char* b, int32_t n) { return util.EnumNext(b, n); }), (Names{"alpha", "New", "Zoo"}));
}

TEST_F(Functions, HostsCanChangeAndCopyNodes) {
    KeyRoot* section = Config_FindRoot("user")->FindRoot("user\\s");
    ASSERT_NE(section, nullptr);
    EXPECT_FALSE(section->AddValue("new", KeyValue::kInteger, 1, nullptr, true));
    EXPECT_FALSE(section->AddValue("a", KeyValue::kText, 0, "text", false));
    EXPECT_TRUE(section->AddValue("a", KeyValue::kText, 0, "other", true));
    EXPECT_TRUE(section->AddValue("a", KeyValue::kText, 0, section->GetValue("a")->text + 1, false));
    EXPECT_EQ(Text("S", "a"), "ther");
    EXPECT_TRUE(section->AddValue("new", KeyValue::kInteger, 1, nullptr, false));
    EXPECT_EQ(Config_GetIntVal("S", "new"), 1);

    // The sanitizers see a name that is leaked or freed twice.
    KeyRoot owner("owner");
    KeyRoot view("view");
    view = owner;
    EXPECT_FALSE(bool{view.owned});
    owner = view;
    EXPECT_EQ(std::string(view.name), "owner");
    view = *section;
    EXPECT_EQ(view.GetValue("b"), section->GetValue("b"));
}

TEST_F(Functions, NullNamesAreRefusedAndChangeNothing) {
    Config_SetIntVal("S", "", 5);
    const FileTree before = ReadTree(m_folder.Path());
    KIVwstring folder(KIV_W("folder"));
    TRegUtil util("user\\S", false, false);

    Config_SetIntVal(nullptr, "k", 1);
    Config_SetIntVal("S", nullptr, 1);
    Config_SetBoolVal(nullptr, "k", true);
    Config_SetStrVal(nullptr, "k", "v");
    Config_SetStrVal("S", nullptr, "v");
    Config_SetKivUStrVal("S", nullptr, "v");
    EXPECT_EQ(Config_SetDirPath(nullptr, &folder), 0);
    EXPECT_EQ(Config_SetDirPath(nullptr, KIVustring("folder")), 0);
    EXPECT_FALSE(util.SetIntValue("", nullptr, 1));
    EXPECT_FALSE(util.SetStrValue("", nullptr, "v"));
    EXPECT_FALSE(Config_FindRoot("user\\S")->AddValue(nullptr, KeyValue::kInteger, 1, nullptr, false));
    EXPECT_FALSE(Config_DeleteKeyVal("user\\S", nullptr));
    EXPECT_EQ(ReadTree(m_folder.Path()), before);
    EXPECT_EQ(Config_SetBeginEnumKeyValue("user"), nullptr);

    char text[8] = "old";
    KivLong found = -1;
    EXPECT_EQ(Config_GetIntVal("S", nullptr), 0);
    EXPECT_EQ(Config_GetIntValDefault("user\\S", nullptr, 7), 7);
    EXPECT_FALSE(Config_GetStrVal("user\\S", nullptr, text, sizeof text, &found));
    EXPECT_EQ(found, 0);
    EXPECT_FALSE(Config_DoesKeyExist("S", nullptr));
    EXPECT_EQ(util.GetIntValue("", nullptr), 0);
    EXPECT_EQ(Config_GetIntVal("S", ""), 5);
}

TEST_F(Functions, UpdateModeNeedsBothSettings) {
    EXPECT_FALSE(Config_IsUpdateMode());
    Config_SetBoolVal("Data Updates", "UpdaterEnabled", true);
    EXPECT_TRUE(Config_IsUpdateMode());
    Config_SetBoolVal("User Settings", "UseMapUpdate", false);
    EXPECT_FALSE(Config_IsUpdateMode());
}

}  // namespace
}  // namespace kiv::test
