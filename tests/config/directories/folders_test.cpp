#include "directories_fixture.h"
#include "support/config_holder.h"
#include "support/seam.h"

namespace kiv::test {
namespace {

using Folders = DirectoriesTest;

TEST_F(Folders, TheLibrarysOwnFolders) {
    const DirectoryMgr& folders = *GetDirectoryMgr();
    const std::string runtime = Folder("runtimeDIR");
    EXPECT_TRUE(runtime.ends_with('\\'));
    EXPECT_TRUE(PathExists(runtime + "config.dll") || PathExists(runtime + "libconfig.so")) << runtime;
    EXPECT_EQ(Std(folders.GetUISupportDir()), runtime);
    EXPECT_EQ(folders.GetConfigDir(), folders.GetRuntimeDir());
    EXPECT_EQ(folders.GetRegistryDir(), KIV_W("\\windows"));
}

TEST_F(Folders, SupportFoldersGoBelowTheRootUnlessTheirOwnExists) {
    MakeFolders(m_root.Path("voices"));
    Config_SetDirPath("SpeechDir", Kiv(InRoot("voices")));
    Config_SetDirPath("LRInfoDir", Kiv(InRoot("gone")));
    Config_SetDirPath("SkinDir", Kiv(InRoot("gone")));
    Start();

    EXPECT_EQ(Std(Config_GetWriteableRootDir()), InRoot(""));
    EXPECT_EQ(Std(Config_GetRootDir()), InRoot(""));
    EXPECT_EQ(Std(Config_GetKivUStrVal("Directories", "RootDir")), m_root.Path()) << "is not rewritten";
    const std::pair<const char*, const char*> expected[] = {
        {"SpeechDir", "voices"},       {"LRInfoDir", "info"},
        {"SkinDir", "gone"},           {"LRGlobalSaveDir", "save"},
        {"GlobalAddonDir", "addon"},   {"UpdateDir", "save\\update"},
        {"LRGPSSaveDir", "gpstracks"}, {"GPSDemoDir", "gpstracks\\demo"},
    };
    for (const auto& [key, folder] : expected) EXPECT_EQ(Folder(key), InRoot(folder)) << key;
}

TEST_F(Folders, ALostRootResetsWhatIsMissing) {
    Configure("\"RootDir\"=\"lost\"\n\"SkinDir\"=\"lost\"\n\"LRHelpDir\"=\"lost\"\n\"MemoDir\"=\"" +
              InRoot("") + "\"\n");
    EXPECT_EQ(Config_GetWriteableRootDir(), ".\\");
    EXPECT_EQ(Folder("RootDir"), ".\\");
    EXPECT_EQ(Folder("LRGlobalSaveDir"), ".\\save");
    EXPECT_EQ(Folder("SkinDir"), "");
    EXPECT_EQ(Folder("LRHelpDir"), "lost");
    EXPECT_EQ(Folder("MemoDir"), InRoot(""));
    EXPECT_FALSE(Config_DoesKeyExist("user\\Directories", "AudioDir"));
}

TEST_F(Folders, AStartThatCannotReadItsSettingsLosesNone) {
    const std::string configured =
        "[Directories]\n\"RootDir\"=\"" + InRoot("") + "\"\n\"MemoDir\"=\"" + InRoot("") + "\"\n";
    for (const char* layer : {"user.cfg", "product.cfg"}) {
        const std::string file = Folder("RuntimeDir") + layer;
        for (const Failure failure : {Failure::Once, Failure::ForGood}) {
            SCOPED_TRACE(layer + std::string(failure == Failure::Once ? ", once" : ", for good"));
            WriteWholeFile(file, configured);
            {
                const Fault unreadable(os::FileOperation::Read, 1, failure);
                Start();
                EXPECT_EQ(Folder("LRGlobalSaveDir"), ".\\save");
            }
            Config_SetIntVal("S", "k", 1);
            EXPECT_EQ(Folder("RootDir"), InRoot(""));

            Start();
            EXPECT_EQ(Std(Config_GetWriteableRootDir()), InRoot(""));
            EXPECT_EQ(Folder("MemoDir"), InRoot(""));
            EXPECT_EQ(Folder("LRGlobalSaveDir"), InRoot("save"));
            WriteWholeFile(Folder("RuntimeDir") + "user.cfg", "");
        }
        std::filesystem::remove(NativePath(file));
    }
}

TEST_F(Folders, EveryFormGivesTheSamePath) {
    const KIVwstring stored(KIV_W("a/\u00E9"));
    EXPECT_EQ(Config_SetDirPath("MemoDir", &stored), 1);

    const std::tuple<const char*, bool, const char*> cases[] = {
        {"MemoDir", false, "a\\\xC3\xA9"},
        {"MemoDir", true, "a\\\xC3\xA9\\"},
        {"BatchDir", true, "\\batchgeo\\"},
        {"SkinDir", true, ""},
        {"NoSuchKey", true, ""},
    };
    for (const auto& [key, separator, expected] : cases) {
        SCOPED_TRACE(key);
        const int32_t found = *expected ? 1 : 0;
        char buffer[16] = "old";
        KIVustring narrow("old");
        KIVwstring wide(KIV_W("old"));
        EXPECT_EQ(Config_GetDirPath(key, buffer, sizeof buffer, separator), found);
        EXPECT_EQ(Config_GetDirPathU(key, &narrow, separator), found);
        EXPECT_EQ(Config_GetDirPathW(key, &wide, separator), found);
        EXPECT_STREQ(buffer, expected);
        EXPECT_EQ(narrow, expected);
        EXPECT_EQ(wide.uString(), expected);
        EXPECT_EQ(Config_GetDirPath(key, separator), wide);
        EXPECT_EQ(Config_GetDirPathU(KIVustring(key), separator), narrow);
    }
}

TEST_F(Folders, UpdateFoldersFollowRegionAndRevision) {
    EXPECT_EQ(Std(Config_GetNetworkDir(false)), InRoot("1\\base\\data\\"));
    Config_SetDirPath("RegionDir", KIVustring("NA"));
    Config_SetIntVal("Data", "CurrentRevision", 7);

    const std::pair<KIVustring, const char*> cases[] = {
        {Config_GetNetworkDir(false), "base\\data\\"},
        {Config_GetNetworkDir(true), "streamed\\data\\"},
        {Config_GetKivSpeedsDir(false), "base\\kivspeeds\\"},
        {Config_GetInrixSpeedsDir(true), "streamed\\ispeeds\\"},
        {Config_GetTMCDir(false), "base\\tmc\\"},
        {Config_GetPolygonsDir(false), "base\\polygons\\"},
        {Config_GetCitiesDir(), ""},
        {Config_GetPlacesDir(), ""},
    };
    for (const auto& [path, tail] : cases) EXPECT_EQ(Std(path), InRoot("NA\\7\\") + tail);
    EXPECT_EQ(Std(Config_GetRootUpdateDir(true)), Folder("RuntimeDir") + "NA\\7\\streamed\\");
    EXPECT_EQ(Config_GetUpdateDir("TMCDir", "TMC", false, 3, "EU", "r"), "r\\EU\\3\\");

    Config_SetDirPath("TMCDir", KIVustring("own"));
    EXPECT_EQ(Config_GetUpdateDir("TMCDir", "tmc", true, 3, "EU", "r"), "own\\");
    Config_SetDirPath("RootDir", KIVustring());
    EXPECT_EQ(Config_GetNetworkDir(false), "");
}

TEST_F(Folders, AnUpdateNameMakesItsFolderOnlyWithoutARegion) {
    EXPECT_EQ(Std(Config_GetUpdateDirName(5, ".\\NA", "x")), InRoot("save\\update\\5\\NA\\x"));
    EXPECT_EQ(Std(Config_GetUpdateDirName(5, "./", "x")), InRoot("save\\update\\5\\x"));
    EXPECT_FALSE(m_root.Has("save"));
    EXPECT_EQ(Std(Config_GetUpdateDirName(kConfigCurrentRevision, "", "x")), InRoot("save\\update\\1\\x"));
    EXPECT_TRUE(m_root.Has("save\\update\\1"));
}

TEST_F(Folders, TheThemeSkinNeedsATheme) {
    Config_SetDirPath("ThemesDir", KIVustring("themes"));
    EXPECT_EQ(Config_GetThemeSkinDir(), "themes\\16bit\\skin\\");
    Config_SetStrVal("Styles", "Theme", "");
    EXPECT_EQ(Config_GetThemeSkinDir(), "");
}

TEST_F(Folders, TheFirstRunLastsUntilTheNextStart) {
    EXPECT_TRUE(Config_IsOutOfBoxFirstRun());
    EXPECT_TRUE(Config_IsOutOfBoxFirstRun());
    Start();
    EXPECT_FALSE(Config_IsOutOfBoxFirstRun());
}

TEST_F(Folders, AfterTeardownThereAreNone) {
    const ConfigTornDown tornDown;
    KIVustring path("old");
    TVersionStruct record;
    EXPECT_EQ(Config_GetDirPathU("RuntimeDir", &path, true), 0);
    EXPECT_EQ(path, "");
    EXPECT_EQ(Config_SetDirPath("MemoDir", path), 0);
    EXPECT_EQ(Config_GetWriteableRootDir(), "");
    EXPECT_EQ(Config_GetUpdateDir("TMCDir", "tmc", false, 3, "EU", "r"), "");
    EXPECT_EQ(Config_GetUpdateDirName(5, "", "x"), "");
    EXPECT_FALSE(PathExists("5"));
    EXPECT_EQ(Config_GetDataStatus(), DATA_UNKNOWN);
    EXPECT_FALSE(Config_GetCurRunningAppDataVerInfo(&record));
    EXPECT_FALSE(Config_IsOutOfBoxFirstRun());
    EXPECT_STREQ(GetDirName(2), "kivspeeds");
    EXPECT_STREQ(GetDirName(6), "");
}

}  // namespace
}  // namespace kiv::test
