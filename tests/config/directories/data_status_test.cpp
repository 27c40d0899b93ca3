#include "directories_fixture.h"
#include "support/log_capture.h"
#include "support/seam.h"
#include "support/threads.h"

namespace kiv::test {
namespace {

class DataStatus : public DirectoriesTest {
protected:
    DataStatus() {
        InstallNetwork("NA\\data");
        Start();
    }

    void WriteVersion(const std::string& text) { m_root.Write("NA\\data\\version.dat", text); }

    std::string Field(const char* tag, bool refresh) const {
        return Std(Config_GetDataVersionInfo(Kiv(InRoot("NA\\data")), "version.dat", tag, refresh));
    }

    static TVersionStruct Current() {
        TVersionStruct record;
        EXPECT_TRUE(Config_GetCurRunningAppDataVerInfo(&record));
        return record;
    }
};

TEST_F(DataStatus, TheFormatMustBeAPrefixOfTheSoftwareVersion) {
    const std::pair<std::string, bool> cases[] = {
        {"Data Format: \t8.0 \r\n", true},
        {"data format:9\n", false},
        {"Data Format: 9\nData Format: 8", true},
        {"Language: en\n", false},  // Not the format of the previous file.
        {"Data Format: 8.0.0.0.1\n", false},
        {" Data Format: 8\n", false},
        {std::string(9, '\n') + "Data Format: 8\n", true},
        {std::string(10, '\n') + "Data Format: 8\n", false},
    };
    for (const auto& [text, fits] : cases) {
        WriteVersion(text);
        EXPECT_EQ(Config_GetDataStatus(), fits ? DATA_FOUND_NORMAL : DATA_FOUND_SWVERSION_MISMATCH) << text;
    }

    WriteVersion("Data Format: 9\n");
    Config_SetStrVal("Version", "Major", "9.1");
    EXPECT_EQ(Config_GetDataStatus(), DATA_FOUND_NORMAL);
}

TEST_F(DataStatus, TheCurrentVersionIsThatOfTheLastFileRead) {
    WriteVersion("Product Name: P\nData Version: V\nData Format: 8\nGrid Data: G\nLanguage: L\n");
    Start();
    const TVersionStruct record = Current();
    EXPECT_EQ(Std(record.fileName.GetFullPath()), InRoot("NA\\data\\version.dat"));
    EXPECT_EQ(record.productName + record.dataVersion + record.dataFormat + record.gridData + record.language,
              "PV8GL");

    WriteVersion("Data Format: 8\n");
    {
        const Fault unreadable(os::FileOperation::Read, 1);
        EXPECT_EQ(Config_GetDataStatus(), DATA_FOUND_NORMAL);
        EXPECT_EQ(Current().language, "L");
    }
    Config_GetDataStatus();
    EXPECT_EQ(Current().language, "");
}

TEST_F(DataStatus, TheAnswerIsLogged) {
    LogCapture log;
    Config_GetDataStatus();
    EXPECT_TRUE(log.Receives(eLogPublisherConfig, eLogLevelInfo,
                             "DirectoryMgr::GetDataStatus() ret[DATA_FOUND_NORMAL]"));
}

TEST_F(DataStatus, FieldsComeFromTheCacheUntilRefreshed) {
    WriteVersion("Grid Data: old\nLanguage: en\n");
    EXPECT_EQ(Field("the GRID DATA: field", false), "old");
    EXPECT_EQ(Field("Language:", false), "en");
    EXPECT_EQ(Field("Grid Data", false), "");
    EXPECT_EQ(Field(nullptr, false), "");

    WriteVersion("Grid Data: new\n");
    EXPECT_EQ(Field("Grid Data:", false), "old");
    EXPECT_EQ(Field("Grid Data:", true), "new");

    m_root.Clear();
    EXPECT_EQ(Field("Grid Data:", false), "new");
    EXPECT_EQ(Field("Grid Data:", true), "");
    EXPECT_EQ(Field("Grid Data:", false), "");
}

TEST_F(DataStatus, ThreadsShareTheManager) {
    WriteVersion("Product Name: P\nData Format: 8\n");
    RunOnThreads(4, [this](int) {
        for (int round = 0; round < 25; ++round) {
            EXPECT_TRUE(Config_IsOutOfBoxFirstRun());
            EXPECT_EQ(Config_GetDataStatus(), DATA_FOUND_NORMAL);
            EXPECT_EQ(Current().productName, "P");
            EXPECT_EQ(Field("Product Name:", round % 2), "P");
            EXPECT_EQ(Std(Config_GetWriteableRootDir()), InRoot(""));
            EXPECT_NE(Folder("RuntimeDir"), "");
        }
    });
}

}  // namespace
}  // namespace kiv::test
