/*
 * Drives allocations into failure with injected faults and checks what the program does next. A
 * failed allocation sends a message to listeners, which may free memory, and is then tried again.
 * If the retry works, only a log is written; if not, a message is shown and the process ends, or
 * is asked to quit when a producer exists. Cases that end the process run in a child, whose exit
 * code carries the result. The later tests check that listeners may allocate, that no pool stays
 * locked meanwhile, and that waiting needs no memory.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>

#include "kivbase/core/allocator.h"
#include "kivbase/core/semaphore.h"
#include "kivbase/files/stdio_handle.h"
#include "kivbase/messaging/callback_listener.h"
#include "support/deep_folder.h"
#include "support/files.h"
#include "support/producer.h"
#include "support/seam.h"
#include "support/threads.h"

namespace kiv::test {
namespace {

constexpr char kFatalText[] = "There is not enough memory to run Navaro. Navaro will exit.";

struct Listener : CallbackListener {
    Listener(EMsgID id, std::function<void()> action) : CallbackListener(id, 0), react(std::move(action)) {}
    void OnCallback(EMsgID, const CBDataBase*) override { react(); }

    std::function<void()> react;
};

/// The log with each line's time, whose hour is padded with a blank, turned into "T".
std::string LogWithoutTimes(const std::string& path = "MemCover.txt") {
    std::string log = ReadWholeFile(path);
    // In " 9:05:07 tiles" the first colon is at 2, so the eight characters from 0 become "T". Each
    // replacement removes both colons of a time, and the search goes on behind it. Descriptions
    // must therefore contain no colon.
    for (size_t colon = 0; (colon = log.find(':', colon)) != std::string::npos;) {
        EXPECT_TRUE(log[colon - 2] != '0' && log[colon + 3] == ':') << log;
        log.replace(colon - 2, 8, "T");
    }
    return log;
}

void FailOnce(const char* description) {
    // Only the first attempt fails, so the retry after the listeners have run succeeds and the
    // caller still gets a block.
    const Fault once(Resource::Allocation, 1, Failure::Once);
    const HeapArray<char> block(static_cast<char*>(Mem_Malloc(10, description)));
    EXPECT_TRUE(block);
}

TEST(OutOfMemory, ACuredFailureIsLoggedInAFileThatEachRunStartsAfresh) {
    WriteWholeFile("MemCover.txt", "an earlier run");
    EXPECT_EXIT(
        {
            int warnings = 0;
            const Listener listener(EMsgOutOfMemory, [&] { ++warnings; });
            FailOnce("tiles");
            FailOnce("");
            os::ExitAtOnce(HasFailure() ? 0 : static_cast<uint32_t>(warnings));
        },
        testing::ExitedWithCode(2), "");
    // The earlier text is gone, yet both failures of the one run are there: the file is emptied
    // once per run and not at each failure.
    EXPECT_EQ(LogWithoutTimes(),
              "T tiles\r\nT Had failed but freeing memory saved us.\r\n"
              "T General Alloc Failure\r\nT Had failed but freeing memory saved us.\r\n");
}

// Skipped in a normal run. The next test starts it by name in a process of its own.
TEST(OutOfMemory, DISABLED_FailsOnce) {
    FailOnce("deep");
}

TEST(OutOfMemory, LogsBesideTheLibraryInAFolderOfAnyLength) {
    // The separator and file name add 13 characters, so the paths of the log have 263, 268 and
    // 275.
    for (const size_t length : {250, 255, 262}) {
        const ScratchFolder base;
        const std::filesystem::path folder = FolderOfLength(base.Path(), length);
        ASSERT_EQ(folder.native().size(), length);
        const std::string log = (folder / "MemCover.txt").string();
        ASSERT_TRUE(RunDisabledTestFrom(folder, "OutOfMemory.DISABLED_FailsOnce"));
        // Waits for the final line, so that the comparison below does not read a log that is still
        // being written.
        EXPECT_TRUE(Eventually([&] {
            return PathExists(log) && ReadWholeFile(log).ends_with("saved us.\r\n");
        })) << length;
        EXPECT_EQ(LogWithoutTimes(log), "T deep\r\nT Had failed but freeing memory saved us.\r\n");
    }
}

TEST(OutOfMemory, WithoutAProducerItShowsABoxAndEndsTheProcess) {
    // An exit code of -1 comes back whole on some platforms and as its low eight bits, 255, on
    // others.
    const auto exitedWithMinusOne = [](int status) {
        return testing::ExitedWithCode(-1)(status) || testing::ExitedWithCode(255)(status);
    };
    const auto exhaust = [](bool setUp) {
        if (setUp) GetKIVUtilGlobals()->Setup();
        const Fault exhausted(Resource::Allocation, 1);
        Mem_Malloc(10, "route");
    };
    // The text is matched as a regular expression, in which each dot stands for one character of
    // whatever kind.
    EXPECT_EXIT(exhaust(true), exitedWithMinusOne, std::string("box 48 .route. ") + kFatalText);
    EXPECT_EXIT(exhaust(false), exitedWithMinusOne, std::string("box 48 .route. ") + kFatalText);
}

TEST(OutOfMemory, WithAProducerItQuitsAndTheOldBlockSurvives) {
    const ScopedProducer producer;
    int exits = 0;
    const Listener onExit(EMsgAppExit, [&] { ++exits; });
    const HeapArray<char> block(Mem_StrDup("kept"));
    // This allocation fails inside the handling of another failure. It must simply return null:
    // starting the handling again would recurse, and would show up below as a second screen or a
    // second exit message.
    const Listener greedy(EMsgOutOfMemory, [] { EXPECT_EQ(Mem_Malloc(1), nullptr); });
    {
        const Fault exhausted(Resource::Allocation, 1);
        // The result is not stored in block, which goes on owning the old memory because a failed
        // reallocation leaves that untouched.
        EXPECT_EQ(Mem_Realloc(block.get(), 1000, "grow"), nullptr);
        EXPECT_EQ(Mem_Malloc(0), nullptr);
        EXPECT_EQ(Mem_Malloc(1, "quiet", true), nullptr);
    }
    EXPECT_STREQ(block.get(), "kept");
    // Only the first failure is shown. The nested one, the request for zero bytes and the quiet
    // one add no screen.
    EXPECT_EQ(producer.screens, (std::vector<ScopedProducer::Screen>{{48, kFatalText, "grow"}}));
    EXPECT_EQ(exits, 1);
    int code = 0;
    EXPECT_TRUE(os::TakePostedQuit(code));
    EXPECT_EQ(code, -1);
}

TEST(OutOfMemory, AListenerMayUseThePoolThatRanOut) {
    std::unique_ptr<Allocator> pool;
    std::multiset<void*> elements;
    // Serves both as the work under test and as the listener's reaction, so a failure in the
    // middle of Alloc leads to 30 more calls on the same pool before the first call resumes.
    const auto take = [&] {
        for (int count = 0; count < 30; ++count) elements.insert(pool->Alloc());
    };
    const Listener listener(EMsgOutOfMemory, take);
    pool = std::make_unique<Allocator>(1000, kSyncCritSec, 4096);
    FailEachInTurn(Resource::Allocation, Failure::Once, take, [&](bool) {
        // An element handed out twice would be counted twice in the multiset. Null would fail too,
        // as it lies in no block of the pool.
        for (void* element : elements) EXPECT_TRUE(elements.count(element) == 1 && pool->Contains(element));
        elements.clear();
        // A fresh pool makes the next pass allocate its blocks again, so there is something to
        // fail. The old elements vanish with the old pool and are forgotten first.
        pool = std::make_unique<Allocator>(1000, kSyncCritSec, 4096);
    });
}

/// Holds enough objects at once that their pool needs new blocks.
template <class Pooled>
void MakeMany() {
    // Uses the operators directly, so no constructor or destructor runs. Nothing is freed until
    // all 2000 are held, since a freed slot would be reused and no new block needed.
    std::vector<void*> objects(2000);
    for (void*& object : objects) object = Pooled::operator new(sizeof(Pooled));
    for (void* object : objects) Pooled::operator delete(object, sizeof(Pooled));
}

// Else two threads that fail in different pools wait for each other, and so do a failing thread and the
// user interface that is to show its message.
TEST(OutOfMemory, NoPoolIsLockedWhileTheHandlerRuns) {
    Allocator pool(2048, kSyncCritSec, 4096);
    const std::function<void()> uses[] = {[&] { pool.Alloc(); }, MakeMany<KIVustring>,
                                          MakeMany<CKivFileHandleStdio>};
    for (const auto& use : uses) {
        SCOPED_TRACE(&use - uses);
        // Declared before the thread that sets it, so that the thread is joined before the flag
        // goes away.
        std::atomic<bool> done{false};
        std::jthread other;
        // The other thread needs the same pool while this one is still inside its failed
        // allocation. If the pool were locked, the flag would not be set and the wait would run
        // out.
        const Listener listener(EMsgOutOfMemory, [&] {
            other = std::jthread([&] {
                use();
                done = true;
            });
            EXPECT_TRUE(Eventually([&] { return done.load(); }));
        });
        // Failing only once matters: a second failure, on the other thread, would enter the
        // listener again and replace the running thread from within.
        const Fault once(Resource::Allocation, 1, Failure::Once);
        use();
        // Without a strike the listener never ran and the test would have shown nothing.
        EXPECT_TRUE(once.Struck());
    }
}

TEST(OutOfMemory, AWaitNeedsNoMemory) {
    GetKIVUtilGlobals()->Setup();
    const ScopedProducer producer;
    std::vector<void*> nodes;
    {
        const Fault exhausted(Resource::Allocation, 1);
        while (void* node = AllocEventChain<critSec>()) nodes.push_back(node);
        // The loop above has used up the spare nodes, so this wait can get none. It must still
        // time out in the normal way and raise no memory message.
        EXPECT_EQ(TSem<critSec>().TimedWait(1), kKivWaitTimedOut);
    }
    for (void* node : nodes) FreeEventChain<critSec>(node);
    EXPECT_TRUE(producer.screens.empty());
}

}  // namespace
}  // namespace kiv::test
