/*
 * Drives the log manager's record queue from both ends, with the worker paused at first so that a
 * test decides when a record leaves. Records go in through `Say` or `Publish`, which return the
 * size queued in bytes, or 0 or -1 when nothing was queued, and they come out through `Read` in
 * the order they went in. One test starts the worker to see who is given the overflow notice, and
 * the last one blocks a publisher on a second thread.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <deque>
#include <future>
#include <random>

#include "kivbase/system/clock.h"
#include "log_support.h"
#include "support/seam.h"

namespace kiv::test {
namespace {

constexpr int kQueueBytes = 16255;
// 52 bytes of header, then four strings with their terminators: 1 for the empty message, 8 for the
// publisher's name, 5 for "INFO" and 2 for "f".
constexpr int kOverhead = 68;  // the record of an empty message from `Say`
const std::string kNotice = "An overflow occurred.  At least one message was dropped.";

/// The worker is paused, so the test is the queue's reader.
class LogQueue : public testing::Test {
protected:
    LogQueue() { m_manager.Pause(true); }

    LogDataHolder Read() {
        // The read fills in the raw record alone, so the strings must be unpacked before the
        // holder's accessors are used. From an empty queue the message comes back empty, which the
        // model test relies on.
        LogDataHolder holder;
        m_manager.ReadNextMessage(&holder.Record(), LogDataHolder::kMaxRecordSize);
        holder.UnpackStrings();
        return holder;
    }

    void Fill() {
        // Without waiting, a publish that finds no room returns at once, so the loop ends at the
        // first dropped message, and that drop also queues the notice.
        while (Say(m_manager, 2, "filler", false) > 0) {
        }
    }

    CLogMgr m_manager;
};

TEST_F(LogQueue, ARecordCarriesWhatWasPublishedAndCostsNoAllocation) {
    const int32_t publisher = m_manager.CreatePublisher("Router");
    AdvanceClock(5000);
    const uint32_t before = TIME_GetTickCount();
    const auto publish = [&] {
        m_manager.LockTempBuffer();
        const char* text = m_manager.MakeString("%s=%03d", "n", 5);
        EXPECT_EQ(m_manager.Publish(publisher, 9, "r.cpp", 44, text, 77, true), 52 + 6 + 7 + 8 + 6);
        m_manager.UnlockTempBuffer();
    };
    EXPECT_EQ(CountAllocations(publish), 0u);
    publish();
    Say(m_manager, eLogPublisherCompress, "");

    // The declarators are initialised from left to right, so the three reads follow the order of
    // publishing.
    const LogDataHolder first = Read(), second = Read(), unnamed = Read();
    const LogDataMsg& record = first.Record();
    EXPECT_EQ((Lines{first.Message(), first.PublisherName(), first.LevelName(), first.SourceFile()}),
              (Lines{"n=005", "Router", "UNKNOWN", "r.cpp"}));
    EXPECT_EQ(std::tie(record.m_threadId, record.m_publisherId, record.m_level, record.m_line),
              std::tuple(77u, publisher, 9, 44));
    // Both differences are unsigned, so this places the tick between `before` and now even if the
    // counter wraps in between.
    EXPECT_LE(record.m_tick - before, TIME_GetTickCount() - before);
    EXPECT_GT(record.m_time.wYear, 2000);
    EXPECT_GE(record.m_tickDelta, 5000u);
    EXPECT_EQ(second.Record().m_tickDelta, second.Record().m_tick - record.m_tick);
    EXPECT_STREQ(unnamed.PublisherName(), "UNKNOWN");
    EXPECT_EQ(unnamed.Record().m_tickDelta, 0u);
}

TEST_F(LogQueue, ALongMessageIsCutHoweverItWasWritten) {
    const std::string text(600, 'x');
    Say(m_manager, 2, text);
    m_manager.Publish(2, 5, "f", 1, m_manager.MakeString("%s", text.c_str()), 0, true);
    // Overwriting the whole buffer leaves no terminator in it, so `Publish` has to find the end by
    // the limit of 511 characters.
    std::memset(m_manager.StringWriteBuffer(), 'x', m_manager.StringWriteBufferSize());
    m_manager.Publish(2, 5, "f", 1, m_manager.StringWriteBuffer(), 0, true);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Read().Message(), text.substr(0, 511));
}

TEST_F(LogQueue, FollowsAModelThroughWrapsAndOverflows) {
    std::mt19937 random(1);
    std::deque<std::string> model;
    int bytes = 0, notices = 0;
    bool full = false, pending = false;
    for (int step = 0; step < 10'000; ++step) {
        const bool filling = step / 1000 % 2 == 0;
        if (random() % 10 < (filling ? 7u : 3u)) {
            const std::string message = std::to_string(step) + std::string(random() % 300, '.');
            const int size = kOverhead + static_cast<int>(message.size());
            // A full queue answers 0 until something is read. Otherwise a record must fit
            // entirely: with 16200 bytes in use, a message of 11 characters needs 79, which would
            // make 16279, so it is dropped with -1.
            const int expected = full ? 0 : bytes + size <= kQueueBytes ? size : -1;
            ASSERT_EQ(Say(m_manager, 2, message, false), expected) << step;
            if (expected > 0) {
                model.push_back(message);
                bytes += size;
                pending = false;
            } else if (!pending) {
                // The notice takes its place in the order but is not charged to `bytes`. While
                // `pending` holds, later drops add no second notice, even after a read has cleared
                // `full`; only a message that gets in rearms it.
                model.push_back(kNotice);
                full = pending = true;
                ++notices;
            }
        } else {
            const std::string message = Read().Message();
            ASSERT_EQ(message, model.empty() ? "" : model.front()) << step;
            if (!model.empty()) model.pop_front();
            if (!message.empty() && message != kNotice) bytes -= kOverhead + static_cast<int>(message.size());
            full = false;
        }
    }
    EXPECT_GT(notices, 30);
}

TEST_F(LogQueue, ASmallBufferGetsTheStartOfARecordOrANotice) {
    for (int episode = 0; episode < 2; ++episode) {
        Fill();
        std::vector<LogDataMsg> buffer(2);
        buffer[1].m_line = 1234;
        do {
            // Room for the header alone yields 52 bytes, and the record still leaves the queue
            // whole: the loop advances to the notice, and the read after it finds nothing.
            ASSERT_EQ(m_manager.ReadNextMessage(buffer.data(), sizeof(LogDataMsg)), 52);
        } while (buffer[0].m_kind == eLogEventMessage);
        // The length still counts the strings that were not copied: 57 for the notice, 7 for
        // "LOGMGR", 11 for "!OVERFLOW!" and 1 for the empty file name.
        EXPECT_EQ(buffer[0].m_stringsLength, 76);
        EXPECT_EQ(buffer[1].m_line, 1234);
        EXPECT_EQ(m_manager.ReadNextMessage(buffer.data(), sizeof(LogDataMsg)), 0);
    }
}

TEST_F(LogQueue, TheNoticeReachesOnlyThoseWhoTakeAll) {
    Inbox general(m_manager, 2);
    m_manager.CreateFileLogger("overflow", kLogSubscribeToAll, eLogLevelOverflow);
    Fill();
    m_manager.Start(true);
    // The notice was queued behind the fillers, so it would be last here if subscribers to
    // publisher 2 were given it.
    EXPECT_EQ(general.Take().back(), "filler");
    m_manager.Stop(true);
    EXPECT_EQ(ReadLines("overflow.log").back(),
              "00/00/0000 00:00:00.000           0          0 [LOGMGR]      <!OVERFLOW!>  \"" + kNotice +
                  "\" (@ :0)");
}

TEST_F(LogQueue, AWaitingPublisherGoesOnAfterAReadOrAStop) {
    using namespace std::chrono_literals;
    Fill();
    auto waiter = std::async(std::launch::async, [&] { return Say(m_manager, 2, "waited", true); });
    EXPECT_EQ(waiter.wait_for(20ms), std::future_status::timeout);
    // A "filler" and a "waited" record both take 74 bytes. 219 fillers use 16206 of the 16255
    // bytes, so one read makes room for one waiter and leaves the queue too full for the next.
    Read();
    EXPECT_EQ(waiter.get(), kOverhead + 6);

    waiter = std::async(std::launch::async, [&] { return Say(m_manager, 2, "waited", true); });
    EXPECT_EQ(waiter.wait_for(20ms), std::future_status::timeout);
    m_manager.Stop(true);
    EXPECT_EQ(waiter.get(), -1);
}

}  // namespace
}  // namespace kiv::test
