#include <filesystem>

#include "directories_fixture.h"

namespace kiv::test {
namespace {

class Discovery : public DirectoriesTest {
protected:
    static int32_t Revision() { return Config_GetIntVal("Data", "CurrentRevision"); }
};

TEST_F(Discovery, NormalDataIsStoredAndStaysAtTheNextStart) {
    InstallNetwork("EU\\2011\\data");
    const std::pair<const char*, const char*> expected[] = {
        {"LRGridDir", "EU\\2011\\data"},
        {"CitiesDir", "EU\\2011\\cities\\"},
        {"LRGeoDir", "EU\\2011\\places\\"},
        {"PolyDir", "EU\\2011\\polygons\\"},
        {"KIVSpeedsDir", "EU\\2011\\kivspeeds\\"},
        {"TMCDir", "EU\\2011\\tmc\\"},
        {"LRSaveDir", "EU\\save\\"},
        {"AddonDir", "EU\\addon\\"},
    };
    for (const char* start : {"first start", "second start"}) {
        Start();
        for (const auto& [key, folder] : expected) EXPECT_EQ(Folder(key), InRoot(folder)) << start;
        EXPECT_EQ(Config_GetDataStatus(), DATA_FOUND_NORMAL);
        InstallNetwork("NA\\data");
    }
}

TEST_F(Discovery, WhichNormalDataWins) {
    const struct {
        std::vector<const char*> installed;
        const char* found;
    } cases[] = {
        {{"NA\\data", "NA\\extra\\data"}, "NA\\data"},
        {{"AF\\data", "OC\\data", "SA\\data"}, "OC\\data"},
        {{"NA\\3\\base\\data", "SA\\data"}, "SA\\data"},
        {{"NA\\.svn\\data", "NA\\_svn\\data", "XX\\data", "data", "EU\\a\\b\\data"}, nullptr},
    };
    for (const auto& [installed, found] : cases) {
        m_root.Clear();
        for (const char* folder : installed) InstallNetwork(folder);
        m_root.Write("EU\\data\\00000000.qd", "half");
        MakeFolders(m_root.Path("EU\\data\\00000000.hsh"));
        Config_SetDirPath("LRGridDir", KIVustring());
        Start();
        EXPECT_EQ(Folder("LRGridDir"), found ? InRoot(found) : "");
    }
}

TEST_F(Discovery, StitchedDataTakesTheNewestWholeRevisionAndKeepsIt) {
    for (const char* revision : {"3", "9", "10", "x70"})
        InstallNetwork("EU\\" + std::string(revision) + "\\base\\data");
    m_root.Write("EU\\12\\base\\data\\00000000.qd", "half");
    Start();
    EXPECT_EQ(Revision(), 10);
    EXPECT_EQ(Folder("RegionDir"), "EU");
    EXPECT_EQ(Folder("LRGridDir"), "");
    EXPECT_EQ(Folder("LRSaveDir"), InRoot("EU\\save\\"));
    EXPECT_EQ(Config_GetDataStatus(), DATA_NOT_FOUND_STICTHING_OFF);

    InstallNetwork("EU\\12\\base\\data");
    Config_SetDirPath("AddonDir", KIVustring());
    Start();
    EXPECT_EQ(Revision(), 10);
    EXPECT_EQ(Folder("AddonDir"), InRoot("EU\\addon\\"));

    std::filesystem::remove_all(NativePath(m_root.Path("EU\\10")));
    Start();
    EXPECT_EQ(Revision(), 12);
}

TEST_F(Discovery, AManagerThatStitchesJudgesTheCurrentRevision) {
    OpenDirectoryMgr folders;
    folders.m_stitching = true;
    EXPECT_EQ(folders.GetDataStatus(), DATA_NOT_FOUND);
    InstallNetwork("1\\base\\data");
    EXPECT_EQ(folders.GetDataStatus(), DATA_FOUND_STITCHED);
    m_root.Write("1\\base\\data\\version.dat", "Data Format: 9\n");
    EXPECT_EQ(folders.GetDataStatus(), DATA_FOUND_SWVERSION_MISMATCH);
}

TEST_F(Discovery, StrayFilesInTheCurrentFolderAreNoData) {
    InstallNetwork(".");
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(NativePath(m_root.Path()));
    EXPECT_EQ(Config_GetDataStatus(), DATA_NOT_FOUND_STICTHING_OFF);
    std::filesystem::current_path(before);
}

TEST_F(Discovery, FoldersAreValidatedByTheirKeysFiles) {
    OpenDirectoryMgr folders;
    EXPECT_TRUE(folders.ValidateDirectoryContents("LRInfoDir", false));
    for (const char* key : {"SkinDir", "UIConfigDir", "AudioDir", "LRGridDir", "CitiesDir", "PolyDir"}) {
        Config_SetDirPath(key, Kiv(InRoot("")));
        ListMgr<KIVustring> files;
        folders.GetFilesToValidate(key, files);
        ASSERT_GT(files.Count(), 0u) << key;
        for (const KIVustring* file : files) {
            EXPECT_FALSE(folders.ValidateDirectoryContents(key, false)) << key;
            m_root.Write(file->view(), "");
        }
        EXPECT_TRUE(folders.ValidateDirectoryContents(key, false)) << key;
    }
}

TEST_F(Discovery, DataFoldersNeedADataFolder) {
    OpenDirectoryMgr folders;
    Config_SetIntVal("Data", "VersionedGrid", 4);
    folders.InitDataDirs("", "sub");
    EXPECT_EQ(Config_GetIntVal("Data", "VersionedGrid"), 4);
    folders.InitDataDirs("d", "sub");
    EXPECT_EQ(Config_GetIntVal("Data", "VersionedGrid"), -1);
    EXPECT_EQ(Folder("TMCDir"), "d\\sub\\tmc\\");
}

}  // namespace
}  // namespace kiv::test
