/// @file
/// Dying at each change of the disk in turn, as at a power cut or a kill, to see what is left.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <vector>

namespace kiv::test {

/// The cut points that one process takes: every `count`th, from the `index`th. A suite that runs as several
/// processes gives each of them one share of every power-cut test, so that the cuts run side by side and no
/// process takes them all.
struct CutShare {
    size_t index = 0;
    size_t count = 1;
};

void PrintTo(const CutShare& share, std::ostream* out);

/// One share for each process that shares the suite's cases (GoogleTest's shards), or one share of all for a
/// suite that runs as one process. Instantiate each power-cut test with them:
///
///     using KilledArchive = PowerCutTest<Archive>;
///     TEST_P(KilledArchive, ...) { CutEverywhere(GetParam(), ...); }
///     INSTANTIATE_TEST_SUITE_P(Shares, KilledArchive, testing::ValuesIn(CutShares()));
std::vector<CutShare> CutShares();

template <class Fixture>
class PowerCutTest : public Fixture, public testing::WithParamInterface<CutShare> {};

/// Runs `work` in a child process that dies at one change of the disk (an open, write, flush, close, create,
/// move or erase), for each such change of `share` in turn, and then calls `check` in this process, for each
/// row of `rows`: every row sees every cut. `restore` brings back the disk that `work` starts from, and
/// `work` must succeed when nothing cuts it. Call it from a test body: each child runs the test anew up to
/// here.
void CutEverywhere(CutShare share, const std::function<bool()>& work, const std::function<void()>& restore,
                   size_t rows, const std::function<void(size_t row)>& check);

}  // namespace kiv::test
