#include <filesystem>
#include <functional>

#include "settings_fixture.h"
#include "support/log_capture.h"
#include "support/producer.h"
#include "support/seam.h"
#include "support/threads.h"

namespace kiv::test {
namespace {

constexpr const char* kOld = "[S]\r\n\"a\"=1\r\n\"t\"=\"old\"\r\n\r\n";
constexpr const char* kNew = "[S]\r\n\"a\"=1\r\n\"b\"=2\r\n\"t\"=\"old\"\r\n\r\n";

class Durability : public SettingsTest {
protected:
    Durability() { StartOver(); }

    void StartOver() {
        m_folder.Clear();
        m_folder.Write("user.cfg", kOld);
        Restart();
    }

    /// Takes in the first lookup and the loading of the file, as well as its rewrite.
    static void Change() {
        Config_GetIntVal("S", "a");
        Config_SetIntVal("S", "b", 2);
    }

    void ExpectOldOrNewFile() {
        const std::string text = m_folder.Read("user.cfg");
        EXPECT_TRUE(text == kOld || text == kNew) << text;
    }
};

TEST_F(Durability, AFailedFileOperationLosesNothing) {
    for (const Failure failure : {Failure::Once, Failure::ForGood}) {
        FailEachInTurn(Resource::File, failure, Change, [&](bool struck) {
            ExpectOldOrNewFile();
            if (!struck) {
                EXPECT_EQ(m_folder.Read("user.cfg"), kNew);
            }
            if (failure == Failure::Once) {
                EXPECT_EQ(ReadTree(m_folder.Path()).size(), 1u) << "a draft was left behind";
            }

            // The change lasts for the run, and goes out with the next one.
            Config_SetIntVal("S", "a", 3);
            Config_SetIntVal("S", "a", 1);
            EXPECT_EQ(m_folder.Read("user.cfg"), kNew);
            StartOver();
        });
    }
}

TEST_F(Durability, ALackOfMemoryLosesNothing) {
    const ScopedProducer host;
    FailEachInTurn(Resource::Allocation, Failure::ForGood, Change, [&](bool) {
        ExpectOldOrNewFile();
        Config_SetIntVal("S", "b", 3);
        Change();
        EXPECT_EQ(ReadTree(m_folder.Path()), (FileTree{{"user.cfg", kNew}}));
        StartOver();
    });
}

TEST_F(Durability, APowerCutLeavesAWholeFile) {
    uint64_t operations = 0;
    {
        Config_GetIntVal("S", "a");
        const Fault counter(Resource::File, Fault::kNever);
        Change();
        operations = counter.Calls();
    }
    ASSERT_GE(operations, 4u);

    for (uint64_t nth = 1; nth <= operations; ++nth) {
        StartOver();
        Config_GetIntVal("S", "a");
        const auto cutThePower = [nth] {
            const Fault cut(Resource::File, nth, Failure::Death);
            Change();
        };
        EXPECT_EXIT(cutThePower(), testing::ExitedWithCode(kDeathExitCode), "");
        ExpectOldOrNewFile();

        Restart();
        Config_GetIntVal("S", "a");
        EXPECT_EQ(ReadTree(m_folder.Path()).size(), 1u) << "the draft outlived the next reading";
        Change();
        EXPECT_EQ(m_folder.Read("user.cfg"), kNew);
    }
}

TEST_F(Durability, TheOldFileStaysUntilTheNewTextIsFlushed) {
    const Fault fault(os::FileOperation::Flush, 1);
    Change();
    EXPECT_TRUE(fault.Struck());
    EXPECT_EQ(ReadTree(m_folder.Path()), (FileTree{{"user.cfg", kOld}}));
}

/// A folder where nothing can be made, or a file that cannot be replaced: a change lasts for the run, and the
/// log names the file once for each run of failures.
TEST_F(Durability, AFileThatCannotBeWrittenIsNamedOnceForEachRunOfFailures) {
    const std::string user = m_folder.Path("user.cfg");
    const std::string blocker = m_folder.Path("blocker");
    const struct {
        std::string folder;
        std::string reason;
        std::function<void(bool)> block;
    } cases[] = {
        {m_folder.Path(""), "it cannot be replaced",
         [&](bool blocked) { blocked ? MakeReadOnly(user) : MakeWritable(user); }},
        {m_folder.Path("blocker\\cfg\\"), "its draft cannot be created",
         [&](bool blocked) {
             std::filesystem::remove_all(NativePath(blocker));
             if (blocked) WriteWholeFile(blocker, "");
         }},
    };
    for (const auto& [folder, reason, block] : cases) {
        SCOPED_TRACE(reason);
        StartOver();
        Config_SetConfigPath(folder.c_str());
        Config_ResetConfigMgr();
        LogCapture log;

        block(true);
        Config_SetIntVal("S", "b", 2);
        Config_SetIntVal("S", "b", 3);
        EXPECT_EQ(Config_GetIntVal("S", "b"), 3);
        block(false);
        Config_SetIntVal("S", "b", 4);
        EXPECT_NE(ReadWholeFile(folder + "user.cfg").find("\"b\"=4\r\n"), std::string::npos);
        block(true);
        Config_SetIntVal("S", "b", 5);

        const std::string warning = "Settings file " + folder + "user.cfg cannot be written: " + reason;
        const std::vector<std::string> messages = log.Delivered(eLogPublisherConfig, eLogLevelWarning);
        EXPECT_EQ(messages.size(), 2u);
        for (const std::string& message : messages) {
            EXPECT_TRUE(message.starts_with(warning + " (system error ")) << message;
            EXPECT_TRUE(message.ends_with("). Its changes last only for this run.")) << message;
        }
        block(false);
    }
}

TEST_F(Durability, ChangesWaitForAnUnreadableFileAndThenWinOverIt) {
    m_folder.Write("user.cfg", std::string(kOld) + "[User Settings]\n\"ShowSplash\"=0\n");
    const std::string before = m_folder.Read("user.cfg");
    {
        const Fault unreadable(os::FileOperation::Read, 1);
        Config_SetStrVal("S", "t", "new");
        Config_SetIntVal("User Settings", "ShowSplash", 1);  // The default, but the file may say otherwise.
        EXPECT_EQ(Text("S", "t"), "new");
        EXPECT_EQ(Config_GetIntVal("S", "a"), 0);
    }
    EXPECT_EQ(m_folder.Read("user.cfg"), before);

    EXPECT_EQ(Config_GetIntVal("S", "a"), 1);
    EXPECT_EQ(m_folder.Read("user.cfg"),
              "[S]\r\n\"a\"=1\r\n\"t\"=\"new\"\r\n\r\n[User Settings]\r\n\"ShowSplash\"=1\r\n\r\n");
}

TEST_F(Durability, DeletionsWaitForAnUnreadableFileAndThenWinOverIt) {
    // Whether or not the root is in memory when its file cannot be read.
    for (const bool changedFirst : {false, true}) {
        m_folder.Write("user.cfg", std::string(kOld) + "[T]\n\"x\"=1\n");
        Restart();
        {
            const Fault unreadable(os::FileOperation::Read, 1);
            if (changedFirst) Config_SetIntVal("S", "b", 2);
            Config_DeleteKeyVal("user\\S", "a");
            Config_DeleteKey("user\\T");
            EXPECT_EQ(Config_GetIntVal("S", "a"), 0);
        }
        EXPECT_EQ(Config_GetIntVal("T", "x"), 0);
        EXPECT_EQ(m_folder.Read("user.cfg"),
                  changedFirst ? "[S]\r\n\"b\"=2\r\n\"t\"=\"old\"\r\n\r\n" : "[S]\r\n\"t\"=\"old\"\r\n\r\n");
    }
}

TEST_F(Durability, AChangeWaitingForAnUnreadableFileGoesToTheNewFolder) {
    {
        const Fault unreadable(os::FileOperation::Read, 1);
        Config_SetIntVal("S", "b", 2);
    }
    m_folder.Write("new\\user.cfg", "[S]\n\"c\"=3\n");
    Config_SetConfigPath(m_folder.Path("new\\").c_str());
    EXPECT_EQ(Config_GetIntVal("S", "b"), 2);
    EXPECT_EQ(m_folder.Read("new\\user.cfg"), "[S]\r\n\"b\"=2\r\n\"c\"=3\r\n\r\n");
}

TEST_F(Durability, AReadOnlyFileIsLeftAlone) {
    MakeReadOnly(m_folder.Path("user.cfg"));
    Change();
    EXPECT_EQ(Config_GetIntVal("S", "b"), 2);
    EXPECT_EQ(ReadTree(m_folder.Path()), (FileTree{{"user.cfg", kOld}}));
}

TEST_F(Durability, ThreadsLoseNoChange) {
    constexpr int kThreads = 4;
    constexpr int kRounds = 15;
    RunOnThreads(kThreads, [](int index) {
        const std::string key = std::to_string(index);
        for (int round = 0; round < kRounds; ++round) {
            Config_SetIntVal("Count", key.c_str(), Config_GetIntVal("Count", key.c_str()) + 1);
            EXPECT_EQ(Config_GetKivUStrVal("S", "t"), "old");
            SD_Config();
        }
    });

    Restart();
    for (int t = 0; t < kThreads; ++t)
        EXPECT_EQ(Config_GetIntVal("Count", std::to_string(t).c_str()), kRounds);
}

}  // namespace
}  // namespace kiv::test
