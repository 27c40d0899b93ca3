/*
 * Checks when a FileLogger opens, empties, flushes and restarts its file, and what it does when
 * opening, writing or allocating fails. Most tests hand records straight to LogHandler on their
 * own thread, with no manager or worker between. The tests of dedicated loggers go through a
 * CLogMgr, whose worker delivers the records. Records are buffered, so a test has to flush, clean
 * up or destroy the logger before it reads the file. The last tests run the program again from
 * folders with long paths.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "kivbase/core/util_globals.h"
#include "kivbase/system/sys_attr.h"
#include "log_support.h"
#include "support/deep_folder.h"
#include "support/producer.h"
#include "support/seam.h"
#include "support/threads.h"

namespace kiv::test {
namespace {

void Hand(FileLogger& logger, const std::string& message, int level = eLogLevelInfo,
          eLogEvent kind = eLogEventMessage) {
    // The record carries no time, which is why its date is written as zeros.
    LogDataHolder holder(kind, message.c_str(), 0, 2, level, "", 1);
    logger.LogHandler(&holder.Record());
}

TEST(FileLogger, EmptiesTheFileAtItsFirstRecordAndWritesTheHeader) {
    WriteWholeFile(".log", "an earlier run");
    {
        FileLogger logger(nullptr, 0, kLogSubscribeToAll, eLogLevelAll);
        logger.Flush();
        // Neither construction nor a flush touches the old file; only a record does.
        EXPECT_EQ(ReadWholeFile(".log"), "an earlier run");
        Hand(logger, "one\ntwo\r\nthree");
    }
    KIVustring device;
    GetSysAttr()->DumpAllSysAttrStrings(device);
    std::string label = GetBuildInfo();
    // The build info must contain a line break, or insert would throw. The file has CR LF
    // throughout, and the message shows that an existing CR LF is not doubled.
    label.insert(label.find('\n'), "\r");
    const std::string rule(80, '+');
    EXPECT_EQ(ReadWholeFile(".log"),
              device.c_str() + ("\r\n" + rule + "\r\n" + label + "\r\n" + rule + "\r\n\r\n") +
                  "00/00/0000 00:00:00.000           0          0 []            <>            "
                  "\"one\r\ntwo\r\nthree\" (@ :1)\r\n");
}

TEST(FileLogger, WritesOnlyKnownKindsUpToItsLevel) {
    FileLogger logger("levels", 0, kLogSubscribeToAll, eLogLevelError);
    // The level is only an upper bound, so -1 is written as well, while 3 to 5 are dropped.
    for (int level = -1; level <= 5; ++level) Hand(logger, std::to_string(level), level);
    // Level 0 would pass, so it is the unknown kind that keeps this record out.
    Hand(logger, "strange", 0, static_cast<eLogEvent>(2));
    logger.AdjustLogLevel(eLogLevelInfo);
    Hand(logger, "now", eLogLevelInfo);
    logger.Flush();
    EXPECT_EQ(ReadMessages("levels.log"), (Lines{"-1", "0", "1", "2", "now"}));

    logger.Reset();
    Hand(logger, "reset", eLogLevelAll);
    logger.Cleanup();
    // A single line means that the header and the five earlier messages are gone. After Cleanup
    // the next record begins the file anew.
    EXPECT_EQ(ReadLines("levels.log").size(), 1u);
    Hand(logger, "anew");
    logger.Flush();
    EXPECT_EQ(ReadMessages("levels.log"), Lines{"anew"});
}

TEST(FileLogger, StartsOverWithTheLineThatReachesTwoMegabytes) {
    // A line from Hand adds 86 bytes to its message: 75 before the opening quote, the quote
    // itself, and 10 from the closing quote to the line end.
    constexpr size_t kLimit = 2'097'152, kAroundMessage = 86;
    for (const size_t shortBy : {1, 0}) {
        FileLogger logger("big", 0, kLogSubscribeToAll, eLogLevelAll);
        logger.Init();
        logger.Flush();
        for (size_t left = kLimit - shortBy - ReadWholeFile("big.log").size(); left > 0;) {
            // A remainder is never too small for a line: 501 bytes become 400 and 101, and 101
            // leaves a message of 15 characters. Without this the subtraction below could wrap.
            const size_t size = left > 500 ? 400 : left;
            Hand(logger, std::string(size - kAroundMessage, '.'));
            left -= size;
        }
        logger.Flush();
        EXPECT_EQ(std::filesystem::file_size("big.log") == kLimit - 1, shortBy == 1);
        Hand(logger, "next");
        logger.Flush();
        // The line that reaches the limit is emptied away with the rest. One byte short, that line
        // is "next" and no message remains; at the exact limit it was the last filler, and "next"
        // opens the new file.
        EXPECT_EQ(ReadMessages("big.log"), shortBy == 1 ? Lines{} : Lines{"next"});
    }
}

TEST(FileLogger, AFailedOpenIsFinalUntilCleanupButAFailedWriteIsNot) {
    FileLogger logger("faults", 0, kLogSubscribeToAll, eLogLevelAll);
    std::filesystem::remove("faults.log");
    {
        const Fault fault(os::FileOperation::Open, 1);
        Hand(logger, "unopened");
    }
    Hand(logger, "not retried");
    EXPECT_FALSE(PathExists("faults.log"));

    logger.Cleanup();
    Hand(logger, "before");
    logger.Flush();
    {
        const Fault fullDisk(os::FileOperation::Write, 1);
        // If lines that failed to be written counted towards the limit, the file would start over
        // here and "before" would be lost.
        for (int i = 0; i < 6000; ++i) Hand(logger, std::string(400, 'x'));  // over 2 MB, had it been written
        logger.Flush();
    }
    Hand(logger, "after");
    logger.Flush();
    EXPECT_EQ(ReadMessages("faults.log"), (Lines{"before", "after"}));
}

TEST(FileLogger, WithoutMemoryForItsPathEmptiesNoOtherFile) {
    GetKIVUtilGlobals()->Setup();
    const ScopedProducer producer;
    const std::string name(200, 'n');  // too long for the string pools
    // This file has the bare name, without the ".log" that the logger adds. A path left incomplete
    // by a failed allocation could name it, and opening it would empty it.
    WriteWholeFile(name, "kept");
    FileLogger logger(name.c_str(), 0, kLogSubscribeToAll, eLogLevelAll);
    logger.Init();  // from now on there is no header to write
    FailEachInTurn(
        Resource::Allocation, Failure::ForGood, [&] { logger.Init(); },
        [&](bool) { EXPECT_EQ(ReadWholeFile(name), "kept"); });
}

TEST(FileLogger, ADedicatedNameHasOneLoggerHoweverOftenItIsAskedFor) {
    {
        CLogMgr manager;
        const int32_t id = manager.CreateDedicatedFileLogger("dedicated");
        Say(manager, id, "0");
        Say(manager, eLogPublisherGeneral, "somebody else's");
        AwaitDelivery(manager);
        EXPECT_EQ(manager.CreateDedicatedFileLogger("dedicated"), id);
        Say(manager, id, "1");
        manager.DeleteDedicatedFileLogger(id);
        // The name was asked for twice and given back once, so the logger still takes this record.
        Say(manager, id, "2");
        EXPECT_EQ(manager.CreateDedicatedFileLogger("dedicated"), id);
        manager.DeletePublisher(id);
        // Even after its publisher is deleted, the name can be asked for again, and the file goes
        // on without being emptied.
        Say(manager, manager.CreateDedicatedFileLogger("dedicated"), "3");
    }
    EXPECT_EQ(ReadMessages("dedicated.log"), Numbers(4));
}

TEST(FileLogger, TheWorkerFlushesAfterFiveMinutesWithoutARecord) {
    CLogMgr manager;
    Say(manager, manager.CreateDedicatedFileLogger("idle"), "waiting");
    AwaitDelivery(manager);
    manager.FlushSubscribers();
    // The flush request alone writes nothing while the five minutes are not over.
    EXPECT_EQ(ReadWholeFile("idle.log"), "");

    // The worker's next wait is now for a moment only, and its time-out is all that can bring the flush.
    AdvanceClock(300'000 - 200);
    manager.SignalWork();
    EXPECT_TRUE(Eventually([] { return !ReadWholeFile("idle.log").empty(); }));
    manager.Pause(true);
    EXPECT_EQ(ReadMessages("idle.log"), Lines{"waiting"});
}

namespace fs = std::filesystem;

// Disabled so that it runs only in the process that LogFrom starts. Its name must match the string
// there.
TEST(FileLogger, DISABLED_LogsOneRecord) {
    FileLogger logger("beside", 0, kLogSubscribeToAll, eLogLevelAll);
    Hand(logger, "here");
}

/// Runs this program's one disabled test from `folder`, and waits for its log.
void LogFrom(const fs::path& folder) {
    const std::string log = (folder / "beside.log").string();
    ASSERT_TRUE(RunDisabledTestFrom(folder, "FileLogger.DISABLED_LogsOneRecord"));
    // The wait is for the end of the line, since the file may exist before its record is complete.
    EXPECT_TRUE(Eventually([&] { return PathExists(log) && ReadWholeFile(log).ends_with("(@ :1)\r\n"); }));
    EXPECT_EQ(ReadMessages(log), Lines{"here"}) << folder.native().size();
}

TEST(FileLogger, StaysBesideAProgramInAFolderOfAnyLength) {
    // With "\beside.log", 11 characters long, each of these paths goes beyond the 260 characters
    // of the classic Windows limit; at 262 the folder alone does.
    for (const size_t length : {250, 255, 262}) {
        const ScratchFolder base;
        const fs::path folder = FolderOfLength(base.Path(), length);
        ASSERT_EQ(folder.native().size(), length);
        LogFrom(folder);
    }
}

}  // namespace
}  // namespace kiv::test
