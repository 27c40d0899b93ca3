#include <filesystem>

#include "settings_fixture.h"
#include "support/config_holder.h"
#include "support/seam.h"

namespace kiv::test {
namespace {

using LifeCycle = SettingsTest;

TEST_F(LifeCycle, ANewFolderIsReadBeforeItIsWritten) {
    Config_SetIntVal("S", "fromOld", 1);
    Config_SetIntVal("extra\\S", "kept", 2);
    m_folder.Write("new\\user.cfg", "[S]\n\"fromNew\"=3\n");

    Config_SetConfigPath(nullptr);
    Config_SetConfigPath(m_folder.Path("new\\").c_str());
    Config_SetIntVal("S", "later", 4);
    Config_SetIntVal("extra\\S", "later", 5);
    EXPECT_EQ(ReadTree(m_folder.Path("new")),
              (FileTree{{"user.cfg", "[S]\r\n\"fromNew\"=3\r\n\"later\"=4\r\n\r\n"},
                        {"extra.cfg", "[S]\r\n\"kept\"=2\r\n\"later\"=5\r\n\r\n"}}));
}

TEST_F(LifeCycle, ThePathIsAPlainPrefixAndItsFoldersAreMade) {
    Config_SetConfigPath(m_folder.Path("a\\b\\cfg").c_str());
    Config_SetIntVal("S", "k", 1);
    EXPECT_TRUE(m_folder.Has("a\\b\\cfguser.cfg"));

    ResetDataDirMgr();
    EXPECT_EQ(GetDirectoryMgr()->GetConfigDir(), GetDirectoryMgr()->GetRuntimeDir());
}

TEST_F(LifeCycle, ANewDirectoryManagerKeepsTheSettingsOfBothFolders) {
    WriteWholeFile(RuntimePath("user.cfg"), "[S]\n\"both\"=1\n\"library\"=2\n");
    Config_SetIntVal("S", "both", 3);
    ResetDataDirMgr();
    Config_SetIntVal("S", "later", 4);

    const std::string text = ReadWholeFile(RuntimePath("user.cfg"));
    EXPECT_TRUE(text.ends_with("[S]\r\n\"both\"=3\r\n\"later\"=4\r\n\"library\"=2\r\n\r\n")) << text;
    WriteWholeFile(RuntimePath("user.cfg"), "");
}

TEST_F(LifeCycle, RestoringDefaultsErasesTheFileButNotTheTree) {
    EXPECT_TRUE(Config_RestoreDefaults());
    Config_SetIntVal("S", "k", 1);
    EXPECT_FALSE(Config_RestoreDefaults());
    EXPECT_FALSE(m_folder.Has("user.cfg"));
    EXPECT_EQ(Config_GetIntVal("S", "k"), 1);
    SD_Config();
    EXPECT_EQ(Config_GetIntVal("S", "k"), 0);
}

TEST_F(LifeCycle, TheRestoreFlagErasesTheFileWithTheManager) {
    const std::function<void()> endings[] = {Config_ResetConfigMgr, Config_Reset, UnloadConfig};
    for (const auto& end : endings) {
        Restart();
        Config_SetIntVal("S", "k", 1);
        Config_SetRestoreSettings(true);
        EXPECT_TRUE(Config_GetRestoreSettings());
        end();
        EXPECT_FALSE(m_folder.Has("user.cfg")) << &end - endings;
        EXPECT_FALSE(Config_GetRestoreSettings());
    }
}

TEST_F(LifeCycle, AfterTeardownNothingIsReadOrWritten) {
    const ConfigTornDown tornDown;
    char buffer[8] = "old";
    Config_SetIntVal("S", "k", 1);
    Config_SetConfigPath(m_folder.Path("").c_str());
    SD_Config();
    EXPECT_EQ(GetConfigMgr(), nullptr);
    EXPECT_EQ(Config_GetIntVal("Data", "CurrentRevision"), 0);
    EXPECT_EQ(Config_GetIntValDefault("user\\S", "k", 7), 7);
    EXPECT_FALSE(Config_GetStrVal("TCP", "Ports", buffer, sizeof buffer));
    EXPECT_STREQ(buffer, "old");
    EXPECT_FALSE(Config_SetSingleSignon("a", "b", false));
    EXPECT_FALSE(Config_GetSingleSignon(nullptr, 0, buffer, sizeof buffer));
    EXPECT_EQ(Config_SetBranch("user"), nullptr);
    EXPECT_TRUE(Config_RestoreDefaults());
    EXPECT_TRUE(ReadTree(m_folder.Path()).empty());
}

TEST_F(LifeCycle, SetUpIsLazyAndSurvivesAnEarlyReset) {
    const std::function<void()> firstCalls[] = {[] {}, Config_Reset, Config_ResetConfigMgr, ResetDataDirMgr};
    for (const auto& firstCall : firstCalls) {
        UnloadConfig();
        Config_SetIsRightToLeft(!Config_GetIsRightToLeft());
        Config_WriteTree();
        EXPECT_FALSE(GetConfigGlobals()->IsInitialized());

        firstCall();
        EXPECT_EQ(Text("TCP", "Ports"), "80;9880;8080");
        EXPECT_EQ(Config_GetWriteableRootDir(), ".\\");
    }
}

}  // namespace
}  // namespace kiv::test
