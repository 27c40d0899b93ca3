#include "kivbase/os/sync.h"

#include <windows.h>

#include "kivbase/os/process_exit.h"
#include "kivbase/os/seam.h"

namespace kiv::os {
namespace {

static_assert(sizeof(CRITICAL_SECTION) <= kSectionSize);

CRITICAL_SECTION* AsSection(void* section) {
    return static_cast<CRITICAL_SECTION*>(section);
}

WaitResult Wait(HANDLE handle, DWORD ms) {
    switch (WaitForSingleObject(handle, ms)) {
        case WAIT_OBJECT_0: return WaitResult::Signalled;
        case WAIT_ABANDONED: return WaitResult::Abandoned;
        case WAIT_TIMEOUT: return WaitResult::TimedOut;
        default: return WaitResult::Failed;
    }
}

}  // namespace

void InitSection(void* section) {
    InitializeCriticalSection(AsSection(section));
}

void DeleteSection(void* section) {
    DeleteCriticalSection(AsSection(section));
}

void EnterSection(void* section) {
    if (TryEnterSection(section)) return;
    // Its holder was killed by the exit. Waiting would make the system skip the remaining exit handlers.
    if (OtherThreadsAreGone()) InitSection(section);
    EnterCriticalSection(AsSection(section));
}

bool TryEnterSection(void* section) {
    return TryEnterCriticalSection(AsSection(section)) != FALSE;
}

void LeaveSection(void* section) {
    LeaveCriticalSection(AsSection(section));
}

void* MakeMutex(const KivWChar* name) {
    return CreateMutexW(nullptr, FALSE, name);
}

WaitResult AcquireMutex(void* mutex, bool wait) {
    return Wait(mutex, wait ? INFINITE : 0);
}

void ReleaseMutex(void* mutex) {
    ::ReleaseMutex(mutex);
}

void CloseMutex(void* mutex) {
    if (mutex) CloseHandle(mutex);
}

void* MakeEvent(bool manualReset, const KivWChar* name) {
    if (SeamFailsHandle()) return nullptr;
    return CreateEventW(nullptr, manualReset, FALSE, name);
}

WaitResult WaitForEvent(void* event, uint32_t ms) {
    return Wait(event, ms);
}

void SetEvent(void* event) {
    ::SetEvent(event);
}

void ResetEvent(void* event) {
    ::ResetEvent(event);
}

void CloseEvent(void* event) {
    if (event) CloseHandle(event);
}

}  // namespace kiv::os
