/// @file
/// The one place where tests step between the libraries and the operating system.
///
/// Without a seam, which is how the product runs, each hook costs one load and one branch.
#pragma once

#include <atomic>

#include "kivbase/core/types.h"

namespace kiv::os {

/// The file-system calls that a seam can fail.
enum class FileOperation { Open, Read, Write, Seek, Flush, Close, Query, List, Create, Move, Erase };

/// Hooks are called on whichever thread makes the call, the libraries' workers included.
class Seam {
public:
    /// True fails this allocation or resize.
    virtual bool FailAllocation(size_t size) = 0;

    /// True makes each pooled string, file handle, timer agent and waiter cost an allocation, which can fail.
    virtual bool PoolsAreFull() { return false; }

    /// True fails the making of this event, as a process that has used up its handles would see.
    virtual bool FailHandle() { return false; }

    /// The number of live heap blocks went up or down by one.
    virtual void CountBlocks(int change) = 0;

    /// True fails this call, as a full disk or a bad medium would.
    virtual bool FailFileOperation(FileOperation operation) = 0;

    /// True lets a flush succeed without waiting for the disk.
    virtual bool SkipCommit() { return false; }

    /// True makes the hot loops take their plain copies, as on a processor without BMI2 or carry-less
    /// multiply.
    virtual bool HidesProcessorExtensions() const { return false; }

    /// Milliseconds added to every reading of the tick count and the wall clock.
    virtual int64_t ClockOffsetMs() = 0;

    /// Takes the place of a system message box and gives its answer.
    virtual int ShowMessageBox(const KivWChar* text, const KivWChar* caption, uint32_t style) = 0;

protected:
    ~Seam() = default;
};

/// Installs a seam, which must then last as long as the process.
KIVBASE_API void InstallSeam(Seam* seam);

extern std::atomic<Seam*> g_seam;

/// The installed seam, or null.
inline Seam* CurrentSeam() {
    return g_seam.load(std::memory_order_acquire);
}

inline bool SeamFails(FileOperation operation) {
    Seam* seam = CurrentSeam();
    return seam && seam->FailFileOperation(operation);
}

inline bool SeamFailsHandle() {
    Seam* seam = CurrentSeam();
    return seam && seam->FailHandle();
}

inline bool SeamSkipsCommit() {
    Seam* seam = CurrentSeam();
    return seam && seam->SkipCommit();
}

inline bool SeamFailsAllocation(size_t size) {
    Seam* seam = CurrentSeam();
    return seam && seam->FailAllocation(size);
}

inline int64_t SeamClockOffsetMs() {
    Seam* seam = CurrentSeam();
    return seam ? seam->ClockOffsetMs() : 0;
}

}  // namespace kiv::os
