/*
 * Tests the log manager's tables of publishers and subscribers, its queue with the worker that
 * empties it, and the flat Log_ functions that lead to the library's own manager. Records are
 * published on one thread and handed to the subscribers on another, so a test collects them with
 * Inbox::Take or destroys the manager before it reads a file. In a new manager the first publisher
 * created gets id 19, and many expectations rest on that. The later tests add callbacks that
 * publish or stop the manager, tables that change during publishing, and failing allocations.
 */
#include <gtest/gtest.h>

#include <future>
#include <thread>

#include "kivbase/core/util_globals.h"
#include "kivbase/messaging/log_functions.h"
#include "kivbase/messaging/log_line.h"
#include "log_support.h"
#include "support/seam.h"

namespace kiv::test {
namespace {

/// Publishes each publisher's id as its message.
void SayIds(CLogMgr& manager, std::initializer_list<int> publishers) {
    for (const int publisher : publishers) Say(manager, publisher, std::to_string(publisher));
}

TEST(LogManager, PublishersAreFoundByTheirExactName) {
    CLogMgr manager;
    EXPECT_EQ(manager.CreatePublisher("GENERAL"), 2);
    EXPECT_EQ(manager.CreatePublisher("Router"), 19);
    // Names are compared with their case, so this is a new publisher and not the GENERAL with id
    // 2.
    EXPECT_EQ(manager.CreatePublisher("General"), 20);
    EXPECT_EQ(manager.CreatePublisher("Router"), 19);
    EXPECT_EQ(manager.CreatePublisher(nullptr), -1);

    manager.DeletePublisher(19);
    manager.DeletePublisher(19);
    EXPECT_STREQ(manager.GetPublisherName(19), "UNKNOWN");
    EXPECT_STREQ(manager.GetPublisherName(20), "General");
    // An id is not used again: the name returns, but with 21 instead of 19.
    EXPECT_EQ(manager.CreatePublisher("Router"), 21);

    // The first call leaves its tick behind for the next one. From 4294967295 to 4 the unsigned
    // difference wraps to 5, so the tick counter may overflow between two calls.
    manager.GetPublisherTickDelta(20, UINT32_MAX);
    EXPECT_EQ(manager.GetPublisherTickDelta(20, 4), 5u);
    EXPECT_EQ(manager.GetPublisherTickDelta(19, 4), 0u);
}

TEST(LogManager, SubscriptionsChooseTheRecords) {
    CLogMgr manager;
    manager.CreatePublisher("nineteen");
    manager.CreatePublisher("twenty");
    Inbox all(manager, kLogSubscribeToAll), one(manager, 19), none(manager, kLogSubscribeToNothing);
    SayIds(manager, {0, 2, 19});
    EXPECT_EQ(all.Take(), (Lines{"0", "2", "19"}));
    EXPECT_EQ(one.Take(), Lines{"19"});
    EXPECT_EQ(none.Take(), Lines{});

    // Taking one publisher away turns the subscription to all into a list. Below, this inbox still
    // gets 2 and 20, but not 21, which was created later, nor 0 and -7.
    EXPECT_EQ(manager.Unsubscribe(all.Id(), 19), -1);
    EXPECT_EQ(manager.CreatePublisher("late"), 21);
    // Subscriptions are not counted: 19 was already subscribed, and a single Unsubscribe ends it.
    // In the same way the two calls for 0 below bring its record once.
    EXPECT_EQ(manager.Subscribe(one.Id(), 19), 19);
    manager.Unsubscribe(one.Id(), 19);
    manager.Subscribe(none.Id(), 0);
    manager.Subscribe(none.Id(), 0);
    // The call echoes the id even for a publisher that does not exist, yet no record with that id
    // is delivered. Only an unknown subscriber gives -1.
    EXPECT_EQ(manager.Subscribe(none.Id(), -7), -7);
    EXPECT_EQ(manager.Subscribe(999, 2), -1);
    SayIds(manager, {-7, 0, 2, 19, 20, 21});
    EXPECT_EQ(all.Take(), (Lines{"2", "20"}));
    EXPECT_EQ(one.Take(), Lines{});
    EXPECT_EQ(none.Take(), Lines{"0"});

    manager.DeleteSubscriber(all.Id());
    // Deletion drops the subscriptions, but the id can subscribe again and then gets just what it
    // asked for.
    manager.Subscribe(all.Id(), 21);
    SayIds(manager, {2, 21});
    EXPECT_EQ(all.Take(), Lines{"21"});
}

TEST(LogManager, ACallbackMayPublishWhileOthersWaitForRoom) {
    CLogMgr manager;
    Inbox originals(manager, 2), echoes(manager, 3);
    // Runs on the thread that empties the queue. If publishing made that thread wait for room,
    // nobody would be left to make any.
    const auto echo = [](void* user, LogDataMsg*) { Say(*static_cast<CLogMgr*>(user), 3, "echo"); };
    manager.CreateSubscriber(2, echo, &manager);

    Say(manager, 2, "alone");
    EXPECT_EQ(originals.Take(), Lines{"alone"});
    EXPECT_EQ(echoes.Take(), Lines{"echo"});

    // Meant to fill the queue, so that this thread waits for room while the callback publishes.
    for (const std::string& number : Numbers(3000)) Say(manager, 2, number);
    EXPECT_EQ(originals.Take(), Numbers(3000));
}

TEST(LogManager, StoppingLeavesTheQueueUnread) {
    struct Slow {
        CLogMgr manager;
        std::promise<void> done;
        int calls = 0;
    } slow;
    const auto stopAtFirst = [](void* user, LogDataMsg*) {
        auto& self = *static_cast<Slow*>(user);
        // Called on the worker itself, so it must not wait for the worker to end.
        self.manager.Stop(false);
        // A promise can be set only once; a second call would throw here instead of just being
        // counted.
        if (++self.calls == 1) self.done.set_value();
    };
    slow.manager.CreateSubscriber(2, stopAtFirst, &slow);
    // Paused so that all three records are queued before the first is delivered.
    slow.manager.Pause(true);
    SayIds(slow.manager, {2, 2, 2});
    slow.manager.Start(true);
    slow.done.get_future().wait();
    // Waits for the worker to end, so that reading calls does not race with a late callback.
    slow.manager.Stop(true);
    EXPECT_EQ(slow.calls, 1);
}

TEST(LogManager, EightPublishersLoseNothingWhileTheTablesChange) {
    constexpr int kThreads = 8, kLines = 1500;
    {
        CLogMgr manager;
        const int32_t publisher = manager.CreateDedicatedFileLogger("crowd");
        std::atomic<int32_t> fleeting = 0;
        const std::jthread churn([&](const std::stop_token& stop) {
            while (!stop.stop_requested()) {
                // The id is shared at once and deleted soon after, so the noise below goes to
                // publishers that exist, are going or are gone.
                const int32_t id = fleeting = manager.CreatePublisher("a publisher that soon goes");
                const int32_t subscriber = manager.CreateSubscriber(kLogSubscribeToAll, nullptr, nullptr);
                manager.Unsubscribe(subscriber, id);
                manager.DeletePublisher(id);
                manager.DeleteFileLogger(subscriber);
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        });
        // Declared after churn, so at the end of the block the publishing threads are joined
        // first, churn is stopped next and the manager goes last. The file is read only after
        // that.
        std::vector<std::jthread> threads;
        for (char letter = 'a'; letter < 'a' + kThreads; ++letter) {
            threads.emplace_back([&, letter] {
                for (const std::string& number : Numbers(kLines)) {
                    Say(manager, publisher, letter + number);
                    Say(manager, fleeting, "noise");
                }
            });
        }
    }
    std::map<char, Lines> byThread;
    // The threads may interleave freely, but each one's own lines must keep their order. Noise in
    // this file would add the key n to the eight from a to h.
    for (const std::string& message : ReadMessages("crowd.log"))
        byThread[message[0]].push_back(message.substr(1));
    EXPECT_EQ(byThread.size(), size_t{kThreads});
    for (const auto& [letter, numbers] : byThread) EXPECT_EQ(numbers, Numbers(kLines)) << letter;
}

TEST(LogManager, WithoutMemoryACreationFailsOrIsWhole) {
    // A host that shows the fatal message itself, so that the failed allocation returns.
    struct Silent : MessageScreenProducer {
        int ProduceScreen(uint32_t, const KIVustring&, const KIVustring&) override { return 0; }
    } producer;
    GetKIVUtilGlobals()->SetMessageScreenProducer(&producer);
    GetKIVUtilGlobals()->SetUIReady(true);

    const std::string name(200, 'n');
    auto manager = std::make_unique<CLogMgr>();
    int32_t id = 0;
    FailEachInTurn(
        Resource::Allocation, Failure::ForGood,
        [&] { id = manager->CreateDedicatedFileLogger(name.c_str()); },
        [&](bool struck) {
            // Without a failure the id is 19, the first one free in a new manager, which is why
            // each turn has to end with a fresh manager.
            EXPECT_EQ(id, struck ? -1 : 19);
            // The retry on the same manager shows that the failed attempt left nothing half made
            // under this name.
            const int32_t retried = manager->CreateDedicatedFileLogger(name.c_str());
            Say(*manager, retried, "written");
            // The assignment destroys the old manager, which writes out its log before the file is
            // read.
            manager = std::make_unique<CLogMgr>();
            EXPECT_EQ(ReadMessages(name + ".log"), Lines{"written"});
            std::filesystem::remove(name + ".log");
        });
    GetKIVUtilGlobals()->SetUIReady(false);
    // The producer is a local object, so the library must let go of it before this test ends.
    GetKIVUtilGlobals()->SetMessageScreenProducer(nullptr);
}

TEST(LogFunctions, ReachTheLibrarysManager) {
    Inbox inbox(*GetLogMgr(), kLogSubscribeToNothing);
    const int32_t publisher = Log_CreatePublisher("Flat");
    EXPECT_STREQ(Log_GetPublisherName(publisher), "Flat");
    EXPECT_EQ(Log_Subscribe(inbox.Id(), publisher), publisher);
    // The text is not a format string here and keeps its percent sign, while KIV_LOG turns "%d%%"
    // and 99 into "99%".
    Log_Publish(publisher, eLogLevelError, "host.c", 9, "100% plain");
    KIV_LOG(publisher, eLogLevelWarning, "%d%%", 99);

    const std::vector<LogDataHolder> records = inbox.TakeRecords();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_STREQ(records[0].Message(), "100% plain");
    // Log_Publish records no thread, whereas KIV_LOG notes the calling one and cuts the source
    // path down to the file name.
    EXPECT_EQ(records[0].Record().m_threadId, 0u);
    EXPECT_STREQ(records[1].Message(), "99%");
    EXPECT_STREQ(records[1].SourceFile(), "log_manager_test.cpp");
    EXPECT_EQ(records[1].Record().m_threadId, GetThreadID());

    Lines names;
    // The levels run from 0 to 5, so the first and last of these eight lie just outside.
    for (int level = -1; level <= 6; ++level) names.emplace_back(Log_GetLoglevelName(level));
    EXPECT_EQ(names,
              (Lines{"UNKNOWN", "OVERFLOW", "STATUS", "ERROR", "WARNING", "BRIEF", "INFO", "UNKNOWN"}));
}

TEST(LogFunctions, AutoTestAppendsTextLines) {
    WriteWholeFile("autotest_results.txt", "earlier\r\n");
    Log_AutoTest("one\ntwo");
    // An empty text still adds a line end, which makes the blank line at the end of the expected
    // file.
    Log_AutoTest("");
    EXPECT_EQ(ReadWholeFile("autotest_results.txt"), "earlier\r\none\r\ntwo\r\n\r\n");
}

}  // namespace
}  // namespace kiv::test
