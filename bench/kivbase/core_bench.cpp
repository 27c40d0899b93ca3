/*
 * Measures the containers, pool allocator and locks of the core against std::vector, malloc and
 * each other. Each benchmark keeps its preparation outside the timed loop unless that is the thing
 * measured, as with the growth of a vector. The table at the end pairs the runs by name and sets
 * how many times the peer's time ours may take.
 */
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <random>
#include <vector>

#include "kivbase/core/allocator.h"
#include "kivbase/core/util_globals.h"
#include "support/speed_target.h"

namespace kiv::bench {
namespace {

constexpr uint32_t kElements = 4096;
constexpr uint32_t kElementSize = 32;

void VectorAdd(benchmark::State& state) {
    for (auto _ : state) {
        // A new vector for each iteration, so that growing from empty is part of the time.
        TVector<uint32_t> vector;
        for (uint32_t value = 0; value < kElements; ++value) vector.Add(value);
        benchmark::DoNotOptimize(vector.Data());
    }
}
BENCHMARK(VectorAdd);

void StdVectorAdd(benchmark::State& state) {
    for (auto _ : state) {
        std::vector<uint32_t> vector;
        for (uint32_t value = 0; value < kElements; ++value) vector.push_back(value);
        benchmark::DoNotOptimize(vector.data());
    }
}
BENCHMARK(StdVectorAdd);

/// The indexes come from memory, so the bounds check cannot be optimised away.
template <class Vector>
void SumAtRandom(benchmark::State& state, const Vector& vector) {
    std::vector<uint32_t> indexes(kElements);
    // The fixed seed gives both vectors the same indexes, and the remainder keeps them below
    // kElements.
    std::ranges::generate(indexes, [random = std::mt19937(1)]() mutable { return random() % kElements; });
    for (auto _ : state) {
        uint32_t sum = 0;
        for (const uint32_t index : indexes) sum += vector[index];
        benchmark::DoNotOptimize(sum);
    }
}

void VectorIndex(benchmark::State& state) {
    TVector<uint32_t> vector;
    vector.SetCount(kElements);
    SumAtRandom(state, vector);
}
BENCHMARK(VectorIndex);

void StdVectorIndex(benchmark::State& state) {
    SumAtRandom(state, std::vector<uint32_t>(kElements));
}
BENCHMARK(StdVectorIndex);

/// One alloc and free, in a pool with the lock kind `range(0)` that has `range(1)` elements out.
void PoolPair(benchmark::State& state) {
    Allocator pool(kElementSize, static_cast<tstype>(state.range(0)), 4096);
    // These elements stay out during the timing, so the loop runs in a pool that is already in
    // use.
    for (int64_t count = 0; count < state.range(1); ++count) pool.Alloc();
    for (auto _ : state) pool.Free(pool.Alloc());
}
// The targets name these runs by number, as in PoolPair/1/1000, so they rely on kSyncNone being 0
// and kSyncCritSec being 1.
BENCHMARK(PoolPair)->Args({kSyncNone, 1000})->ArgsProduct({{kSyncCritSec}, {1000, 1'000'000}});

void MallocPair(benchmark::State& state) {
    for (auto _ : state) {
        void* block = std::malloc(kElementSize);
        benchmark::DoNotOptimize(block);
        std::free(block);
    }
}
BENCHMARK(MallocPair);

void SetupAgain(benchmark::State& state) {
    KIVUtilGlobals* globals = GetKIVUtilGlobals();
    // The first call does any real setting up, so that the loop times only repeated ones.
    globals->Setup();
    for (auto _ : state) globals->Setup();
}
BENCHMARK(SetupAgain);

void EnterAndExit(benchmark::State& state) {
    const critSec lock;
    for (auto _ : state) const LockGuard guard(lock);
}
BENCHMARK(EnterAndExit);

const SpeedTarget kTargets[] = {
    {"`Setup` when set up / taking a lock", "SetupAgain", "EnterAndExit", SpeedTarget::kNoLimit},
    {"`TVector::Add` / `std::vector`", "VectorAdd", "StdVectorAdd", 1.5},
    {"`TVector` indexing / `std::vector`", "VectorIndex", "StdVectorIndex", 1.5},
    {"`Allocator` alloc and free, no lock / `malloc` and `free`", "PoolPair/0/1000", "MallocPair", 4},
    {"`Allocator` alloc and free, locked / `malloc` and `free`", "PoolPair/1/1000", "MallocPair", 4},
    {"`Allocator` with a million elements / with a thousand", "PoolPair/1/1000000", "PoolPair/1/1000", 1.2},
};

}  // namespace
}  // namespace kiv::bench
