/// @file
/// Seams for the benchmarks, which change one thing each and fail nothing.
#pragma once

#include "kivbase/os/seam.h"

namespace kiv::bench {

/// Leaves everything as it is; install one of the subclasses.
class BenchSeam : public os::Seam {
    bool FailAllocation(size_t) override { return false; }
    void CountBlocks(int) override {}
    bool FailFileOperation(os::FileOperation) override { return false; }
    int64_t ClockOffsetMs() override { return 0; }
    int ShowMessageBox(const KivWChar*, const KivWChar*, uint32_t) override { return 0; }
};

/// One wait for the disk for each entry is linear by itself, and so long that it would hide what is not.
class QuickFlushes final : public BenchSeam {
    bool SkipCommit() override { return true; }
};

/// The plain copies of the hot loops, which processors without BMI2 take.
class PlainLoops final : public BenchSeam {
    bool HidesProcessorExtensions() const override { return true; }
};

/// Installs `seam` for one benchmark's life.
class SeamInstalled {
public:
    explicit SeamInstalled(os::Seam& seam) { os::InstallSeam(&seam); }
    ~SeamInstalled() { os::InstallSeam(nullptr); }
    SeamInstalled(const SeamInstalled&) = delete;
    SeamInstalled& operator=(const SeamInstalled&) = delete;
};

}  // namespace kiv::bench
