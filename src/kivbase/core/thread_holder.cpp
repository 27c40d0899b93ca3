#include "kivbase/core/thread_holder.h"

#include <cstdio>

#include "kivbase/core/composition.h"
#include "kivbase/core/new_thread.h"
#include "kivbase/core/worker_thread.h"

namespace {

constexpr int kNoLimit = -1;

/// A thread of `Execute`, which keeps its own name. It waits for `Start`.
class NumberedThread : public RWinThread {
public:
    NumberedThread(const char* stem, uint32_t number, KivThreadFunction function, void* argument)
        : RWinThread(m_text, function, argument, kThreadPriorityNormal, CWorkerThread::kLibraryStackSize,
                     true) {
        std::snprintf(m_text, sizeof m_text, "%s_%u", stem ? stem : "", number);
    }

private:
    char m_text[64];
};

}  // namespace

ThreadHolder::~ThreadHolder() {
    FlushThreads(true, true, kNoLimit);
}

int32_t ThreadHolder::AddNewThread(const char* name, KivThreadFunction function, void* argument,
                                   eKivThreadPriority priority, int stackSize, bool deferStart) {
    MThread* thread =
        MakeRoom() ? CreateThread(name, function, argument, priority, stackSize, deferStart) : nullptr;
    return thread ? m_threads.Add(thread) : -1;
}

void ThreadHolder::StartThread(uint32_t index) {
    if (IsValidIndex(index)) m_threads[index]->Start();
}

void ThreadHolder::StartAllThreads() {
    for (MThread* thread : m_threads) thread->Start();
}

int ThreadHolder::WaitForThreadStart(uint32_t index, int ms) {
    return IsValidIndex(index) ? m_threads[index]->WaitForStart(ms) : kKivWaitSignalled;
}

int ThreadHolder::WaitForThreadCompletion(uint32_t index, int ms) {
    return IsValidIndex(index) ? m_threads[index]->WaitForCompletion(ms) : kKivWaitSignalled;
}

bool ThreadHolder::WaitForAllThreadStart(int ms) {
    return WaitForEach(&MThread::WaitForStart, ms);
}

bool ThreadHolder::WaitForAllThreadCompletion(int ms) {
    return WaitForEach(&MThread::WaitForCompletion, ms);
}

bool ThreadHolder::WaitForEach(int (MThread::*wait)(int), int ms) {
    bool all = true;
    for (MThread* thread : m_threads) all &= (thread->*wait)(ms) == kKivWaitSignalled;
    return all;
}

bool ThreadHolder::IsThreadRunning(uint32_t index) {
    return IsValidIndex(index) && m_threads[index]->IsRunning();
}

void ThreadHolder::FlushThreads(bool wait, bool kill, int ms) {
    if (wait) WaitForAllThreadCompletion(ms);
    for (uint32_t index = m_threads.Count(); index-- > 0;) m_threads[index]->Release(wait, kill, ms);
    m_threads.SetCount(0);
}

int32_t ThreadHolder::GetDesiredThreadCountForCPU() {
    return kiv::CountProcessors();
}

void ThreadHolder::Execute(const char* name, KivThreadFunction function, void* argument, uint32_t count) {
    if (count == 0 || count == UINT32_MAX) count = static_cast<uint32_t>(GetDesiredThreadCountForCPU());
    for (uint32_t number = 0; number < count && MakeRoom(); ++number) {
        if (auto* thread = kiv::NewThread<NumberedThread>(name, number, function, argument)) {
            m_threads.Add(thread->Start());
        }
    }
    WaitForAllThreadCompletion(kNoLimit);
}
