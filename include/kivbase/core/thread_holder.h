/// @file
/// A group of threads that are started and waited for together.
#pragma once

#include "kivbase/core/thread.h"
#include "kivbase/core/vector.h"

/// One thread manages a group. Waits are those of `MThread`; one on an index that holds no thread answers 1.
class KIVBASE_API ThreadHolder : public KivHeapObject {
public:
    ThreadHolder() = default;

    /// Waits for every thread without limit, so a deferred one must have been started.
    ~ThreadHolder();

    ThreadHolder(const ThreadHolder&) = delete;
    ThreadHolder& operator=(const ThreadHolder&) = delete;

    /// Answers the size of the group, or -1 when the thread cannot be made.
    int32_t AddNewThread(const char* name, KivThreadFunction function, void* argument,
                         eKivThreadPriority priority, int stackSize, bool deferStart);

    void StartThread(uint32_t index);
    void StartAllThreads();

    int WaitForThreadStart(uint32_t index, int ms);
    int WaitForThreadCompletion(uint32_t index, int ms);

    /// These allow `ms` for each thread in turn, and are true when every wait answered 1.
    bool WaitForAllThreadStart(int ms);
    bool WaitForAllThreadCompletion(int ms);

    bool IsThreadRunning(uint32_t index);

    /// Empties the group, letting go of each thread as `MThread::Release` does.
    void FlushThreads(bool wait, bool kill, int ms);

    /// The number of processors; at least 1.
    static int32_t GetDesiredThreadCountForCPU();

    /// Runs `function` on `count` new threads named "name_0", "name_1" and so on (0 or 0xFFFFFFFF: one for
    /// each processor), and waits for the whole group. The threads stay in it.
    void Execute(const char* name, KivThreadFunction function, void* argument, uint32_t count);

private:
    bool IsValidIndex(uint32_t index) const { return m_threads[index] != nullptr; }
    bool MakeRoom() { return m_threads.Grow(m_threads.Count() + 1); }
    bool WaitForEach(int (MThread::*wait)(int), int ms);

    TVector<MThread*> m_threads;
};
