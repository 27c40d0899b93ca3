// Sustained logging to a file, against fprintf writing the same lines under a mutex.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <mutex>
#include <thread>
#include <vector>

#include "kivbase/messaging/log_manager.h"
#include "kivbase/system/clock.h"
#include "support/speed_target.h"

namespace kiv::bench {
namespace {

// Divides evenly by 1 and by 8, so 8 threads write 10,000 lines each and the count given to
// SetItemsProcessed holds.
constexpr int kLines = 80'000;
constexpr long kRestartSize = 0x200000;
constexpr const char* kMessage = "Recalculated the route after a missed turn";

// Returns when all lines are written, because each jthread joins as the vector is destroyed. The
// callers rely on this: writeLine refers to their locals, and FprintfToFile closes its file right
// after.
template <class WriteLine>
void WriteLines(int threadCount, WriteLine writeLine) {
    std::vector<std::jthread> threads;
    for (int i = 0; i < threadCount; ++i) {
        threads.emplace_back([=] {
            for (int line = 0; line < kLines / threadCount; ++line) writeLine(line);
        });
    }
}

/// Each round has a manager of its own, whose destructor returns when the last line is in the file.
void LogToFile(benchmark::State& state) {
    for (auto _ : state) {
        CLogMgr manager;
        const int32_t publisher = manager.CreateDedicatedFileLogger("bench");
        WriteLines(static_cast<int>(state.range(0)), [&](int line) {
            manager.LockTempBuffer();
            manager.Publish(publisher, eLogLevelInfo, "router.cpp", line, kMessage, 0, true);
            manager.UnlockTempBuffer();
        });
    }
    state.SetItemsProcessed(state.iterations() * kLines);
}

void FprintfToFile(benchmark::State& state) {
    for (auto _ : state) {
        std::FILE* file = std::fopen("fprintf.log", "wb");
        std::mutex lock;
        long size = 0;
        uint32_t lastTick = 0;
        WriteLines(static_cast<int>(state.range(0)), [&](int line) {
            // Guards the stream pointer, size and lastTick together, so no thread prints to a
            // stream that another is replacing.
            const std::lock_guard guard(lock);
            KIV_SYSTEMTIME now;
            TIME_GetLocalTime(&now);
            const uint32_t tick = TIME_GetTickCount();
            // fprintf returns the number of characters written, which add up to the file's size.
            // The exchange stores this tick and gives the one before, so ticks 500 and 503 print a
            // gap of 3.
            size += std::fprintf(
                file, "%02d/%02d/%04d %02d:%02d:%02d.%03d  %10u %10u %-13s %-13s \"%s\" (@ %s:%d)\r\n",
                now.wMonth, now.wDay, now.wYear, now.wHour, now.wMinute, now.wSecond, now.wMilliseconds, tick,
                tick - std::exchange(lastTick, tick), "[bench]", "<INFO>", kMessage, "router.cpp", line);
            if (size < kRestartSize) return;
            // Starts the same file again from empty, once at least 0x200000 = 2,097,152 bytes went
            // into it.
            file = std::freopen("fprintf.log", "wb", file);
            size = 0;
        });
        std::fclose(file);
    }
    state.SetItemsProcessed(state.iterations() * kLines);
}

// Wall time counts here, since the lines are written on other threads than the one that runs the
// benchmark.
BENCHMARK(LogToFile)->Arg(1)->Arg(8)->UseRealTime();
BENCHMARK(FprintfToFile)->Arg(1)->Arg(8)->UseRealTime();

const SpeedTarget kOneThread("Logging to a file, 1 thread, against fprintf", "LogToFile/1", "FprintfToFile/1",
                             2);
const SpeedTarget kEightThreads("Logging to a file, 8 threads, against fprintf", "LogToFile/8",
                                "FprintfToFile/8", 2);

}  // namespace
}  // namespace kiv::bench
