#include "support/power_cut.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <vector>

#include "support/files.h"
#include "support/seam.h"

namespace kiv::test {
namespace {

using os::FileOperation;

struct Cut {
    int operation;
    uint64_t nth;
};

/// The child takes its cut from a file, to spare it the listing.
constexpr char kCutFile[] = "next-cut.txt";

/// Dying at any other operation leaves the disk as dying at the next of these does.
std::vector<Cut> ListCuts(const std::function<bool()>& work, const std::function<void()>& restore) {
#ifdef _WIN32
    constexpr uint64_t kStride = 4;  // Starting a process is slow.
#else
    constexpr uint64_t kStride = 1;
#endif
    using enum FileOperation;
    std::vector<Cut> cuts;
    for (const FileOperation operation : {Open, Write, Flush, Close, Create, Move, Erase}) {
        const Fault counter(operation, Fault::kNever);
        EXPECT_TRUE(work());
        // From the last, where the renaming is.
        for (uint64_t left = counter.Calls(); left > 0; left -= std::min(left, kStride)) {
            cuts.push_back({static_cast<int>(operation), left});
        }
        restore();
    }
    return cuts;
}

void RunUntilTheCut(const std::function<bool()>& work) {
    Cut cut{};
    std::ifstream(kCutFile) >> cut.operation >> cut.nth;
    const Fault death(static_cast<FileOperation>(cut.operation), cut.nth, Failure::Death);
    work();
}

}  // namespace

void PrintTo(const CutShare& share, std::ostream* out) {
    *out << "every " << share.count << " cuts, from cut " << share.index;
}

std::vector<CutShare> CutShares() {
    const char* shards = std::getenv("GTEST_TOTAL_SHARDS");
    const size_t count = shards ? std::max(std::atoi(shards), 1) : 1;
    std::vector<CutShare> shares;
    for (size_t index = 0; index < count; ++index) shares.push_back({index, count});
    return shares;
}

void CutEverywhere(CutShare share, const std::function<bool()>& work, const std::function<void()>& restore,
                   size_t rows, const std::function<void(size_t row)>& check) {
    // A child dies at the death test of its own index, so it only loops until it gets there.
    const bool inChild = testing::internal::InDeathTestChild();
    const std::vector<Cut> cuts = inChild ? std::vector<Cut>() : ListCuts(work, restore);
    for (size_t index = share.index; inChild || index < cuts.size() * rows; index += share.count) {
        if (!inChild)
            std::ofstream(kCutFile) << cuts[index / rows].operation << ' ' << cuts[index / rows].nth;
        EXPECT_EXIT(RunUntilTheCut(work), testing::ExitedWithCode(kDeathExitCode), "");
        if (inChild) continue;
        SCOPED_TRACE(ReadWholeFile(kCutFile));
        check(index % rows);
    }
}

}  // namespace kiv::test
