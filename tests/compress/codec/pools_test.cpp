/*
 * Tests the pool that lends out engines, first alone with a counting `Engine` and a limit of two,
 * then through the codec's own calls. Callers take an engine with `Acquire`, wait while the limit
 * is reached and hand it back with `Release`. The memory callbacks reach the same pools from
 * outside, freeing idle engines and letting waiters past the limit.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <thread>

#include "compress/compress_globals.h"
#include "compress/compression.h"
#include "compress/resource_mgr.h"
#include "kivbase/messaging/callbacks.h"
#include "samples.h"
#include "support/seam.h"

namespace kiv::test {
namespace {

struct Engine {
    Engine() { ++alive; }
    ~Engine() { --alive; }

    static inline std::atomic<int> alive;
    // Shared by all tests, so a test that sets it must clear it again.
    static inline std::atomic<bool> buildFails;
    int uses = 0;  ///< Not atomic, so that the thread sanitizer sees an engine in two hands.
};

class Pool : public testing::Test {
protected:
    ~Pool() override {
        // The pool has to go before the count is checked; as a member it would otherwise outlive
        // this body.
        m_pool.reset();
        EXPECT_EQ(Engine::alive, 0);
    }

    /// A caller on another thread, which must not get an engine yet.
    std::future<Engine*> StartWaiter() {
        // The future's destructor waits for the thread, so a test must let the waiter have an
        // engine before it ends, or it hangs.
        auto waiter = std::async(std::launch::async, [this] { return m_pool->Acquire(); });
        EXPECT_EQ(waiter.wait_for(std::chrono::milliseconds(30)), std::future_status::timeout);
        return waiter;
    }

    // Optional, so that the destructor can end it early. The builder is a plain function pointer
    // and cannot capture, hence the static flag.
    std::optional<ResourceMgr<Engine, 2>> m_pool{
        std::in_place, +[] { return Engine::buildFails ? nullptr : New<Engine>(); }};
};

TEST_F(Pool, MakesACallerWaitAtTheLimitAndUsesEnginesInTurn) {
    Engine* first = m_pool->Acquire();
    Engine* second = m_pool->Acquire();
    // Must not count as an engine coming back, or the waiter below would get through.
    m_pool->Release(nullptr);
    auto waiter = StartWaiter();
    m_pool->Release(second);
    EXPECT_EQ(waiter.get(), second);

    m_pool->Release(first);
    m_pool->Release(second);
    // The engine that has been idle longest goes out first, not the one returned last.
    EXPECT_EQ(m_pool->Acquire(), first);
    m_pool->Release(first);
}

TEST_F(Pool, FreesIdleEnginesAndLetsAWaiterOnWhenMemoryIsShort) {
    for (const EMsgID message : {EMsgOutOfMemory, EMsgFreeMemory}) {
        Engine* first = m_pool->Acquire();
        Engine* second = m_pool->Acquire();
        auto waiter = StartWaiter();
        // Both engines are in use, so there is nothing to free; the waiter gets a third, over the
        // limit.
        DKIV_InvokeCallback(message);
        Engine* third = waiter.get();
        EXPECT_EQ(Engine::alive, 3);

        for (Engine* engine : {first, second, third}) m_pool->Release(engine);
        // The surplus engine is destroyed on its return, which brings the pool back to two.
        EXPECT_EQ(Engine::alive, 2);
        DKIV_InvokeCallback(message);
        EXPECT_EQ(Engine::alive, 0);
    }
}

TEST_F(Pool, DoesNotCountEnginesThatCouldNotBeBuilt) {
    Engine::buildFails = true;
    // Five tries against a limit of two: if failures were counted, the third would wait forever.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(m_pool->Acquire(), nullptr);
    Engine::buildFails = false;
    Engine* engine = m_pool->Acquire();
    EXPECT_NE(engine, nullptr);
    m_pool->Release(engine);
}

TEST_F(Pool, HoldsItsLimitUnderContention) {
    std::atomic<int> out = 0;
    // Declared after `out`, so the threads are joined before the counter goes.
    std::vector<std::jthread> threads;
    for (int t = 0; t < 6; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < 200; ++i) {
                Engine* engine = m_pool->Acquire();
                EXPECT_LE(++out, 2);
                ++engine->uses;
                std::this_thread::yield();
                // Counted down before the release; otherwise the next holder could count itself
                // while this one still did.
                --out;
                m_pool->Release(engine);
            }
        });
    }
}

TEST(Library, ServesManyThreadsWhileMemoryIsReclaimed) {
    std::vector<std::jthread> threads;
    for (unsigned t = 0; t < 8; ++t) {
        threads.emplace_back([t] {
            const Bytes data = Mixed(3000, t);
            for (unsigned i = 0; i < 40; ++i) {
                EXPECT_TRUE(Decode(Encode(data), data.size()) == data);
                // Each thread sends its message in five of its 40 rounds, at a different round
                // from the others.
                if (i % 8 == t) DKIV_InvokeCallback(t % 2 ? EMsgOutOfMemory : EMsgFreeMemory);
            }
        });
    }
}

TEST(Library, KeepsItsEnginesUntilMemoryIsShort) {
    const auto roundTrip = [] { EXPECT_TRUE(Decode(Encode({1}), 1)); };
    roundTrip();
    // `Encode` and `Decode` build vectors here too, so the count of zero covers the library's own
    // allocations and not those.
    EXPECT_EQ(CountAllocations(roundTrip), 0u);
    DKIV_InvokeCallback(EMsgFreeMemory);
    EXPECT_EQ(CountAllocations(roundTrip), 2u);
}

TEST(LibraryDeathTest, FailsSoftlyOnceItsLastHolderIsGone) {
    // Runs in a child process, so the other tests keep their globals.
    const auto run = [] {
        Bytes block;
        {
            DependencyHolder host;
            host.AddDependency(GetCompressGlobals());
            block = Encode({});
        }
        // `Encode` takes whatever `Comp_Compress` returns as a length, so the second number is a
        // return value: 6 now, where the same call gave a block of 8 bytes before.
        std::fprintf(stderr, "%s %d %d %d %d %d.", GetCompressGlobals()->Name(), int(block.size()),
                     int(Encode({}).size()), Comp_UnCompress(nullptr, 0, block.data(), block.size(), false),
                     Comp_ZDeflate(nullptr, nullptr, 6), Comp_ZInflate(nullptr, nullptr));
        std::exit(0);
    };
    EXPECT_EXIT(run(), testing::ExitedWithCode(0), "Compress 8 6 6 -4 -4");
}

}  // namespace
}  // namespace kiv::test
